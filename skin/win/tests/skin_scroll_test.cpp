// Skinned scroll bars under Wine: real list boxes, memos and scroll-bar controls get overlays
// from a small skin whose every frame is one flat colour; pixels are read through the top-level
// window's DC (what the screen shows), positions through the system's own scroll information.
#include "skin/win/skin_scroll.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/wine_test_support.h"

namespace skin {
namespace {

using nltest::Pump;
using nltest::PumpUntil;
using win::ScrollSkin;
using win::TSkinScrollbar;
using win::TWScrollbar;

constexpr int kArrowFrame = 17;
constexpr Colour kTrack = Rgb(40, 40, 160), kTrackDisabled = Rgb(90, 90, 90),
                 kThumb = Rgb(230, 200, 20), kFace = Rgb(20, 180, 60), kShadow = Rgb(120, 20, 20);
// Arrow frame f of the 23-frame strip.
constexpr Colour ArrowColour(int f) { return Rgb(200, 10 * f, 100); }

// Arrows: frames 1 to 16 each one colour, the grip frames (17 to 23) transparent so that they
// never hide the thumb. Track and thumb: one colour per frame.
ScrollSkin FlatScrollSkin() {
  ScrollSkin s;
  s.Arrows.Bitmap = Image(23 * kArrowFrame, kArrowFrame, kMagenta);
  for (int f = 1; f <= 16; ++f)
    s.Arrows.Bitmap.FillRect(RectOfSize((f - 1) * kArrowFrame, 0, kArrowFrame, kArrowFrame),
                             ArrowColour(f));
  s.Arrows.FrameCount = 23;
  for (TDataSkinObject* track : {&s.HorzTrack, &s.VertTrack}) {
    track->Bitmap = Image(4 * 8, 8, kTrack);
    track->Bitmap.FillRect({16, 0, 24, 8}, kTrackDisabled);
    track->FrameCount = 4;
  }
  for (TDataSkinObject* thumb : {&s.HorzThumb, &s.VertThumb}) {
    thumb->Bitmap = Image(3 * 8, 8, kThumb);
    thumb->FrameCount = 3;
  }
  s.Face = kFace;
  s.Shadow = kShadow;
  return s;
}

// A top-level window that answers scroll requests as a form would.
struct Form {
  HWND h = nullptr;
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_HSCROLL || msg == WM_VSCROLL) {
      // A scroll-bar control's request, or one of the form's own bars.
      const HWND bar = lParam ? HWND(lParam) : h;
      const int which = lParam ? SB_CTL : (msg == WM_HSCROLL ? SB_HORZ : SB_VERT);
      SCROLLINFO si{};
      si.cbSize = sizeof(si);
      si.fMask = SIF_ALL;
      GetScrollInfo(bar, which, &si);
      int pos = si.nPos;
      switch (LOWORD(wParam)) {
        case SB_LINEUP:
          --pos;
          break;
        case SB_LINEDOWN:
          ++pos;
          break;
        case SB_PAGEUP:
          pos -= int(si.nPage);
          break;
        case SB_PAGEDOWN:
          pos += int(si.nPage);
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          pos = si.nTrackPos;
          break;
        default:
          break;
      }
      SetScrollPos(bar, which, pos, TRUE);
      return 0;
    }
    return DefWindowProcW(h, msg, wParam, lParam);
  }
  Form() {
    static const ATOM cls = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"SkinScrollTestForm";
      wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      return RegisterClassW(&wc);
    }();
    (void)cls;
    h = CreateWindowExW(0, L"SkinScrollTestForm", L"scroll", WS_OVERLAPPEDWINDOW, 40, 40, 420, 320,
                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(h, SW_SHOWNORMAL);
    SetForegroundWindow(h);
    Pump();
  }
  ~Form() {
    if (IsWindow(h)) DestroyWindow(h);
  }
  HWND Child(const wchar_t* cls, DWORD style, int x, int y, int w, int hgt) const {
    const HWND c = CreateWindowExW(WS_EX_CLIENTEDGE, cls, L"", WS_CHILD | WS_VISIBLE | style, x, y,
                                   w, hgt, h, nullptr, GetModuleHandleW(nullptr), nullptr);
    Pump();
    return c;
  }
  HWND ListBox(int items, DWORD style = 0) const {
    const HWND lb = Child(L"LISTBOX", WS_VSCROLL | LBS_NOINTEGRALHEIGHT | style, 10, 10, 160, 200);
    for (int i = 0; i < items; ++i)
      SendMessageW(lb, LB_ADDSTRING, 0, LPARAM((L"line " + std::to_wstring(i)).c_str()));
    return lb;
  }
};

