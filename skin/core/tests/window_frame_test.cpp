#include "skin/core/window_frame.h"

#include <gtest/gtest.h>

#include "skin/core/win_constants.h"

namespace skin {
namespace {

using namespace win32;

constexpr Colour kA = Rgb(10, 20, 30), kB = Rgb(40, 50, 60);

// `frames` frames of fw x fh, side by side or stacked; frame 1 in kA, the others in kB.
Image Strip(int frames, int fw, int fh, bool stacked) {
  Image img(stacked ? fw : fw * frames, stacked ? fh * frames : fh, kB);
  img.FillRect({0, 0, fw, fh}, kA);
  return img;
}

// Borders of a small skin: Left/Right 4 wide with a rounded outer top corner (magenta) in the
// active frame only, a 10-pixel caption, a 3-pixel bottom that is never cut.
SkinElements FrameSkin() {
  SkinElements s;
  s.BorderLeft.Bitmap = Strip(2, 4, 20, false);
  s.BorderLeft.FrameCount = 2;
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}})
    s.BorderLeft.Bitmap.SetPixel(x, y, kMagenta);
  s.BorderRight.Bitmap = Strip(2, 4, 20, false);
  s.BorderRight.FrameCount = 2;
  for (auto [x, y] : {std::pair{3, 0}, {2, 0}, {3, 1}})
    s.BorderRight.Bitmap.SetPixel(x, y, kMagenta);
  for (TDataSkinBorder* b : {&s.BorderLeft, &s.BorderRight}) {
    b->TopHeight = b->BottomHeight = 5;
    b->Trans = 1;
    b->Tile = 1;
  }
  s.BorderTop.Bitmap = Strip(2, 20, 10, true);
  s.BorderTop.FrameCount = 2;
  s.BorderTop.LeftWidth = s.BorderTop.RightWidth = 5;
  s.BorderTop.Trans = 1;
  s.BorderBottom.Bitmap = Strip(1, 20, 3, true);
  s.BorderBottom.Trans = 0;
  return s;
}

bool Covers(const RegionPieces& r, int x, int y) {
  for (const Rect& p : r.Rects)
    if (x >= p.Left && x < p.Right && y >= p.Top && y < p.Bottom) return true;
  return false;
}

TEST(WindowFrameTest, FrameFactsFromStylesAndClass) {
  struct Case {
    const char* what;
    uint32_t style, exStyle;
    const char* cls;
    bool windows2000;
    FrameKind kind;
    uint8_t flags;  // 4: a sizing frame
    bool dialog;
  } cases[] = {
      {"main window", 0x00CF0000, 0, "TForm1", false, FrameKind::Sizable, 15, false},
      {"modal dialog", 0x90C80080, 0, "TForm2", false, FrameKind::Dialog, 8, false},
      {"fixed popup", 0x80C80000, 0, "TForm3", false, FrameKind::Fixed, 8, false},
      {"no caption", 0x80000000, 0, "TForm4", false, FrameKind::NoCaption, 0, false},
      {"border only", 0x00800000 | kWsThickFrame, 0, "TForm5", false, FrameKind::NoCaption, 4,
       false},
      {"dialog frame by extended style", 0x00CC0000, kWsExDlgModalFrame, "TForm6", false,
       FrameKind::Dialog, 12, false},
      {"system dialog", 0x00CF0000, 0, "#32770", false, FrameKind::Dialog, 15, true},
      {"message box", 0x00C80000, 0, "TMessageForm", false, FrameKind::Dialog, 8, true},
      {"captionless system dialog", 0x80000000, 0, "#32770", false, FrameKind::Dialog, 0, true},
      {"application window on 2000", 0x00CF0000, kWsExAppWindow, "TForm1", true, FrameKind::Sizable,
       31, false},
      {"application window later", 0x00CF0000, kWsExAppWindow, "TForm1", false, FrameKind::Sizable,
       15, false},
  };
  for (const Case& c : cases) {
    PlatformInfo p;
    p.Windows2000 = c.windows2000;
    const WindowFrameFacts f = ReadWindowFrameFacts(c.style, c.exStyle, c.cls, p);
    EXPECT_EQ(f.Kind, c.kind) << c.what;
    EXPECT_EQ(f.StyleFlags, c.flags) << c.what;
    EXPECT_EQ(f.IsDialog, c.dialog) << c.what;
  }
  const WindowFrameFacts f =
      ReadWindowFrameFacts(kWsChild | 0x00CF0000, kWsExLeftScrollBar | kWsExMdiChild, "X", {});
  EXPECT_TRUE(f.IsChild);
  EXPECT_TRUE(f.RightToLeft);
  EXPECT_TRUE(f.MdiChild);
}

