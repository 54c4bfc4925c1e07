// The Win32 primitives on memory device contexts, against the in-memory ones: the same
// geometry must put the same colours in the same places.
#include "skin/win/skin_blit.h"

#include <gtest/gtest.h>

#include <functional>

namespace skin {
namespace {

using win::DibBitmap;

// Frames whose nine regions are flat colours, so stretching picks no sampling differences.
Image RegionStrip(int frames, int fw, int fh, Margins m) {
  Image img(frames * fw, fh);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x) {
        const int col = x < m.Left ? 0 : x >= fw - m.Right ? 2 : 1;
        const int row = y < m.Top ? 0 : y >= fh - m.Bottom ? 2 : 1;
        img.SetPixel(f * fw + x, y, Rgb(f * 40 + 40, (row * 3 + col) * 20, 7));
      }
  return img;
}

void ExpectSame(const Image& expected, const Image& actual, const char* what) {
  ASSERT_EQ(expected.Width(), actual.Width()) << what;
  ASSERT_EQ(expected.Height(), actual.Height()) << what;
  int differences = 0;
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x)
      if (expected.Pixel(x, y) != actual.Pixel(x, y) && differences++ < 5)
        ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << std::hex
                      << actual.Pixel(x, y) << ", expected " << expected.Pixel(x, y);
  EXPECT_EQ(differences, 0) << what;
}

TEST(DibBitmapTest, RoundTripAndChannelOrder) {
  Image img(3, 2);
  img.SetPixel(0, 0, Rgb(255, 0, 0));
  img.SetPixel(1, 0, Rgb(0, 255, 0));
  img.SetPixel(2, 1, Rgb(1, 2, 3));
  const DibBitmap dib(img);
  EXPECT_EQ(dib.ToImage(), img);
  // GDI sees the same colour as the skin's COLORREF.
  EXPECT_EQ(GetPixel(dib.Dc(), 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dib.Dc(), 2, 1), RGB(1, 2, 3));
  EXPECT_TRUE(DibBitmap(0, 5).Empty());
}

TEST(WinPrimitives, SameAsInMemory) {
  const Margins m{3, 2, 4, 5};
  const Image strip = RegionStrip(3, 12, 12, m);
  const DibBitmap dibStrip(strip);
  const Colour ground = Rgb(1, 2, 3);
  DibBitmap scratch;
  struct Case {
    const char* what;
    std::function<void(Image&)> memory;
    std::function<void(DibBitmap&)> gdi;
  } cases[] = {
      {"nine-part stretched",
       [&](Image& t) {
         DrawNinePart(t, {10, 5, 50, 35}, strip, false, false, false, 3, 2, m);
       },
       [&](DibBitmap& t) {
         win::DrawNinePart(t.Dc(), {10, 5, 50, 35}, dibStrip, false, false, false, 3, 2, m);
       }},
      {"nine-part tiled",
       [&](Image& t) {
         DrawNinePart(t, {0, 0, 47, 39}, strip, false, true, false, 3, 3, m);
       },
       [&](DibBitmap& t) {
         win::DrawNinePart(t.Dc(), {0, 0, 47, 39}, dibStrip, false, true, false, 3, 3, m);
       }},
      {"nine-part narrower than its margins",
       [&](Image& t) {
         DrawNinePart(t, {5, 5, 11, 30}, strip, false, false, false, 3, 1, m);
       },
       [&](DibBitmap& t) {
         win::DrawNinePart(t.Dc(), {5, 5, 11, 30}, dibStrip, false, false, false, 3, 1, m);
       }},
      {"nine-part direct, no centre",
       [&](Image& t) {
         DrawNinePartDirect(t, {4, 4, 44, 30}, strip, false, 3, 2, m);
       },
       [&](DibBitmap& t) {
         win::DrawNinePartDirect(t.Dc(), {4, 4, 44, 30}, dibStrip, false, 3, 2, m);
       }},
      // The keyed forms draw into a kept picture through a work picture: what the magenta
      // of the strip and the gaps between the pieces leave shows the target unchanged.
      {"three-part, keyed",
       [&](Image& t) {
         DrawThreePart(t, {2, 3, 58, 20}, strip, false, true, 3, 2, m);
       },
       [&](DibBitmap& t) {
         win::DrawThreePartKeyed(t, scratch, {2, 3, 58, 20}, dibStrip, false, 3, 2, m);
       }},
      {"three-part without a middle, keyed",
       [&](Image& t) {
         DrawThreePart(t, {2, 3, 58, 20}, strip, false, true, 3, 2, {6, 0, 6, 0});
       },
       [&](DibBitmap& t) {
         win::DrawThreePartKeyed(t, scratch, {2, 3, 58, 20}, dibStrip, false, 3, 2, {6, 0, 6, 0});
       }},
      {"frame stretched, keyed",
       [&](Image& t) {
         DrawFrame(t, {7, 7, 31, 31}, strip, true, 3, 3);
       },
       [&](DibBitmap& t) {
         win::DrawFrameKeyed(t, scratch, {7, 7, 31, 31}, dibStrip, 3, 3);
       }},
      {"frame centred",
       [&](Image& t) {
         DrawFrameCentred(t, {0, 0, 33, 21}, strip, false, 3, 1);
       },
       [&](DibBitmap& t) {
         win::DrawFrameCentred(t.Dc(), {0, 0, 33, 21}, dibStrip, false, 3, 1);
       }},
      {"stretch horizontal",
       [&](Image& t) {
         StretchHorizontal(t, {3, 3, 57, 30}, strip, false, 3, 2, m);
       },
       [&](DibBitmap& t) {
         win::StretchHorizontal(t.Dc(), {3, 3, 57, 30}, dibStrip, false, 3, 2, m);
       }},
      {"stretch horizontal, narrow",
       [&](Image& t) {
         StretchHorizontal(t, {3, 3, 9, 30}, strip, false, 3, 2, m);
       },
       [&](DibBitmap& t) {
         win::StretchHorizontal(t.Dc(), {3, 3, 9, 30}, dibStrip, false, 3, 2, m);
       }},
      {"stretch vertical",
       [&](Image& t) {
         StretchVertical(t, {3, 3, 40, 38}, strip, false, 3, 1, m);
       },
       [&](DibBitmap& t) {
         win::StretchVertical(t.Dc(), {3, 3, 40, 38}, dibStrip, false, 3, 1, m);
       }},
      {"tile",
       [&](Image& t) {
         TileBitmap(t, {1, 1, 30, 30}, strip, {12, 0, 17, 7});
       },
       [&](DibBitmap& t) {
         win::TileBitmap(t.Dc(), {1, 1, 30, 30}, dibStrip, {12, 0, 17, 7});
       }},
  };
  for (const Case& c : cases) {
    Image expected(60, 40, ground);
    c.memory(expected);
    DibBitmap target(60, 40, ground);
    c.gdi(target);
    ExpectSame(expected, target.ToImage(), c.what);
  }
}

