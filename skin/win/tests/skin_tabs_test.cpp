// Skinned tab controls under Wine: real tab controls in each position get a strip from a tab
// picture whose frames are two flat colours, the outer half (away from the page) and the inner
// half, so a piece drawn the wrong way round shows; pixels are read through the control's DC.
#include "skin/win/skin_tabs.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

#include "skin/core/skin_manager.h"
#include "test_support/wine_test_support.h"

namespace skin {
namespace {

using nltest::Pump;
using nltest::PumpUntil;
using win::TabSkin;
using win::TabSkinOptions;
using win::TSkinTab;

constexpr int kFrame = 12;
constexpr Colour kFace = Rgb(20, 180, 60), kBorder = Rgb(150, 40, 150), kPen = Rgb(0, 0, 250);
constexpr Colour Outer(int frame) { return frame == 2 ? Rgb(250, 130, 0) : Rgb(220, 30, 30); }
constexpr Colour Inner(int frame) { return frame == 2 ? Rgb(250, 240, 0) : Rgb(30, 30, 220); }

TabSkin FlatTabSkin(bool border = true) {
  TabSkin s;
  s.Tabs.Bitmap = Image(5 * kFrame, kFrame, Rgb(0, 0, 0));
  for (int f = 1; f <= 5; ++f) {
    s.Tabs.Bitmap.FillRect(RectOfSize((f - 1) * kFrame, 0, kFrame, kFrame / 2), Outer(f));
    s.Tabs.Bitmap.FillRect(RectOfSize((f - 1) * kFrame, kFrame / 2, kFrame, kFrame / 2), Inner(f));
  }
  s.Tabs.FrameCount = 5;
  s.Tabs.NormalColour2 = Rgb(255, 255, 255);
  s.Tabs.MouseOverColour2 = Rgb(255, 255, 255);
  if (border) s.Border = Image(kFrame, kFrame, kBorder);
  s.Face = kFace;
  s.CloseBox = kPen;
  return s;
}

// A top-level window that answers the close question of skinned tabs.
struct Form {
  static inline int asked = 0;
  static inline WPARAM askedTab = 0;
  static inline LPARAM askedIndex = -1;
  static inline int countWhenAsked = -1;
  static inline LRESULT answer = 0;
  HWND h = nullptr;

  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kWmSkinTabClose) {
      ++asked;
      askedTab = wParam;
      askedIndex = lParam;
      countWhenAsked = int(SendMessageW(HWND(wParam), TCM_GETITEMCOUNT, 0, 0));
      return answer;
    }
    return DefWindowProcW(h, msg, wParam, lParam);
  }
  Form() {
    static const ATOM cls = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"SkinTabsTestForm";
      wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
      return RegisterClassW(&wc);
    }();
    (void)cls;
    asked = 0;
    askedTab = 0;
    askedIndex = -1;
    countWhenAsked = -1;
    answer = 0;
    h = CreateWindowExW(0, L"SkinTabsTestForm", L"tabs", WS_OVERLAPPEDWINDOW, 60, 60, 460, 340,
                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(h, SW_SHOWNORMAL);
    SetForegroundWindow(h);
    Pump();
  }
  ~Form() {
    if (IsWindow(h)) DestroyWindow(h);
  }
  HWND Tabs(DWORD style, int count, int width = 360, int height = 240) const {
    const HWND t = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | style, 10, 10,
                                   width, height, h, nullptr, GetModuleHandleW(nullptr), nullptr);
    for (int i = 0; i < count; ++i) {
      std::wstring text = L"Tab " + std::to_wstring(i + 1);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = text.data();
      SendMessageW(t, TCM_INSERTITEMW, WPARAM(i), LPARAM(&item));
    }
    Pump();
    return t;
  }
};

Colour Pixel(HWND h, int x, int y) {
  HDC dc = GetDC(h);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(h, dc);
  return c;
}

void Repaint(HWND h) {
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Pump();
}

RECT ItemRect(HWND tabs, int i) {
  RECT r{};
  SendMessageW(tabs, TCM_GETITEMRECT, WPARAM(i), LPARAM(&r));
  return r;
}

RECT PageRect(HWND tabs) {
  RECT r;
  GetClientRect(tabs, &r);
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, LPARAM(&r));
  return r;
}

