#include "imaging/image_decoder.h"

#include "core/error.h"
#include "core/files.h"

namespace imaging {

bool TDecodedImage::HasTransparency() const {
  for (size_t i = 3; i < Pixels.size(); i += 4) {
    if (Pixels[i] != 255) return true;
  }
  return false;
}

TDecodedImage TImageDecoder::DecodeFile(const std::string& path) const {
  std::string bytes, error;
  if (!core::ReadFileBytes(path, bytes, &error))
    throw core::Error("Cannot read the picture " + path + ": " + error);
  return Decode(bytes, path);
}

}  // namespace imaging
