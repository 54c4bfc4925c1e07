// A skinned window under Wine: a test window gets the frame of a small skin whose pieces are
// each one flat colour, and its pixels, region and caption buttons are read back through the
// window itself.
#include "skin/win/skin_form.h"

#include <commdlg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/text.h"
#include "skin/core/bmp.h"
#include "skin/core/skin_data.h"
#include "skin/core/skin_reader.h"
#include "skin/tools/skin_art.h"
#include "skin/win/skin_blit.h"
#include "skin/win/skin_component.h"
#include "skin/win/skin_host.h"
#include "skin/win/skin_menu.h"
#include "skin/win/tests/hit_test_map.h"
#include "skin/win/tests/skin_test_support.h"
#include "test_support/test_folder.h"
#include "test_support/wine_test_support.h"
#include "winui/menu.h"
#include "winui/subclass.h"

namespace skin {
namespace {

using nltest::Pump;
using nltest::PumpUntil;
using win::TWinSkinForm;
using win::TWinSkinManager;

constexpr Colour kLeft = Rgb(200, 30, 30), kRight = Rgb(30, 200, 30), kTop = Rgb(30, 30, 200),
                 kBottom = Rgb(200, 200, 30), kClose = Rgb(250, 120, 0),
                 kMaximize = Rgb(0, 120, 250), kMinimize = Rgb(120, 0, 250),
                 kLeftInactive = Rgb(90, 90, 90);
constexpr int kSide = 4, kCaption = 18, kBase = 5;

// Both frames of every border alike, so the window looks the same active or not, unless
// `inactiveLeft`: then the left border's inactive frame is kLeftInactive and uncut. The outer top
// corners of the side borders are magenta: the region leaves them out. `leftActions`: more
// buttons from the caption's left, 16 pixels apart; action 3 is the window icon, which opens the
// system menu, the others are 12 x 12 and grey; they show as `leftVisibility` says.
std::shared_ptr<const SkinElements> FlatSkin(bool inactiveLeft = false,
                                             const std::vector<int>& leftActions = {},
                                             int leftVisibility = 0) {
  auto s = std::make_shared<SkinElements>();
  s->BorderLeft.Bitmap = Image(2 * kSide, 20, kLeft);
  s->BorderRight.Bitmap = Image(2 * kSide, 20, kRight);
  for (int f = 0; f < 2; ++f)
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}}) {
      s->BorderLeft.Bitmap.SetPixel(f * kSide + x, y, kMagenta);
      s->BorderRight.Bitmap.SetPixel(f * kSide + kSide - 1 - x, y, kMagenta);
    }
  if (inactiveLeft) s->BorderLeft.Bitmap.FillRect({kSide, 0, 2 * kSide, 20}, kLeftInactive);
  for (TDataSkinBorder* b : {&s->BorderLeft, &s->BorderRight}) {
    b->FrameCount = 2;
    b->TopHeight = b->BottomHeight = 5;
    b->Trans = 1;
    b->Tile = 1;
  }
  s->BorderTop.Bitmap = Image(20, 2 * kCaption, kTop);
  s->BorderTop.FrameCount = 2;
  s->BorderTop.LeftWidth = s->BorderTop.RightWidth = 5;
  s->BorderTop.Tile = 1;
  s->BorderBottom.Bitmap = Image(20, kBase, kBottom);
  s->BorderBottom.Tile = 1;
  // Close, maximize and minimize at the right, 12 x 12, 3 pixels from the top.
  const std::pair<int, Colour> buttons[] = {{0, kClose}, {1, kMaximize}, {2, kMinimize}};
  int x = 20;
  for (auto [action, colour] : buttons) {
    TDataSkinSysButton b;
    b.Action = action;
    b.Align = 1;
    b.Xcoord = x;
    b.Ycoord = 3;
    b.Bitmap = Image(12, 12, colour);
    s->CaptionButtons.push_back(b);
    x += 16;
  }
  for (size_t i = 0; i < leftActions.size(); ++i) {
    TDataSkinSysButton b;
    b.Action = leftActions[i];
    b.Align = 0;
    b.Xcoord = 4 + 16 * int(i);
    b.Ycoord = 1;
    b.Visibility = b.Visibility1 = leftVisibility;
    if (b.Action != 3) b.Bitmap = Image(12, 12, Rgb(128, 128, 128));
    s->CaptionButtons.push_back(b);
  }
  return s;
}

// A plain top-level window of a class of the test that counts its close requests.
struct TestWindow {
  static constexpr SIZE kClient{200, 120};
  static inline int closes = 0;
  static inline bool closeDestroys = true;  // false: a window that asks before it closes
  HWND h = nullptr;

  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) {
      ++closes;
      if (!closeDestroys) return 0;
    }
    return DefWindowProcW(h, msg, wParam, lParam);
  }
  TestWindow() {
    static const ATOM cls = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"SkinFormTestWindow";
      wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
      return RegisterClassW(&wc);
    }();
    (void)cls;
    closes = 0;
    closeDestroys = true;
    RECT r{0, 0, kClient.cx, kClient.cy};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    h = CreateWindowExW(0, L"SkinFormTestWindow", L"", WS_OVERLAPPEDWINDOW, 60, 60,
                        r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                        GetModuleHandleW(nullptr), nullptr);
    ShowWindow(h, SW_SHOWNORMAL);
    SetForegroundWindow(h);
    Pump();
  }
  ~TestWindow() {
    if (IsWindow(h)) DestroyWindow(h);
  }
  SIZE Client() const {
    RECT r;
    GetClientRect(h, &r);
    return {r.right, r.bottom};
  }
  SIZE Outer() const {
    RECT r;
    GetWindowRect(h, &r);
    return {r.right - r.left, r.bottom - r.top};
  }
};

void ExpectSize(SIZE actual, SIZE expected, const char* what) {
  EXPECT_EQ(actual.cx, expected.cx) << what;
  EXPECT_EQ(actual.cy, expected.cy) << what;
}

COLORREF WindowPixel(HWND h, int x, int y) {
  HDC dc = GetWindowDC(h);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(h, dc);
  return c;
}

Rect ButtonRect(const TWinSkinForm& form, int action) {
  for (size_t i = 0; i < form.Buttons().size(); ++i)
    if (form.Buttons()[i].Action == action) return form.ButtonRects()[i];
  return {};
}

// A click on a caption button as the system delivers it: the hit test, the press on the
// non-client area, and the release to the window that captured the mouse.
void ClickButton(const TWinSkinForm& form, int action) {
  const HWND h = form.Handle();
  const Rect b = ButtonRect(form, action);
  ASSERT_FALSE(b.IsEmpty()) << "button " << action << " not laid out";
  RECT w;
  GetWindowRect(h, &w);
  POINT p{w.left + (b.Left + b.Right) / 2, w.top + (b.Top + b.Bottom) / 2};
  const LPARAM screen = MAKELPARAM(p.x, p.y);
  const LRESULT hit = SendMessageW(h, WM_NCHITTEST, 0, screen);
  SendMessageW(h, WM_NCLBUTTONDOWN, WPARAM(hit), screen);
  ScreenToClient(h, &p);
  SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  Pump();
}

TEST(WinSkinFormTest, FrameOnAndOffKeepsTheClientSize) {
  TestWindow w;
  const SIZE client = w.Client();
  ExpectSize(client, TestWindow::kClient, "before");
  {
    TWinSkinForm form(w.h, FlatSkin());
    ASSERT_TRUE(form.Attach());
    EXPECT_EQ(TWinSkinForm::FromWindow(w.h), &form);
    EXPECT_FALSE(TWinSkinForm(w.h, FlatSkin()).Attach()) << "a second skin on the same window";
    ExpectSize(w.Client(), client, "skinned");
    ExpectSize(w.Outer(), {client.cx + 2 * kSide, client.cy + kCaption + kBase}, "skinned frame");

    form.Detach();
    EXPECT_EQ(TWinSkinForm::FromWindow(w.h), nullptr);
    ExpectSize(w.Client(), client, "unskinned");
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(w.h, r), ERROR) << "the region stays after unskinning";
    DeleteObject(r);

    ASSERT_TRUE(form.Attach()) << "skinned again";
    ExpectSize(w.Client(), client, "skinned again");
  }
  // The window skin's end takes its frame away.
  ExpectSize(w.Client(), client, "after the window skin ended");
  EXPECT_EQ(TWinSkinForm::FromWindow(w.h), nullptr);
}

TEST(WinSkinFormTest, BordersCaptionAndButtonsArePaintedWhereTheSkinSays) {
  TestWindow w;
  TWinSkinForm form(w.h, FlatSkin());
  ASSERT_TRUE(form.Attach());
  Pump();
  const SIZE o = w.Outer();
  const int width = o.cx;
  struct Probe {
    const char* what;
    int x, y;
    Colour colour;
  } probes[] = {
      {"left border", 1, o.cy / 2, kLeft},
      {"right border", width - 2, o.cy / 2, kRight},
      {"caption", 40, kCaption / 2, kTop},
      {"bottom border", width / 2, o.cy - 2, kBottom},
      {"close", width - 20 + 6, 3 + 6, kClose},
      {"maximize", width - 36 + 6, 3 + 6, kMaximize},
      {"minimize", width - 52 + 6, 3 + 6, kMinimize},
      {"beside the buttons", width - 52 - 3, 3 + 6, kTop},
  };
  for (const Probe& p : probes) EXPECT_EQ(WindowPixel(w.h, p.x, p.y), p.colour) << p.what;

  // Repainting after the window is covered paints the same frame.
  SendMessageW(w.h, WM_NCPAINT, 1, 0);
  for (const Probe& p : probes) EXPECT_EQ(WindowPixel(w.h, p.x, p.y), p.colour) << p.what;
}

