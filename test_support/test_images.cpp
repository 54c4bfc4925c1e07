#include "test_support/test_images.h"

#include <cmath>
#include <vector>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace imaging {

namespace {

int QuarterOf(int x, int y) { return (y >= 8 ? 2 : 0) + (x >= 8 ? 1 : 0); }

std::vector<uint8_t> Pixels(int channels) {
  std::vector<uint8_t> out;
  for (int y = 0; y < kTestImageSize; ++y) {
    for (int x = 0; x < kTestImageSize; ++x) {
      const TTestQuarter& q = kTestQuarters[QuarterOf(x, y)];
      out.push_back(q.R);
      out.push_back(q.G);
      out.push_back(q.B);
      if (channels == 4) out.push_back(q.A);
    }
  }
  return out;
}

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<size_t>(size));
}

// Writes LZW codes of a fixed width, least significant bit first, as GIF wants them.
class TBitWriter {
 public:
  void Put(unsigned code, int width) {
    for (int i = 0; i < width; ++i) {
      if (bit_ == 0) bytes_.push_back(0);
      if (code & (1u << i)) bytes_.back() = static_cast<char>(bytes_.back() | (1 << bit_));
      bit_ = (bit_ + 1) % 8;
    }
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  int bit_ = 0;
};

void PutWord(std::string& out, int v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

std::string MakeTestPng() {
  std::string out;
  std::vector<uint8_t> px = Pixels(4);
  stbi_write_png_to_func(Append, &out, kTestImageSize, kTestImageSize, 4, px.data(),
                         kTestImageSize * 4);
  return out;
}

std::string MakeTestJpeg() {
  std::string out;
  std::vector<uint8_t> px = Pixels(3);
  // Quality 100: no chroma subsampling, so the quarters keep their colours closely.
  stbi_write_jpg_to_func(Append, &out, kTestImageSize, kTestImageSize, 3, px.data(), 100);
  return out;
}

namespace {

// A GIF of 2-bit pixels: four colours, `index(x, y)` from 0 to 3 for each pixel.
template <typename Index>
std::string MakeGif(int width, int height, const uint8_t (&palette)[4][3], Index index) {
  std::string out = "GIF89a";
  PutWord(out, width);
  PutWord(out, height);
  out.push_back(static_cast<char>(0x81));  // global colour table of 4 entries
  out.push_back(0);                        // background colour index
  out.push_back(0);                        // no aspect ratio
  for (const auto& rgb : palette)
    for (uint8_t c : rgb) out.push_back(static_cast<char>(c));
  out.push_back(',');  // image descriptor
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, width);
  PutWord(out, height);
  out.push_back(0);  // no local colour table, not interlaced
  // LZW with 2-bit pixels: codes are 3 bits wide; a clear code before each pixel keeps the
  // code table (and so the width) from growing, which every decoder reads.
  const unsigned kClear = 4, kEnd = 5;
  out.push_back(2);
  TBitWriter bits;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bits.Put(kClear, 3);
      bits.Put(static_cast<unsigned>(index(x, y)), 3);
    }
  }
  bits.Put(kEnd, 3);
  const std::string& data = bits.Bytes();
  for (size_t i = 0; i < data.size(); i += 255) {
    const std::string block = data.substr(i, 255);
    out.push_back(static_cast<char>(block.size()));
    out += block;
  }
  out.push_back(0);    // end of the image data
  out.push_back(';');  // trailer
  return out;
}

}  // namespace

std::string MakeTestGif() {
  uint8_t palette[4][3];
  for (int i = 0; i < 4; ++i) {
    palette[i][0] = kTestQuarters[i].R;
    palette[i][1] = kTestQuarters[i].G;
    palette[i][2] = kTestQuarters[i].B;
  }
  return MakeGif(kTestImageSize, kTestImageSize, palette, QuarterOf);
}

std::string MakeTestDiscGif(int size) {
  const double centre = (size - 1) / 2.0;
  return MakeGif(size, size, kDiscColours, [&](int x, int y) {
    const double r = std::hypot(x - centre, y - centre) / size;
    return r > 0.45 ? 0 : r > 0.40 ? 1 : r > 0.25 ? 2 : 3;
  });
}

}  // namespace imaging

namespace imaging {

std::string MakeJpegClaiming(int width, int height) {
  std::string jpeg = MakeTestJpeg();
  // The frame header (baseline or progressive): length, precision, height, width.
  for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
    const uint8_t marker = static_cast<uint8_t>(jpeg[i + 1]);
    if (static_cast<uint8_t>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
      jpeg[i + 5] = static_cast<char>(height >> 8);
      jpeg[i + 6] = static_cast<char>(height & 0xFF);
      jpeg[i + 7] = static_cast<char>(width >> 8);
      jpeg[i + 8] = static_cast<char>(width & 0xFF);
      break;
    }
  }
  return jpeg;
}

}  // namespace imaging
