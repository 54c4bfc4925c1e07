#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "skin/core/image.h"

namespace skin {

// The most pixels a bitmap file may have: 64 MB once decoded, far beyond any skin picture, and
// a limit that a small file declaring a huge picture cannot push the memory past.
constexpr int64_t kMaxBitmapPixels = int64_t(1) << 24;

// Reads a Windows bitmap file (starting "BM"): BITMAPCOREHEADER or BITMAPINFOHEADER and its
// later versions, 1, 4, 8, 16, 24 or 32 bits per pixel, BI_RGB or BI_BITFIELDS, rows bottom-up
// or top-down. Everything is checked against the data: false with a reason in `error` for
// anything else or a picture of more than kMaxBitmapPixels, and `out` is left empty.
bool ReadBmp(std::span<const uint8_t> data, Image& out, std::string* error = nullptr);

// A 24-bit bottom-up BI_RGB bitmap file.
std::vector<uint8_t> WriteBmp24(const Image& image);

// A palette bitmap file (1, 4 or 8 bits per pixel): `indices` holds one palette index per pixel,
// rows top to bottom.
std::vector<uint8_t> WriteBmpIndexed(int width, int height, int bitCount,
                                     std::span<const Colour> palette,
                                     std::span<const uint8_t> indices);

// The standard 16-colour palette of 4-bit pictures, in index order.
std::span<const Colour> StandardPalette16();

}  // namespace skin
