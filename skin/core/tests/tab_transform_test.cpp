#include "skin/core/tab_transform.h"

#include <gtest/gtest.h>

namespace skin {

// gtest prints rectangles in failure messages through this.
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

namespace {

constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kRed = Rgb(255, 0, 0);

// The bounding box of the pixels of one colour.
Rect BoundsOf(const Image& image, Colour c) {
  Rect b{image.Width(), image.Height(), 0, 0};
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.Pixel(x, y) == c) {
        b.Left = std::min(b.Left, x);
        b.Top = std::min(b.Top, y);
        b.Right = std::max(b.Right, x + 1);
        b.Bottom = std::max(b.Bottom, y + 1);
      }
  return b;
}

TEST(TabPositionTest, FromStyle) {
  EXPECT_EQ(ReadTabPosition(0), TabPosition::Top);
  EXPECT_EQ(ReadTabPosition(0x0002), TabPosition::Bottom);
  EXPECT_EQ(ReadTabPosition(0x0080), TabPosition::Left);
  EXPECT_EQ(ReadTabPosition(0x0082), TabPosition::Right);
  EXPECT_EQ(ReadTabPosition(0x2000 | 0x0100), TabPosition::Top);
}

// A tab is drawn into the strip at TabToStrip, the strip is turned for its position and copied
// to the strip area: the tab must land where the control has it (top tabs one pixel lower,
// bottom and right tabs one pixel higher, as the strip is composed).
TEST(TabTransformTest, RoundTripThroughTheTurnedStrip) {
  const Rect client{0, 0, 200, 120};
  struct Case {
    TabPosition position;
    Rect adjusted, item, page, area, onScreen;
  } cases[] = {
      {TabPosition::Top,
       {2, 24, 198, 118},
       {2, 2, 60, 18},
       {-2, 21, 202, 122},
       {0, 0, 200, 21},
       {2, 3, 60, 19}},
      {TabPosition::Bottom,
       {2, 2, 198, 96},
       {2, 100, 60, 118},
       {-2, -2, 202, 99},
       {0, 99, 200, 120},
       {2, 99, 60, 117}},
      {TabPosition::Left,
       {30, 2, 198, 118},
       {2, 2, 26, 50},
       {27, -2, 202, 122},
       {0, 0, 27, 120},
       {2, 2, 26, 50}},
      {TabPosition::Right,
       {2, 2, 170, 118},
       {174, 2, 198, 50},
       {-2, -2, 173, 122},
       {173, 0, 200, 120},
       {174, 1, 198, 49}},
  };
  for (const Case& c : cases) {
    const int pos = int(c.position);
    Rect page = TabPageArea(c.adjusted, c.position);
    EXPECT_EQ(page, c.page) << pos;
    Rect area = TabStripArea(client, page, c.position);
    EXPECT_EQ(area, c.area) << pos;
    StripSize size = TabStripSize(area, c.position);
    Image strip(size.Width, size.Height, kWhite);
    Rect inStrip = TabToStrip(c.item, c.position, client, page, size);
    strip.FillRect(inStrip, kRed);
    TurnStrip(strip, c.position);
    ASSERT_EQ(strip.Width(), area.Width()) << pos;
    ASSERT_EQ(strip.Height(), area.Height()) << pos;
    Rect drawn = BoundsOf(strip, kRed);
    Rect onScreen{drawn.Left + area.Left, drawn.Top + area.Top, drawn.Right + area.Left,
                  drawn.Bottom + area.Top};
    EXPECT_EQ(onScreen, c.onScreen) << pos;
    EXPECT_EQ(StripToClient(inStrip, c.position, area, size), c.onScreen) << pos;
  }
}

TEST(TabTransformTest, PicturesTurnTheirTabSideTowardTheTabs) {
  struct Case {
    TabPosition position;
    Rect redBorderEdge;  // in the prepared 6 x 4 (or 4 x 6) border
    bool tabsFlipped;
  } cases[] = {
      {TabPosition::Top, {0, 0, 6, 1}, false},
      {TabPosition::Bottom, {0, 3, 6, 4}, true},
      {TabPosition::Left, {0, 0, 1, 6}, false},
      {TabPosition::Right, {3, 0, 4, 6}, false},
  };
  for (const Case& c : cases) {
    Image border(6, 4, kWhite);
    border.FillRect({0, 0, 6, 1}, kRed);  // the edge toward top tabs
    Image tabs(10, 4, kWhite);
    tabs.FillRect({0, 0, 10, 1}, kRed);
    PrepareTabPictures(tabs, border, c.position);
    EXPECT_EQ(BoundsOf(border, kRed), c.redBorderEdge) << int(c.position);
    EXPECT_EQ(BoundsOf(tabs, kRed), c.tabsFlipped ? (Rect{0, 3, 10, 4}) : (Rect{0, 0, 10, 1}))
        << int(c.position);
  }
}

TEST(TabTransformTest, TabsWithoutABorderPictureAreStillDrawn) {
  Image border;
  Image tabs(10, 4, kWhite);
  tabs.FillRect({0, 0, 10, 1}, kRed);
  PrepareTabPictures(tabs, border, TabPosition::Bottom);
  EXPECT_EQ(BoundsOf(tabs, kRed), (Rect{0, 3, 10, 4}));
  EXPECT_TRUE(border.Empty());

  struct Case {
    bool tabs, border, strip, pageBorder;
  } cases[] = {{true, true, true, true},
               {true, false, true, false},
               {false, true, false, false},
               {false, false, false, false}};
  for (const Case& c : cases) {
    TabDrawPlan plan = PlanTabDrawing(c.tabs, c.border);
    EXPECT_EQ(plan.Strip, c.strip) << c.tabs << c.border;
    EXPECT_EQ(plan.PageBorder, c.pageBorder) << c.tabs << c.border;
  }
}

TEST(CloseBoxTest, RectanglesInClientCoordinatesAndFirstHitOnly) {
  // A top tab at (2,2)-(60,18) is composed one pixel lower in the strip.
  const Rect client{0, 0, 200, 120};
  const Rect page{-2, 21, 202, 122};
  const Rect area{0, 0, 200, 21};
  StripSize size = TabStripSize(area, TabPosition::Top);
  Rect inStrip = TabToStrip({2, 2, 60, 18}, TabPosition::Top, client, page, size);
  Rect box = CloseBoxInStrip(inStrip);
  EXPECT_EQ(box, (Rect{52, 5, 58, 11}));
  Rect inClient = StripToClient(box, TabPosition::Top, area, size);
  EXPECT_EQ(inClient, (Rect{52, 5, 58, 11}));  // where it shows on screen

  const std::vector<Rect> boxes = {{52, 5, 58, 11}, {}, {56, 5, 62, 11}, {110, 5, 116, 11}};
  struct Case {
    int x, y, hit;
  } cases[] = {{52, 5, 0},  {57, 10, 0},  {58, 5, 2},  // overlapping boxes: the first one only
               {51, 5, -1}, {52, 11, -1}, {0, 0, -1}, {115, 10, 3}};
  for (const Case& c : cases) EXPECT_EQ(CloseBoxAt(boxes, c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(TabStripTest, FramesAndCloseBoxes) {
  TDataSkinObject tabs;
  Image picture(50, 16);
  for (int k = 1; k <= 5; ++k) picture.FillRect({(k - 1) * 10, 0, k * 10, 16}, Rgb(k, 7, 0));
  constexpr Colour kFace = Rgb(9, 9, 9), kPen = Rgb(0, 0, 0);
  const Rect area{0, 0, 200, 21};
  const StripSize size{200, 21};
  const TabCell cells[] = {{{2, 3, 60, 19}, true}, {}, {{60, 3, 120, 19}, false}};

  TabStripPicture top =
      ComposeTabStrip(tabs, picture, size, cells, true, TabPosition::Top, area, kFace, kPen);
  ASSERT_EQ(top.Strip.Width(), 200);
  EXPECT_EQ(top.Strip.Pixel(10, 15), Rgb(2, 7, 0));  // the current tab
  EXPECT_EQ(top.Strip.Pixel(70, 15), Rgb(1, 7, 0));
  EXPECT_EQ(top.Strip.Pixel(10, 1), kFace);
  EXPECT_EQ(top.Strip.Pixel(52, 5), kPen);  // the box's corner
  EXPECT_EQ(top.Strip.Pixel(58, 11), kPen);
  EXPECT_EQ(top.Strip.Pixel(54, 7), kPen);  // the diagonals
  EXPECT_EQ(top.Strip.Pixel(56, 7), kPen);
  EXPECT_EQ(top.Strip.Pixel(54, 6), Rgb(2, 7, 0));
  ASSERT_EQ(top.CloseBoxes.size(), 3u);
  EXPECT_EQ(top.CloseBoxes[0], (Rect{52, 5, 58, 11}));
  EXPECT_TRUE(top.CloseBoxes[1].IsEmpty());
  EXPECT_EQ(top.CloseBoxes[2], (Rect{112, 5, 118, 11}));

  TabStripPicture bottom =
      ComposeTabStrip(tabs, picture, size, cells, true, TabPosition::Bottom, area, kFace, kPen);
  EXPECT_TRUE(bottom.CloseBoxes[0].IsEmpty());  // boxes only on top tabs
  EXPECT_EQ(bottom.Strip.Pixel(52, 5), Rgb(2, 7, 0));

  // Without a tab picture the strip is still composed (face and close boxes).
  TabStripPicture bare =
      ComposeTabStrip(tabs, Image(), size, cells, true, TabPosition::Top, area, kFace, kPen);
  EXPECT_EQ(bare.Strip.Pixel(10, 15), kFace);
  EXPECT_EQ(bare.Strip.Pixel(52, 5), kPen);
}

TEST(TabSetTest, TabsThatDoNotFitAreLeftOut) {
  const int widths[] = {40, 100, 20, 30};
  std::vector<Rect> tabs = LayoutTabSet(5, 120, 20, widths);
  EXPECT_EQ(tabs[0], (Rect{5, 0, 54, 20}));
  EXPECT_TRUE(tabs[1].IsEmpty());
  EXPECT_EQ(tabs[2], (Rect{54, 0, 83, 20}));
  EXPECT_TRUE(tabs[3].IsEmpty());  // 83 + 39 passes 120
  EXPECT_EQ(LayoutTabSet(0, 49, 20, std::span<const int>(widths, 1))[0], (Rect{0, 0, 49, 20}));
}

}  // namespace
}  // namespace skin
