#include "skin/core/bmp.h"

#include <array>
#include <bit>
#include <string>

namespace skin {
namespace {

constexpr int kMaxSide = 32768;

uint32_t U32(std::span<const uint8_t> d, size_t at) {
  return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 |
         uint32_t(d[at + 3]) << 24;
}
uint16_t U16(std::span<const uint8_t> d, size_t at) { return uint16_t(d[at] | d[at + 1] << 8); }

bool Fail(std::string* error, const char* text) {
  if (error) *error = text;
  return false;
}

// Expands a masked channel to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  void Set(uint32_t m) {
    mask = m;
    shift = m ? std::countr_zero(m) : 0;
    bits = m ? std::popcount(m) : 0;
  }
  int Value(uint32_t px) const {
    if (!bits) return 0;
    uint32_t v = (px & mask) >> shift;
    if (bits >= 8) return int(v >> (bits - 8));
    // Replicate the high bits so full scale maps to 255.
    uint32_t out = 0;
    int have = 0;
    while (have < 8) {
      out = (out << bits) | v;
      have += bits;
    }
    return int(out >> (have - 8));
  }
};

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

std::vector<uint8_t> Headers(int width, int height, int bitCount, int paletteEntries,
                             uint32_t imageSize) {
  std::vector<uint8_t> out;
  uint32_t offBits = 14 + 40 + 4 * uint32_t(paletteEntries);
  out.reserve(offBits + imageSize);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, offBits + imageSize);
  PutU32(out, 0);
  PutU32(out, offBits);
  PutU32(out, 40);
  PutU32(out, uint32_t(width));
  PutU32(out, uint32_t(height));
  PutU16(out, 1);
  PutU16(out, uint16_t(bitCount));
  PutU32(out, 0);  // BI_RGB
  PutU32(out, imageSize);
  PutU32(out, 2835);  // 72 dpi
  PutU32(out, 2835);
  PutU32(out, uint32_t(paletteEntries));
  PutU32(out, 0);
  return out;
}

}  // namespace