// The colour the screen shows at a screen point, through the top-level window's DC.
Colour ScreenPixel(HWND top, POINT p) {
  RECT r;
  GetWindowRect(top, &r);
  HDC dc = GetWindowDC(top);
  const COLORREF c = GetPixel(dc, p.x - r.left, p.y - r.top);
  ReleaseDC(top, dc);
  return c;
}

// The system's arrow size, which the overlay's arrows and thumb are laid out with.
const int kArrow = GetSystemMetrics(SM_CYVSCROLL);

SCROLLBARINFO BarInfo(HWND h, LONG object) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof(info);
  EXPECT_TRUE(GetScrollBarInfo(h, object, &info));
  return info;
}

// A point `along` pixels down (or across) the middle of an overlay, in screen coordinates.
POINT OnBar(const TWScrollbar& bar, int along) {
  RECT r;
  GetWindowRect(bar.Handle(), &r);
  if (bar.Vertical()) return {(r.left + r.right) / 2, r.top + along};
  return {r.left + along, (r.top + r.bottom) / 2};
}

LPARAM OverlayPoint(const TWScrollbar& bar, POINT screen) {
  ScreenToClient(bar.Handle(), &screen);
  return MAKELPARAM(screen.x, screen.y);
}

LPARAM ClientPoint(HWND h, POINT screen) {
  ScreenToClient(h, &screen);
  return MAKELPARAM(screen.x, screen.y);
}

// A press on the overlay at `along`; the release is queued first so the system's tracking loop
// that the press starts ends by itself. `dragBy` moves the mouse that far along the bar first.
void PressOverlay(const TWScrollbar& bar, HWND target, int along, int dragBy = 0) {
  const POINT at = OnBar(bar, along);
  POINT to = at;
  (bar.Vertical() ? to.y : to.x) += dragBy;
  if (dragBy) PostMessageW(target, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(target, to));
  PostMessageW(target, WM_LBUTTONUP, 0, ClientPoint(target, to));
  SendMessageW(bar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, OverlayPoint(bar, at));
  Pump();
}

SCROLLINFO Info(HWND h, int bar) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  GetScrollInfo(h, bar, &si);
  return si;
}

TEST(SkinScrollTest, OverlayLiesOnTheBarAndShowsTheRealThumb) {
  Form form;
  const HWND lb = form.ListBox(100);
  ASSERT_TRUE(win::AttachScrollSkin(lb, FlatScrollSkin()));
  EXPECT_FALSE(win::AttachScrollSkin(lb, FlatScrollSkin())) << "a second skin on the same bars";
  TSkinScrollbar* skin = TSkinScrollbar::FromWindow(lb);
  ASSERT_NE(skin, nullptr);
  TWScrollbar& bar = *skin->VerticalBar();
  ASSERT_TRUE(PumpUntil([&] { return bar.Shown() && IsWindowVisible(bar.Handle()); }));
  EXPECT_FALSE(skin->HorizontalBar()->Shown()) << "no horizontal bar to cover";

  for (int top : {0, 40, 88}) {
    SendMessageW(lb, LB_SETTOPINDEX, top, 0);
    Pump();
    const SCROLLBARINFO info = BarInfo(lb, OBJID_VSCROLL);
    RECT overlay;
    GetWindowRect(bar.Handle(), &overlay);
    EXPECT_TRUE(EqualRect(&overlay, &info.rcScrollBar)) << "the overlay covers the real bar";

    // The thumb the geometry gives for the list's scroll information, where the system has it.
    const SCROLLINFO si = Info(lb, SB_VERT);
    const int length = info.rcScrollBar.bottom - info.rcScrollBar.top;
    const Thumb expected = ThumbFromInfo({si.nMin, si.nMax, si.nPage, si.nPos}, length, kArrow);
    ASSERT_TRUE(expected.Present) << top;
    EXPECT_NEAR(expected.Start, info.xyThumbTop, 1) << top;
    EXPECT_NEAR(expected.End, info.xyThumbBottom, 1) << top;
    ASSERT_TRUE(bar.DrawnThumb().Present) << top;
    EXPECT_EQ(bar.DrawnThumb().Start, expected.Start) << top;
    EXPECT_EQ(bar.DrawnThumb().End, expected.End) << top;

    const int b = kArrow;
    EXPECT_EQ(ScreenPixel(form.h, OnBar(bar, b / 2)), ArrowColour(9)) << "up arrow, " << top;
    EXPECT_EQ(ScreenPixel(form.h, OnBar(bar, length - b / 2)), ArrowColour(13))
        << "down arrow, " << top;
    EXPECT_EQ(ScreenPixel(form.h, OnBar(bar, (expected.Start + expected.End) / 2)), kThumb)
        << "thumb, " << top;
    const int trackAt = expected.Start - b > 4 ? expected.Start - 2 : expected.End + 2;
    EXPECT_EQ(ScreenPixel(form.h, OnBar(bar, trackAt)), kTrack) << "track, " << top;
  }
}