TEST(WindowFrameTest, SystemCommandsAndStyleChanges) {
  for (unsigned id : {61440u, 61456u, 61472u, 61488u, 61504u, 61520u, 61536u, 61728u})
    EXPECT_TRUE(IsSystemMenuCommand(id)) << id;
  for (unsigned id : {0u, 1u, 61441u, 61696u /* SC_KEYMENU */, 61744u, 100u})
    EXPECT_FALSE(IsSystemMenuCommand(id)) << id;

  const uint32_t style = 0x00CF0000;
  EXPECT_EQ(CaptionStyle(style, false, 11), style);  // the caption stays but on 2000
  EXPECT_EQ(CaptionStyle(style, false, 27), style & ~kWsCaption);
  EXPECT_EQ(CaptionStyle(style & ~kWsCaption, true, 27), style);
  EXPECT_EQ(SysMenuStyle(style, true, false, true, 11), style & ~kWsSysMenu);
  EXPECT_EQ(SysMenuStyle(style, true, true, true, 11), style);  // minimized keeps it
  EXPECT_EQ(SysMenuStyle(style & ~kWsSysMenu, false, false, true, 11), style);
  EXPECT_EQ(SysMenuStyle(style & ~kWsSysMenu, false, false, false, 11), style & ~kWsSysMenu);
  EXPECT_EQ(SysMenuStyle(style, true, false, true, 27), style);
}