bool ReadBmp(std::span<const uint8_t> d, Image& out, std::string* error) {
  out.Clear();
  if (d.size() < 14 + 12) return Fail(error, "bitmap file too short");
  if (d[0] != 'B' || d[1] != 'M') return Fail(error, "not a bitmap file (no \"BM\")");
  const uint32_t offBits = U32(d, 10);
  const uint32_t headerSize = U32(d, 14);
  int64_t width, height;
  int bitCount;
  uint32_t compression = 0, clrUsed = 0;
  int paletteEntrySize = 4;
  if (headerSize == 12) {
    width = U16(d, 18);
    height = int16_t(U16(d, 20));
    if (U16(d, 22) != 1) return Fail(error, "bitmap planes not 1");
    bitCount = U16(d, 24);
    paletteEntrySize = 3;
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 64 ||
             headerSize == 108 || headerSize == 124) {
    if (d.size() < 14 + size_t(headerSize)) return Fail(error, "bitmap header runs past the data");
    width = int32_t(U32(d, 18));
    height = int32_t(U32(d, 22));
    if (U16(d, 26) != 1) return Fail(error, "bitmap planes not 1");
    bitCount = U16(d, 28);
    compression = U32(d, 30);
    clrUsed = U32(d, 46);
  } else {
    return Fail(error, "unknown bitmap header size");
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0) return Fail(error, "bitmap width or height not positive");
  if (width > kMaxSide || height > kMaxSide || width * height > kMaxBitmapPixels) {
    if (error)
      *error = "bitmap too large: " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, at most " + std::to_string(kMaxBitmapPixels) + " (and " +
               std::to_string(kMaxSide) + " a side)";
    return false;
  }
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
      bitCount != 32)
    return Fail(error, "unsupported bitmap bit count");

  Channel red, green, blue;
  size_t tableAt = 14 + size_t(headerSize);
  if (compression == 3 && (bitCount == 16 || bitCount == 32)) {  // BI_BITFIELDS
    size_t masksAt = 14 + 40;
    if (headerSize == 40) tableAt += 12;
    if (d.size() < masksAt + 12) return Fail(error, "bitmap colour masks run past the data");
    red.Set(U32(d, masksAt));
    green.Set(U32(d, masksAt + 4));
    blue.Set(U32(d, masksAt + 8));
  } else if (compression != 0) {
    return Fail(error, "compressed bitmaps are not supported");
  } else if (bitCount == 16) {
    red.Set(0x7C00);
    green.Set(0x03E0);
    blue.Set(0x001F);
  } else if (bitCount == 32) {
    red.Set(0xFF0000);
    green.Set(0xFF00);
    blue.Set(0xFF);
  }

  std::array<Colour, 256> palette{};
  size_t paletteCount = 0;
  if (bitCount <= 8) {
    const size_t maxEntries = size_t(1) << bitCount;
    paletteCount = clrUsed ? clrUsed : maxEntries;
    if (paletteCount > maxEntries) return Fail(error, "bitmap palette too large");
    if (tableAt + paletteCount * paletteEntrySize > d.size())
      return Fail(error, "bitmap palette runs past the data");
    for (size_t i = 0; i < paletteCount; ++i) {
      const size_t at = tableAt + i * paletteEntrySize;
      palette[i] = Rgb(d[at + 2], d[at + 1], d[at]);
    }
  }

  const size_t stride = ((size_t(width) * size_t(bitCount) + 31) / 32) * 4;
  if (offBits > d.size() || stride * size_t(height) > d.size() - offBits)
    return Fail(error, "bitmap pixels run past the data");

  Image img{int(width), int(height)};
  for (int64_t row = 0; row < height; ++row) {
    const uint8_t* src = d.data() + offBits + size_t(row) * stride;
    Colour* dst = img.Row(int(topDown ? row : height - 1 - row));
    for (int64_t x = 0; x < width; ++x) {
      Colour c = 0;
      switch (bitCount) {
        case 1:
        case 4:
        case 8: {
          const size_t bit = size_t(x) * size_t(bitCount);
          const int index = (src[bit / 8] >> (8 - bitCount - int(bit % 8))) & ((1 << bitCount) - 1);
          // An index past the palette reads as black rather than past the table.
          c = size_t(index) < paletteCount ? palette[size_t(index)] : 0;
          break;
        }
        case 16: {
          const uint32_t px = uint32_t(src[2 * x] | src[2 * x + 1] << 8);
          c = Rgb(red.Value(px), green.Value(px), blue.Value(px));
          break;
        }
        case 24:
          c = Rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
          break;
        case 32: {
          const uint32_t px = uint32_t(src[4 * x]) | uint32_t(src[4 * x + 1]) << 8 |
                              uint32_t(src[4 * x + 2]) << 16 | uint32_t(src[4 * x + 3]) << 24;
          c = Rgb(red.Value(px), green.Value(px), blue.Value(px));
          break;
        }
      }
      dst[x] = c;
    }
  }
  img.SetBitCount(bitCount);
  out = std::move(img);
  return true;
}

std::vector<uint8_t> WriteBmp24(const Image& image) {
  const int w = image.Width(), h = image.Height();
  const size_t stride = ((size_t(w) * 24 + 31) / 32) * 4;
  std::vector<uint8_t> out = Headers(w, h, 24, 0, uint32_t(stride * size_t(h)));
  for (int y = h - 1; y >= 0; --y) {
    const Colour* row = image.Row(y);
    for (int x = 0; x < w; ++x) {
      out.push_back(uint8_t(BlueOf(row[x])));
      out.push_back(uint8_t(GreenOf(row[x])));
      out.push_back(uint8_t(RedOf(row[x])));
    }
    for (size_t pad = size_t(w) * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

std::vector<uint8_t> WriteBmpIndexed(int width, int height, int bitCount,
                                     std::span<const Colour> palette,
                                     std::span<const uint8_t> indices) {
  const size_t stride = ((size_t(width) * size_t(bitCount) + 31) / 32) * 4;
  std::vector<uint8_t> out =
      Headers(width, height, bitCount, int(palette.size()), uint32_t(stride * size_t(height)));
  for (Colour c : palette) {
    out.push_back(uint8_t(BlueOf(c)));
    out.push_back(uint8_t(GreenOf(c)));
    out.push_back(uint8_t(RedOf(c)));
    out.push_back(0);
  }
  for (int y = height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < width; ++x) {
      const size_t bit = size_t(x) * size_t(bitCount);
      const uint8_t index = indices[size_t(y) * size_t(width) + size_t(x)];
      row[bit / 8] |= uint8_t(index << (8 - bitCount - int(bit % 8)));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

std::span<const Colour> StandardPalette16() {
  static constexpr std::array<Colour, 16> kPalette = {
      Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
      Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(192, 192, 192),
      Rgb(128, 128, 128), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 255, 0),
      Rgb(0, 0, 255),     Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255)};
  return kPalette;
}

}  // namespace skin
