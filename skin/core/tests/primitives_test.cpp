#include "skin/core/primitives.h"

#include <gtest/gtest.h>

namespace skin {
namespace {

using K = PieceKind;

TEST(StripFrameTest, FramesAndClamping) {
  struct Case {
    int w, h;
    bool vertical;
    int n, k;
    Rect expected;
  } cases[] = {
      {60, 20, false, 3, 1, {0, 0, 20, 20}},
      {60, 20, false, 3, 2, {20, 0, 40, 20}},
      {20, 60, true, 3, 3, {0, 40, 20, 60}},
      {126, 21, false, 6, 6, {105, 0, 126, 21}},
      {65, 13, false, 5, 5, {52, 0, 65, 13}},  // a remainder is never part of a frame
      {60, 20, false, 1, 1, {0, 0, 60, 20}},
      {60, 20, false, 0, 1, {0, 0, 60, 20}},   // no frames counts as one
      {60, 20, false, 3, 0, {0, 0, 20, 20}},   // frame numbers start at 1
      {60, 20, false, 3, 9, {40, 0, 60, 20}},  // and stop at the last frame
  };
  for (const Case& c : cases)
    EXPECT_EQ(StripFrame(c.w, c.h, c.vertical, c.n, c.k), c.expected)
        << c.w << "x" << c.h << " " << c.n << "/" << c.k;
}

std::vector<BlitPiece> List(const PieceList& p) { return {p.begin(), p.end()}; }

TEST(NinePart, PiecesInDrawingOrder) {
  // Frame 2 of a 3-frame 90 x 20 strip: (30, 0)-(60, 20); margins 4, 3, 5, 2.
  const Rect frame{30, 0, 60, 20};
  const Margins m{4, 3, 5, 2};
  EXPECT_EQ(List(NinePartPieces(50, 30, frame, m, false)),
            (std::vector<BlitPiece>{
                {{0, 0, 4, 3}, {30, 0, 34, 3}},        // top-left
                {{0, 28, 4, 30}, {30, 18, 34, 20}},    // bottom-left
                {{45, 0, 50, 3}, {55, 0, 60, 3}},      // top-right
                {{0, 3, 4, 28}, {30, 3, 34, 18}},      // left edge
                {{4, 0, 45, 3}, {34, 0, 55, 3}},       // top edge
                {{4, 3, 45, 28}, {34, 3, 55, 18}},     // centre
                {{45, 28, 50, 30}, {55, 18, 60, 20}},  // bottom-right
                {{45, 3, 50, 28}, {55, 3, 60, 18}},    // right edge
                {{4, 28, 45, 30}, {34, 18, 55, 20}},   // bottom edge
            }));
  // Narrower than left + right: no left and right margins, the full frame width across.
  EXPECT_EQ(List(NinePartPieces(8, 30, frame, m, true)),
            (std::vector<BlitPiece>{
                {{0, 0, 8, 3}, {30, 0, 60, 3}},
                {{0, 3, 8, 28}, {30, 3, 60, 18}, K::Tile},
                {{0, 28, 8, 30}, {30, 18, 60, 20}},
            }));
  // Lower than top + bottom likewise; without the centre for the direct variant.
  EXPECT_EQ(List(NinePartPieces(50, 4, frame, m, false, false)),
            (std::vector<BlitPiece>{
                {{0, 0, 4, 4}, {30, 0, 34, 20}},
                {{45, 0, 50, 4}, {55, 0, 60, 20}},
            }));
}

TEST(NinePart, BadMarginsStayInsideTheFrame) {
  const Rect frame{0, 0, 10, 10};
  // Negative margins count as 0: no mirrored or inverted piece is ever produced.
  for (const BlitPiece& p : NinePartPieces(40, 40, frame, {-3, -3, -3, -3}, false)) {
    EXPECT_GT(p.Dst.Width(), 0);
    EXPECT_GT(p.Src.Height(), 0);
  }
  EXPECT_EQ(NinePartPieces(40, 40, frame, {-3, -3, -3, -3}, false).Size(), 1);
  // Margins wider than the frame are kept to it: sources never leave the frame.
  for (const BlitPiece& p : NinePartPieces(100, 100, frame, {30, 2, 30, 2}, false)) {
    EXPECT_GE(p.Src.Left, 0);
    EXPECT_LE(p.Src.Right, 10);
  }
}

TEST(ThreePart, PiecesAndTheNoMiddleCase) {
  const Rect frame{0, 20, 30, 40};  // frame 2 of a stacked 30 x 40 strip
  EXPECT_EQ(List(ThreePartPieces(100, 12, frame, {6, 0, 8, 0})),
            (std::vector<BlitPiece>{
                {{0, 0, 6, 12}, {0, 20, 6, 40}},
                {{6, 0, 92, 12}, {6, 20, 22, 40}, K::RepeatX},
                {{92, 0, 100, 12}, {22, 20, 30, 40}},
            }));
  // Ends that fill the frame are cut to leave one middle column, so the middle is drawn.
  EXPECT_EQ(List(ThreePartPieces(100, 12, frame, {15, 0, 15, 0})),
            (std::vector<BlitPiece>{
                {{0, 0, 14, 12}, {0, 20, 14, 40}},
                {{14, 0, 85, 12}, {14, 20, 15, 40}, K::RepeatX},
                {{85, 0, 100, 12}, {15, 20, 30, 40}},
            }));
}

TEST(StretchPieces, HorizontalAndVertical) {
  const Rect frame{0, 0, 16, 4};  // TRACK
  const Margins m{3, 3, 3, 3};
  struct Case {
    const char* what;
    Rect r;
    std::vector<BlitPiece> expected;
  } cases[] = {
      {"wide and high: centred at the frame's height",
       {10, 10, 110, 30},
       {{{10, 18, 13, 22}, {0, 0, 3, 4}},
        {{13, 18, 107, 22}, {3, 0, 13, 4}},
        {{107, 18, 110, 22}, {13, 0, 16, 4}}}},
      {"narrower than the frame: whole frame first",
       {0, 0, 10, 4},
       {{{0, 0, 10, 4}, {0, 0, 16, 4}},
        {{0, 0, 3, 4}, {0, 0, 3, 4}},
        {{3, 0, 7, 4}, {3, 0, 13, 4}},
        {{7, 0, 10, 4}, {13, 0, 16, 4}}}},
      {"narrower than both ends: no middle",
       {0, 0, 4, 4},
       {{{0, 0, 4, 4}, {0, 0, 16, 4}},
        {{0, 0, 3, 4}, {0, 0, 3, 4}},
        {{1, 0, 4, 4}, {13, 0, 16, 4}}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(List(StretchHorizontalPieces(c.r, frame, m)), c.expected) << c.what;
  const Rect vframe{0, 0, 4, 16};  // TRACKVERT
  EXPECT_EQ(List(StretchVerticalPieces({5, 0, 25, 50}, vframe, m)),
            (std::vector<BlitPiece>{{{13, 0, 17, 3}, {0, 0, 4, 3}},
                                    {{13, 3, 17, 47}, {0, 3, 4, 13}},
                                    {{13, 47, 17, 50}, {0, 13, 4, 16}}}));
}

// A strip of `frames` frames of fw x fh; in each frame the nine regions (by margins m) have
// their own colour: Rgb(frame * 40, region * 20, 7).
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
Colour RegionColour(int frame, int row, int col) {
  return Rgb(frame * 40, (row * 3 + col) * 20, 7);
}

TEST(NinePart, PixelsComeFromTheRightRegionOfTheRightFrame) {
  const Margins m{3, 2, 4, 5};
  const Image strip = RegionStrip(3, 12, 12, m);
  Image target(60, 40, Rgb(1, 2, 3));
  DrawNinePart(target, {10, 5, 50, 35}, strip, false, false, false, 3, 2, m);
  struct Probe {
    int x, y, row, col;
  } probes[] = {{10, 5, 0, 0},  {12, 6, 0, 0},  {13, 5, 0, 1},  {45, 5, 0, 1},
                {46, 6, 0, 2},  {49, 34, 2, 2}, {10, 30, 2, 0}, {30, 20, 1, 1},
                {10, 20, 1, 0}, {49, 20, 1, 2}, {30, 34, 2, 1}};
  for (const Probe& p : probes)
    EXPECT_EQ(target.Pixel(p.x, p.y), RegionColour(2, p.row, p.col)) << p.x << "," << p.y;
  EXPECT_EQ(target.Pixel(9, 5), Rgb(1, 2, 3));
  EXPECT_EQ(target.Pixel(50, 20), Rgb(1, 2, 3));
}

TEST(NinePart, TiledCentreOverrunIsCoveredByTheLastPieces) {
  // The centre is 5 wide in the frame and 13 wide in the result: its third tile runs 2 pixels
  // into the right edge and must be painted over.
  const Margins m{2, 2, 2, 2};
  Image strip = RegionStrip(1, 9, 9, m);
  const Image built = BuildNinePart({0, 0, 17, 17}, strip, m, false, true, 1, 1);
  for (int y = 2; y < 15; ++y) {
    EXPECT_EQ(built.Pixel(15, y), RegionColour(1, 1, 2)) << y;
    EXPECT_EQ(built.Pixel(16, y), RegionColour(1, 1, 2)) << y;
  }
  for (int x = 2; x < 15; ++x) EXPECT_EQ(built.Pixel(x, 16), RegionColour(1, 2, 1)) << x;
}

TEST(NinePart, TransparencyAndInvertedRectangles) {
  Image strip(4, 4, kMagenta);
  strip.SetPixel(1, 1, Rgb(9, 9, 9));
  Image target(10, 10, Rgb(5, 5, 5));
  DrawNinePart(target, {0, 0, 8, 8}, strip, false, false, true, 1, 1, {});
  EXPECT_EQ(target.Pixel(0, 0), Rgb(5, 5, 5));  // magenta lets the target show
  EXPECT_EQ(target.Pixel(2, 2), Rgb(9, 9, 9));
  const Image before = target;
  DrawNinePart(target, {8, 0, 2, 8}, strip, false, false, false, 1, 1, {});
  DrawThreePart(target, {0, 8, 8, 2}, strip, false, false, 1, 1, {});
  DrawFrame(target, {5, 5, 4, 4}, strip, false, 1, 1);
  EXPECT_EQ(target, before);
}

TEST(Margins, MarginsThatLeaveNoMiddleAreCutSoNothingIsLeftUndrawn) {
  // A 10 x 10 frame in two colours (left/top half, right/bottom half) and margins that add up to
  // the frame or more; every primitive must cover its whole result, as a valid picture does.
  Image strip(10, 10, Rgb(10, 0, 0));
  strip.FillRect({5, 0, 10, 10}, Rgb(20, 0, 0));
  const Colour background = Rgb(3, 3, 3);
  struct Case {
    const char* what;
    Margins m;
  } cases[] = {
      {"exactly the frame", {5, 5, 5, 5}},
      {"more than the frame", {8, 9, 8, 9}},
      {"one side larger than the frame", {30, 0, 2, 30}},
  };
  for (const Case& c : cases) {
    Image nine = BuildNinePart({0, 0, 40, 30}, strip, c.m, false, false, 1, 1);
    Image three(40, 10, background), stretchH(40, 10, background), stretchV(10, 40, background);
    DrawThreePart(three, {0, 0, 40, 10}, strip, false, false, 1, 1, c.m);
    StretchHorizontal(stretchH, {0, 0, 40, 10}, strip, false, 1, 1, c.m);
    StretchVertical(stretchV, {0, 0, 10, 40}, strip, false, 1, 1, c.m);
    for (const Image* img : {&nine, &three, &stretchH, &stretchV})
      for (int y = 0; y < img->Height(); ++y)
        for (int x = 0; x < img->Width(); ++x) {
          const Colour p = img->Pixel(x, y);
          ASSERT_TRUE(p == Rgb(10, 0, 0) || p == Rgb(20, 0, 0))
              << c.what << ": hole at " << x << "," << y << " of a " << img->Width() << " x "
              << img->Height() << " result";
        }
    // The ends still come from the frame's ends.
    EXPECT_EQ(three.Pixel(0, 5), Rgb(10, 0, 0)) << c.what;
    EXPECT_EQ(three.Pixel(39, 5), Rgb(20, 0, 0)) << c.what;
  }
  // Valid margins keep their pieces exactly.
  EXPECT_EQ(List(NinePartPieces(40, 30, {0, 0, 10, 10}, {4, 4, 5, 5}, false))[0],
            (BlitPiece{{0, 0, 4, 4}, {0, 0, 4, 4}}));
  // A result no wider than the margins keeps them: there is no middle to fill.
  EXPECT_EQ(List(ThreePartPieces(10, 10, {0, 0, 10, 10}, {5, 0, 5, 0})).size(), 2u);
}

TEST(ThreePart, MiddleRepeatsAndTheRightEndComesLast) {
  // Middle 3 pixels wide with three colours; result middle 10 wide: 3 + 3 + 3 + 1, the fourth
  // copy running under the right end.
  Image strip(7, 2);
  const Colour cols[7] = {Rgb(1, 0, 0), Rgb(2, 0, 0), Rgb(3, 0, 0), Rgb(4, 0, 0),
                          Rgb(5, 0, 0), Rgb(6, 0, 0), Rgb(7, 0, 0)};
  for (int x = 0; x < 7; ++x) strip.FillRect({x, 0, x + 1, 2}, cols[x]);
  Image target(14, 6);
  DrawThreePart(target, {0, 0, 14, 6}, strip, true, false, 1, 1, {2, 0, 2, 0});
  const int expected[14] = {1, 2, 3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 6, 7};
  for (int x = 0; x < 14; ++x) EXPECT_EQ(target.Pixel(x, 5), cols[expected[x] - 1]) << x;
}

TEST(FrameDrawing, CentredAndStretched) {
  Image strip(20, 7, Rgb(1, 1, 1));
  strip.FillRect({10, 0, 20, 7}, Rgb(2, 2, 2));
  EXPECT_EQ(CentredRect({0, 0, 21, 21}, 10, 7), (Rect{5, 7, 15, 14}));
  EXPECT_EQ(CentredRect({0, 0, 5, 5}, 10, 8), (Rect{-2, -1, 8, 7}));  // toward zero
  Image target(21, 21);
  DrawFrameCentred(target, {0, 0, 21, 21}, strip, false, 2, 2);
  EXPECT_EQ(target.Pixel(5, 7), Rgb(2, 2, 2));
  EXPECT_EQ(target.Pixel(14, 13), Rgb(2, 2, 2));
  EXPECT_EQ(target.Pixel(4, 7), Rgb(0, 0, 0));
  EXPECT_EQ(target.Pixel(5, 14), Rgb(0, 0, 0));
  DrawFrame(target, {0, 0, 21, 21}, strip, false, 2, 1);
  for (int y = 0; y < 21; y += 5)
    for (int x = 0; x < 21; x += 5) EXPECT_EQ(target.Pixel(x, y), Rgb(1, 1, 1));
}

TEST(Blits, TransparentBlitClipsToItsBitmap) {
  Image bitmap(3, 2, Rgb(7, 7, 7));
  bitmap.SetPixel(1, 0, kMagenta);
  Image target(10, 10, Rgb(1, 1, 1));
  TransparentBlit(target, {8, 8, 18, 18}, bitmap);  // bigger than the bitmap, past the target
  EXPECT_EQ(target.Pixel(8, 8), Rgb(7, 7, 7));
  EXPECT_EQ(target.Pixel(9, 8), Rgb(1, 1, 1));
  EXPECT_EQ(target.Pixel(9, 9), Rgb(7, 7, 7));
  TransparentBlit(target, {0, 0, 2, 1}, bitmap, Rgb(7, 7, 7));  // only the top-left 2 x 1
  EXPECT_EQ(target.Pixel(0, 0), Rgb(1, 1, 1));
  EXPECT_EQ(target.Pixel(1, 0), kMagenta);
  EXPECT_EQ(target.Pixel(2, 0), Rgb(1, 1, 1));
}

TEST(Blits, TileBitmapRunsPastItsRectangle) {
  Image bitmap(20, 20, Rgb(0, 0, 0));
  bitmap.FillRect({10, 10, 14, 13}, Rgb(4, 4, 4));
  Image target(30, 12, Rgb(1, 1, 1));
  TileBitmap(target, {0, 0, 9, 5}, bitmap, {10, 10, 14, 13});
  EXPECT_EQ(target.Pixel(11, 5), Rgb(4, 4, 4));  // third column and second row run past
  EXPECT_EQ(target.Pixel(12, 5), Rgb(1, 1, 1));
  EXPECT_EQ(target.Pixel(0, 6), Rgb(1, 1, 1));
  const Image before = target;
  TileBitmap(target, {0, 0, 9, 5}, bitmap, {10, 10, 10, 13});  // empty source area
  TileBitmap(target, {0, 0, 9, 5}, bitmap, {10, 10, 8, 13});   // negative width
  EXPECT_EQ(target, before);
}

TEST(Region, RunsOfOpaquePixels) {
  Image all(5, 3, kMagenta);
  EXPECT_TRUE(RegionFromBitmap(all, 0, 0, 1, 1, 1).empty());
  Image none(4, 3, Rgb(1, 2, 3));
  EXPECT_EQ(RegionFromBitmap(none, 10, 20, 1, 1, 1),
            (std::vector<Rect>{{10, 20, 14, 21}, {10, 21, 14, 22}, {10, 22, 14, 23}}));
  Image mixed(6, 1, kMagenta);
  mixed.SetPixel(1, 0, Rgb(0, 0, 0));
  mixed.SetPixel(2, 0, Rgb(0, 0, 0));
  mixed.SetPixel(3, 0, Rgb(255, 1, 255));  // green 1 is within the tolerance
  mixed.SetPixel(4, 0, Rgb(255, 2, 255));  // green 2 is not
  EXPECT_EQ(RegionFromBitmap(mixed, 0, 0, 1, 1, 1),
            (std::vector<Rect>{{1, 0, 3, 1}, {4, 0, 5, 1}}));
  Image oneRow(3, 1, Rgb(5, 5, 5));
  EXPECT_EQ(RegionFromBitmap(oneRow, 0, 0, 1, 1, 1).size(), 1u);
}

}  // namespace
}  // namespace skin