TEST(WindowFrameTest, MetricsClientRectangleAndHitTest) {
  const SkinElements skin = FrameSkin();
  const FrameMetrics m = LoadFrameMetrics(skin, FrameKind::Sizable, 19);
  EXPECT_EQ(m, (FrameMetrics{4, 10, 4, 3, 19}));
  EXPECT_EQ(LoadFrameMetrics(skin, FrameKind::NoCaption, 19), FrameMetrics{});
  SkinElements blank;  // no pictures: no frame
  EXPECT_EQ(LoadFrameMetrics(blank, FrameKind::Fixed, 0), FrameMetrics{});

  EXPECT_EQ(ClientRectForWindow(100, 50, 300, 200, m), (Rect{104, 79, 396, 247}));
  EXPECT_EQ(ClientRectForWindow(0, 0, 300, 200, {5, 30, 5, 5, 0}), (Rect{5, 30, 295, 195}));

  struct Case {
    int system, y, height, expected;
  } cases[] = {
      {kHtNowhere, 0, 200, kHtNowhere},
      {kHtCaption, 3, 200, kHtCaption},  // the top 3 pixels keep it
      {kHtNowhere, 4, 200, kHtCaption},
      {kHtNowhere, 9, 200, kHtCaption},
      {kHtNowhere, 10, 200, kHtMenu},
      {kHtCaption, 28, 200, kHtMenu},
      {kHtCaption, 29, 200, kHtNowhere},  // below the menu bar: the bottom
                                          // border is no caption
      {kHtNowhere, 45, 200, kHtNowhere},
      {15 /* HTBOTTOM */, 45, 200, 15},
      {1 /* HTCLIENT */, 5, 200, 1},
      // The system's caption buttons, where it would draw them beside the skin's: the caption
      // (or menu) around them.
      {20 /* HTCLOSE */, 5, 200, kHtCaption},
      {8 /* HTMINBUTTON */, 9, 200, kHtCaption},
      {9 /* HTMAXBUTTON */, 12, 200, kHtMenu},
      {3 /* HTSYSMENU */, 2, 200, kHtCaption},
      {21 /* HTHELP */, 6, 200, kHtCaption},
      {20 /* HTCLOSE */, 45, 200, kHtNowhere},
      // A window 20 high, lower than caption and menu bar: its bottom border (rows 17 to 19)
      // is neither menu nor caption; the menu band above it still is.
      {kHtNowhere, 19, 20, kHtNowhere},
      {kHtCaption, 17, 20, kHtNowhere},
      {kHtNowhere, 16, 20, kHtMenu},
      {kHtNowhere, 10, 12, kHtNowhere},  // lower than caption and border: no menu band left
      {kHtNowhere, 8, 12, kHtCaption},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SkinHitTest(c.system, c.y, c.height, m), c.expected) << c.y << " of " << c.height;
  const FrameMetrics noMenu{4, 10, 4, 3, 0};
  EXPECT_EQ(SkinHitTest(kHtNowhere, 12, 200, noMenu), kHtNowhere);

  // A maximized window's sizing edges answer as the band they lie in; a normal one's size.
  struct Edge {
    int system, y;
    bool maximized;
    int expected;
  } edges[] = {
      {12 /* HTTOP */, 0, true, kHtCaption},           {13 /* HTTOPLEFT */, 2, true, kHtCaption},
      {10 /* HTLEFT */, 6, true, kHtCaption},          {11 /* HTRIGHT */, 15, true, kHtMenu},
      {10 /* HTLEFT */, 60, true, kHtNowhere},         {15 /* HTBOTTOM */, 198, true, kHtNowhere},
      {17 /* HTBOTTOMRIGHT */, 199, true, kHtNowhere}, {12 /* HTTOP */, 0, false, 12},
      {17 /* HTBOTTOMRIGHT */, 199, false, 17},        {1 /* HTCLIENT */, 60, true, 1},
  };
  for (const Edge& e : edges)
    EXPECT_EQ(SkinHitTest(e.system, e.y, 200, m, e.maximized), e.expected)
        << e.system << " at " << e.y << (e.maximized ? " maximized" : "");
}

TEST(WindowFrameTest, PopupBands) {
  const std::array<Rect, 4> bands = PopupFrameBands(100, 50);
  EXPECT_EQ(bands[0], (Rect{0, 0, 100, 3}));
  EXPECT_EQ(bands[1], (Rect{0, 47, 100, 50}));
  EXPECT_EQ(bands[2], (Rect{0, 3, 3, 47}));
  EXPECT_EQ(bands[3], (Rect{97, 3, 100, 47}));
  EXPECT_EQ(PopupItemsClip(100, 50), (Rect{3, 3, 97, 47}));
  // Every pixel of the window lies in exactly one band or inside the clip.
  for (auto [w, h] : {std::pair{100, 50}, {6, 6}, {4, 2}, {1, 1}}) {
    const std::array<Rect, 4> b = PopupFrameBands(w, h);
    const Rect clip = PopupItemsClip(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int n = 0;
        for (const Rect& r : b) n += x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
        n += x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
        EXPECT_EQ(n, 1) << w << "x" << h << " at " << x << "," << y;
      }
  }
}

