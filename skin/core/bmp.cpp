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

// What the file header and the info header say of the picture.
struct BmpHeader {
  uint32_t offBits = 0;
  uint32_t headerSize = 0;
  int64_t width = 0, height = 0;
  bool topDown = false;
  int bitCount = 0;
  uint32_t compression = 0, clrUsed = 0;
  int paletteEntrySize = 4;
};

// The size and depth, checked before anything is allocated for the picture.
bool CheckPicture(const BmpHeader& h, std::string* error) {
  if (h.width <= 0 || h.height <= 0) return Fail(error, "bitmap width or height not positive");
  if (h.width > kMaxSide || h.height > kMaxSide || h.width * h.height > kMaxBitmapPixels) {
    if (error)
      *error = "bitmap too large: " + std::to_string(h.width) + " x " + std::to_string(h.height) +
               " pixels, at most " + std::to_string(kMaxBitmapPixels) + " (and " +
               std::to_string(kMaxSide) + " a side)";
    return false;
  }
  if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 16 &&
      h.bitCount != 24 && h.bitCount != 32)
    return Fail(error, "unsupported bitmap bit count");
  return true;
}

// The file header and the info header: BITMAPCOREHEADER or BITMAPINFOHEADER and its later
// versions (whose further fields are not needed).
bool ReadHeader(std::span<const uint8_t> d, BmpHeader& h, std::string* error) {
  if (d.size() < 14 + 12) return Fail(error, "bitmap file too short");
  if (d[0] != 'B' || d[1] != 'M') return Fail(error, "not a bitmap file (no \"BM\")");
  h.offBits = U32(d, 10);
  h.headerSize = U32(d, 14);
  if (h.headerSize == 12) {
    h.width = U16(d, 18);
    h.height = int16_t(U16(d, 20));
    if (U16(d, 22) != 1) return Fail(error, "bitmap planes not 1");
    h.bitCount = U16(d, 24);
    h.paletteEntrySize = 3;
  } else if (h.headerSize == 40 || h.headerSize == 52 || h.headerSize == 56 || h.headerSize == 64 ||
             h.headerSize == 108 || h.headerSize == 124) {
    if (d.size() < 14 + size_t(h.headerSize))
      return Fail(error, "bitmap header runs past the data");
    h.width = int32_t(U32(d, 18));
    h.height = int32_t(U32(d, 22));
    if (U16(d, 26) != 1) return Fail(error, "bitmap planes not 1");
    h.bitCount = U16(d, 28);
    h.compression = U32(d, 30);
    h.clrUsed = U32(d, 46);
  } else {
    return Fail(error, "unknown bitmap header size");
  }
  h.topDown = h.height < 0;
  if (h.topDown) h.height = -h.height;
  return CheckPicture(h, error);
}

// The channels of 16- and 32-bit pixels: the masks of BI_BITFIELDS or the fixed ones of BI_RGB.
struct ColourMasks {
  Channel red, green, blue;
};

// Reads the masks; `tableAt` moves past masks stored after a 40-byte header.
bool ReadMasks(std::span<const uint8_t> d, const BmpHeader& h, ColourMasks& masks, size_t& tableAt,
               std::string* error) {
  if (h.compression == 3 && (h.bitCount == 16 || h.bitCount == 32)) {  // BI_BITFIELDS
    size_t masksAt = 14 + 40;
    if (h.headerSize == 40) tableAt += 12;
    if (d.size() < masksAt + 12) return Fail(error, "bitmap colour masks run past the data");
    masks.red.Set(U32(d, masksAt));
    masks.green.Set(U32(d, masksAt + 4));
    masks.blue.Set(U32(d, masksAt + 8));
  } else if (h.compression != 0) {
    return Fail(error, "compressed bitmaps are not supported");
  } else if (h.bitCount == 16) {
    masks.red.Set(0x7C00);
    masks.green.Set(0x03E0);
    masks.blue.Set(0x001F);
  } else if (h.bitCount == 32) {
    masks.red.Set(0xFF0000);
    masks.green.Set(0xFF00);
    masks.blue.Set(0xFF);
  }
  return true;
}