TEST(SkinScrollTest, PressesOnTheOverlayWorkTheRealBar) {
  Form form;
  const HWND lb = form.ListBox(100);
  ASSERT_TRUE(win::AttachScrollSkin(lb, FlatScrollSkin()));
  TWScrollbar& bar = *TSkinScrollbar::FromWindow(lb)->VerticalBar();
  ASSERT_TRUE(PumpUntil([&] { return bar.Shown(); }));
  const int b = kArrow;
  const int length = bar.BarRect().Height();
  const int page = int(Info(lb, SB_VERT).nPage);
  ASSERT_GT(page, 1);

  struct Case {
    const char* part;
    int along;  // -1: just before the thumb, -2: just after it
    int change;
  } cases[] = {
      {"up arrow", b / 2, -1},
      {"down arrow", length - b / 2, +1},
      {"page above the thumb", -1, -page},
      {"page below the thumb", -2, +page},
  };
  for (const Case& c : cases) {
    SendMessageW(lb, LB_SETTOPINDEX, 40, 0);
    Pump();
    const Thumb t = bar.DrawnThumb();
    ASSERT_TRUE(t.Present) << c.part;
    const int along = c.along == -1 ? t.Start - 3 : (c.along == -2 ? t.End + 3 : c.along);
    PressOverlay(bar, lb, along);
    EXPECT_EQ(int(SendMessageW(lb, LB_GETTOPINDEX, 0, 0)), 40 + c.change) << c.part;
    EXPECT_EQ(Info(lb, SB_VERT).nPos, 40 + c.change) << c.part;
    EXPECT_NE(GetCapture(), lb) << c.part << ": the tracking ended with the release";
  }
}