TEST(WindowFrameTest, FittingTheWindowAndGivingTheSystemFrameBack) {
  const FrameMetrics m{4, 24, 4, 4, 18};
  TDataSkinTitle title;
  title.LeftWidth = 10;   // TextShift
  title.RightWidth = 30;  // TextRightClip
  EXPECT_EQ(FitToFrame(200, 100, m, title, -1), (FittedSize{208, 146, 0}));
  EXPECT_EQ(FitToFrame(200, 100, m, title, 100), (FittedSize{208, 146, 0}));
  EXPECT_EQ(FitToFrame(200, 100, m, title, 250), (FittedSize{290, 146, 41}));
  EXPECT_EQ(FitToFrame(200, 100, m, title, 251), (FittedSize{291, 146, 41}));
  // The system's frame (with its menu bar) round the same 200 x 100 client.
  EXPECT_EQ(UnskinnedSize(208, 146, 16, 39, m), (FittedSize{216, 139, 0}));
}

TEST(WindowFrameTest, CaptionTextPlacement) {
  TDataSkinTitle title;
  title.LeftWidth = 10;   // TextShift
  title.TopHeight = 4;    // TextShiftVert
  title.RightWidth = 30;  // TextRightClip
  title.TXTBackleft = 3;
  title.TXTBackRight = 5;
  struct Case {
    const char* what;
    int alignment, textWidth, shiftVert;
    bool rtl, popup;
    int rightButtonsLeft;
    FrameKind kind;
    Rect text;
  } cases[] = {
      {"left", 0, 50, 4, false, false, 0, FrameKind::Fixed, {14, 6, 72, 18}},
      {"centred", 1, 50, 4, false, false, 0, FrameKind::Fixed, {75, 6, 133, 18}},
      {"right", 2, 50, 4, false, false, 0, FrameKind::Fixed, {116, 6, 174, 18}},
      {"unknown alignment", 7, 50, 4, false, false, 0, FrameKind::Fixed, {4, 6, 62, 18}},
      {"right to left, centred", 1, 50, 4, true, false, 0, FrameKind::Fixed, {116, 6, 174, 18}},
      {"too long", 0, 300, 4, false, false, 0, FrameKind::Fixed, {14, 6, 174, 18}},
      {"popup before its buttons", 0, 150, 4, false, true, 100, FrameKind::Fixed, {14, 6, 95, 18}},
      {"popup without right buttons",
       0,
       150,
       4,
       false,
       true,
       5,
       FrameKind::Fixed,
       {14, 6, 172, 18}},
      {"dialog frame", 0, 50, 4, false, false, 0, FrameKind::Dialog, {-2, 6, 72, 18}},
      {"odd vertical shift", 0, 50, -3, false, false, 0, FrameKind::Fixed, {14, 3, 72, 15}},
  };
  for (const Case& c : cases) {
    title.TextAlignment = c.alignment;
    title.TopHeight = c.shiftVert;
    CaptionTextInput in;
    in.Caption = {4, 0, 204, 20};
    in.TextWidth = c.textWidth;
    in.TextHeight = 12;
    in.RightToLeft = c.rtl;
    in.Popup = c.popup;
    in.RightButtonsLeft = c.rightButtonsLeft;
    in.Kind = c.kind;
    const CaptionTextPlacement p = PlaceCaptionText(in, title);
    EXPECT_EQ(p.TextRect, c.text) << c.what;
    EXPECT_EQ(p.DrawRect, (Rect{c.text.Left + 3, c.text.Top, c.text.Right - 5, c.text.Bottom}))
        << c.what;
    EXPECT_EQ(p.AlignRight, c.rtl) << c.what;
  }
}

