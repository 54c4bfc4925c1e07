#pragma once
// The program's own pictures, drawn from code: the splash, the about box, the decorative band of
// the main window and the two small orientation pictures of the settings window. Titles are
// written over them by the windows; the pictures themselves carry no text.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace calculator {

struct TPixelPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // 0x00RRGGBB, rows from the top
  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

constexpr int kSplashWidth = 300, kSplashHeight = 80;
constexpr int kAboutWidth = 300, kAboutHeight = 183;
constexpr int kOrientationPictureSize = 48;

TPixelPicture RenderSplashPicture();
TPixelPicture RenderAboutPicture();
// A night sky with a ringed planet and a crescent, for the right of the main window.
TPixelPicture RenderDecorPicture(int width, int height);
// A globe with its north pole up (NV) or down (SR), marked by a bright polar cap and an arrow.
TPixelPicture RenderOrientationPicture(bool northUp);

}  // namespace calculator
