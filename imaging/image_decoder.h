#pragma once
// Decoding of compressed pictures (JPEG, PNG, GIF) into a plain memory bitmap. One interface,
// two implementations: the platform's imaging component on Windows, a portable decoder
// elsewhere (native tests and tools decode through the same calls).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace imaging {

// One decoded picture: 32 bits per pixel, blue-green-red-alpha bytes (the layout of a
// top-down 32-bit device-independent bitmap), rows top first, no padding (stride = 4 * Width).
// Alpha is straight, not premultiplied; 255 where the file has no transparency.
struct TDecodedImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;

  struct TPixel {
    uint8_t R, G, B, A;
  };
  TPixel At(int x, int y) const {
    const uint8_t* p =
        &Pixels[(static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4];
    return TPixel{p[2], p[1], p[0], p[3]};
  }
  // Some pixel is not fully opaque.
  bool HasTransparency() const;
};

// Largest picture accepted, in pixels (a 16384 x 16384 picture is 1 GB decoded): larger files
// are refused with a message instead of exhausting memory.
constexpr int64_t kMaxImagePixels = int64_t{1} << 26;

class TImageDecoder {
 public:
  virtual ~TImageDecoder() = default;
  // Decodes the first frame of a JPEG, PNG or GIF (and BMP) held in memory. `source` names the
  // input in the message (a file name). Throws core::Error that says what failed.
  virtual TDecodedImage Decode(std::string_view bytes, const std::string& source) const = 0;
  // Reads and decodes a file; the message names the file.
  TDecodedImage DecodeFile(const std::string& path) const;
};

// The decoder of this build: the imaging component on Windows, the portable one elsewhere.
const TImageDecoder& DefaultImageDecoder();
// The portable decoder (also built for Windows, where it is not the default).
const TImageDecoder& PortableImageDecoder();

}  // namespace imaging