TEST(WindowFrameTest, CaptionButtonVisibility) {
  enum Ctx {
    kNormal,
    kMaximized,
    kInactive,
    kNoMaxBox,
    kNoMinBox,
    kNoSysMenu,
    kMdiMax,
    kMdiMaxNoMenu,
    kDialogFrame,
    kSystemDialog,
    kHostSays
  };
  auto context = [](Ctx c) {
    CaptionButtonContext x;
    x.StyleFlags = kStyleMaximizeBox | kStyleMinimizeBox | kStyleSysMenu;
    x.Kind = FrameKind::Sizable;
    switch (c) {
      case kMaximized:
        x.Maximized = true;
        break;
      case kInactive:
        x.Active = false;
        break;
      case kNoMaxBox:
        x.StyleFlags &= ~kStyleMaximizeBox;
        break;
      case kNoMinBox:
        x.StyleFlags &= ~kStyleMinimizeBox;
        break;
      case kNoSysMenu:
        x.StyleFlags &= ~kStyleSysMenu;
        break;
      case kMdiMax:
        x.MdiChildMaximized = x.HasMenuBar = true;
        break;
      case kMdiMaxNoMenu:
        x.MdiChildMaximized = true;
        break;
      case kDialogFrame:
        x.Kind = FrameKind::Dialog;
        break;
      case kSystemDialog:
        x.Kind = FrameKind::Dialog;
        x.IsDialog = true;
        break;
      case kHostSays:
        x.AskHost = [](int code, int action) { return code == 1500 && action == 42; };
        break;
      default:
        break;
    }
    return x;
  };
  struct Case {
    int visibility, visibility1, action;
    Ctx ctx;
    bool shown;
  } cases[] = {
      {0, 0, 0, kNormal, true},          {1, 0, 0, kNormal, false},
      {1, 0, 0, kMaximized, true},       {2, 0, 0, kMaximized, false},
      {6, 2, 1, kNormal, true},          {6, 2, 1, kMaximized, false},  // maximize
      {6, 1, 1, kNormal, false},         {6, 1, 1, kMaximized, true},   // restore
      {6, 2, 1, kNoMaxBox, false},       {6, 0, 0, kNoSysMenu, false},
      {0, 6, 0, kNoSysMenu, true},       {8, 0, 2, kNormal, true},
      {8, 0, 2, kNoMinBox, false},       {0, 8, 0, kNoSysMenu, true},
      {7, 0, 0, kNormal, false},         {7, 0, 0, kNoMaxBox, true},
      {9, 0, 0, kNoMinBox, true},        {0, 9, 0, kNormal, false},
      {3, 0, 0, kInactive, false},       {4, 4, 0, kInactive, true},
      {5, 0, 0, kNormal, false},         {0, 5, 0, kNormal, false},
      {50, 0, 0, kNormal, false},        {300, 999, 0, kNormal, true},
      {-1, 0, 0, kNormal, false},        {0, -1, 0, kNormal, false},
      {3000, 0, 0, kNormal, false},      {-5, 0, 0, kNormal, false},
      {100, 100, 7, kMdiMax, true},      {100, 100, 7, kMdiMaxNoMenu, false},
      {100, 100, 7, kNormal, false},     {200, 0, 0, kDialogFrame, true},
      {200, 0, 0, kSystemDialog, false}, {0, 200, 0, kNormal, false},
      {1500, 0, 42, kHostSays, true},    {1500, 0, 41, kHostSays, false},
      {1500, 0, 42, kNormal, false},     {0, 1500, 0, kNormal, true},
      {0, 0, 1, kNoMaxBox, false},       {0, 0, 2, kNoMinBox, false},
      {0, 0, 3, kDialogFrame, false},    {0, 0, 11, kSystemDialog, false},
      {0, 0, 12, kDialogFrame, false},   {0, 0, 3, kNormal, true},
  };
  for (const Case& c : cases) {
    TDataSkinSysButton b;
    b.Visibility = c.visibility;
    b.Visibility1 = c.visibility1;
    b.Action = c.action;
    EXPECT_EQ(IsButtonVisible(b, context(c.ctx)), c.shown)
        << c.visibility << "/" << c.visibility1 << " action " << c.action << " ctx " << c.ctx;
  }
}