TEST(SkinTabsTest, EachPositionShowsItsPiecesTurnedOutward) {
  struct Case {
    const char* name;
    DWORD style;
    TabPosition position;
  } cases[] = {
      {"top", 0, TabPosition::Top},
      {"bottom", TCS_BOTTOM, TabPosition::Bottom},
      {"left", TCS_VERTICAL | TCS_MULTILINE, TabPosition::Left},
      {"right", TCS_VERTICAL | TCS_MULTILINE | TCS_BOTTOM, TabPosition::Right},
  };
  for (const Case& c : cases) {
    Form form;
    const HWND tabs = form.Tabs(c.style, 3);
    SendMessageW(tabs, TCM_SETCURSEL, 1, 0);
    ASSERT_TRUE(win::AttachTabSkin(tabs, FlatTabSkin())) << c.name;
    EXPECT_EQ(TSkinTab::FromWindow(tabs)->Position(), c.position) << c.name;
    Repaint(tabs);
    for (int i = 0; i < 3; ++i) {
      const RECT r = ItemRect(tabs, i);
      const int frame = i == 1 ? 2 : 1;  // the current tab from the selection
      // Near the start of the tab along its length (clear of the caption), a quarter of the
      // way in from each side across it.
      const bool vertical = c.position == TabPosition::Left || c.position == TabPosition::Right;
      POINT outer, inner;
      if (!vertical) {
        const int x = r.left + 4, q = (r.bottom - r.top) / 4;
        const bool top = c.position == TabPosition::Top;
        outer = {x, top ? r.top + q : r.bottom - 1 - q};
        inner = {x, top ? r.bottom - 1 - q : r.top + q};
      } else {
        const int y = r.top + 4, q = (r.right - r.left) / 4;
        const bool left = c.position == TabPosition::Left;
        outer = {left ? r.left + q : r.right - 1 - q, y};
        inner = {left ? r.right - 1 - q : r.left + q, y};
      }
      EXPECT_EQ(Pixel(tabs, outer.x, outer.y), Outer(frame)) << c.name << " tab " << i;
      EXPECT_EQ(Pixel(tabs, inner.x, inner.y), Inner(frame)) << c.name << " tab " << i;
    }
    // The page border on both sides of the page.
    const RECT page = PageRect(tabs);
    const int midY = (page.top + page.bottom) / 2;
    EXPECT_EQ(Pixel(tabs, page.left - 2, midY), kBorder) << c.name;
    EXPECT_EQ(Pixel(tabs, page.right + 1, midY), kBorder) << c.name;
  }
}

TEST(SkinTabsTest, WithoutABorderPictureTheTabsAreStillDrawn) {
  Form form;
  const HWND tabs = form.Tabs(0, 3);
  ASSERT_TRUE(win::AttachTabSkin(tabs, FlatTabSkin(false)));
  Repaint(tabs);
  const RECT r = ItemRect(tabs, 0);  // the current tab
  EXPECT_EQ(Pixel(tabs, r.left + 4, r.top + 4), Outer(2));
  const RECT page = PageRect(tabs);
  EXPECT_NE(Pixel(tabs, page.left - 2, (page.top + page.bottom) / 2), kBorder);

  // Without the Tabs picture nothing is skinned.
  TabSkin bare = FlatTabSkin();
  bare.Tabs.Bitmap = Image();
  const HWND other = form.Tabs(0, 2);
  EXPECT_FALSE(win::AttachTabSkin(other, bare));
}