TEST(WinSkinFormTest, RegionIsCutAtTheMagentaCorners) {
  TestWindow w;
  TWinSkinForm form(w.h, FlatSkin());
  ASSERT_TRUE(form.Attach());
  const SIZE o = w.Outer();
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(w.h, region), ERROR);
  struct Point {
    int x, y;
    bool inside;
  } points[] = {
      {0, 0, false},
      {1, 0, false},
      {0, 1, false},
      {2, 0, true},
      {1, 1, true},
      {o.cx - 1, 0, false},
      {o.cx - 2, 0, false},
      {o.cx - 1, 1, false},
      {o.cx - 3, 0, true},
      {0, o.cy - 1, true},
      {o.cx - 1, o.cy - 1, true},
      {o.cx / 2, o.cy / 2, true},
  };
  for (const Point& p : points)
    EXPECT_EQ(PtInRegion(region, p.x, p.y) != FALSE, p.inside) << p.x << "," << p.y;
  DeleteObject(region);
}

TEST(WinSkinFormTest, ActivationRepaintsTheBordersAndRebuildsTheRegion) {
  TestWindow w;
  TWinSkinForm form(w.h, FlatSkin(true));
  ASSERT_TRUE(form.Attach());
  const SIZE o = w.Outer();
  auto cornerCut = [&] {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool cut = GetWindowRgn(w.h, region) != ERROR && !PtInRegion(region, 0, 0);
    DeleteObject(region);
    return cut;
  };
  for (bool active : {false, true, false}) {
    SendMessageW(w.h, WM_NCACTIVATE, active, 0);
    EXPECT_EQ(WindowPixel(w.h, 1, o.cy / 2), active ? kLeft : kLeftInactive) << active;
    EXPECT_EQ(cornerCut(), active) << active;
    // The right border has one look for both states.
    EXPECT_EQ(WindowPixel(w.h, o.cx - 2, o.cy / 2), kRight) << active;
  }
}

// The frame of a window as it is on the screen, in window coordinates: the client and what the
// region leaves out read as 0, so two windows at different places compare pixel by pixel.
Image FramePixels(HWND h) {
  RECT wr, cr;
  GetWindowRect(h, &wr);
  GetClientRect(h, &cr);
  MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&cr), 2);
  OffsetRect(&cr, -wr.left, -wr.top);
  const int width = wr.right - wr.left, height = wr.bottom - wr.top;
  win::DibBitmap copy(width, height);
  HDC dc = GetWindowDC(h);
  BitBlt(copy.Dc(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
  ReleaseDC(h, dc);
  Image frame = copy.ToImage();
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const bool hasRegion = GetWindowRgn(h, region) != ERROR;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const POINT p{x, y};
      if (PtInRect(&cr, p) || (hasRegion && !PtInRegion(region, x, y))) frame.SetPixel(x, y, 0);
    }
  DeleteObject(region);
  return frame;
}

// Where two frames differ first ("" when they are alike).
std::string FirstDifference(const Image& a, const Image& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return "sizes " + std::to_string(a.Width()) + "x" + std::to_string(a.Height()) + " and " +
           std::to_string(b.Width()) + "x" + std::to_string(b.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y))
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
  return "";
}

// The difference between two windows' frames on the screen once it has settled. The screen may
// show a window that has just grown with its old corner for a moment after the drawing calls
// return (its shape reaches the X server apart from its pixels), so a difference counts only if
// it stays over a few short waits; no message is handled meanwhile, so nothing a window does
// can change it.
std::string SettledDifference(const Image& first, HWND a, HWND b) {
  std::string difference = FirstDifference(first, FramePixels(b));
  for (int wait = 0; wait < 3 && !difference.empty(); ++wait) {
    GdiFlush();
    Sleep(100);
    difference = FirstDifference(FramePixels(a), FramePixels(b));
  }
  return difference;
}

