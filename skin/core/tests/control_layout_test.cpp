#include "skin/core/control_layout.h"

#include <gtest/gtest.h>

#include <climits>

namespace skin {

// gtest prints rectangles in failure messages through this.
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

namespace {

TEST(ControlFrameTest, EveryKindInItsStates) {
  const ControlState normal{};
  const ControlState hot{.Hot = true};
  const ControlState pressed{.Hot = true, .Pressed = true};
  const ControlState focused{.Focused = true};
  const ControlState disabled{.Enabled = false, .Hot = true, .Pressed = true};
  const ControlState down{.Enabled = false, .Down = true};
  const ControlState current{.Current = true};
  using K = SkinControlKind;
  struct Case {
    K kind;
    ControlState state;
    int frame;
  } cases[] = {
      {K::Button, normal, 1},        {K::Button, hot, 4},          {K::Button, pressed, 2},
      {K::Button, focused, 4},       {K::Button, disabled, 3},     {K::BitButton, pressed, 2},
      {K::BitButton, disabled, 3},   {K::ComBox, focused, 4},      {K::ComBox, disabled, 3},
      {K::SpeedButton, hot, 4},      {K::SpeedButton, focused, 1},  // no window, no focus
      {K::SpeedButton, disabled, 3}, {K::SpeedButton, down, 2},    {K::UpDown, hot, 4},
      {K::UpDown, pressed, 2},       {K::UpDown, disabled, 3},     {K::Tab, normal, 1},
      {K::Tab, current, 2},          {K::Tab31, current, 2},       {K::Scrollbar, normal, 1},
      {K::ScrollbarH, disabled, 3},  {K::ScControl, hot, 1},       {K::TrackBar, pressed, 2},
      {K::TrackBar, disabled, 2},    {K::Progress, normal, 1},     {K::CheckBox, hot, 0},
      {K::RadioButton, hot, 0},      {K::ObjImage, normal, 0},     {K::GroupBox, normal, 0},
      {K::StatusBar, normal, 0},     {K::Edit, focused, 0},        {K::Box, normal, 0},
      {K::BoxH, normal, 0},          {K::Sizer, normal, 0},        {K::TabSheet, normal, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ControlFrame(c.kind, c.state), c.frame) << "kind " << int(c.kind);
}

TEST(DrawElementFrameTest, CopiesTheChosenFrameAndHonoursTransparency) {
  TDataSkinObject e;
  e.Bitmap = Image(20, 10, Rgb(255, 0, 0));
  e.Bitmap.FillRect({10, 0, 20, 10}, Rgb(0, 255, 0));  // frame 2 green
  e.Bitmap.SetPixel(15, 5, kMagenta);                  // a hole in the centre of frame 2
  Image target(30, 30, Rgb(0, 0, 255));
  ASSERT_TRUE(DrawElementFrame(target, {5, 5, 25, 15}, e, 2, 2));
  EXPECT_EQ(target.Pixel(5, 5), Rgb(0, 255, 0));
  EXPECT_EQ(target.Pixel(24, 14), Rgb(0, 255, 0));
  EXPECT_EQ(target.Pixel(25, 15), Rgb(0, 0, 255));
  EXPECT_EQ(target.Pixel(15, 10), kMagenta);  // opaque copy keeps the key colour

  e.Trans = 1;
  Image masked(30, 30, Rgb(0, 0, 255));
  ASSERT_TRUE(DrawElementFrame(masked, {5, 5, 25, 15}, e, 2, 2));
  EXPECT_EQ(masked.Pixel(15, 10), Rgb(0, 0, 255));
  EXPECT_EQ(masked.Pixel(6, 6), Rgb(0, 255, 0));

  EXPECT_FALSE(DrawElementFrame(masked, {25, 5, 5, 15}, e, 2, 2));  // inverted
  EXPECT_FALSE(DrawElementFrame(masked, {0, 0, 5, 5}, TDataSkinObject{}, 2, 1));
}

TEST(ReplaceFirstTest, OnlyTheFirstOccurrence) {
  struct Case {
    const char *text, *find, *replacement, *expected;
  } cases[] = {
      {"Open||file||now", "||", "\r\n", "Open\r\nfile||now"},
      {"none", "||", "\r\n", "none"},
      {"||", "||", "", ""},
      {"abc", "", "x", "abc"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplaceFirst(c.text, c.find, c.replacement), c.expected) << c.text;
}

// The text and focus placements of the shared drawing routines, one table over alignment and
// sizes.
TEST(SharedLayoutTest, TextImageAndFocusPlacement) {
  const Rect r{10, 20, 110, 45};  // 100 x 25
  struct Case {
    const char* what;
    Rect got, expected;
  } cases[] = {
      {"panel centred", PanelTextRect(r, 40, 13, TextAlign::Centre), {40, 25, 80, 38}},
      {"panel left", PanelTextRect(r, 40, 13, TextAlign::Left), {10, 25, 110, 38}},
      {"panel taller than rect", PanelTextRect(r, 40, 30, TextAlign::Left), {10, 17, 110, 47}},
      {"image+text left",
       LayoutImageAndText(r, 16, 16, 40, 13, TextAlign::Left).Text,
       {29, 26, 69, 39}},
      {"image+text centre",
       LayoutImageAndText(r, 16, 16, 40, 13, TextAlign::Centre).Text,
       {48, 26, 88, 39}},
      {"image+text right",
       LayoutImageAndText(r, 16, 16, 40, 13, TextAlign::Right).Text,
       {68, 26, 108, 39}},
      {"too wide starts at 1, clipped",
       LayoutImageAndText(r, 0, 0, 150, 13, TextAlign::Centre).Text,
       {11, 26, 110, 39}},
      {"image as wide as rect is dropped",
       LayoutImageAndText(r, 100, 16, 40, 13, TextAlign::Left).Text,
       {13, 26, 53, 39}},
      {"focus centred", TextFocusRect(r, 40, 13, TextAlign::Centre), {38, 24, 82, 39}},
      {"focus right", TextFocusRect(r, 40, 13, TextAlign::Right), {68, 20, 110, 34}},
      {"focus left clipped", TextFocusRect(r, 40, 13, TextAlign::Left), {10, 20, 52, 34}},
      {"button caption", ButtonCaptionRect(r, 30, 13, true), {45, 25, 75, 38}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

  ImageTextLayout l = LayoutImageAndText(r, 16, 12, 40, 13, TextAlign::Left);
  EXPECT_TRUE(l.DrawImage);
  EXPECT_EQ(l.ImageX, 13);
  EXPECT_EQ(l.ImageY, 26);
  // A start below 2 becomes 1, never 0 or negative.
  EXPECT_EQ(LayoutImageAndText(r, 16, 12, 83, 13, TextAlign::Centre).ImageX, 11);
}

TEST(GlyphButtonTest, LayoutsMarginsAndSpacing) {
  struct Case {
    GlyphButtonInput in;
    int gx, gy, tx, ty;
  } cases[] = {
      // 75 x 25, glyph 16 x 16, text 30 x 13, automatic margin and spacing: thirds.
      {{75, 25, 16, 16, 30, 13, -1, -1, GlyphLayout::Left}, 9, 5, 34, 6},
      {{75, 25, 16, 16, 30, 13, -1, -1, GlyphLayout::Right}, 50, 5, 11, 6},
      {{75, 25, 16, 16, 30, 13, -1, 4, GlyphLayout::Left}, 12, 5, 32, 6},
      {{75, 25, 16, 16, 30, 13, -1, 4, GlyphLayout::Left, false, true}, 13, 5, 33, 6},
      {{75, 25, 16, 16, 30, 13, 2, -1, GlyphLayout::Left}, 2, 5, 31, 6},
      {{75, 25, 16, 16, 30, 13, 2, 4, GlyphLayout::Left, true}, 12, 5, 32, 6},  // centred
      {{40, 60, 16, 16, 30, 13, -1, -1, GlyphLayout::Top}, 12, 10, 5, 36},
      {{40, 60, 16, 16, 30, 13, 3, 2, GlyphLayout::Bottom}, 12, 41, 5, 26},
      {{75, 25, 16, 16, 0, 0, -1, 8, GlyphLayout::Left}, 29, 5, 45, 13},  // no text: no spacing
  };
  for (const Case& c : cases) {
    GlyphButtonLayout l = LayoutGlyphButton(c.in);
    EXPECT_EQ(l.GlyphX, c.gx) << int(c.in.Layout) << " m" << c.in.Margin << " s" << c.in.Spacing;
    EXPECT_EQ(l.GlyphY, c.gy) << int(c.in.Layout);
    EXPECT_EQ(l.TextX, c.tx) << int(c.in.Layout) << " m" << c.in.Margin << " s" << c.in.Spacing;
    EXPECT_EQ(l.TextY, c.ty) << int(c.in.Layout);
  }
  EXPECT_EQ(LayoutGlyphButton({75, 25, 16, 16, 30, 13, -1, -1, GlyphLayout::Right}).TextAlignment,
            TextAlign::Right);
  EXPECT_EQ(GlyphIndexForFrame(2), 3);
  EXPECT_EQ(GlyphIndexForFrame(3), 2);
  EXPECT_EQ(GlyphIndexForFrame(4), 1);
  EXPECT_TRUE(SpeedButtonDrawsFrame(1, false));
  EXPECT_FALSE(SpeedButtonDrawsFrame(1, true));
  EXPECT_FALSE(SpeedButtonDrawsFrame(3, true));
  EXPECT_TRUE(SpeedButtonDrawsFrame(4, true));
}

TEST(GlyphButtonTest, LayoutNamesAndTextBox) {
  EXPECT_EQ(GlyphLayoutOfName("blGlyphLeft"), GlyphLayout::Left);
  EXPECT_EQ(GlyphLayoutOfName("BLGLYPHRIGHT"), GlyphLayout::Right);
  EXPECT_EQ(GlyphLayoutOfName("blglyphtop"), GlyphLayout::Top);
  EXPECT_EQ(GlyphLayoutOfName("blGlyphBottom"), GlyphLayout::Bottom);
  EXPECT_EQ(GlyphLayoutOfName("blGlyphCentre"), GlyphLayout::Left);
  EXPECT_EQ(GlyphLayoutOfName(""), GlyphLayout::Left);
  const Rect r{0, 0, 75, 25};
  EXPECT_EQ(GlyphButtonTextBox(r, GlyphLayout::Left, 16, 12), (Rect{2, 2, 55, 23}));
  EXPECT_EQ(GlyphButtonTextBox(r, GlyphLayout::Right, 16, 12), (Rect{2, 2, 55, 23}));
  EXPECT_EQ(GlyphButtonTextBox(r, GlyphLayout::Top, 16, 12), (Rect{2, 2, 73, 9}));
  EXPECT_EQ(GlyphButtonTextBox(r, GlyphLayout::Bottom, 0, 0), (Rect{2, 2, 73, 21}));
}

// A strip of four 4 x 3 images, each its own colour on a keyed background (the bottom-left
// pixel of each image), drawn onto a grey target.
TEST(GlyphButtonTest, DrawGlyphTakesItsImageGreysTheDisabledOneAndLeavesTheKeyOut) {
  constexpr Colour kKey = Rgb(0, 128, 0), kBack = Rgb(50, 50, 50);
  const Colour inks[4] = {Rgb(200, 0, 0), Rgb(0, 0, 210), Rgb(240, 240, 0), Rgb(0, 90, 90)};
  Image strip(16, 3, kKey);
  for (int i = 0; i < 4; ++i) strip.FillRect({i * 4 + 1, 0, i * 4 + 3, 2}, inks[i]);
  const Colour grey1 = Rgb(66, 66, 66), grey2 = Rgb(70, 70, 70);  // 200 / 3, 210 / 3
  struct Case {
    const char* what;
    int numGlyphs, index;
    Colour ink;
  } cases[] = {
      {"normal", 4, 1, inks[0]},
      {"pressed", 4, 3, inks[2]},
      {"disabled: image 2, grey", 4, 2, grey2},
      {"fourth", 4, 4, inks[3]},
      {"beyond the strip: the first", 2, 3, inks[0]},
      {"one image, disabled: that image grey", 1, 2, grey1},
      {"no count: one image", 0, 1, inks[0]},
  };
  for (const Case& c : cases) {
    Image target(10, 6, kBack);
    ASSERT_TRUE(DrawGlyph(target, 2, 1, strip, c.numGlyphs, c.index)) << c.what;
    EXPECT_EQ(target.Pixel(3, 1), c.ink) << c.what;
    EXPECT_EQ(target.Pixel(2, 1), kBack) << c.what << ": the key colour is left out";
    EXPECT_EQ(target.Pixel(3, 3), kBack) << c.what;
  }
  // Clipped at the target's edges; nothing to draw from an empty strip.
  Image small(3, 2, kBack);
  EXPECT_TRUE(DrawGlyph(small, -2, -1, strip, 4, 1));
  EXPECT_EQ(small.Pixel(0, 0), inks[0]);
  EXPECT_EQ(small.Pixel(1, 0), kBack);
  EXPECT_FALSE(DrawGlyph(small, 0, 0, Image(), 1, 1));
}

TEST(CheckFrameTest, StatesMapToFramesWithinTheStrip) {
  using M = CheckMark;
  struct Case {
    CheckFacts facts;
    int frames, expected;
  } cases[] = {
      {{M::Unchecked, true}, 12, 1},       {{M::Checked, true}, 12, 5},
      {{M::Unchecked, false}, 12, 4},      {{M::Checked, false}, 12, 8},
      {{M::Unchecked, true, true}, 12, 9}, {{M::Checked, false, true}, 12, 12},
      {{M::Grayed, true}, 12, 9},          {{M::Grayed, false}, 12, 12},  // disabled mixed
      {{M::Unchecked, true}, 4, 1},        {{M::Checked, true}, 4, 2},
      {{M::Unchecked, false}, 4, 3},       {{M::Checked, false}, 4, 4},
      {{M::Grayed, false}, 4, 4},          {{M::Unchecked, true, true}, 4, 4},
      {{M::Grayed, false}, 3, 3},          {{M::Checked, false}, 2, 2},  // short strips: clamped
      {{M::Checked, true}, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckBoxFrame(c.facts, c.frames), c.expected)
        << int(c.facts.Mark) << " enabled " << c.facts.Enabled << " indet " << c.facts.Indeterminate
        << " of " << c.frames;

  struct Radio {
    bool checked, enabled;
    int frames, expected;
  } radios[] = {
      {false, true, 8, 1}, {true, true, 8, 5},  {false, false, 8, 4},
      {true, false, 8, 8}, {true, false, 4, 4}, {true, false, 3, 3},
  };
  for (const Radio& c : radios)
    EXPECT_EQ(RadioButtonFrame(c.checked, c.enabled, c.frames), c.expected)
        << c.checked << c.enabled << " of " << c.frames;
}

TEST(CheckLayoutTest, BoxDrawnFromItsFrameOverTheBackground) {
  Image strip(48, 12);  // 4 frames of 12 x 12
  for (int k = 1; k <= 4; ++k) strip.FillRect({(k - 1) * 12, 0, k * 12, 12}, Rgb(k, 0, 0));
  strip.FillRect({36, 0, 48, 2}, kMagenta);  // frame 4's top rows are see-through
  constexpr Colour kBack = Rgb(7, 7, 7);
  Image target(40, 20, kBack);
  CheckLayout l = LayoutCheckBox({0, 0, 40, 20}, 12, 12, false, false);
  BlitMaskedFrame(target, l.Box, strip, 4, CheckBoxFrame({CheckMark::Grayed, false}, 4));
  EXPECT_EQ(target.Pixel(0, 4), kBack);
  EXPECT_EQ(target.Pixel(0, 6), Rgb(4, 0, 0));
  EXPECT_EQ(target.Pixel(11, 15), Rgb(4, 0, 0));
  EXPECT_EQ(target.Pixel(12, 10), kBack);
  BlitMaskedFrame(target, {20, 0, 26, 6}, strip, 4, 2);  // stretched (here shrunk) to the box
  EXPECT_EQ(target.Pixel(25, 5), Rgb(2, 0, 0));
  BlitMaskedFrame(target, {30, 0, 29, 6}, strip, 4, 2);  // inverted: nothing
  EXPECT_EQ(target.Pixel(29, 0), kBack);
}

TEST(CheckLayoutTest, BoxOnEitherSide) {
  const Rect r{0, 0, 100, 21};
  CheckLayout plain = LayoutCheckBox(r, 13, 13, false, false);
  EXPECT_EQ(plain.Box, (Rect{0, 4, 13, 17}));
  EXPECT_EQ(plain.Text, (Rect{15, 0, 100, 21}));
  CheckLayout left = LayoutCheckBox(r, 13, 13, true, false);
  EXPECT_EQ(left.Box, (Rect{87, 4, 100, 17}));
  EXPECT_EQ(left.Text, (Rect{0, 0, 85, 21}));
  EXPECT_EQ(LayoutCheckBox(r, 13, 13, true, true).Box, (Rect{86, 4, 99, 17}));
}

TEST(ProgressTest, FillFollowsTheWholeRange) {
  const Rect r{2, 3, 202, 20};  // 200 wide
  struct Case {
    int pos, min, max, right;
  } cases[] = {
      {50, 0, 100, 102},
      {50, 50, 100, 2},  // at the minimum: empty
      {75, 50, 100, 102},
      {100, 50, 100, 202},
      {150, 0, 100, 202},  // past the end: full
      {-5, 0, 100, 2},
      {5, 5, 5, 2},  // an empty range fills nothing
      {0, 10, 0, 2},
      {INT_MAX / 2, 0, INT_MAX, 101},
      {0, INT_MIN, INT_MAX, 102},
  };
  for (const Case& c : cases) {
    Rect fill = ProgressFill(r, c.pos, c.min, c.max);
    EXPECT_EQ(fill, (Rect{2, 3, c.right, 20})) << c.pos << " in " << c.min << ".." << c.max;
  }

  ChunkRow row = ProgressChunks({0, 0, 200, 20}, 50, 8, 10, 3);
  EXPECT_EQ(row.Count, 7);  // 50 div 8 + 1, the last one cut
  EXPECT_EQ(row.X, 3);
  EXPECT_EQ(row.Y, 5);
  EXPECT_EQ(row.Length, 50);
  EXPECT_EQ(ProgressChunks({0, 0, 200, 20}, 0, 8, 10, 3).Count, 0);
  EXPECT_EQ(ProgressChunks({0, 0, 200, 20}, 50, 0, 10, 3).Count, 0);
}

TEST(ProgressTest, ComposedBarShowsTheFillFromTheRangeMinimum) {
  constexpr Colour kTrack = Rgb(0, 0, 255), kFill = Rgb(255, 0, 0), kFace = Rgb(1, 2, 3);
  TDataSkinBorder e;
  e.Bitmap = Image(20, 10, kTrack);
  e.Bitmap.FillRect({10, 0, 20, 10}, kFill);
  e.Bitmap.SetPixel(0, 0, kMagenta);  // a masked corner shows the face

  Image bar = ComposeProgress(e, 100, 10, 75, 50, 100, false, kFace);
  ASSERT_EQ(bar.Width(), 100);
  EXPECT_EQ(bar.Pixel(1, 5), kFill);
  EXPECT_EQ(bar.Pixel(49, 5), kFill);
  EXPECT_EQ(bar.Pixel(50, 5), kTrack);
  Image empty = ComposeProgress(e, 100, 10, 50, 50, 100, false, kFace);
  EXPECT_EQ(empty.Pixel(5, 5), kTrack);
  EXPECT_EQ(empty.Pixel(0, 0), kFace);

  // Vertical: fills from the bottom.
  Image up = ComposeProgress(e, 10, 100, 25, 0, 100, true, kFace);
  ASSERT_EQ(up.Width(), 10);
  ASSERT_EQ(up.Height(), 100);
  EXPECT_EQ(up.Pixel(5, 99), kFill);
  EXPECT_EQ(up.Pixel(5, 75), kFill);
  EXPECT_EQ(up.Pixel(5, 74), kTrack);
  EXPECT_EQ(up.Pixel(5, 0), kTrack);

  EXPECT_TRUE(ComposeProgress(TDataSkinBorder{}, 100, 10, 5, 0, 10, false, kFace).Empty());
}

TEST(ProgressTest, ChunksRepeatAlongTheFill) {
  constexpr Colour kTrack = Rgb(0, 0, 255), kChunk = Rgb(0, 255, 0), kFace = Rgb(1, 2, 3);
  TDataSkinBorder e;
  e.Style = 1;
  e.LeftWidth = 2;
  e.Bitmap = Image(20, 10, kTrack);
  e.Bitmap2 = Image(8, 6, kChunk);
  e.Bitmap2.FillRect({6, 0, 8, 6}, kMagenta);  // the gap between chunks
  Image bar = ComposeProgress(e, 100, 10, 30, 0, 100, false, kFace);
  ASSERT_EQ(bar.Width(), 100);
  // Fill 30: chunks from x = 2, y = 2, each 6 pixels with a 2-pixel gap, the strip cut at 30.
  EXPECT_EQ(bar.Pixel(2, 2), kChunk);
  EXPECT_EQ(bar.Pixel(7, 7), kChunk);
  EXPECT_EQ(bar.Pixel(8, 4), kTrack);   // gap
  EXPECT_EQ(bar.Pixel(10, 4), kChunk);  // second chunk
  EXPECT_EQ(bar.Pixel(2, 1), kTrack);   // above the row
  EXPECT_EQ(bar.Pixel(2, 8), kTrack);   // below the row
  EXPECT_EQ(bar.Pixel(31, 4), kChunk);  // the strip ends 30 pixels from x = 2
  EXPECT_EQ(bar.Pixel(32, 4), kTrack);
  // Without its chunk picture the chunked style still shows a fill.
  e.Bitmap2 = Image();
  e.Bitmap.FillRect({10, 0, 20, 10}, kChunk);
  EXPECT_EQ(ComposeProgress(e, 100, 10, 30, 0, 100, false, kFace).Pixel(10, 5), kChunk);
}

TEST(TrackBarTest, CustomDrawAnswers) {
  struct Case {
    unsigned stage, item;
    int result;
    TrackBarDraw draw;
  } cases[] = {
      {1, 0, 32, TrackBarDraw::Default},    {0x10001, 1, 0, TrackBarDraw::Default},
      {0x10001, 2, 4, TrackBarDraw::Thumb}, {0x10001, 3, 4, TrackBarDraw::Channel},
      {2, 0, 0, TrackBarDraw::Default},     {0x10002, 2, 0, TrackBarDraw::Default},
  };
  for (const Case& c : cases) {
    CustomDrawAnswer a = TrackBarCustomDraw(c.stage, c.item);
    EXPECT_EQ(a.Result, c.result) << c.stage << "/" << c.item;
    EXPECT_EQ(a.Draw, c.draw) << c.stage << "/" << c.item;
  }
}

TEST(UpDownTest, HalvesStatesFramesAndInset) {
  UpDownHalves v = SplitUpDown({0, 0, 16, 21}, false);
  EXPECT_EQ(v.First.Area, (Rect{0, 0, 16, 10}));
  EXPECT_EQ(v.Second.Area, (Rect{0, 10, 16, 21}));
  EXPECT_EQ(v.First.Direction, 0);
  EXPECT_EQ(v.Second.Direction, 1);
  UpDownHalves h = SplitUpDown({0, 0, 31, 16}, true);
  EXPECT_EQ(h.First.Area, (Rect{0, 0, 15, 16}));
  EXPECT_EQ(h.Second.Area, (Rect{15, 0, 31, 16}));
  EXPECT_EQ(h.Second.Direction, 3);

  const ControlState pressed{.Hot = true, .Pressed = true};
  EXPECT_EQ(UpDownState(pressed, true), 2);
  EXPECT_EQ(UpDownState(pressed, false), 1);  // the other half stays at rest
  EXPECT_EQ(UpDownState({.Enabled = false}, false), 3);

  struct Frame {
    int state, direction, frame;
  } frames[] = {{1, 0, 1}, {4, 0, 4}, {1, 1, 5}, {3, 1, 7}, {2, 2, 2}, {4, 3, 8}};
  for (const Frame& f : frames)
    EXPECT_EQ(UpDownFrame(f.state, f.direction), f.frame) << f.state << "/" << f.direction;

  // Inside an edit at (0,0)-(100,21): arrows from (84,1)-(100,21) keep 3 pixels.
  EXPECT_EQ(UpDownInsideEdit({84, 1, 100, 21}, {0, 0, 100, 21}), (Rect{84, 3, 97, 18}));
  EXPECT_EQ(UpDownInsideEdit({80, 5, 90, 15}, {0, 0, 100, 21}), (Rect{80, 5, 90, 15}));
}

TEST(UpDownTest, PictureFromTheElementOrPlain) {
  const UpDownColours c{Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(3, 3, 3)};
  // Plain, stacked 16 x 20: the upper half pressed, the lower at rest.
  Image plain = ComposeUpDown(nullptr, 16, 20, false, 2, 1, c);
  ASSERT_EQ(plain.Width(), 16);
  EXPECT_EQ(plain.Pixel(0, 0), c.DarkShadow);  // outline
  EXPECT_EQ(plain.Pixel(2, 2), c.Shadow);      // pressed fill
  EXPECT_EQ(plain.Pixel(2, 12), c.Face);
  EXPECT_EQ(plain.Pixel(8, 3), c.DarkShadow);  // the up chevron's tip, 2 above the middle
  EXPECT_EQ(plain.Pixel(4, 7), c.DarkShadow);
  EXPECT_EQ(plain.Pixel(12, 7), c.DarkShadow);
  EXPECT_EQ(plain.Pixel(8, 4), c.Shadow);

  TDataSkinObject element;
  element.Bitmap = Image(80, 10);
  for (int k = 1; k <= 8; ++k) element.Bitmap.FillRect({(k - 1) * 10, 0, k * 10, 10}, Rgb(k, 9, 0));
  Image side = ComposeUpDown(&element, 30, 16, true, 1, 4, c);
  EXPECT_EQ(side.Pixel(3, 8), Rgb(1, 9, 0));   // left, at rest
  EXPECT_EQ(side.Pixel(26, 8), Rgb(8, 9, 0));  // right, hot
  Image stacked = ComposeUpDown(&element, 16, 20, false, 3, 2, c);
  EXPECT_EQ(stacked.Pixel(8, 2), Rgb(3, 9, 0));
  EXPECT_EQ(stacked.Pixel(8, 15), Rgb(6, 9, 0));
  // The arrow strip: the half's own frame (disabled up = 3, pressed down = 6) centred at its
  // size, magenta letting the button show.
  Image arrowStrip(8 * 4, 2, kMagenta);
  for (int k = 1; k <= 8; ++k) arrowStrip.SetPixel((k - 1) * 4 + 1, 1, Rgb(k, 7, 7));
  Image withArrows = ComposeUpDown(&element, 16, 20, false, 3, 2, c, &arrowStrip);
  EXPECT_EQ(withArrows.Pixel(7, 5), Rgb(3, 7, 7));   // upper half 0..10: arrow at (6..10, 4..6)
  EXPECT_EQ(withArrows.Pixel(7, 15), Rgb(6, 7, 7));  // lower half 10..20
  EXPECT_EQ(withArrows.Pixel(6, 5), Rgb(3, 9, 0));   // the strip's magenta: the frame shows

  Image arrows(20, 20, 0);
  DrawArrowGlyph(arrows, 10, 10, 3, Rgb(5, 5, 5));
  EXPECT_EQ(arrows.Pixel(10, 10), Rgb(5, 5, 5));
  EXPECT_EQ(arrows.Pixel(9, 8), Rgb(5, 5, 5));
  EXPECT_EQ(arrows.Pixel(9, 12), Rgb(5, 5, 5));
  EXPECT_EQ(arrows.Pixel(11, 10), Colour(0));
}

TEST(StatusBarTest, PanelsFramedFromTheElementOrBevelled) {
  const StatusBarColours c{Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(3, 3, 3)};
  const StatusPanel panels[] = {{{0, 2, 100, 20}, PanelBevel::Lowered},
                                {{102, 2, 200, 20}, PanelBevel::Raised},
                                {{202, 2, 250, 20}, PanelBevel::None}};
  TDataSkinObject edges;
  edges.Bitmap = Image(30, 10);
  for (int k = 1; k <= 3; ++k) edges.Bitmap.FillRect({(k - 1) * 10, 0, k * 10, 10}, Rgb(k, 8, 0));
  TDataSkinObject extra;
  extra.FrameCount = 6;
  extra.Bitmap = Image(60, 10, kMagenta);
  extra.Bitmap.FillRect({40, 5, 50, 10}, Rgb(5, 8, 0));  // frame 5's lower half

  Image skinned = ComposeStatusBar(&edges, &extra, 300, 22, panels, true, c);
  EXPECT_EQ(skinned.Pixel(50, 10), Rgb(1, 8, 0));
  EXPECT_EQ(skinned.Pixel(101, 10), Rgb(1, 8, 0));  // grown by 2
  EXPECT_EQ(skinned.Pixel(150, 10), Rgb(2, 8, 0));
  EXPECT_EQ(skinned.Pixel(280, 10), Rgb(3, 8, 0));  // the last reaches the right edge
  EXPECT_EQ(skinned.Pixel(50, 1), c.Face);
  EXPECT_EQ(skinned.Pixel(290, 20), Rgb(5, 8, 0));  // the grip, ending one pixel inside
  EXPECT_EQ(skinned.Pixel(299, 21), c.Face);
  EXPECT_EQ(skinned.Pixel(290, 15), Rgb(3, 8, 0));  // its see-through half

  Image plain = ComposeStatusBar(nullptr, nullptr, 300, 22, panels, true, c);
  EXPECT_EQ(plain.Pixel(50, 2), c.Shadow);  // lowered: shadow above
  EXPECT_EQ(plain.Pixel(50, 19), c.Highlight);
  EXPECT_EQ(plain.Pixel(150, 2), c.Highlight);   // raised: the reverse
  EXPECT_EQ(plain.Pixel(102, 10), c.Highlight);  // raised: highlight on the left
  EXPECT_EQ(plain.Pixel(299, 10), c.Face);       // the last panel's right: none
  EXPECT_EQ(plain.Pixel(50, 10), c.Face);
  EXPECT_EQ(plain.Pixel(260, 2), c.Face);  // no bevel

  Image simple = ComposeStatusBar(nullptr, nullptr, 300, 22, {}, false, c);
  EXPECT_EQ(simple.Pixel(0, 0), c.Shadow);
  EXPECT_EQ(simple.Pixel(299, 21), c.Highlight);
}

TEST(EditComboGroupStatusTest, FrameRectangles) {
  EXPECT_TRUE(EditHasBorder(100, 21, 96, 17, false));
  EXPECT_FALSE(EditHasBorder(100, 21, 100, 17, false));
  EXPECT_TRUE(EditHasBorder(100, 21, 99, 20, false));
  EXPECT_FALSE(EditHasBorder(100, 21, 99, 20, true));
  EXPECT_TRUE(EditHasBorder(100, 21, 98, 19, true));

  ComboButtonRects right = ComboButton({0, 0, 120, 21}, 17, false);
  EXPECT_EQ(right.Button, (Rect{101, 0, 120, 21}));
  EXPECT_EQ(right.Glyph, (Rect{101, 0, 118, 21}));
  ComboButtonRects left = ComboButton({0, 0, 120, 21}, 17, true);
  EXPECT_EQ(left.Button, (Rect{0, 0, 19, 21}));
  EXPECT_EQ(left.Glyph, (Rect{2, 0, 19, 21}));

  GroupBoxGeometry g = LayoutGroupBox({0, 0, 200, 100}, 13);
  EXPECT_EQ(g.Frame, (Rect{1, 5, 199, 99}));
  EXPECT_EQ(g.CaptionX, 8);

  const Rect bar{0, 0, 300, 20};
  EXPECT_EQ(StatusPanelRect({0, 2, 100, 20}, bar, false), (Rect{0, 2, 102, 20}));
  EXPECT_EQ(StatusPanelRect({102, 2, 250, 20}, bar, true), (Rect{102, 2, 300, 20}));
  EXPECT_EQ(StatusPanelFrame(PanelBevel::Lowered), 1);
  EXPECT_EQ(StatusPanelFrame(PanelBevel::Raised), 2);
  EXPECT_EQ(StatusPanelFrame(PanelBevel::None), 3);
  EXPECT_EQ(StatusGripRect(bar, 12, 12), (Rect{287, 7, 299, 19}));
}

}  // namespace
}  // namespace skin