TEST(SkinScrollTest, HoveredPartsShowTheirHotFrame) {
  Form form;
  const HWND lb = form.ListBox(100);
  ASSERT_TRUE(win::AttachScrollSkin(lb, FlatScrollSkin()));
  TWScrollbar& bar = *TSkinScrollbar::FromWindow(lb)->VerticalBar();
  ASSERT_TRUE(PumpUntil([&] { return bar.Shown(); }));
  const int length = bar.BarRect().Height();
  const POINT down = OnBar(bar, length - kArrow / 2), up = OnBar(bar, kArrow / 2);
  SendMessageW(bar.Handle(), WM_MOUSEMOVE, 0, OverlayPoint(bar, down));
  EXPECT_EQ(bar.HotPart(), ScrollPart::SecondArrow);
  EXPECT_EQ(ScreenPixel(form.h, down), ArrowColour(13 + 3));
  EXPECT_EQ(ScreenPixel(form.h, up), ArrowColour(9));
  SendMessageW(bar.Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(bar.HotPart(), ScrollPart::None);
  EXPECT_EQ(ScreenPixel(form.h, down), ArrowColour(13));
}

TEST(SkinScrollTest, PressesWorkOnABarLeftOfTheScreen) {
  Form form;
  // The bar ends up at negative screen coordinates, as on a monitor left of the primary one.
  SetWindowPos(form.h, nullptr, -320, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const HWND lb = form.ListBox(100);
  ASSERT_TRUE(win::AttachScrollSkin(lb, FlatScrollSkin()));
  TWScrollbar& bar = *TSkinScrollbar::FromWindow(lb)->VerticalBar();
  ASSERT_TRUE(PumpUntil([&] { return bar.Shown(); }));
  ASSERT_LT(OnBar(bar, 0).x, 0);
  PressOverlay(bar, lb, bar.BarRect().Height() - kArrow / 2);
  EXPECT_EQ(Info(lb, SB_VERT).nPos, 1);
}

TEST(SkinScrollTest, DraggingTheOverlayThumbMovesTheRealPosition) {
  Form form;
  const HWND lb = form.ListBox(100);
  ASSERT_TRUE(win::AttachScrollSkin(lb, FlatScrollSkin()));
  TWScrollbar& bar = *TSkinScrollbar::FromWindow(lb)->VerticalBar();
  ASSERT_TRUE(PumpUntil([&] { return bar.Shown(); }));
  const Thumb before = bar.DrawnThumb();
  ASSERT_TRUE(before.Present);
  ASSERT_EQ(Info(lb, SB_VERT).nPos, 0);

  PressOverlay(bar, lb, (before.Start + before.End) / 2, 60);
  const SCROLLINFO si = Info(lb, SB_VERT);
  EXPECT_GT(si.nPos, 0) << "the thumb dragged down scrolls the list";
  EXPECT_EQ(int(SendMessageW(lb, LB_GETTOPINDEX, 0, 0)), si.nPos);
  // The overlay's thumb is redrawn where the system's thumb now is, about 60 pixels down.
  const Thumb after = bar.DrawnThumb();
  ASSERT_TRUE(after.Present);
  EXPECT_NEAR(after.Start - before.Start, 60, 4);
  EXPECT_EQ(ScreenPixel(form.h, OnBar(bar, (after.Start + after.End) / 2)), kThumb);
}

TEST(SkinScrollTest, EmptyRangeShowsNoThumb) {
  Form form;
  // A memo with one line: its bar is there, with nothing to scroll.
  const HWND memo = form.Child(L"EDIT", WS_VSCROLL | ES_MULTILINE, 190, 10, 150, 150);
  SetWindowTextW(memo, L"one line");
  ASSERT_TRUE(win::AttachScrollSkin(memo, FlatScrollSkin()));
  TWScrollbar& bar = *TSkinScrollbar::FromWindow(memo)->VerticalBar();
  ASSERT_TRUE(PumpUntil([&] { return bar.Shown(); }));
  const SCROLLINFO si = Info(memo, SB_VERT);
  ASSERT_LE(si.nMax - si.nMin + 1, int(si.nPage)) << "the memo has nothing to scroll";
  EXPECT_FALSE(bar.DrawnThumb().Present);
  const int length = bar.BarRect().Height();
  const int b = kArrow;
  for (int along = b + 1; along < length - b - 1; ++along) {
    const Colour c = ScreenPixel(form.h, OnBar(bar, along));
    ASSERT_TRUE(c == kTrack || c == kTrackDisabled) << "no thumb at " << along;
  }
}

TEST(SkinScrollTest, BothOverlaysHideWithTheirWindowAndTheCornerIsTheFace) {
  Form form;
  const HWND lb = form.ListBox(60, WS_HSCROLL);
  SendMessageW(lb, LB_SETHORIZONTALEXTENT, 600, 0);
  ASSERT_TRUE(win::AttachScrollSkin(lb, FlatScrollSkin()));
  TSkinScrollbar& skin = *TSkinScrollbar::FromWindow(lb);
  TWScrollbar& h = *skin.HorizontalBar();
  TWScrollbar& v = *skin.VerticalBar();
  auto bothShown = [&] {
    return h.Shown() && v.Shown() && IsWindowVisible(h.Handle()) && IsWindowVisible(v.Handle());
  };
  ASSERT_TRUE(PumpUntil(bothShown));

  // The corner comes from the bars' real rectangles, and shows the skin's face colour.
  RECT w;
  GetWindowRect(lb, &w);
  const RECT hr = BarInfo(lb, OBJID_HSCROLL).rcScrollBar,
             vr = BarInfo(lb, OBJID_VSCROLL).rcScrollBar;
  const Rect corner = skin.Corner();
  EXPECT_EQ(corner, (Rect{vr.left - w.left, hr.top - w.top, vr.right - w.left, hr.bottom - w.top}));
  ASSERT_FALSE(corner.IsEmpty());
  RedrawWindow(lb, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  Pump();
  EXPECT_EQ(ScreenPixel(form.h, {w.left + (corner.Left + corner.Right) / 2,
                                 w.top + (corner.Top + corner.Bottom) / 2}),
            kFace);
  EXPECT_EQ(ScreenPixel(form.h, OnBar(h, 3)), ArrowColour(1)) << "left arrow";
  EXPECT_EQ(ScreenPixel(form.h, OnBar(h, h.BarRect().Width() - 3)), ArrowColour(5))
      << "right arrow";

  ShowWindow(lb, SW_HIDE);
  Pump();
  EXPECT_FALSE(IsWindowVisible(h.Handle())) << "horizontal overlay";
  EXPECT_FALSE(IsWindowVisible(v.Handle())) << "vertical overlay";
  ShowWindow(lb, SW_SHOW);
  EXPECT_TRUE(PumpUntil(bothShown)) << "both back with the window";
}

TEST(SkinScrollTest, ABarThatComesAndGoesGetsAndLosesItsOverlay) {
  Form form;
  const HWND lb = form.ListBox(2);
  ASSERT_TRUE(win::AttachScrollSkin(lb, FlatScrollSkin()));
  TWScrollbar& bar = *TSkinScrollbar::FromWindow(lb)->VerticalBar();
  Pump();
  EXPECT_FALSE(bar.Shown()) << "two lines need no bar";
  EXPECT_FALSE(IsWindowVisible(bar.Handle()));

  for (int i = 0; i < 60; ++i) SendMessageW(lb, LB_ADDSTRING, 0, LPARAM(L"more"));
  ASSERT_TRUE(PumpUntil([&] { return bar.Shown() && IsWindowVisible(bar.Handle()); }));
  RECT overlay;
  GetWindowRect(bar.Handle(), &overlay);
  const RECT real = BarInfo(lb, OBJID_VSCROLL).rcScrollBar;
  EXPECT_TRUE(EqualRect(&overlay, &real)) << "the overlay lies on the bar that appeared";

  SendMessageW(lb, LB_RESETCONTENT, 0, 0);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(bar.Handle()); }))
      << "the bar went, so does the overlay";
}