TEST(WindowFrameTest, CaptionButtonLayout) {
  auto button = [](int align, int x, int y, int width, int height, int frames) {
    TDataSkinSysButton b;
    b.Align = align;
    b.Xcoord = x;
    b.Ycoord = y;
    b.Bitmap = Image(width, height, kA);
    b.FrameCount = frames;
    return b;
  };
  std::vector<TDataSkinSysButton> buttons = {
      button(1, 30, 4, 54, 18, 3), button(1, 50, 4, 54, 18, 3), button(0, 6, 5, 16, 16, 1),
      button(2, 2, 4, 54, 18, 3),  button(3, 4, 4, 54, 18, 3),  button(100, 10, 0, 64, 14, 4),
      button(1, 90, 4, 54, 18, 3), button(1, 90, 4, 0, 0, 3),   button(7, 9, 9, 20, 10, 2),
  };
  const std::vector<bool> visible = {true, true, true, true, true, true, false, true, true};
  CaptionLayoutInput in;
  in.WindowWidth = 300;
  in.TextRect = {20, 5, 120, 20};
  in.Metrics = {4, 24, 4, 4, 18};
  CaptionButtonLayout l = LayoutCaptionButtons(buttons, visible, in);
  const std::vector<Rect> expected = {{270, 4, 288, 22},
                                      {250, 4, 268, 22},
                                      {6, 5, 22, 21},
                                      {0, 4, 18, 22},
                                      {124, 4, 142, 22},
                                      {286, 26, 302, 40},
                                      {},
                                      {},
                                      {0, 0, 10, 10}};
  EXPECT_EQ(l.Rects, expected);
  EXPECT_EQ(l.RightButtonsLeft, 270);

  in.RightToLeft = true;
  in.MenuBarMargin = 3;
  l = LayoutCaptionButtons(buttons, visible, in);
  EXPECT_EQ(l.Rects[5], (Rect{17, 26, 33, 40}));
  in.RightToLeft = false;
  EXPECT_EQ(LayoutCaptionButtons(buttons, visible, in).Rects[5], (Rect{283, 26, 299, 40}));

  EXPECT_EQ(LayoutCaptionButtons({button(0, 1, 1, 10, 10, 1)}, {true}, in).RightButtonsLeft, 0);
}

TEST(WindowFrameTest, IconButtonsDrawTheWindowsIconWithoutTouchingTheSkin) {
  SkinElements skin;
  skin.CaptionButtons.resize(3);
  skin.CaptionButtons[0].Action = 0;
  skin.CaptionButtons[0].Bitmap = Image(54, 18, kA);
  skin.CaptionButtons[0].FrameCount = 3;
  skin.CaptionButtons[1].Action = 3;
  skin.CaptionButtons[1].FrameCount = 6;
  skin.CaptionButtons[2].Action = 11;
  skin.CaptionButtons[2].Bitmap = Image(20, 10, kB);
  skin.CaptionButtons[2].FrameCount = 2;
  const Image icon(16, 16, kMagenta);
  const std::vector<TDataSkinSysButton> own = WindowCaptionButtons(skin, icon);
  ASSERT_EQ(own.size(), 3u);
  EXPECT_EQ(own[0].FrameCount, 3);
  EXPECT_EQ(own[0].Bitmap, skin.CaptionButtons[0].Bitmap);
  EXPECT_EQ(own[1].Bitmap, icon);
  EXPECT_EQ(own[1].FrameCount, 1);
  EXPECT_EQ(own[2].Bitmap.Width(), 20);  // a picture of its own stays
  EXPECT_EQ(own[2].FrameCount, 1);
  EXPECT_TRUE(skin.CaptionButtons[1].Bitmap.Empty());
  EXPECT_EQ(skin.CaptionButtons[1].FrameCount, 6);
}

