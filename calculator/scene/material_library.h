#pragma once
// The globe views' 21 materials and their surface maps. Loading is portable (the pictures are
// decoded through imaging/); the OpenGL textures are made from these pictures by the drawing
// code, once per load, for each context that draws.

#include <array>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "imaging/image_decoder.h"

namespace scene {

constexpr int kMaterialCount = 21;

struct TMaterial {
  std::string Name;
  bool TextureDisabled = true;
  std::shared_ptr<const imaging::TDecodedImage> Image;  // the last map loaded
  std::uint64_t Generation = 0;  // changes with each new image, so contexts remake the texture
  // The file the image was decoded from, its size and time, so that the same unchanged file is
  // not decoded again (the start-up sequence loads the maps three times).
  std::string SourceFile;
  std::uintmax_t SourceSize = 0;
  std::filesystem::file_time_type SourceTime{};
  float Ambient[4] = {0.2f, 0.2f, 0.2f, 1};
  float Diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
  bool Blended = false;  // transparency by the diffuse alpha
  bool Unlit = false;    // drawn without lighting
  bool NearestMagnify = false;
};

class TMaterialLibrary {
 public:
  TMaterialLibrary();
  TMaterial& operator[](int index) { return materials_[index]; }
  const TMaterial& operator[](int index) const { return materials_[index]; }
  int IndexOf(const std::string& name) const;  // -1 when absent

  // Reads `file` into material `index` while its texture is disabled, then enables it; throws
  // core::Error naming the file when it cannot be read or decoded. Unless `reread`, the image
  // stays as it is when it came from the same file with the same size and time.
  void LoadMaterialTexture(int index, const std::string& file,
                           const imaging::TImageDecoder& decoder, bool reread = false);

  // Decodes `files` on a thread of its own; a later load takes each picture (or failure) whose
  // file still has the same size and time instead of decoding it again. `decoder`
  // must outlive the library.
  void DecodeAhead(std::vector<std::string> files, const imaging::TImageDecoder& decoder);
  // Drops the pictures decoded ahead that no load took (waiting for them first).
  void ForgetDecodedAhead();

 private:
  struct TDecodedAhead {
    std::string File;
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type Time{};
    std::shared_ptr<const imaging::TDecodedImage> Image;  // null: it failed
    std::string Error;                                    // why, when it failed
  };
  // The picture decoded ahead from this file as it is now, or (`image` null) why that failed;
  // false when nothing current was decoded ahead.
  bool TakeDecodedAhead(const std::string& file, std::uintmax_t size,
                        std::filesystem::file_time_type time,
                        std::shared_ptr<const imaging::TDecodedImage>& image, std::string& error);

  std::array<TMaterial, kMaterialCount> materials_;
  std::uint64_t generation_ = 0;
  std::future<std::vector<TDecodedAhead>> ahead_;
  std::vector<TDecodedAhead> decodedAhead_;
};

// The maps of materials 0..5 come from the settings (`maps`), 6..20 from TEXTURES; relative names
// are taken from `programDir`. Every map that can be read is loaded; the result is empty, or the
// one message "Error loading Maps" followed by the files that failed, one a line, each with the
// reason in brackets ("TEXTURES\\io.jpg (the file is empty)"). A material whose
// map failed keeps its previous image. All textures are enabled afterwards. An unchanged file is
// decoded again only with `reread`. Pictures decoded ahead that the load did not take are dropped.
std::string LoadPlanetTextures(TMaterialLibrary& library, const std::array<std::string, 6>& maps,
                               const std::string& programDir, const imaging::TImageDecoder& decoder,
                               bool reread = false);

// Decodes the maps that LoadPlanetTextures would read with the same arguments, ahead of it
// (TMaterialLibrary::DecodeAhead): the start-up decodes them while the splash waits.
void DecodePlanetTexturesAhead(TMaterialLibrary& library, const std::array<std::string, 6>& maps,
                               const std::string& programDir,
                               const imaging::TImageDecoder& decoder);

// The picture reduced (box filter) so that neither side exceeds `maxSize`; unchanged when it fits.
imaging::TDecodedImage FitTexture(const imaging::TDecodedImage& image, int maxSize);

}  // namespace scene
