#include "calculator/scene/material_library.h"

#include <algorithm>

#include "calculator/scene/globe_scenes.h"
#include "core/error.h"

namespace scene {

TMaterialLibrary::TMaterialLibrary() {
  for (int i = 0; i < kMaterialCount; ++i) materials_[i].Name = kGlobeMaterials[i].Name;
  TMaterial& saturn = materials_[5];
  std::copy_n(std::array<float, 4>{0.8f, 0.8f, 0.9f, 1}.data(), 4, saturn.Diffuse);
  TMaterial& ring = materials_[6];
  std::copy_n(std::array<float, 4>{0.2f, 0.2f, 0.251f, 1}.data(), 4, ring.Ambient);
  std::copy_n(std::array<float, 4>{0.8f, 0.8f, 0.851f, 0.8f}.data(), 4, ring.Diffuse);
  ring.Blended = true;
  ring.Unlit = true;
  materials_[0].NearestMagnify = true;
}

int TMaterialLibrary::IndexOf(const std::string& name) const {
  for (int i = 0; i < kMaterialCount; ++i)
    if (materials_[i].Name == name) return i;
  return -1;
}

void TMaterialLibrary::LoadMaterialTexture(int index, const std::string& file,
                                           const imaging::TImageDecoder& decoder, bool reread) {
  TMaterial& m = materials_[index];
  if (!m.TextureDisabled) return;
  namespace fs = std::filesystem;
  const fs::path path(std::u8string(reinterpret_cast<const char8_t*>(file.data()), file.size()));
  std::error_code sizeError, timeError;
  const std::uintmax_t size = fs::file_size(path, sizeError);
  const fs::file_time_type time = fs::last_write_time(path, timeError);
  const bool stamped = !sizeError && !timeError;
  if (!reread && stamped && m.Image && m.SourceFile == file && m.SourceSize == size &&
      m.SourceTime == time) {
    m.TextureDisabled = false;
    return;
  }
  m.SourceFile.clear();  // a failed read is tried again next time
  m.Image = std::make_shared<const imaging::TDecodedImage>(decoder.DecodeFile(file));
  m.Generation = ++generation_;
  m.TextureDisabled = false;
  if (stamped) {
    m.SourceFile = file;
    m.SourceSize = size;
    m.SourceTime = time;
  }
}

namespace {
std::string Resolve(std::string name, const std::string& programDir) {
  std::replace(name.begin(), name.end(), '\\', '/');
  const bool absolute = !name.empty() && (name[0] == '/' || (name.size() > 1 && name[1] == ':'));
  if (absolute || programDir.empty()) return name;
  return programDir + "/" + name;
}
}  // namespace

std::string LoadPlanetTextures(TMaterialLibrary& library, const std::array<std::string, 6>& maps,
                               const std::string& programDir, const imaging::TImageDecoder& decoder,
                               bool reread) {
  for (int i = 0; i < kMaterialCount; ++i) library[i].TextureDisabled = true;
  std::string failed;
  for (int i = 0; i < kMaterialCount; ++i) {
    const std::string& file = i < 6 ? maps[i] : std::string(kGlobeMaterials[i].DefaultMap);
    try {
      library.LoadMaterialTexture(i, Resolve(file, programDir), decoder, reread);
    } catch (const std::exception&) {
      // One map that cannot be read does not keep the others from loading.
      failed += "\n" + file;
    }
  }
  for (int i = 0; i < kMaterialCount; ++i) library[i].TextureDisabled = false;
  return failed.empty() ? std::string() : "Error loading Maps" + failed;
}

imaging::TDecodedImage FitTexture(const imaging::TDecodedImage& image, int maxSize) {
  if (image.Width <= maxSize && image.Height <= maxSize) return image;
  const double scale = std::min(static_cast<double>(maxSize) / image.Width,
                                static_cast<double>(maxSize) / image.Height);
  imaging::TDecodedImage out;
  out.Width = std::max(1, static_cast<int>(image.Width * scale));
  out.Height = std::max(1, static_cast<int>(image.Height * scale));
  out.Pixels.resize(static_cast<std::size_t>(out.Width) * out.Height * 4);
  for (int y = 0; y < out.Height; ++y) {
    const int y0 = y * image.Height / out.Height;
    const int y1 = std::max(y0 + 1, (y + 1) * image.Height / out.Height);
    for (int x = 0; x < out.Width; ++x) {
      const int x0 = x * image.Width / out.Width;
      const int x1 = std::max(x0 + 1, (x + 1) * image.Width / out.Width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c)
            sum[c] += image.Pixels[(static_cast<std::size_t>(sy) * image.Width + sx) * 4 + c];
      const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c)
        out.Pixels[(static_cast<std::size_t>(y) * out.Width + x) * 4 + c] =
            static_cast<std::uint8_t>(sum[c] / n);
    }
  }
  return out;
}

}  // namespace scene
