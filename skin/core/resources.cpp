#include "skin/core/resources.h"

#include <cstdlib>

#include "skin/core/bmp.h"

namespace skin {
namespace {

constexpr Colour kSilver = Rgb(192, 192, 192);
constexpr Colour kGray = Rgb(128, 128, 128);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kBlack = Rgb(0, 0, 0);

// Rows of the horizontal channel: S = silver, G = gray, W = white.
constexpr const char* kTrackRows[4] = {
    "SSGGGGGGGGGGGGWW",
    "SSWWWWWWWWWWWWWW",
    "GSWWWWWWWWWWWWWW",
    "SSWWWWWWWWWWWWWW",
};

Colour TrackColour(char c) { return c == 'S' ? kSilver : c == 'G' ? kGray : kWhite; }

uint8_t PaletteIndex(Colour c) {
  const auto palette = StandardPalette16();
  for (size_t i = 0; i < palette.size(); ++i)
    if (palette[i] == c) return uint8_t(i);
  return 0;
}

std::vector<uint8_t> Indexed4(const Image& img) {
  std::vector<uint8_t> idx;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) idx.push_back(PaletteIndex(img.Pixel(x, y)));
  return WriteBmpIndexed(img.Width(), img.Height(), 4, StandardPalette16(), idx);
}

void Box(Image& img, int x0, int y0, int x1, int y1, int topThickness) {
  for (int x = x0; x <= x1; ++x) {
    for (int t = 0; t < topThickness; ++t) img.SetPixel(x, y0 + t, kBlack);
    img.SetPixel(x, y1, kBlack);
  }
  for (int y = y0; y <= y1; ++y) {
    img.SetPixel(x0, y, kBlack);
    img.SetPixel(x1, y, kBlack);
  }
}

}  // namespace

Image MakeTrackBitmap() {
  Image img(16, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) img.SetPixel(x, y, TrackColour(kTrackRows[y][x]));
  img.SetBitCount(4);
  return img;
}

Image MakeTrackVertBitmap() {
  Image img(4, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 4; ++x) img.SetPixel(x, y, TrackColour(kTrackRows[x][y]));
  img.SetBitCount(4);
  return img;
}

Image MakeMenuGlyphs() {
  Image img(64, 16, kWhite);
  // Restore: two overlapping windows, the front one hiding the back one's corner.
  Box(img, 6, 2, 13, 9, 2);
  img.FillRect({3, 6, 11, 14}, kWhite);
  Box(img, 2, 6, 10, 13, 2);
  // Maximize: one window with a thick top edge.
  Box(img, 16 + 2, 2, 16 + 13, 13, 3);
  // Minimize: a short bar near the bottom.
  img.FillRect({32 + 4, 11, 32 + 11, 13}, kBlack);
  // Close: an X two pixels thick.
  for (int i = 0; i < 9; ++i) {
    img.FillRect({48 + 3 + i, 3 + i, 48 + 5 + i, 4 + i}, kBlack);
    img.FillRect({48 + 11 - i, 3 + i, 48 + 13 - i, 4 + i}, kBlack);
  }
  img.SetBitCount(1);
  return img;
}

std::vector<uint8_t> TrackBmpFile() { return Indexed4(MakeTrackBitmap()); }
std::vector<uint8_t> TrackVertBmpFile() { return Indexed4(MakeTrackVertBitmap()); }

std::vector<uint8_t> MenuGlyphsBmpFile() {
  const Image img = MakeMenuGlyphs();
  std::vector<uint8_t> idx;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) idx.push_back(img.Pixel(x, y) == kWhite ? 1 : 0);
  const Colour palette[2] = {kBlack, kWhite};
  return WriteBmpIndexed(img.Width(), img.Height(), 1, palette, idx);
}

}  // namespace skin