// A click at a close box's centre, as the control receives it.
void ClickCloseBox(HWND tabs, int index) {
  const Rect b = TSkinTab::FromWindow(tabs)->CloseRects().at(size_t(index));
  ASSERT_FALSE(b.IsEmpty()) << "tab " << index << " has no close box";
  const LPARAM at = MAKELPARAM((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(tabs, WM_LBUTTONUP, 0, at);
}

std::wstring TabText(HWND tabs, int i) {
  wchar_t text[64] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessageW(tabs, TCM_GETITEMW, WPARAM(i), LPARAM(&item));
  return text;
}

TEST(SkinTabsTest, CloseBoxFreesItsPageAfterTheFormAnswered) {
  Form form;
  const HWND tabs = form.Tabs(0, 3);
  TabSkinOptions options;
  options.CloseBoxes = true;
  ASSERT_TRUE(win::AttachTabSkin(tabs, FlatTabSkin(), options));
  Repaint(tabs);
  TSkinTab& skin = *TSkinTab::FromWindow(tabs);
  ASSERT_EQ(skin.CloseRects().size(), 3u);
  // Each box lies at its tab's top right, in client coordinates: the cross is where it says.
  for (int i = 0; i < 3; ++i) {
    const Rect b = skin.CloseRects()[size_t(i)];
    const RECT r = ItemRect(tabs, i);
    EXPECT_TRUE(b.Left >= r.left && b.Right <= r.right && b.Top >= r.top && b.Bottom <= r.bottom)
        << i;
    EXPECT_EQ(Pixel(tabs, b.Left, b.Top), kPen) << i;
    EXPECT_EQ(Pixel(tabs, b.Right, b.Bottom), kPen) << i;
    EXPECT_EQ(Pixel(tabs, (b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2), kPen) << i;
  }

  ClickCloseBox(tabs, 1);
  EXPECT_EQ(Form::asked, 1) << "the form is asked once";
  EXPECT_EQ(Form::askedTab, WPARAM(tabs));
  EXPECT_EQ(Form::askedIndex, 1);
  EXPECT_EQ(Form::countWhenAsked, 3) << "the page is still there while the form answers";
  EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3) << "freed only after the click";
  ASSERT_TRUE(PumpUntil([&] { return SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) == 2; }));
  EXPECT_EQ(TabText(tabs, 0), L"Tab 1");
  EXPECT_EQ(TabText(tabs, 1), L"Tab 3");
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0) << "the click did not select the tab";

  // A form that answers non-zero keeps the page.
  Repaint(tabs);
  Form::answer = 1;
  ClickCloseBox(tabs, 1);
  Pump();
  EXPECT_EQ(Form::asked, 2);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);

  // A click elsewhere on a tab selects it as usual.
  const RECT r = ItemRect(tabs, 1);
  SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 4, r.bottom - 4));
  SendMessageW(tabs, WM_LBUTTONUP, 0, MAKELPARAM(r.left + 4, r.bottom - 4));
  Pump();
  EXPECT_EQ(Form::asked, 2);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
}

TEST(SkinTabsTest, TabsAtTheBottomHaveNoCloseBoxes) {
  Form form;
  const HWND tabs = form.Tabs(TCS_BOTTOM, 3);
  TabSkinOptions options;
  options.CloseBoxes = true;
  ASSERT_TRUE(win::AttachTabSkin(tabs, FlatTabSkin(), options));
  Repaint(tabs);
  for (const Rect& b : TSkinTab::FromWindow(tabs)->CloseRects()) EXPECT_TRUE(b.IsEmpty());
}

TEST(SkinTabsTest, TheScrollArrowsOfManyTabsAreNotPaintedOver) {
  Form form;
  const HWND tabs = form.Tabs(0, 20, 220, 120);
  ASSERT_TRUE(win::AttachTabSkin(tabs, FlatTabSkin()));
  HWND arrows = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    arrows = FindWindowExW(tabs, nullptr, UPDOWN_CLASSW, nullptr);
    return arrows && IsWindowVisible(arrows);
  }));
  Repaint(tabs);
  RECT a;
  GetWindowRect(arrows, &a);
  MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&a), 2);
  for (POINT p : {POINT{a.left + 2, a.top + 2}, POINT{(a.left + a.right) / 2, a.bottom - 3}}) {
    const Colour c = Pixel(tabs, p.x, p.y);
    for (Colour skinColour : {Outer(1), Inner(1), Outer(2), Inner(2), kFace})
      EXPECT_NE(c, skinColour) << p.x << "," << p.y;
  }
}

TEST(SkinTabsTest, TabSetDrawsTheTabsThatFit) {
  Form form;
  const HWND set = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 260, 200, 22,
                                   form.h, nullptr, GetModuleHandleW(nullptr), nullptr);
  win::TabSetFacts facts;
  facts.Captions = {L"Alpha", L"A much longer caption than there is room for", L"Beta"};
  facts.Current = 2;
  ASSERT_TRUE(win::AttachTabSetSkin(set, FlatTabSkin(), [&] { return facts; }));
  Repaint(set);
  const auto& rects = win::TSkinTab31::FromWindow(set)->TabRects();
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_FALSE(rects[0].IsEmpty());
  EXPECT_TRUE(rects[1].IsEmpty()) << "too wide for what is left";
  EXPECT_FALSE(rects[2].IsEmpty()) << "the next one is still tried";
  EXPECT_EQ(rects[2].Left, rects[0].Right);
  // Upside down: the outer half of the picture at the bottom.
  EXPECT_EQ(Pixel(set, rects[0].Left + 2, 20), Outer(1));
  EXPECT_EQ(Pixel(set, rects[0].Left + 2, 2), Inner(1));
  EXPECT_EQ(Pixel(set, rects[2].Left + 2, 20), Outer(2)) << "the current tab";
  EXPECT_EQ(Pixel(set, 198, 10), kFace);
}

}  // namespace
}  // namespace skin