// The frame a window skin keeps between repaints must look exactly like one composed afresh for
// the same size, activation, text and icon: a window is resized, activated and retitled in turn
// under one skin, and after each step its repainted frame is compared with that of a second
// window in the same state that has just been given the skin. A frame is kept for each
// activation, so a change made while the window is inactive must reach the active one too.
TEST(WinSkinFormTest, KeptFrameLooksLikeOneComposedAfreshAfterResizesActivationAndChanges) {
  skin::TSkinData real;
  real.SkinBytes = win::EmbeddedSkin();
  ASSERT_TRUE(real.LoadSkin());
  struct Step {
    int Grow;  // pixels added to the window's first width and height
    bool Active;
    const wchar_t* Text;
    bool WarningIcon;
  };
  const Step steps[] = {{0, true, L"Noctilane", false},   {60, true, L"Noctilane", false},
                        {60, false, L"Noctilane", false}, {-30, false, L"Noctilane", false},
                        {-30, true, L"Noctilane", false}, {-30, false, L"Pellary", false},
                        {-30, true, L"Pellary", false},   {-30, false, L"Pellary", true},
                        {-30, true, L"Pellary", true},    {0, true, L"Pellary", true}};
  const HICON warning = LoadIconW(nullptr, IDI_WARNING);
  SetCursorPos(1270, 1010);  // nowhere near a caption button
  for (const auto& skin : {FlatSkin(true, {3}), real.Skin()}) {
    TestWindow kept, fresh;
    SetWindowPos(fresh.h, nullptr, 600, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowTextW(kept.h, steps[0].Text);
    TWinSkinForm form(kept.h, skin);
    ASSERT_TRUE(form.Attach());
    const SIZE first = kept.Outer();
    Pump();
    const Step* last = &steps[0];
    for (const Step& step : steps) {
      // Only what changes is told to the kept window: it repaints from what it keeps.
      if (std::wstring(step.Text) != last->Text) SetWindowTextW(kept.h, step.Text);
      if (step.WarningIcon != last->WarningIcon)
        SendMessageW(kept.h, WM_SETICON, ICON_SMALL, LPARAM(step.WarningIcon ? warning : nullptr));
      last = &step;
      const int width = first.cx + step.Grow, height = first.cy + step.Grow;
      const UINT move = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
      SetWindowPos(kept.h, nullptr, 0, 0, width, height, move);
      SendMessageW(kept.h, WM_NCACTIVATE, step.Active, 0);
      RedrawWindow(kept.h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      SetWindowTextW(fresh.h, step.Text);
      SendMessageW(fresh.h, WM_SETICON, ICON_SMALL, LPARAM(step.WarningIcon ? warning : nullptr));
      TWinSkinForm afresh(fresh.h, skin);
      ASSERT_TRUE(afresh.Attach());
      SetWindowPos(fresh.h, nullptr, 0, 0, width, height, move);
      SendMessageW(fresh.h, WM_NCACTIVATE, step.Active, 0);
      RedrawWindow(fresh.h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      Pump();
      const Image a = FramePixels(kept.h), b = FramePixels(fresh.h);
      EXPECT_EQ(FirstDifference(a, b), "")
          << (skin == real.Skin() ? "our skin" : "flat skin") << ", " << width << " x " << height
          << (step.Active ? ", active, " : ", inactive, ") << (step.WarningIcon ? "warning " : "")
          << "icon";
    }
  }
}

// A frame that changes is composed again only where it changed (the caption with its text and
// buttons, the menu bar, or all of it for a new size): after each change it must look exactly
// like the frame of a window just given the skin in the same state, so no part of an older look
// stays. A window with a menu bar is retitled, resized and hovered (its caption buttons and bar
// items) in turn under each skin, active while it changes; a second window is given the skin
// afresh, brought to the same state and compared pixel by pixel.
TEST(WinSkinFormTest, ChangedFrameLooksLikeOneComposedAfreshAfterNewTextSizeAndHover) {
  skin::TSkinData real;
  real.SkinBytes = win::EmbeddedSkin();
  ASSERT_TRUE(real.LoadSkin());
  enum class Over { Nothing, Close, Minimize, FirstItem, SecondItem };
  struct Step {
    int Grow;  // pixels added to the window's first width and height
    const wchar_t* Text;
    Over Mouse;
  };
  const Step steps[] = {{0, L"Noctilane", Over::Nothing},
                        {0, L"Noctilane", Over::Close},
                        {0, L"Noctilane", Over::SecondItem},
                        {0, L"Pellary", Over::SecondItem},
                        {0, L"Pellary", Over::Minimize},
                        {0, L"Noctilane - Jupiter", Over::Minimize},
                        {40, L"Noctilane - Jupiter", Over::Minimize},
                        {40, L"Noctilane - Jupiter", Over::FirstItem},
                        {-20, L"Noctilane - Jupiter", Over::FirstItem},
                        {-20, L"Lune", Over::Close},
                        {-20, L"Lune", Over::Nothing},
                        {0, L"Noctilane", Over::Nothing}};
  SetCursorPos(1270, 1010);  // nowhere near the windows: only the moves sent count
  const auto withMenu = [](HWND h) {
    HMENU bar = CreateMenu();
    for (const wchar_t* item : {L"Programme", L"Outils", L"?"})
      AppendMenuW(bar, MF_POPUP, UINT_PTR(CreatePopupMenu()), item);
    SetMenu(h, bar);
  };
  // The mouse moved over a part of the frame as the system tells the window: first over the
  // middle of the caption, which leaves whatever was hot, then over the part.
  const auto moveOver = [](const TWinSkinForm& form, Over part) {
    const HWND h = form.Handle();
    RECT w;
    GetWindowRect(h, &w);
    Rect target{(w.right - w.left) / 2 - 8, 2, (w.right - w.left) / 2 - 6, 4};
    if (part == Over::Close) target = ButtonRect(form, 0);
    if (part == Over::Minimize) target = ButtonRect(form, 2);
    if (part == Over::FirstItem || part == Over::SecondItem) {
      const auto& items = form.MenuBar()->Buttons();
      target = items[part == Over::FirstItem ? 0 : 1].Cell;
    }
    const Rect middle{(w.right - w.left) / 2 - 8, 2, (w.right - w.left) / 2 - 6, 4};
    for (const Rect& r : {middle, target}) {
      const LPARAM at = MAKELPARAM(w.left + (r.Left + r.Right) / 2, w.top + (r.Top + r.Bottom) / 2);
      SendMessageW(h, WM_NCMOUSEMOVE, WPARAM(SendMessageW(h, WM_NCHITTEST, 0, at)), at);
    }
    return !target.IsEmpty();
  };
  for (const auto& skin : {FlatSkin(), real.Skin()}) {
    const char* which = skin == real.Skin() ? "our skin" : "flat skin";
    TestWindow kept, fresh;
    SetWindowPos(fresh.h, nullptr, 600, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    withMenu(kept.h);
    withMenu(fresh.h);
    SetWindowTextW(kept.h, steps[0].Text);
    TWinSkinForm form(kept.h, skin);
    ASSERT_TRUE(form.Attach());
    ASSERT_NE(form.MenuBar(), nullptr);
    const SIZE first{kept.Outer().cx + 200, kept.Outer().cy + 60};
    const UINT move = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    Pump();
    for (const Step& step : steps) {
      // Only what changes is told to the kept window; no message is pumped from here on, so
      // nothing but the moves sent decides what is hot.
      const SIZE size{first.cx + step.Grow, first.cy + step.Grow};
      SetActiveWindow(kept.h);
      SetWindowTextW(kept.h, step.Text);
      SetWindowPos(kept.h, nullptr, 0, 0, size.cx, size.cy, move);
      ASSERT_TRUE(moveOver(form, step.Mouse)) << which;
      RedrawWindow(kept.h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      const Image a = FramePixels(kept.h);

      SetWindowTextW(fresh.h, step.Text);
      TWinSkinForm afresh(fresh.h, skin);
      ASSERT_TRUE(afresh.Attach());
      SetWindowPos(fresh.h, nullptr, 0, 0, size.cx, size.cy, move);
      SetActiveWindow(fresh.h);
      ASSERT_TRUE(moveOver(afresh, step.Mouse)) << which;
      RedrawWindow(fresh.h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      EXPECT_EQ(form.HotButton(), afresh.HotButton()) << which;
      EXPECT_EQ(form.MenuBar()->HotIndex(), afresh.MenuBar()->HotIndex()) << which;
      EXPECT_EQ(SettledDifference(a, kept.h, fresh.h), "")
          << which << ", " << size.cx << " x " << size.cy << ", over " << int(step.Mouse)
          << ", text \"" << core::WideToUtf8(step.Text) << "\"";
      afresh.Detach();
    }
    Pump();
  }
}

// The region is cut again for each size: the part of the client a larger size shows, which was
// outside the old region, must still be painted by the window.
TEST(WinSkinFormTest, WindowGrownUnderItsRegionPaintsTheClientWhereItGrew) {
  TestWindow w;
  TWinSkinForm form(w.h, FlatSkin());
  ASSERT_TRUE(form.Attach());
  Pump();
  const SIZE before = w.Outer();
  SetWindowPos(w.h, nullptr, 0, 0, before.cx + 9, before.cy + 9,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  const SIZE client = w.Client();
  const POINT grown[] = {{client.cx - 2, client.cy / 2},
                         {client.cx / 2, client.cy - 2},
                         {client.cx - 2, client.cy - 2}};
  HDC dc = GetDC(w.h);
  COLORREF shown[3];
  for (int i = 0; i < 3; ++i) shown[i] = GetPixel(dc, grown[i].x, grown[i].y);
  // What the window paints there when asked to paint all of its client.
  RedrawWindow(w.h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(shown[i], GetPixel(dc, grown[i].x, grown[i].y)) << grown[i].x << "," << grown[i].y;
  ReleaseDC(w.h, dc);
}

TEST(WinSkinFormTest, CaptionButtonsMinimizeMaximizeRestoreAndClose) {
  TestWindow w;
  TWinSkinForm form(w.h, FlatSkin());
  int destroyed = 0;
  form.OnWindowDestroyed = [&](TWinSkinForm&) { ++destroyed; };
  ASSERT_TRUE(form.Attach());
  Pump();
  const SIZE client = w.Client();

  ClickButton(form, 1);
  ASSERT_TRUE(PumpUntil([&] { return IsZoomed(w.h) != FALSE; })) << "maximize";
  // The maximized window's frame is still the skin's: its buttons moved with its width.
  EXPECT_EQ(WindowPixel(w.h, ButtonRect(form, 0).Left + 6, 3 + 6), kClose);

  ClickButton(form, 1);
  ASSERT_TRUE(PumpUntil([&] { return !IsZoomed(w.h); })) << "restore";
  ExpectSize(w.Client(), client, "restored");

  ClickButton(form, 2);
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(w.h) != FALSE; })) << "minimize";
  ShowWindow(w.h, SW_RESTORE);
  Pump();
  ExpectSize(w.Client(), client, "restored from minimized");

  // A press on a button released elsewhere does nothing.
  {
    const Rect b = ButtonRect(form, 0);
    RECT r;
    GetWindowRect(w.h, &r);
    const LPARAM at = MAKELPARAM(r.left + b.Left + 2, r.top + b.Top + 2);
    SendMessageW(w.h, WM_NCLBUTTONDOWN, SendMessageW(w.h, WM_NCHITTEST, 0, at), at);
    SendMessageW(w.h, WM_LBUTTONUP, 0, MAKELPARAM(client.cx / 2, client.cy / 2));
    Pump();
    EXPECT_EQ(TestWindow::closes, 0);
  }

  // One click asks once to close, even of a window that stays open.
  TestWindow::closeDestroys = false;
  ClickButton(form, 0);
  ASSERT_TRUE(PumpUntil([&] { return TestWindow::closes > 0; })) << "close";
  Pump();
  EXPECT_EQ(TestWindow::closes, 1);
  EXPECT_EQ(destroyed, 0);
  DestroyWindow(w.h);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(form.Attached());
}

// A dialog box of the system's class with a close box, counting the closes asked of it.
struct CloseCountingDialog {
  static inline int closes = 0;
  HWND h = nullptr;
  CloseCountingDialog() {
    struct Template {
      DLGTEMPLATE t;
      WORD menu = 0, cls = 0, title = 0;
    } tpl{};
    tpl.t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    tpl.t.x = 40;
    tpl.t.y = 250;
    tpl.t.cx = 160;
    tpl.t.cy = 60;
    closes = 0;
    h = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), &tpl.t, nullptr,
        [](HWND, UINT msg, WPARAM, LPARAM) -> INT_PTR {
          if (msg == WM_CLOSE) ++closes;
          return msg == WM_CLOSE;
        },
        0);
    SetWindowTextW(h, L"Report");
    SetForegroundWindow(h);
    Pump();
  }
  ~CloseCountingDialog() { DestroyWindow(h); }
};

// The system places its own caption buttons a few pixels beside the skin's. Under the skin they
// are neither drawn nor answered, on a window and on a dialog; the skin's own close button still
// closes, and unskinned the system's buttons are back.
TEST(WinSkinFormTest, CaptionAnswersOnlyForTheButtonsTheSkinDraws) {
  TestWindow window;
  TestWindow::closeDestroys = false;
  CloseCountingDialog dialog;
  struct Case {
    const char* name;
    HWND h;
    const int* closes;
  } cases[] = {{"a window", window.h, &TestWindow::closes},
               {"a dialog", dialog.h, &CloseCountingDialog::closes}};
  for (const Case& c : cases) {
    std::unique_ptr<TWinSkinForm> form;
    testing::ExpectCaptionAnswersOnlyForTheSkinsButtons(
        c.h, c.name,
        [&](bool on) {
          form.reset();
          if (!on) return;
          form = std::make_unique<TWinSkinForm>(c.h, FlatSkin(false, {3}));
          ASSERT_TRUE(form->Attach());
        },
        [&] { EXPECT_EQ(*c.closes, 0); });
    ASSERT_TRUE(form);
    ClickButton(*form, 0);
    EXPECT_TRUE(PumpUntil([&] { return *c.closes == 1; })) << c.name;
    form.reset();
    EXPECT_FALSE(testing::HitTestMap::Of(c.h, 40).SystemButtonPoints().empty()) << c.name;
  }
}

TEST(WinSkinFormTest, SystemMenuRequestsCloseOncePerGestureAndNeverFromTheKeyboard) {
  TestWindow w;
  TestWindow::closeDestroys = false;  // a window that asks first, as Pellary saves on close
  TWinSkinForm form(w.h, FlatSkin(false, {3}));
  ASSERT_TRUE(form.Attach());
  Pump();
  uint32_t now = 100000;
  form.Clock = [&] { return now; };
  std::vector<POINT> shown;
  UINT choice = 0;
  form.TrackSystemMenu = [&](HMENU menu, int x, int y) {
    // The skinned system popup, built afresh for each request.
    EXPECT_TRUE(form.SystemPopup() && menu == form.SystemPopup()->Handle());
    shown.push_back({x, y});
    return choice;
  };
  // The icon is drawn from the window's icon and laid out at the left.
  const Rect icon = ButtonRect(form, 3);
  ASSERT_FALSE(icon.IsEmpty());
  EXPECT_LT(icon.Left, kCaption);
  // The close requests a gesture posts: pumps until `expected` have come (bounded), then handles
  // whatever else is waiting, so that a request too many is counted too.
  auto closesAfterPump = [](int expected) {
    PumpUntil([&] { return TestWindow::closes >= expected; });
    Pump();
    return TestWindow::closes;
  };

  // Alt+Space twice, quickly: one menu at the client's origin, never a close.
  SendMessageW(w.h, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  now += 100;
  SendMessageW(w.h, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  ASSERT_EQ(shown.size(), 1u);
  POINT origin{0, 0};
  ClientToScreen(w.h, &origin);
  EXPECT_EQ(shown[0].x, origin.x);
  EXPECT_EQ(shown[0].y, origin.y);
  EXPECT_EQ(closesAfterPump(0), 0);
  // Alt alone on a window without a menu bar is answered and opens nothing.
  EXPECT_EQ(SendMessageW(w.h, WM_SYSCOMMAND, SC_KEYMENU, 0), 1);

  // A double click on the icon: the first click shows the menu, the double click closes, and
  // the second click of the same gesture asks for nothing more.
  now += 5000;
  ClickButton(form, 3);
  EXPECT_EQ(shown.size(), 2u);
  RECT r;
  GetWindowRect(w.h, &r);
  const LPARAM at = MAKELPARAM(r.left + (icon.Left + icon.Right) / 2, r.top + icon.Top + 2);
  now += 100;
  SendMessageW(w.h, WM_NCLBUTTONDBLCLK, HTCAPTION, at);
  now += 50;
  ClickButton(form, 3);
  EXPECT_EQ(closesAfterPump(1), 1);
  EXPECT_EQ(shown.size(), 2u);

  // Two single clicks on the icon within the double-click time close once too.
  now += 5000;
  ClickButton(form, 3);
  now += 100;
  ClickButton(form, 3);
  EXPECT_EQ(closesAfterPump(2), 2);
  EXPECT_EQ(shown.size(), 3u);

  // A right click on the caption shows the menu; its Close item asks once.
  now += 5000;
  choice = SC_CLOSE;
  SendMessageW(w.h, WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(r.left + 60, r.top + 5));
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_EQ(closesAfterPump(3), 3);
}

// With every drawing object of the process taken (as thousands of caption buttons took them),
// the system menu still opens, without its glyphs, and the frame's repaint goes by; the window
// and its program live on, and with objects again the skinned popup has its glyphs.
TEST(WinSkinFormTest, SystemMenuOpensWhenNoDrawingObjectIsLeft) {
  TestWindow w;
  TWinSkinForm form(w.h, FlatSkin(false, {3}));
  ASSERT_TRUE(form.Attach());
  Pump();
  uint32_t now = 100000;
  form.Clock = [&] { return now; };
  std::vector<HMENU> shown;
  form.TrackSystemMenu = [&](HMENU menu, int, int) {
    shown.push_back(menu);
    return 0u;
  };
  bool glyphsWithoutObjects = false;
  {
    // Given back whatever happens, so that the tests after this one have theirs.
    struct Taken {
      std::vector<HGDIOBJ> objects;
      ~Taken() {
        for (HGDIOBJ o : objects) DeleteObject(o);
      }
    } taken;
    while (taken.objects.size() < 200000) {
      HBITMAP b = CreateBitmap(1, 1, 1, 1, nullptr);
      if (!b) break;
      taken.objects.push_back(b);
    }
    ASSERT_LT(taken.objects.size(), 200000u) << "no limit to drawing objects";
    SendMessageW(w.h, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    SendMessageW(w.h, WM_NCPAINT, 1, 0);
    glyphsWithoutObjects = form.SystemPopup() && form.SystemPopup()->GetImages();
  }
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(IsWindow(w.h));
  EXPECT_FALSE(glyphsWithoutObjects);

  now += 5000;
  SendMessageW(w.h, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_TRUE(form.SystemPopup());
  EXPECT_EQ(shown[1], form.SystemPopup()->Handle());
  EXPECT_TRUE(form.SystemPopup()->GetImages()) << "the glyphs once objects are there again";
}

// A close button pressed and held shows pressed only while the mouse is on it: off it the button
// leaves, back on it it is pressed again, and a release off it does nothing.
TEST(WinSkinFormTest, PressedCaptionButtonLeavesWhileTheMouseIsOffIt) {
  constexpr Colour kPressed = Rgb(120, 20, 20), kHot = Rgb(250, 250, 0);
  auto skin = std::const_pointer_cast<SkinElements>(FlatSkin());
  TDataSkinSysButton& close = skin->CaptionButtons[0];
  ASSERT_EQ(close.Action, 0);
  close.Bitmap = Image(36, 12, kClose);
  close.Bitmap.FillRect({12, 0, 24, 12}, kPressed);
  close.Bitmap.FillRect({24, 0, 36, 12}, kHot);
  close.FrameCount = 3;
  TestWindow w;
  TestWindow::closeDestroys = false;
  TWinSkinForm form(w.h, skin);
  ASSERT_TRUE(form.Attach());
  Pump();
  const Rect b = ButtonRect(form, 0);
  RECT r;
  GetWindowRect(w.h, &r);
  auto look = [&] { return Colour(WindowPixel(w.h, b.Left + 6, b.Top + 6)); };
  // The mouse at a point of the window, as the window that holds the capture hears of it.
  auto clientAt = [&](int x, int y) {
    POINT p{r.left + x, r.top + y};
    ScreenToClient(w.h, &p);
    return MAKELPARAM(p.x, p.y);
  };
  const LPARAM on = MAKELPARAM(r.left + b.Left + 6, r.top + b.Top + 6);
  SendMessageW(w.h, WM_NCLBUTTONDOWN, SendMessageW(w.h, WM_NCHITTEST, 0, on), on);
  EXPECT_EQ(look(), kPressed);
  const struct {
    const char* where;
    int x, y;
    Colour shown;
  } moves[] = {{"beside it on the caption", b.Left - 30, b.Top + 6, kClose},
               {"back on it", b.Left + 3, b.Top + 3, kPressed},
               {"in the client", b.Left + 6, 80, kClose},
               {"off the window", r.right - r.left + 50, b.Top + 6, kClose}};
  for (const auto& m : moves) {
    SendMessageW(w.h, WM_MOUSEMOVE, MK_LBUTTON, clientAt(m.x, m.y));
    EXPECT_EQ(look(), m.shown) << m.where;
    if (m.shown == kClose) nltest::SaveWindowShot(w.h, "pressed-button-mouse-off.bmp");
  }
  EXPECT_EQ(form.HotButton(), -1);
  SendMessageW(w.h, WM_LBUTTONUP, 0, clientAt(b.Left + 6, 80));
  Pump();
  EXPECT_EQ(TestWindow::closes, 0);
  EXPECT_EQ(look(), kClose);
}

// A sizable window with a menu bar dragged as low as the system lets it: its bottom border shows
// below the caption (over the menu bar's band, as the hit-test has it), never a black band.
TEST(WinSkinFormTest, LowWindowWithAMenuBarShowsItsBottomBorder) {
  TestWindow w;
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_STRING, 100, L"&File");
  SetMenu(w.h, bar);
  TWinSkinForm form(w.h, FlatSkin());
  ASSERT_TRUE(form.Attach());
  Pump();
  ASSERT_GT(form.Metrics().MenuHeight, 0);
  const int height = kCaption + kBase + 4;
  ASSERT_LT(height, kCaption + form.Metrics().MenuHeight + kBase);
  SetWindowPos(w.h, nullptr, 0, 0, 300, height, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  ASSERT_EQ(w.Outer().cy, height);
  nltest::SaveWindowShot(w.h, "low-window-with-menu-bar.bmp");
  for (int y = height - kBase; y < height; ++y)
    for (int x : {40, 150, 260}) EXPECT_EQ(testing::Shown(w.h, x, y), kBottom) << x << "," << y;
  EXPECT_EQ(testing::Shown(w.h, 150, kCaption / 2), kTop);
  // On the screen too (the window's region follows its new size).
  RECT r;
  GetWindowRect(w.h, &r);
  HDC screen = GetDC(nullptr);
  for (int x : {40, 150, 260})
    EXPECT_EQ(Colour(GetPixel(screen, r.left + x, r.bottom - 2)), kBottom) << "screen " << x;
  ReleaseDC(nullptr, screen);
}

// Our own skin's side borders have magenta corners at the bottom as at the top: at every height,
// from one lower than the borders' ends together to a tall one, no pixel the window's region
// shows is magenta.
TEST(WinSkinFormTest, RegionLeavesOutEveryMagentaPixelAtEveryHeight) {
  win::TWinSkinManager manager;
  TSkinData data(&manager.Manage());
  data.BeginReading();
  data.SkinBytes = PackSkin(BuildUnpackedSkin(BuildNoctilaneSkin()));
  ASSERT_TRUE(data.LoadSkin());
  std::string shown;
  for (const bool menuBar : {false, true}) {
    TestWindow w;
    if (menuBar) {
      HMENU bar = CreateMenu();
      AppendMenuW(bar, MF_STRING, 100, L"&Quit");
      SetMenu(w.h, bar);
    }
    TWinSkinForm form(w.h, data.Skin());
    ASSERT_TRUE(form.Attach());
    Pump();
    const int width = 160;
    for (int height = 12; height <= 72; ++height) {
      SetWindowPos(w.h, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
      Pump();
      RedrawWindow(w.h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      if (w.Outer().cy != height) continue;  // the system keeps a window no lower than this
      win::DibBitmap copy(width, height);
      HDC dc = GetWindowDC(w.h);
      BitBlt(copy.Dc(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
      ReleaseDC(w.h, dc);
      const Image frame = copy.ToImage();
      HRGN region = CreateRectRgn(0, 0, 0, 0);
      const bool hasRegion = GetWindowRgn(w.h, region) != ERROR;
      int magenta = 0, firstX = -1, firstY = -1;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          if (frame.Pixel(x, y) == kMagenta && (!hasRegion || PtInRegion(region, x, y))) {
            if (magenta++ == 0) firstX = x, firstY = y;
          }
      DeleteObject(region);
      if (magenta > 0)
        shown += std::string(menuBar ? " with a menu bar " : " ") + std::to_string(height) +
                 " px: " + std::to_string(magenta) + " (first at " + std::to_string(firstX) + "," +
                 std::to_string(firstY) + ")";
    }
  }
  EXPECT_EQ(shown, "") << "magenta pixels shown";
}

// Switched off while the window is active (the style item), the system's caption comes back drawn
// active, as the system draws it once told again: the skin kept the system's note of the
// activation up to date while it drew the frame.
TEST(WinSkinFormTest, SystemCaptionIsDrawnActiveWhenTheSkinComesOffTheActiveWindow) {
  TestWindow w;
  TestWindow other;  // active first: w was told it is inactive
  TWinSkinForm form(w.h, FlatSkin());
  ASSERT_TRUE(form.Attach());
  SetForegroundWindow(w.h);
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == w.h; }));
  form.Detach();
  Pump();
  const int x = 60, y = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  const Colour shown = testing::Shown(w.h, x, y);
  SendMessageW(w.h, WM_NCACTIVATE, FALSE, 0);
  const Colour inactive = testing::Shown(w.h, x, y);
  SendMessageW(w.h, WM_NCACTIVATE, TRUE, 0);
  const Colour active = testing::Shown(w.h, x, y);
  ASSERT_NE(active, inactive) << "the probe must tell them apart";
  EXPECT_EQ(shown, active);
}

// Maximized, the window takes the work area with its whole skinned frame: the caption's top rows
// are on the screen (the system's own placement puts its borders off it).
TEST(WinSkinFormTest, MaximizedWindowKeepsItsWholeCaptionOnTheScreen) {
  TestWindow w;
  TWinSkinForm form(w.h, FlatSkin());
  ASSERT_TRUE(form.Attach());
  Pump();
  ShowWindow(w.h, SW_MAXIMIZE);
  ASSERT_TRUE(PumpUntil([&] { return IsZoomed(w.h) != FALSE; }));
  Pump();
  RECT r, work;
  GetWindowRect(w.h, &r);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(r.left, work.left);
  EXPECT_EQ(r.top, work.top);
  EXPECT_EQ(r.right, work.right);
  EXPECT_EQ(r.bottom, work.bottom);
  HDC screen = GetDC(nullptr);
  const Colour top = Colour(GetPixel(screen, work.left + 150, work.top + 1));
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(top, kTop) << "the caption's first row on the screen";
  nltest::SaveWindowShot(w.h, "maximized.bmp");
  ShowWindow(w.h, SW_RESTORE);
  ASSERT_TRUE(PumpUntil([&] { return !IsZoomed(w.h); }));
  ExpectSize(w.Client(), TestWindow::kClient, "restored");
}

// A 16 x 16 icon in blue: opaque in its middle, half transparent in a ring around it, and
// transparent outside (colours not premultiplied, as icons store them).
HICON SoftEdgedIcon() {
  BITMAPV5HEADER h{};
  h.bV5Size = sizeof h;
  h.bV5Width = 16;
  h.bV5Height = -16;
  h.bV5Planes = 1;
  h.bV5BitCount = 32;
  h.bV5Compression = BI_BITFIELDS;
  h.bV5RedMask = 0x00FF0000;
  h.bV5GreenMask = 0x0000FF00;
  h.bV5BlueMask = 0x000000FF;
  h.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  auto* px = static_cast<uint32_t*>(bits);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int d = std::max(std::abs(2 * x - 15), std::abs(2 * y - 15));  // 1 .. 15
      px[y * 16 + x] = d <= 7 ? 0xFF0000FFu : d <= 13 ? 0x800000FFu : 0;
    }
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

TEST(WinSkinFormTest, CaptionIconBlendsItsSoftEdgesIntoTheCaptionWithoutAMagentaFringe) {
  TestWindow w;
  HICON icon = SoftEdgedIcon();
  ASSERT_TRUE(icon);
  SendMessageW(w.h, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  {
    TWinSkinForm form(w.h, FlatSkin(false, {3}));
    ASSERT_TRUE(form.Attach());
    Pump();
    const Rect r = ButtonRect(form, 3);
    ASSERT_EQ(r.Width(), GetSystemMetrics(SM_CXSMICON));
    RedrawWindow(w.h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    Pump();
    int blended = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        const COLORREF c = WindowPixel(w.h, x, y);
        const int red = GetRValue(c), green = GetGValue(c), blue = GetBValue(c);
        ASSERT_FALSE(red > 100 && green < 80 && blue > 100)
            << "magenta fringe at " << x - r.Left << "," << y - r.Top << ": " << red << "," << green
            << "," << blue;
        if (blue > 210 && blue < 250 && red < 30) ++blended;
      }
    EXPECT_EQ(WindowPixel(w.h, r.Left + 8, r.Top + 8), Rgb(0, 0, 255)) << "the opaque middle";
    EXPECT_EQ(WindowPixel(w.h, r.Left, r.Top), kTop) << "the caption around it";
    EXPECT_GT(blended, 0) << "the half-transparent ring over the caption's blue";
  }
  DestroyIcon(icon);
}

TEST(WinSkinFormTest, HoverOnACaptionButtonEndsWhenTheMouseLeftTheWindowWithoutANonClientMove) {
  TestWindow w;
  TWinSkinForm form(w.h, FlatSkin());
  ASSERT_TRUE(form.Attach());
  Pump();
  int close = -1;
  for (size_t i = 0; i < form.Buttons().size(); ++i)
    if (form.Buttons()[i].Action == 0) close = int(i);
  const Rect b = ButtonRect(form, 0);
  RECT r;
  GetWindowRect(w.h, &r);
  const POINT over{r.left + (b.Left + b.Right) / 2, r.top + (b.Top + b.Bottom) / 2};
  SetCursorPos(over.x, over.y);
  SendMessageW(w.h, WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(over.x, over.y));
  ASSERT_EQ(form.HotButton(), close);
  // While the cursor stays on it, the tick keeps it hot.
  form.TimerTick();
  EXPECT_EQ(form.HotButton(), close);
  // The mouse goes off the window in one jump: only the window's timer can notice.
  SetCursorPos(r.right + 40, r.bottom + 40);
  EXPECT_TRUE(PumpUntil([&] { return form.HotButton() < 0; }));
}

// A dialog box of the system's class with a caption much wider than its client and one button.
HWND CaptionWideDialog(const wchar_t* caption) {
  struct Template {
    DLGTEMPLATE t;
    WORD menu = 0, cls = 0, title = 0;
  } tpl{};
  tpl.t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  tpl.t.cx = 40;
  tpl.t.cy = 30;
  HWND dialog = CreateDialogIndirectParamW(
      GetModuleHandleW(nullptr), &tpl.t, nullptr,
      [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
  SetWindowTextW(dialog, caption);
  CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, dialog, nullptr,
                  GetModuleHandleW(nullptr), nullptr);
  Pump();
  return dialog;
}

TEST(WinSkinFormTest, DialogIsWidenedToItsCaptionAndItsControlsMoveToStayCentred) {
  const std::wstring caption = L"A caption far wider than this small dialog box";
  const HWND dialog = CaptionWideDialog(caption.c_str());
  ASSERT_TRUE(dialog);
  RECT client;
  GetClientRect(dialog, &client);
  const HWND button = GetWindow(dialog, GW_CHILD);
  auto buttonLeft = [&] {
    RECT b;
    GetWindowRect(button, &b);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&b), 2);
    return int(b.left);
  };
  const int before = buttonLeft();
  auto skin = std::const_pointer_cast<SkinElements>(FlatSkin());
  skin->Title.LeftWidth = 24;   // TextShift
  skin->Title.RightWidth = 60;  // TextRightClip
  {
    TWinSkinForm form(dialog, skin);
    ASSERT_TRUE(form.Attach());
    Pump();
    // The caption in the system's caption font, with two blanks before it and one after.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, font);
    const std::wstring shown = L"  " + caption + L" ";
    SIZE text{};
    GetTextExtentPoint32W(dc, shown.c_str(), int(shown.size()), &text);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    DeleteObject(font);
    const int needed = 24 + text.cx + 60;
    const int fitted = client.right + 2 * kSide;
    ASSERT_GT(needed, fitted) << "the caption must be the wider";
    RECT outer;
    GetWindowRect(dialog, &outer);
    EXPECT_EQ(outer.right - outer.left, needed);
    EXPECT_EQ(buttonLeft(), before + (needed - fitted) / 2);
  }
  DestroyWindow(dialog);
  Pump();
}

// The close button on a window whose system menu has no Close: the old platforms cannot be
// asked and close anyway; the others do nothing.
TEST(WinSkinFormTest, CloseWithoutACloseItemFollowsThePlatform) {
  PlatformInfo nt4;
  nt4.Nt4OrEarlier = true;
  PlatformInfo win95;
  win95.Windows95Family = true;
  const struct {
    const char* name;
    PlatformInfo platform;
    int closes;
  } cases[] = {{"today", PlatformInfo{}, 0}, {"NT 4", nt4, 1}, {"Windows 95", win95, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestWindow w;
    TestWindow::closeDestroys = false;
    DeleteMenu(GetSystemMenu(w.h, FALSE), SC_CLOSE, MF_BYCOMMAND);
    TWinSkinForm form(w.h, FlatSkin(), c.platform);
    ASSERT_TRUE(form.Attach());
    Pump();
    ClickButton(form, 0);
    PumpUntil([&] { return TestWindow::closes >= c.closes; });
    Pump();  // a close where none is due counts too
    EXPECT_EQ(TestWindow::closes, c.closes);
    GetSystemMenu(w.h, TRUE);  // the system menu back as it was
  }
}

// A skin whose caption and bottom border are much higher than the system's (within what is
// accepted): a window as high as the system lets it be still keeps its client when skinned.
TEST(WinSkinFormTest, HighWindowKeepsItsClientUnderAFrameHigherThanTheSystems) {
  const std::shared_ptr<const SkinElements> flat = FlatSkin();
  auto high = std::const_pointer_cast<SkinElements>(flat);
  high->BorderTop.Bitmap = Image(20, 2 * 150, kTop);
  high->BorderBottom.Bitmap = Image(20, 40, kBottom);
  TestWindow w;
  SetWindowPos(w.h, nullptr, 0, 0, 600, GetSystemMetrics(SM_CYMAXIMIZED) - 20,
               SWP_NOZORDER | SWP_NOMOVE);
  Pump();
  const SIZE plain = w.Client();
  TWinSkinForm form(w.h, flat);
  ASSERT_TRUE(form.Attach());
  Pump();
  ASSERT_EQ(form.Metrics().Top, 150);
  ExpectSize(w.Client(), plain, "skinned");
  form.Detach();
  Pump();
  ExpectSize(w.Client(), plain, "unskinned");
}

// An MDI frame of the test: its client and children, made with the system's MDI classes.
struct MdiFrame {
  static inline HWND client = nullptr;
  static constexpr SIZE kChildClient{160, 90};
  HWND h = nullptr;
  static LRESULT CALLBACK FrameProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefFrameProcW(h, client, msg, wParam, lParam);
  }
  static inline std::function<void()> onChildDestroy;  // the program's work as a child goes
  static LRESULT CALLBACK ChildProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY && onChildDestroy) onChildDestroy();
    return DefMDIChildProcW(h, msg, wParam, lParam);
  }
  MdiFrame() {
    static const bool registered = [] {
      WNDCLASSW wc{};
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpfnWndProc = FrameProc;
      wc.lpszClassName = L"SkinMdiTestFrame";
      wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
      RegisterClassW(&wc);
      wc.lpfnWndProc = ChildProc;
      wc.lpszClassName = L"SkinMdiTestChild";
      wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
      return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    h = CreateWindowExW(0, L"SkinMdiTestFrame", L"Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40,
                        40, 520, 400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    CLIENTCREATESTRUCT ccs{nullptr, 1000};
    client = CreateWindowExW(0, L"MDICLIENT", nullptr,
                             WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0,
                             0, 500, 340, h, nullptr, GetModuleHandleW(nullptr), &ccs);
    ShowWindow(h, SW_SHOWNORMAL);
    SetForegroundWindow(h);
    Pump();
  }
  ~MdiFrame() {
    if (IsWindow(h)) DestroyWindow(h);
    client = nullptr;
  }
  HWND NewChild() const {
    RECT r{0, 0, kChildClient.cx, kChildClient.cy};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_MDICHILD);
    MDICREATESTRUCTW mcs{L"SkinMdiTestChild", L"Child",         GetModuleHandleW(nullptr), 10, 10,
                         r.right - r.left,    r.bottom - r.top, WS_OVERLAPPEDWINDOW,       0};
    return reinterpret_cast<HWND>(SendMessageW(client, WM_MDICREATE, 0, LPARAM(&mcs)));
  }
  HWND Active() const {
    return reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, 0));
  }
};

bool HasRegion(HWND h) {
  HRGN r = CreateRectRgn(0, 0, 0, 0);
  const bool has = GetWindowRgn(h, r) != ERROR;
  DeleteObject(r);
  return has;
}

// A program's component read with the fixture skin and switched on, as the programs start it:
// windows that show are then skinned by the manager's hook.
bool LoadActiveFixtureSkin(TSkinData& data) {
  return skin::testing::LoadActiveSkin(data, PackSkin(BuildUnpackedSkin(BuildFixtureSkin())));
}

TEST(WinSkinManagerTest, MdiChildrenAreSkinnedAsTheirClientMakesThem) {
  TWinSkinManager manager;
  manager.ShowMessage = [](const std::string& text) { ADD_FAILURE() << text; };
  TSkinData data(&manager.Manage());
  ASSERT_TRUE(LoadActiveFixtureSkin(data));
  MdiFrame frame;
  const HWND first = frame.NewChild();  // made before the frame is skinned
  ASSERT_TRUE(PumpUntil([&] { return manager.FormOf(frame.h) != nullptr; }));
  TWinSkinForm& frameSkin = *manager.FormOf(frame.h);
  EXPECT_EQ(frameSkin.MdiClient(), MdiFrame::client);
  EXPECT_NE(manager.FormOf(first), nullptr) << "a child there at attach";

  const HWND second = frame.NewChild();
  ASSERT_NE(manager.FormOf(second), nullptr) << "a child made later";
  RECT c;
  GetClientRect(second, &c);
  EXPECT_EQ(c.right, MdiFrame::kChildClient.cx);
  EXPECT_EQ(c.bottom, MdiFrame::kChildClient.cy);

  // The skinned frame's client shows no system scroll bars, even with a child out of view.
  SetWindowPos(second, nullptr, 900, 700, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Pump();
  EXPECT_EQ(GetWindowLongW(MdiFrame::client, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
  SetWindowPos(second, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

  // Skinning off takes every frame away, the children's too.
  data.SetActive(false);
  ASSERT_TRUE(PumpUntil([&] { return manager.SkinnedCount() == 0; }));
  EXPECT_EQ(TWinSkinForm::FromWindow(first), nullptr);
  EXPECT_EQ(TWinSkinForm::FromWindow(second), nullptr);
}

TEST(WinSkinFormTest, MdiFrameShowsTheMergedMenuInItsSkinnedBar) {
  MdiFrame frame;
  HMENU own = CreateMenu();
  AppendMenuW(own, MF_STRING, 1, L"File");
  SetMenu(frame.h, own);
  TWinSkinForm frameSkin(frame.h, FlatSkin());
  ASSERT_TRUE(frameSkin.Attach());
  Pump();
  ASSERT_NE(frameSkin.MenuBar(), nullptr);
  EXPECT_EQ(GetMenu(frame.h), nullptr) << "the bar is the frame's";
  const HWND first = frame.NewChild();
  const HWND second = frame.NewChild();
  ASSERT_TRUE(first && second);

  // A child puts its menu on the frame: the skinned bar shows it and the system's stays off.
  HMENU merged = CreateMenu();
  for (const wchar_t* item : {L"File", L"Edit", L"Window"}) AppendMenuW(merged, MF_STRING, 2, item);
  SendMessageW(MdiFrame::client, WM_MDISETMENU, WPARAM(merged), 0);
  Pump();
  ASSERT_NE(frameSkin.MenuBar(), nullptr);
  EXPECT_EQ(frameSkin.MenuBar()->MenuHandle(), merged);
  EXPECT_EQ(frameSkin.MenuBar()->Buttons().size(), 3u);
  EXPECT_EQ(GetMenu(frame.h), nullptr);
  EXPECT_EQ(frameSkin.Metrics().MenuHeight, frameSkin.MenuBar()->Height());
  frameSkin.Detach();
  DestroyMenu(own);
}

// The frame's skinned MDI buttons (minimize, restore, close of the active child) show only while
// that child is maximized; the bar shows the program's items, not those the system adds then.
TEST(WinSkinFormTest, MdiFrameFollowsItsChildrenThroughMaximizeArrangeAndDestroy) {
  MdiFrame frame;
  HMENU own = CreateMenu();
  AppendMenuW(own, MF_STRING, 1, L"File");
  SetMenu(frame.h, own);
  TWinSkinForm frameSkin(frame.h, FlatSkin(false, {7, 8, 9}, 100));
  ASSERT_TRUE(frameSkin.Attach());
  Pump();
  const auto mdiButtonsShown = [&] { return !ButtonRect(frameSkin, 8).IsEmpty(); };
  EXPECT_FALSE(mdiButtonsShown());

  // A program's menu merged while a child is maximized: the system adds that child's items to it.
  HMENU merged = CreateMenu();
  for (const wchar_t* item : {L"File", L"Edit", L"Window"}) AppendMenuW(merged, MF_STRING, 2, item);
  struct Step {
    const char* name;
    UINT msg;
  };
  for (const Step& step :
       {Step{"cascade", WM_MDICASCADE}, Step{"tile", WM_MDITILE}, Step{"destroy", WM_MDIDESTROY}}) {
    SCOPED_TRACE(step.name);
    const HWND child = frame.NewChild();
    TWinSkinForm childSkin(child, FlatSkin());
    ASSERT_TRUE(childSkin.Attach());
    SendMessageW(MdiFrame::client, WM_MDIMAXIMIZE, WPARAM(child), 0);
    ASSERT_TRUE(PumpUntil([&] { return IsZoomed(child) != FALSE; }));
    SendMessageW(MdiFrame::client, WM_MDISETMENU, WPARAM(merged), 0);
    ASSERT_TRUE(PumpUntil([&] { return frameSkin.MenuBar()->MenuHandle() == merged; }));
    // The skin draws the child's buttons: the system's items for it leave the menu, or they
    // would stay there once the child is restored or gone.
    EXPECT_EQ(GetMenuItemCount(merged), 3);
    EXPECT_EQ(frameSkin.MenuBar()->Buttons().size(), 3u);
    EXPECT_TRUE(PumpUntil(mdiButtonsShown)) << "maximized";

    if (step.msg == WM_MDIDESTROY) {
      // The program takes its child's item away as the last child closes.
      MdiFrame::onChildDestroy = [&] { DeleteMenu(merged, 1, MF_BYPOSITION); };
      SendMessageW(MdiFrame::client, WM_MDIDESTROY, WPARAM(child), 0);
      MdiFrame::onChildDestroy = nullptr;
      ASSERT_FALSE(IsWindow(child));
      EXPECT_EQ(frameSkin.MenuBar()->Buttons().size(), 2u) << "the bar reads the menu again";
    } else {
      SendMessageW(MdiFrame::client, step.msg, 0, 0);
      EXPECT_FALSE(IsZoomed(child));
    }
    // No pumping: the frame must show the change at once, whatever else repaints it later.
    EXPECT_FALSE(!ButtonRect(frameSkin, 8).IsEmpty()) << "no child maximized any more";
    if (IsWindow(child)) {
      childSkin.Detach();
      SendMessageW(MdiFrame::client, WM_MDIDESTROY, WPARAM(child), 0);
    }
  }
  frameSkin.Detach();
  DestroyMenu(merged);
}

LRESULT CALLBACK CountMdiRedraws(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR count) {
  if (msg == kWmSkinMdiRedraw) ++*reinterpret_cast<int*>(count);
  return winui::DefSubclass(h, msg, wParam, lParam);
}

// A maximized child's buttons live in the frame's caption: the skinned child asks, through the
// client, for the whole frame to be repainted, its non-client part and every window in it. The
// frame and the child are painted over (nothing made invalid) before the request, so only the
// request itself can bring them back.
TEST(WinSkinFormTest, MaximizedMdiChildHasTheWholeFrameRepainted) {
  MdiFrame frame;
  HMENU own = CreateMenu();
  AppendMenuW(own, MF_STRING, 1, L"File");
  SetMenu(frame.h, own);
  TWinSkinForm frameSkin(frame.h, FlatSkin(false, {7, 8, 9}, 100));
  ASSERT_TRUE(frameSkin.Attach());
  int asked = 0;
  // In front of the frame skin's own procedure for the client: it sees each request first.
  ASSERT_TRUE(winui::SetSubclass(MdiFrame::client, CountMdiRedraws, 1, DWORD_PTR(&asked)));
  const HWND child = frame.NewChild();
  TWinSkinForm childSkin(child, FlatSkin());
  ASSERT_TRUE(childSkin.Attach());
  SendMessageW(MdiFrame::client, WM_MDIMAXIMIZE, WPARAM(child), 0);
  ASSERT_TRUE(PumpUntil([&] { return IsZoomed(child) && asked > 0; }))
      << "the child asks as it is maximized";
  Pump();
  const Image shown = FramePixels(frame.h);
  ASSERT_FALSE(ButtonRect(frameSkin, 8).IsEmpty()) << "the child's buttons on the frame";
  RECT c;
  GetClientRect(child, &c);
  const POINT middle{c.right / 2, c.bottom / 2};
  HDC dc = GetDC(child);
  const COLORREF childShown = GetPixel(dc, middle.x, middle.y);
  ReleaseDC(child, dc);

  RECT w;
  GetWindowRect(frame.h, &w);
  dc = GetWindowDC(frame.h);
  RECT all{0, 0, w.right - w.left, w.bottom - w.top};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(frame.h, dc);
  dc = GetDC(child);
  FillRect(dc, &c, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(child, dc);
  Pump();
  ASSERT_FALSE(FramePixels(frame.h) == shown) << "painted over";

  PostMessageW(MdiFrame::client, kWmSkinMdiRedraw, WPARAM(child), 0);
  EXPECT_TRUE(PumpUntil([&] { return FramePixels(frame.h) == shown; })) << "the frame again";
  dc = GetDC(child);
  EXPECT_EQ(GetPixel(dc, middle.x, middle.y), childShown) << "the child's client again";
  ReleaseDC(child, dc);
  winui::RemoveSubclass(MdiFrame::client, CountMdiRedraws, 1);
  childSkin.Detach();
  frameSkin.Detach();
  DestroyMenu(own);
}

TEST(WinSkinFormTest, MdiChildMaximizedDropsItsRegionAndTheFrameButtonsDriveTheActiveChild) {
  MdiFrame frame;
  TWinSkinForm frameSkin(frame.h, FlatSkin(false, {7, 8, 9}));
  std::vector<HWND> announced;
  frameSkin.OnMdiChildCreated = [&](HWND child) { announced.push_back(child); };
  ASSERT_TRUE(frameSkin.Attach());
  const HWND child = frame.NewChild();
  EXPECT_EQ(announced, std::vector<HWND>{child});
  TWinSkinForm childSkin(child, FlatSkin());
  ASSERT_TRUE(childSkin.Attach());
  Pump();
  EXPECT_TRUE(HasRegion(child)) << "cut at its magenta corners";

  SendMessageW(MdiFrame::client, WM_MDIMAXIMIZE, WPARAM(child), 0);
  ASSERT_TRUE(PumpUntil([&] { return IsZoomed(child) != FALSE; }));
  EXPECT_FALSE(HasRegion(child)) << "a maximized child shows through the frame";
  SendMessageW(MdiFrame::client, WM_MDIRESTORE, WPARAM(child), 0);
  ASSERT_TRUE(PumpUntil([&] { return !IsZoomed(child); }));
  EXPECT_TRUE(HasRegion(child)) << "restored";
  RECT c;
  GetClientRect(child, &c);
  EXPECT_EQ(c.right, MdiFrame::kChildClient.cx);
  EXPECT_EQ(c.bottom, MdiFrame::kChildClient.cy);

  // The frame's MDI buttons: minimize, restore and close the active child.
  ASSERT_EQ(frame.Active(), child);
  ClickButton(frameSkin, 7);
  EXPECT_TRUE(PumpUntil([&] { return IsIconic(child) != FALSE; })) << "minimized";
  ClickButton(frameSkin, 8);
  EXPECT_TRUE(PumpUntil([&] { return !IsIconic(child); })) << "restored";
  ClickButton(frameSkin, 9);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(child); })) << "closed";
  EXPECT_FALSE(childSkin.Attached());
}

TEST(WinSkinManagerTest, SkinsThroughTheHookAndTheDeferredActions) {
  TWinSkinManager manager;
  manager.ShowMessage = [](const std::string& text) { ADD_FAILURE() << text; };
  TSkinData data(&manager.Manage());
  ASSERT_TRUE(LoadActiveFixtureSkin(data));
  EXPECT_TRUE(manager.HookInstalled());
  TWinSkinManager second;
  second.InstallHook();
  EXPECT_FALSE(second.HookInstalled()) << "one hook owner per thread";

  // A window that comes up is skinned when it is activated.
  auto w = std::make_unique<TestWindow>();
  ASSERT_TRUE(PumpUntil([&] { return manager.FormOf(w->h) != nullptr; }));
  ExpectSize(w->Client(), TestWindow::kClient, "skinned by the manager");
  EXPECT_NE(TWinSkinForm::FromWindow(w->h), nullptr);

  // Switching off and on again takes the frames away and puts them back after the delay.
  data.SetActive(false);
  ASSERT_TRUE(PumpUntil([&] { return manager.SkinnedCount() == 0; }));
  ExpectSize(w->Client(), TestWindow::kClient, "unskinned by the manager");
  EXPECT_EQ(TWinSkinForm::FromWindow(w->h), nullptr);
  data.SetActive(true);
  ASSERT_TRUE(PumpUntil([&] { return manager.FormOf(w->h) != nullptr; }));
  ExpectSize(w->Client(), TestWindow::kClient, "skinned again");

  // A destroyed window's skin goes with it.
  w.reset();
  EXPECT_EQ(manager.SkinnedCount(), 0);
}

// The message box of the thread, once it is up: whether the manager skinned it, then closed.
struct MessageBoxWatch {
  static inline TWinSkinManager* manager = nullptr;
  static inline bool seen = false, skinned = false, skinDue = false;
  static inline DWORD started = 0;
  static inline SIZE client{};
  static constexpr DWORD kBoundMs = 10000;
  // Watches the next box or dialog from a timer, which also runs inside its modal loop.
  // `skinDue`: whether the manager should skin it.
  static void Start(TWinSkinManager& m, bool due) {
    manager = &m;
    skinDue = due;
    seen = false;
    started = GetTickCount();
    SetTimer(nullptr, 0, 20, Tick);
  }
  static BOOL CALLBACK Find(HWND h, LPARAM found) {
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    if (wcscmp(cls, L"#32770") == 0 && IsWindowVisible(h)) *reinterpret_cast<HWND*>(found) = h;
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), Find, reinterpret_cast<LPARAM>(&box));
    if (!box) return;
    // The hook puts the skin on as the box is activated: until then (bounded), and until it is
    // skinned where a skin is due.
    const bool ready = GetActiveWindow() == box && (!skinDue || manager->FormOf(box));
    if (!ready && GetTickCount() - started < kBoundMs) return;
    seen = true;
    skinned = manager->FormOf(box) != nullptr;
    RECT r;
    GetClientRect(box, &r);
    client = {r.right, r.bottom};
    KillTimer(nullptr, id);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
};

TEST(WinSkinManagerTest, MessageBoxIsSkinnedThroughTheHook) {
  TWinSkinManager manager;
  manager.ShowMessage = [](const std::string& text) { ADD_FAILURE() << text; };
  TSkinData data(&manager.Manage());
  ASSERT_TRUE(LoadActiveFixtureSkin(data));
  TestWindow w;
  ASSERT_TRUE(PumpUntil([&] { return manager.FormOf(w.h) != nullptr; }));

  // The box's client size as the system makes it, from an unskinned box.
  data.SetActive(false);
  ASSERT_TRUE(PumpUntil([&] { return manager.SkinnedCount() == 0; }));
  MessageBoxWatch::Start(manager, false);
  EXPECT_EQ(MessageBoxW(w.h, L"Observation saved.", L"Report", MB_OK), IDOK);
  ASSERT_TRUE(MessageBoxWatch::seen);
  EXPECT_FALSE(MessageBoxWatch::skinned) << "skinned while switched off";
  const SIZE plainClient = MessageBoxWatch::client;

  data.SetActive(true);
  ASSERT_TRUE(PumpUntil([&] { return manager.FormOf(w.h) != nullptr; }));
  MessageBoxWatch::Start(manager, true);
  EXPECT_EQ(MessageBoxW(w.h, L"Observation saved.", L"Report", MB_OK), IDOK);
  ASSERT_TRUE(MessageBoxWatch::seen);
  EXPECT_TRUE(MessageBoxWatch::skinned);
  ExpectSize(MessageBoxWatch::client, plainClient, "skinned message box");
  // Closed, the box's skin went with it.
  EXPECT_EQ(manager.SkinnedCount(), 1);
}

TEST(WinSkinManagerTest, CommonColourDialogIsSkinnedThroughTheHook) {
  TWinSkinManager manager;
  manager.ShowMessage = [](const std::string& text) { ADD_FAILURE() << text; };
  TSkinData data(&manager.Manage());
  ASSERT_TRUE(LoadActiveFixtureSkin(data));
  TestWindow w;
  ASSERT_TRUE(PumpUntil([&] { return manager.FormOf(w.h) != nullptr; }));

  // The system's colour dialog: a window of the system's dialog class from another module.
  MessageBoxWatch::Start(manager, true);
  COLORREF custom[16] = {};
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = w.h;
  cc.rgbResult = RGB(10, 20, 30);
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT;
  EXPECT_TRUE(ChooseColorW(&cc));
  ASSERT_TRUE(MessageBoxWatch::seen);
  EXPECT_TRUE(MessageBoxWatch::skinned);
  EXPECT_EQ(cc.rgbResult, RGB(10, 20, 30)) << "the choice as it was";
  EXPECT_EQ(manager.SkinnedCount(), 1) << "the dialog's skin went with it";
}

TEST(WinSkinManagerTest, CorruptSkinFileLeavesWindowsUnskinnedWithOneMessage) {
  TWinSkinManager manager;
  std::vector<std::string> messages;
  manager.ShowMessage = [&](const std::string& text) { messages.push_back(text); };
  TSkinData data(&manager.Manage());
  data.Loaded();
  TestWindow w;
  const SIZE outer = w.Outer();

  const nltest::TestFolder folder;
  folder.Write("nl_corrupt.skn", "not a skin at all, only some bytes");
  const SkinLoadStatus status = manager.LoadSkinFile(data, folder.File("nl_corrupt.skn"));
  EXPECT_FALSE(status);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("nl_corrupt.skn"), std::string::npos) << messages[0];

  data.SetActive(true);  // nothing to skin with
  EXPECT_FALSE(data.Active());
  EXPECT_EQ(manager.SkinWindow(w.h), SkinWindowVerdict::SwitchedOff);
  Pump();
  EXPECT_EQ(manager.SkinnedCount(), 0);
  ExpectSize(w.Outer(), outer, "untouched");
  EXPECT_EQ(messages.size(), 1u);
}

TEST(WinSkinManagerTest, HostileSkinFileIsRefusedWithOneMessageAndTheWindowKeepsItsSkin) {
  TWinSkinManager manager;
  std::vector<std::string> messages;
  manager.ShowMessage = [&](const std::string& text) { messages.push_back(text); };
  TSkinData data(&manager.Manage());
  ASSERT_TRUE(LoadActiveFixtureSkin(data));
  TestWindow w;
  ASSERT_TRUE(PumpUntil([&] { return manager.FormOf(w.h) != nullptr; }));
  const SIZE outer = w.Outer();
  const std::shared_ptr<const SkinElements> before = data.Skin();

  // A skin whose top border is a picture of no size: no caption to drag, no buttons.
  std::vector<SkinEntry> entries = BuildFixtureSkin();
  for (SkinEntry& e : entries)
    if (e.Name == "top.bmp") e.Data = WriteBmp24(Image(0, 0));
  const nltest::TestFolder folder;
  const std::vector<uint8_t> bytes = PackSkin(BuildUnpackedSkin(entries));
  folder.Write("nl_hostile.skn", std::string(bytes.begin(), bytes.end()));
  const SkinLoadStatus status = manager.LoadSkinFile(data, folder.File("nl_hostile.skn"));
  EXPECT_EQ(status.Outcome, SkinLoadStatus::Refused);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("nl_hostile.skn"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("top border"), std::string::npos) << messages[0];
  Pump();
  EXPECT_TRUE(data.Active());
  EXPECT_EQ(data.Skin(), before);
  ASSERT_NE(manager.FormOf(w.h), nullptr);
  EXPECT_EQ(manager.FormOf(w.h)->Skin(), before);
  ExpectSize(w.Outer(), outer, "the same frame");
}

TEST(WinSkinManagerTest, ComponentIconOwnerWindowAndReloadedSkin) {
  TWinSkinManager manager;
  manager.ShowMessage = [](const std::string& text) { ADD_FAILURE() << text; };
  HICON icon = SoftEdgedIcon();
  manager.ApplicationIcon = [&] { return icon; };
  // The program's component takes the program's small icon on magenta when it is loaded.
  TSkinData program(&manager.Manage());
  program.BeginReading();
  program.SkinBytes = PackSkin(BuildUnpackedSkin(BuildFixtureSkin()));
  ASSERT_TRUE(program.LoadSkin());
  program.Loaded();
  ASSERT_EQ(program.SmallIcon.Width(), GetSystemMetrics(SM_CXSMICON));
  EXPECT_EQ(program.SmallIcon.Pixel(8, 8), Rgb(0, 0, 255));
  EXPECT_EQ(program.SmallIcon.Pixel(0, 0), kMagenta);

  // A window's own component skins it as soon as it is loaded, Active or not.
  TestWindow w;
  TSkinData own(&manager.Manage());
  own.SkinFormtype = TSkinFormType::sfOnlyThisForm;
  own.OwnerWindow = reinterpret_cast<uintptr_t>(w.h);
  own.BeginReading();
  own.SkinBytes = PackSkin(BuildUnpackedSkin(BuildFixtureSkin()));
  ASSERT_TRUE(own.LoadSkin());
  own.Loaded();
  ASSERT_NE(manager.FormOf(w.h), nullptr);
  EXPECT_EQ(manager.FormOf(w.h)->Skin(), own.Skin());
  EXPECT_EQ(manager.FormOf(w.h)->FallbackIcon, program.SmallIcon) << "no icon of its own";

  // A new skin reaches its windows at once.
  own.SkinBytes = PackSkin(BuildUnpackedSkin(BuildNoctilaneSkin()));
  ASSERT_TRUE(own.LoadSkin());
  own.RefreshSkin();
  ASSERT_NE(manager.FormOf(w.h), nullptr);
  EXPECT_EQ(manager.FormOf(w.h)->Skin(), own.Skin());
  DestroyIcon(icon);
}

}  // namespace
}  // namespace skin
