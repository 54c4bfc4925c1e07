#include "skin/core/scroll_geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace skin {

// gtest prints rectangles in failure messages through this.
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

namespace {

TEST(ThumbTest, FromTheWholeScrollInformation) {
  struct Case {
    const char* what;
    ScrollInfo info;
    int bar, arrow;
    bool present;
    int start, end;
  } cases[] = {
      // The system's own thumb for a 200-long bar, range 10..110, page 20, position 30.
      {"minimum and page", {10, 110, 20, 30}, 200, 17, true, 50, 83},
      {"at the minimum", {10, 110, 20, 10}, 200, 17, true, 17, 50},
      {"at the last position", {10, 110, 20, 91}, 200, 17, true, 150, 183},
      {"past the end is clamped", {10, 110, 20, 500}, 200, 17, true, 150, 183},
      {"no page: arrow-long thumb", {0, 100, 0, 50}, 200, 17, true, 92, 109},
      {"no page, at the end", {0, 100, 0, 100}, 200, 17, true, 166, 183},
      {"small page: minimum length", {0, 1000, 1, 0}, 200, 17, true, 17, 25},
      {"empty range", {0, 0, 0, 0}, 200, 17, false, 0, 0},
      {"inverted range", {10, 5, 0, 7}, 200, 17, false, 0, 0},
      {"page covers everything", {0, 9, 10, 0}, 200, 17, false, 0, 0},
      {"bar too short", {0, 100, 10, 0}, 40, 17, false, 0, 0},
      {"huge range", {INT_MIN, INT_MAX, 0, 0}, 200, 17, true, 92, 109},
  };
  for (const Case& c : cases) {
    Thumb t = ThumbFromInfo(c.info, c.bar, c.arrow);
    EXPECT_EQ(t.Present, c.present) << c.what;
    if (!c.present) continue;
    EXPECT_EQ(t.Start, c.start) << c.what;
    EXPECT_EQ(t.End, c.end) << c.what;
  }
}

TEST(ScrollHitTest, PartsAlongTheBarWithSignedPositions) {
  const Thumb thumb{true, 50, 83};
  struct Case {
    int along;
    ScrollPart part;
  } cases[] = {
      {-300, ScrollPart::FirstArrow}, {0, ScrollPart::FirstArrow},    {16, ScrollPart::FirstArrow},
      {17, ScrollPart::PageBefore},   {49, ScrollPart::PageBefore},   {50, ScrollPart::Thumb},
      {82, ScrollPart::Thumb},        {83, ScrollPart::PageAfter},    {182, ScrollPart::PageAfter},
      {183, ScrollPart::SecondArrow}, {500, ScrollPart::SecondArrow},
  };
  for (const Case& c : cases) EXPECT_EQ(HitTestBar(c.along, 200, 17, thumb), c.part) << c.along;
  EXPECT_EQ(HitTestBar(60, 200, 17, Thumb{}), ScrollPart::PageAfter);

  // Positions left of or above a monitor at the origin arrive as negative 16-bit halves.
  struct Point {
    uint32_t lParam;
    int x, y;
  } points[] = {{0x00050003, 3, 5}, {0xFFF6FFFF, -1, -10}, {0x80007FFF, 32767, -32768}};
  for (const Point& p : points) {
    SignedPoint s = PointFromLParam(p.lParam);
    EXPECT_EQ(s.X, p.x) << std::hex << p.lParam;
    EXPECT_EQ(s.Y, p.y) << std::hex << p.lParam;
  }
}

TEST(ScrollTrackTest, DraggedThumbStaysBetweenTheArrows) {
  const Thumb atPress{true, 50, 83};
  struct Case {
    int cursor, start;
  } cases[] = {{110, 60}, {100, 50}, {40, 17}, {-1000, 17}, {300, 150}, {5000, 150}};
  for (const Case& c : cases) {
    Thumb t = TrackThumb(atPress, 100, c.cursor, 200, 17);
    EXPECT_EQ(t.Start, c.start) << c.cursor;
    EXPECT_EQ(t.Length(), 33) << c.cursor;
  }
  EXPECT_FALSE(TrackThumb(Thumb{}, 0, 50, 200, 17).Present);
}

TEST(ScrollPartsTest, SizesAndFrames) {
  EXPECT_EQ(BarThickness(17, 17), 17);
  EXPECT_EQ(BarThickness(19, 17), 19);
  EXPECT_EQ(BarThickness(20, 17), 17);
  EXPECT_EQ(BarThickness(14, 17), 17);
  EXPECT_EQ(ArrowLength(200, 17), 17);
  EXPECT_EQ(ArrowLength(30, 17), 15);  // shorter than two arrows: shared

  struct Arrow {
    bool vertical, second, hot, pressed;
    int frame;
  } arrows[] = {{false, false, false, false, 1}, {false, true, false, false, 5},
                {true, false, false, false, 9},  {true, true, false, false, 13},
                {true, true, true, true, 14},    {false, false, true, false, 4}};
  for (const Arrow& a : arrows)
    EXPECT_EQ(ArrowFrame(a.vertical, a.second, a.hot, a.pressed), a.frame)
        << a.vertical << a.second << a.hot << a.pressed;
  EXPECT_EQ(TrackFrame(true), 1);
  EXPECT_EQ(TrackFrame(false), 3);
  EXPECT_EQ(ThumbFrame(false, false), 1);
  EXPECT_EQ(ThumbFrame(true, true), 2);
  EXPECT_EQ(ThumbFrame(true, false), 3);
  EXPECT_EQ(GripFrame(false, false, false), 17);
  EXPECT_EQ(GripFrame(true, true, true), 21);
  EXPECT_EQ(GripFrame(true, true, false), 22);

  EXPECT_EQ(GripRect({true, 50, 83}, 8, 17, true), (Rect{0, 62, 17, 70}));
  EXPECT_EQ(GripRect({true, 50, 83}, 8, 17, false), (Rect{62, 0, 70, 17}));
  EXPECT_TRUE(GripRect({true, 50, 58}, 10, 17, true).IsEmpty());  // thumb too short
}

// One colour per frame, so a pixel tells which frame of which element landed there.
TDataSkinObject Strip(int frames, int frameWidth, int height, int green) {
  TDataSkinObject e;
  e.FrameCount = frames;
  e.Bitmap = Image(frames * frameWidth, height);
  for (int k = 1; k <= frames; ++k)
    e.Bitmap.FillRect({(k - 1) * frameWidth, 0, k * frameWidth, height}, Rgb(k, green, 0));
  return e;
}

TEST(ScrollBarPictureTest, EachPartShowsItsFrame) {
  const TDataSkinObject arrows = Strip(23, 4, 17, 1);
  const TDataSkinObject track = Strip(4, 6, 17, 2);
  const TDataSkinObject thumb = Strip(3, 6, 17, 3);
  const ScrollBarLook look{&arrows, &track, &thumb};
  constexpr Colour kFace = Rgb(9, 9, 9);
  auto arrow = [](int k) { return Rgb(k, 1, 0); };
  auto trackFrame = [](int k) { return Rgb(k, 2, 0); };
  auto thumbFrame = [](int k) { return Rgb(k, 3, 0); };

  struct Case {
    const char* what;
    ScrollBarState state;
    int x, y;
    Colour expected;
  } cases[] = {
      {"first arrow",
       {200, 20, false, true, false, ScrollPart::None, {true, 50, 83}},
       5,
       5,
       arrow(1)},
      {"second arrow",
       {200, 20, false, true, false, ScrollPart::None, {true, 50, 83}},
       195,
       5,
       arrow(5)},
      {"hot arrow",
       {200, 20, false, true, false, ScrollPart::SecondArrow, {true, 50, 83}},
       195,
       5,
       arrow(8)},
      {"pressed arrow",
       {200, 20, false, true, true, ScrollPart::FirstArrow, {true, 50, 83}},
       5,
       5,
       arrow(2)},
      {"pressed elsewhere",
       {200, 20, false, true, true, ScrollPart::Thumb, {true, 50, 83}},
       5,
       5,
       arrow(1)},
      {"track",
       {200, 20, false, true, false, ScrollPart::None, {true, 50, 83}},
       30,
       5,
       trackFrame(1)},
      {"below the thickness",
       {200, 20, false, true, false, ScrollPart::None, {true, 50, 83}},
       30,
       18,
       kFace},
      {"thumb",
       {200, 20, false, true, false, ScrollPart::None, {true, 50, 83}},
       52,
       5,
       thumbFrame(1)},
      {"hot thumb",
       {200, 20, false, true, false, ScrollPart::Thumb, {true, 50, 83}},
       52,
       5,
       thumbFrame(3)},
      {"dragged thumb",
       {200, 20, false, true, true, ScrollPart::Thumb, {true, 50, 83}},
       52,
       5,
       thumbFrame(2)},
      {"grip", {200, 20, false, true, false, ScrollPart::None, {true, 50, 83}}, 60, 5, arrow(17)},
      {"hot grip",
       {200, 20, false, true, false, ScrollPart::Thumb, {true, 50, 83}},
       60,
       5,
       arrow(19)},
      {"disabled: no thumb",
       {200, 20, false, false, false, ScrollPart::None, {true, 50, 83}},
       60,
       5,
       trackFrame(3)},
      {"no thumb", {200, 20, false, true, false, ScrollPart::None, {}}, 60, 5, trackFrame(1)},
      {"vertical first",
       {20, 200, true, true, false, ScrollPart::None, {true, 50, 83}},
       5,
       5,
       arrow(9)},
      {"vertical second",
       {20, 200, true, true, false, ScrollPart::None, {true, 50, 83}},
       5,
       195,
       arrow(13)},
      {"vertical grip",
       {20, 200, true, true, false, ScrollPart::None, {true, 50, 83}},
       5,
       60,
       arrow(20)},
      {"short bar splits its arrows",
       {30, 17, false, true, false, ScrollPart::None, {}},
       14,
       5,
       arrow(1)},
      {"short bar, second half",
       {30, 17, false, true, false, ScrollPart::None, {}},
       15,
       5,
       arrow(5)},
  };
  for (const Case& c : cases) {
    Image bar = ComposeScrollBar(look, c.state, kFace);
    ASSERT_EQ(bar.Width(), c.state.Width) << c.what;
    EXPECT_EQ(bar.Pixel(c.x, c.y), c.expected) << c.what;
  }
  ScrollBarState plain;
  plain.Width = 200;
  plain.Height = 17;
  EXPECT_TRUE(ComposeScrollBar({}, plain, kFace).Empty());  // no Scrollbar picture
}

TEST(ScrollCornerTest, FromTheBarsRectangles) {
  // A memo with a 2-pixel edge and one with none: the corner follows the bars, not the edge.
  EXPECT_EQ(ScrollCorner({183, 2, 200, 83}, {2, 83, 183, 100}), (Rect{183, 83, 200, 100}));
  EXPECT_EQ(ScrollCorner({180, 0, 197, 80}, {0, 80, 180, 97}), (Rect{180, 80, 197, 97}));
}

}  // namespace
}  // namespace skin