TEST(WinPrimitives, TransparentBlitWithMaskBlt) {
  Image bitmap(5, 4, Rgb(9, 9, 9));
  bitmap.FillRect({1, 1, 3, 3}, kMagenta);
  bitmap.SetPixel(4, 0, Rgb(255, 1, 255));  // near magenta is not magenta
  const DibBitmap dib(bitmap);
  Image expected(10, 10, Rgb(5, 5, 5));
  TransparentBlit(expected, {2, 2, 12, 12}, bitmap);  // larger than the bitmap, past the edge
  DibBitmap target(10, 10, Rgb(5, 5, 5));
  win::TransparentBlit(target.Dc(), {2, 2, 12, 12}, dib);
  ExpectSame(expected, target.ToImage(), "masked copy");
  EXPECT_EQ(target.Pixel(3, 3), Rgb(5, 5, 5));
  EXPECT_EQ(target.Pixel(6, 2), Rgb(255, 1, 255));
  EXPECT_EQ(target.Pixel(7, 2), Rgb(5, 5, 5));

  // A transparent nine-part lets the target show through magenta.
  Image strip(6, 6, Rgb(20, 20, 20));
  strip.SetPixel(0, 0, kMagenta);
  const DibBitmap dibStrip(strip);
  DibBitmap target2(20, 20, Rgb(5, 5, 5));
  win::DrawNinePart(target2.Dc(), {0, 0, 20, 20}, dibStrip, false, false, true, 1, 1, {2, 2, 2, 2});
  EXPECT_EQ(target2.Pixel(0, 0), Rgb(5, 5, 5));
  EXPECT_EQ(target2.Pixel(1, 0), Rgb(20, 20, 20));
  EXPECT_EQ(target2.Pixel(10, 10), Rgb(20, 20, 20));
}

TEST(WinPrimitives, RegionsFromBitmaps) {
  Image all(8, 8, kMagenta);
  HRGN empty = win::RegionFromBitmap(all, 0, 0, 1, 1, 1);
  ASSERT_TRUE(empty);
  RECT box;
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  DeleteObject(empty);

  // A checkerboard of 64 x 64 has 2048 runs: more than one batch of 2000 rectangles.
  Image board(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) board.SetPixel(x, y, (x + y) % 2 ? kMagenta : Rgb(0, 0, 0));
  HRGN rgn = win::RegionFromBitmap(board, 100, 200, 1, 1, 1);
  ASSERT_TRUE(rgn);
  int wrong = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      wrong += bool(PtInRegion(rgn, 100 + x, 200 + y)) != ((x + y) % 2 == 0);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(GetRgnBox(rgn, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 100);
  EXPECT_EQ(box.top, 200);
  EXPECT_EQ(box.right, 164);
  EXPECT_EQ(box.bottom, 264);
  DeleteObject(rgn);

  // A rounded corner: the magenta cut is outside, green 1 counts as magenta, green 2 does not.
  Image corner(4, 2, Rgb(10, 10, 10));
  corner.SetPixel(0, 0, kMagenta);
  corner.SetPixel(1, 0, Rgb(255, 1, 255));
  corner.SetPixel(2, 0, Rgb(255, 2, 255));
  HRGN c = win::RegionFromBitmap(corner, 0, 0, 1, 1, 1);
  EXPECT_FALSE(PtInRegion(c, 0, 0));
  EXPECT_FALSE(PtInRegion(c, 1, 0));
  EXPECT_TRUE(PtInRegion(c, 2, 0));
  EXPECT_TRUE(PtInRegion(c, 0, 1));
  DeleteObject(c);
}

}  // namespace
}  // namespace skin