TEST(WindowFrameTest, CaptionButtonFramesStayWithinTheElement) {
  auto element = [](int frames, int visibility) {
    TDataSkinSysButton b;
    b.FrameCount = frames;
    b.Visibility = visibility;
    return b;
  };
  EXPECT_EQ(CaptionButtonFrame(element(6, 0), true), 1);
  EXPECT_EQ(CaptionButtonFrame(element(6, 0), false), 4);
  EXPECT_EQ(CaptionButtonFrame(element(3, 0), false), 1);
  struct Case {
    int frames, visibility, state, frame;
  } cases[] = {
      {3, 0, 1, 1},   {3, 0, 2, 2},   {3, 0, 3, 3},   {6, 0, 3, 3},
      {1, 0, 2, 1},   {1, 0, 3, 1},   {2, 0, 3, 2},  // fewer frames than states
      {4, 100, 3, 4}, {4, 100, 2, 2}, {3, 100, 3, 3}, {3, 0, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CaptionButtonStateFrame(element(c.frames, c.visibility), c.state), c.frame)
        << c.frames << " frames, visibility " << c.visibility << ", state " << c.state;
  EXPECT_EQ(BorderFrame(element(2, 0), false), 2);
  EXPECT_EQ(BorderFrame(element(1, 0), false), 1);
  EXPECT_EQ(BorderFrame(element(2, 0), true), 1);
}

TEST(WindowFrameTest, RegionCutsTheMagentaCornersOfTheBorders) {
  const SkinElements skin = FrameSkin();
  const FrameMetrics m = LoadFrameMetrics(skin, FrameKind::Sizable, 0);
  const RegionPieces active = BuildRegionPieces(skin, 60, 40, m, FrameKind::Sizable, true);
  EXPECT_FALSE(active.WholeWindow);
  struct Point {
    int x, y;
    bool inside;
  } points[] = {
      {0, 0, false},  {1, 0, false},  {2, 0, true},   {0, 1, false},  {1, 1, true},   {0, 2, true},
      {59, 0, false}, {58, 0, false}, {57, 0, true},  {59, 1, false}, {59, 39, true}, {30, 0, true},
      {30, 5, true},  {30, 20, true}, {30, 39, true}, {0, 39, true},
  };
  for (const Point& p : points) EXPECT_EQ(Covers(active, p.x, p.y), p.inside) << p.x << "," << p.y;

  // The inactive frame has no cut corners: the region differs with activation.
  const RegionPieces inactive = BuildRegionPieces(skin, 60, 40, m, FrameKind::Sizable, false);
  EXPECT_TRUE(Covers(inactive, 0, 0));
  EXPECT_TRUE(RegionDependsOnActivation(skin, 60, 40, m, FrameKind::Sizable));

  SkinElements uncut = FrameSkin();
  for (TDataSkinBorder* b : {&uncut.BorderLeft, &uncut.BorderRight, &uncut.BorderTop}) b->Trans = 0;
  const RegionPieces whole = BuildRegionPieces(uncut, 60, 40, m, FrameKind::Sizable, true);
  EXPECT_TRUE(whole.WholeWindow);
  EXPECT_EQ(whole.Rects, (std::vector<Rect>{{0, 0, 60, 40}}));
  EXPECT_FALSE(RegionDependsOnActivation(uncut, 60, 40, m, FrameKind::Sizable));

  // Without a caption only the client part (the whole window) stays.
  const RegionPieces noCaption = BuildRegionPieces(skin, 60, 40, {}, FrameKind::NoCaption, true);
  EXPECT_EQ(noCaption.Rects, (std::vector<Rect>{{0, 0, 60, 40}}));

  // Degenerate sizes cut nothing out of range.
  EXPECT_TRUE(BuildRegionPieces(skin, 0, 40, m, FrameKind::Sizable, true).Rects.empty());
  for (int h : {1, 2, 3, 11}) {
    const RegionPieces r = BuildRegionPieces(skin, 60, h, m, FrameKind::Sizable, true);
    for (const Rect& p : r.Rects) {
      EXPECT_FALSE(p.IsEmpty()) << h;
      EXPECT_GE(p.Left, 0) << h;
      EXPECT_LE(p.Right, 60) << h;
      EXPECT_GE(p.Top, 0) << h;
      EXPECT_LE(p.Bottom, h) << h;
    }
  }
}

}  // namespace
}  // namespace skin