TEST(SkinScrollTest, AControlWithABorderGetsTheSkinsEdge) {
  Form form;
  for (bool border : {false, true}) {
    const HWND lb = form.ListBox(100);
    ASSERT_TRUE(win::AttachScrollSkin(lb, FlatScrollSkin(), border));
    RedrawWindow(lb, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    HDC dc = GetWindowDC(lb);
    const Colour outer = GetPixel(dc, 0, 40), inner = GetPixel(dc, 1, 40);
    ReleaseDC(lb, dc);
    EXPECT_EQ(outer == kShadow, border);
    EXPECT_EQ(inner == kFace, border);
    DestroyWindow(lb);
  }
}

TEST(SkinScrollTest, TopLevelWindowsBarsGetOverlaysOfTheirOwn) {
  Form form;
  SetWindowLongW(form.h, GWL_STYLE, GetWindowLongW(form.h, GWL_STYLE) | WS_VSCROLL);
  SetWindowPos(form.h, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  SetScrollRange(form.h, SB_VERT, 0, 50, TRUE);
  ASSERT_TRUE(win::AttachScrollSkin(form.h, FlatScrollSkin()));
  TWScrollbar& bar = *TSkinScrollbar::FromWindow(form.h)->VerticalBar();
  ASSERT_TRUE(PumpUntil([&] { return bar.Shown() && IsWindowVisible(bar.Handle()); }));
  EXPECT_EQ(GetWindow(bar.Handle(), GW_OWNER), form.h) << "a tool window the form owns";
  RECT overlay;
  GetWindowRect(bar.Handle(), &overlay);
  const RECT real = BarInfo(form.h, OBJID_VSCROLL).rcScrollBar;
  EXPECT_TRUE(EqualRect(&overlay, &real));

  PressOverlay(bar, form.h, bar.BarRect().Height() - kArrow / 2);
  EXPECT_EQ(Info(form.h, SB_VERT).nPos, 1);
  EXPECT_EQ(GetActiveWindow(), form.h) << "the press leaves the form active";

  ShowWindow(form.h, SW_HIDE);
  Pump();
  EXPECT_FALSE(IsWindowVisible(bar.Handle()));
}

TEST(SkinScrollTest, DetachAndTheWindowsEndTakeTheOverlaysAway) {
  Form form;
  const HWND lb = form.ListBox(100);
  ASSERT_TRUE(win::AttachScrollSkin(lb, FlatScrollSkin()));
  HWND overlay = TSkinScrollbar::FromWindow(lb)->VerticalBar()->Handle();
  ASSERT_TRUE(IsWindow(overlay));
  win::DetachScrollSkin(lb);
  EXPECT_EQ(TSkinScrollbar::FromWindow(lb), nullptr);
  EXPECT_FALSE(IsWindow(overlay));
  EXPECT_FALSE(GetWindowLongW(lb, GWL_STYLE) & WS_CLIPSIBLINGS) << "the style is given back";

  ASSERT_TRUE(win::AttachScrollSkin(lb, FlatScrollSkin())) << "skinned again";
  overlay = TSkinScrollbar::FromWindow(lb)->VerticalBar()->Handle();
  DestroyWindow(lb);
  EXPECT_FALSE(IsWindow(overlay));

  // A skin without the Scrollbar picture leaves the system's bars alone.
  ScrollSkin bare = FlatScrollSkin();
  bare.Arrows.Bitmap = Image();
  const HWND other = form.ListBox(100);
  EXPECT_FALSE(win::AttachScrollSkin(other, bare));
  EXPECT_EQ(TSkinScrollbar::FromWindow(other), nullptr);
}

TEST(SkinScrollTest, ScrollBarControlIsStretchedAndWorked) {
  Form form;
  const HWND sb = form.Child(L"SCROLLBAR", SBS_HORZ, 10, 230, 300, 30);
  SetWindowLongW(sb, GWL_EXSTYLE, 0);
  SetWindowPos(sb, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMax = 100;
  si.nPage = 10;
  si.nPos = 20;
  SetScrollInfo(sb, SB_CTL, &si, TRUE);
  ASSERT_TRUE(win::AttachScrollSkin(sb, FlatScrollSkin()));
  TWScrollbar& bar = *TSkinScrollbar::FromWindow(sb)->ControlBar();
  ASSERT_TRUE(PumpUntil([&] { return bar.Shown(); }));
  RECT r, o;
  GetWindowRect(sb, &r);
  GetWindowRect(bar.Handle(), &o);
  EXPECT_TRUE(EqualRect(&r, &o)) << "the overlay covers the control";
  // Skin's 17-pixel bar across all 30 pixels: the left arrow's colour at both edges.
  EXPECT_EQ(ScreenPixel(form.h, {r.left + 4, r.top + 1}), ArrowColour(1));
  EXPECT_EQ(ScreenPixel(form.h, {r.left + 4, r.bottom - 2}), ArrowColour(1));
  const Thumb t = bar.DrawnThumb();
  ASSERT_TRUE(t.Present);
  EXPECT_EQ(ScreenPixel(form.h, OnBar(bar, (t.Start + t.End) / 2)), kThumb);

  PressOverlay(bar, sb, bar.BarRect().Width() - 4);
  EXPECT_EQ(Info(sb, SB_CTL).nPos, 21) << "the right arrow steps once";
}

}  // namespace
}  // namespace skin
