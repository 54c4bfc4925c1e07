#include "calculator/scene/material_library.h"

#include <algorithm>

#include "calculator/scene/globe_scenes.h"
#include "core/error.h"

namespace scene {

namespace {
// The file's size and time, read before its bytes: a file that changes while it is decoded
// does not keep the stamp of the picture taken from it.
bool Stamp(const std::string& file, std::uintmax_t& size, std::filesystem::file_time_type& time) {
  namespace fs = std::filesystem;
  const fs::path path(std::u8string(reinterpret_cast<const char8_t*>(file.data()), file.size()));
  std::error_code sizeError, timeError;
  size = fs::file_size(path, sizeError);
  time = fs::last_write_time(path, timeError);
  return !sizeError && !timeError;
}
}  // namespace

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
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time{};
  const bool stamped = Stamp(file, size, time);
  if (!reread && stamped && m.Image && m.SourceFile == file && m.SourceSize == size &&
      m.SourceTime == time) {
    m.TextureDisabled = false;
    return;
  }
  m.SourceFile.clear();  // a failed read is tried again next time
  std::shared_ptr<const imaging::TDecodedImage> ahead;
  std::string aheadError;
  // Decoded once: a map that failed ahead is not decoded again by this load.
  if (stamped && !reread && TakeDecodedAhead(file, size, time, ahead, aheadError) && !ahead)
    throw core::Error(aheadError);
  m.Image = ahead ? std::move(ahead)
                  : std::make_shared<const imaging::TDecodedImage>(decoder.DecodeFile(file));
  m.Generation = ++generation_;
  m.TextureDisabled = false;
  if (stamped) {
    m.SourceFile = file;
    m.SourceSize = size;
    m.SourceTime = time;
  }
}

void TMaterialLibrary::DecodeAhead(std::vector<std::string> files,
                                   const imaging::TImageDecoder& decoder) {
  if (ahead_.valid()) ahead_.wait();  // one batch at a time; its pictures stay available
  ahead_ = std::async(std::launch::async, [files = std::move(files), &decoder] {
    std::vector<TDecodedAhead> out;
    for (const std::string& file : files) {
      TDecodedAhead d;
      d.File = file;
      if (!Stamp(file, d.Size, d.Time)) continue;
      try {
        d.Image = std::make_shared<const imaging::TDecodedImage>(decoder.DecodeFile(file));
      } catch (const std::exception& e) {
        d.Error = e.what();  // the load reports it without decoding again
      }
      out.push_back(std::move(d));
    }
    return out;
  });
}

bool TMaterialLibrary::TakeDecodedAhead(const std::string& file, std::uintmax_t size,
                                        std::filesystem::file_time_type time,
                                        std::shared_ptr<const imaging::TDecodedImage>& image,
                                        std::string& error) {
  if (ahead_.valid()) {
    std::vector<TDecodedAhead> batch = ahead_.get();
    for (TDecodedAhead& d : batch) decodedAhead_.push_back(std::move(d));
  }
  for (auto it = decodedAhead_.begin(); it != decodedAhead_.end(); ++it) {
    if (it->File != file) continue;
    const bool current = it->Size == size && it->Time == time;
    if (current) {
      image = std::move(it->Image);
      error = std::move(it->Error);
    }
    decodedAhead_.erase(it);  // taken, or stale
    return current;
  }
  return false;
}

void TMaterialLibrary::ForgetDecodedAhead() {
  if (ahead_.valid()) ahead_.get();
  decodedAhead_.clear();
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
    const std::string path = Resolve(file, programDir);
    try {
      library.LoadMaterialTexture(i, path, decoder, reread);
    } catch (const std::exception& e) {
      // One map that cannot be read does not keep the others from loading. The reason (empty,
      // cut, too large...) follows the name, without the path the decoder's message repeats.
      std::string why = e.what();
      if (const size_t at = why.rfind(path + ": "); at != std::string::npos)
        why.erase(0, at + path.size() + 2);
      failed += "\n" + file + " (" + why + ")";
    }
  }
  for (int i = 0; i < kMaterialCount; ++i) library[i].TextureDisabled = false;
  library.ForgetDecodedAhead();
  return failed.empty() ? std::string() : "Error loading Maps" + failed;
}

void DecodePlanetTexturesAhead(TMaterialLibrary& library, const std::array<std::string, 6>& maps,
                               const std::string& programDir,
                               const imaging::TImageDecoder& decoder) {
  std::vector<std::string> files;
  for (int i = 0; i < kMaterialCount; ++i)
    files.push_back(
        Resolve(i < 6 ? maps[i] : std::string(kGlobeMaterials[i].DefaultMap), programDir));
  library.DecodeAhead(std::move(files), decoder);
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