struct Palette {
  std::array<Colour, 256> colours{};
  size_t count = 0;
};

// The colour table of 1-, 4- and 8-bit pictures, at `tableAt`.
bool ReadPalette(std::span<const uint8_t> d, const BmpHeader& h, size_t tableAt, Palette& palette,
                 std::string* error) {
  if (h.bitCount > 8) return true;
  const size_t maxEntries = size_t(1) << h.bitCount;
  palette.count = h.clrUsed ? h.clrUsed : maxEntries;
  if (palette.count > maxEntries) return Fail(error, "bitmap palette too large");
  if (tableAt + palette.count * h.paletteEntrySize > d.size())
    return Fail(error, "bitmap palette runs past the data");
  for (size_t i = 0; i < palette.count; ++i) {
    const size_t at = tableAt + i * h.paletteEntrySize;
    palette.colours[i] = Rgb(d[at + 2], d[at + 1], d[at]);
  }
  return true;
}

// The colour of pixel `x` of a row that starts at `src`.
Colour PixelAt(const uint8_t* src, int64_t x, int bitCount, const Palette& palette,
               const ColourMasks& masks) {
  switch (bitCount) {
    case 1:
    case 4:
    case 8: {
      const size_t bit = size_t(x) * size_t(bitCount);
      const int index = (src[bit / 8] >> (8 - bitCount - int(bit % 8))) & ((1 << bitCount) - 1);
      // An index past the palette reads as black rather than past the table.
      return size_t(index) < palette.count ? palette.colours[size_t(index)] : 0;
    }
    case 16: {
      const uint32_t px = uint32_t(src[2 * x] | src[2 * x + 1] << 8);
      return Rgb(masks.red.Value(px), masks.green.Value(px), masks.blue.Value(px));
    }
    case 24:
      return Rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
    case 32: {
      const uint32_t px = uint32_t(src[4 * x]) | uint32_t(src[4 * x + 1]) << 8 |
                          uint32_t(src[4 * x + 2]) << 16 | uint32_t(src[4 * x + 3]) << 24;
      return Rgb(masks.red.Value(px), masks.green.Value(px), masks.blue.Value(px));
    }
  }
  return 0;
}

// The pixel rows, each padded to 4 bytes, bottom-up unless the height was negative.
bool ReadPixels(std::span<const uint8_t> d, const BmpHeader& h, const Palette& palette,
                const ColourMasks& masks, Image& img, std::string* error) {
  const size_t stride = ((size_t(h.width) * size_t(h.bitCount) + 31) / 32) * 4;
  if (h.offBits > d.size() || stride * size_t(h.height) > d.size() - h.offBits)
    return Fail(error, "bitmap pixels run past the data");
  img = Image{int(h.width), int(h.height)};
  for (int64_t row = 0; row < h.height; ++row) {
    const uint8_t* src = d.data() + h.offBits + size_t(row) * stride;
    Colour* dst = img.Row(int(h.topDown ? row : h.height - 1 - row));
    for (int64_t x = 0; x < h.width; ++x) dst[x] = PixelAt(src, x, h.bitCount, palette, masks);
  }
  return true;
}

}  // namespace

bool ReadBmp(std::span<const uint8_t> d, Image& out, std::string* error) {
  out.Clear();
  BmpHeader h;
  if (!ReadHeader(d, h, error)) return false;
  ColourMasks masks;
  size_t tableAt = 14 + size_t(h.headerSize);
  if (!ReadMasks(d, h, masks, tableAt, error)) return false;
  Palette palette;
  if (!ReadPalette(d, h, tableAt, palette, error)) return false;
  Image img;
  if (!ReadPixels(d, h, palette, masks, img, error)) return false;
  img.SetBitCount(h.bitCount);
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
