#include "calculator/core/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace calculator {
namespace {

int DistinctColours(const TPixelPicture& p) {
  return static_cast<int>(std::set<std::uint32_t>(p.Pixels.begin(), p.Pixels.end()).size());
}

TEST(Pictures, SizesAndContent) {
  const TPixelPicture splash = RenderSplashPicture();
  EXPECT_EQ(splash.Width, 300);
  EXPECT_EQ(splash.Height, 80);
  const TPixelPicture about = RenderAboutPicture();
  EXPECT_EQ(about.Width, 300);
  EXPECT_EQ(about.Height, 183);
  const TPixelPicture decor = RenderDecorPicture(150, 400);
  EXPECT_EQ(decor.Pixels.size(), 150u * 400u);
  // A drawn scene, not a flat fill.
  for (const TPixelPicture* p : {&splash, &about, &decor}) EXPECT_GT(DistinctColours(*p), 200);
  // The same picture at every build.
  EXPECT_EQ(RenderSplashPicture().Pixels, splash.Pixels);
}

// North up has the white polar cap in its upper half; south up is the same picture upside down.
TEST(Pictures, OrientationPicturesShowTheNorthCap) {
  const TPixelPicture north = RenderOrientationPicture(true),
                      south = RenderOrientationPicture(false);
  const int n = kOrientationPictureSize;
  int whitestY = 0, whitest = -1;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const std::uint32_t c = north.At(x, y);
      const int v = static_cast<int>(std::min({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}));
      if (v > whitest) whitest = v, whitestY = y;
    }
  EXPECT_LT(whitestY, n / 2);
  EXPECT_GT(whitest, 200);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) ASSERT_EQ(south.At(x, y), north.At(x, n - 1 - y));
}

}  // namespace
}  // namespace calculator
