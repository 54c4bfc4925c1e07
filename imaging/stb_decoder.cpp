// The portable decoder, over Debian's header-only stb_image.
#include <climits>
#include <cstring>

#include "core/error.h"
#include "imaging/image_decoder.h"
#include "imaging/picture_size.h"

#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace imaging {

namespace {

class TStbDecoder : public TImageDecoder {
 public:
  TDecodedImage Decode(std::string_view bytes, const std::string& source) const override {
    if (bytes.size() > static_cast<size_t>(INT_MAX))
      throw core::Error("Cannot decode the picture " + source + ": the file is too large");
    CheckPictureSize(bytes, source);
    CountDecoderRun();
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Refuse oversized pictures from the header, before any pixel memory is taken.
    if (!stbi_info_from_memory(data, size, &w, &h, &channels)) Fail(source);
    if (w <= 0 || h <= 0 || int64_t{w} * h > kMaxImagePixels)
      throw core::Error("Cannot decode the picture " + source + ": " + std::to_string(w) + " x " +
                        std::to_string(h) + " pixels is too large");
    stbi_uc* rgba = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!rgba) Fail(source);
    TDecodedImage image;
    image.Width = w;
    image.Height = h;
    image.Pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < image.Pixels.size(); i += 4) {
      image.Pixels[i] = rgba[i + 2];
      image.Pixels[i + 1] = rgba[i + 1];
      image.Pixels[i + 2] = rgba[i];
      image.Pixels[i + 3] = rgba[i + 3];
    }
    stbi_image_free(rgba);
    return image;
  }

 private:
  [[noreturn]] static void Fail(const std::string& source) {
    const char* why = stbi_failure_reason();
    throw core::Error("Cannot decode the picture " + source + ": " +
                      (why ? std::string(why) : std::string("unknown format")));
  }
};

}  // namespace

const TImageDecoder& PortableImageDecoder() {
  static const TStbDecoder decoder;
  return decoder;
}

#if !defined(_WIN32)
const TImageDecoder& DefaultImageDecoder() { return PortableImageDecoder(); }
#endif

}  // namespace imaging
