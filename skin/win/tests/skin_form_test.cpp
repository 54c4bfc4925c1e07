// A skinned window under Wine: a test window gets the frame of a small skin whose pieces are
// each one flat colour, and its pixels, region and caption buttons are read back through the
// window itself.
#include "skin/win/skin_form.h"

#include <commdlg.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "skin/core/skin_data.h"
#include "skin/core/skin_reader.h"
#include "skin/tools/skin_art.h"
#include "skin/win/skin_host.h"
#include "test_support/wine_test_support.h"
#include "winui/menu.h"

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
// system menu, the others are 12 x 12 and grey.
std::shared_ptr<const SkinElements> FlatSkin(bool inactiveLeft = false,
                                             const std::vector<int>& leftActions = {}) {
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
  auto closesAfterPump = [] {
    Pump();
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
  EXPECT_EQ(closesAfterPump(), 0);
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
  EXPECT_EQ(closesAfterPump(), 1);
  EXPECT_EQ(shown.size(), 2u);

  // Two single clicks on the icon within the double-click time close once too.
  now += 5000;
  ClickButton(form, 3);
  now += 100;
  ClickButton(form, 3);
  EXPECT_EQ(closesAfterPump(), 2);
  EXPECT_EQ(shown.size(), 3u);

  // A right click on the caption shows the menu; its Close item asks once.
  now += 5000;
  choice = SC_CLOSE;
  SendMessageW(w.h, WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(r.left + 60, r.top + 5));
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_EQ(closesAfterPump(), 3);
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
    Pump();
    EXPECT_EQ(TestWindow::closes, c.closes);
    GetSystemMenu(w.h, TRUE);  // the system menu back as it was
  }
}

// An MDI frame of the test: its client and children, made with the system's MDI classes.
struct MdiFrame {
  static inline HWND client = nullptr;
  static constexpr SIZE kChildClient{160, 90};
  HWND h = nullptr;
  static LRESULT CALLBACK FrameProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefFrameProcW(h, client, msg, wParam, lParam);
  }
  static LRESULT CALLBACK ChildProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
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

TEST(WinSkinManagerTest, MdiChildrenAreSkinnedAsTheirClientMakesThem) {
  TWinSkinManager manager;
  manager.ShowMessage = [](const std::string& text) { ADD_FAILURE() << text; };
  TSkinData data(&manager.Manage());
  data.BeginReading();
  data.SkinBytes = PackSkin(BuildUnpackedSkin(BuildFixtureSkin()));
  ASSERT_TRUE(data.LoadSkin());
  data.SetActive(true);
  data.Loaded();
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
  data.BeginReading();
  data.SkinBytes = PackSkin(BuildUnpackedSkin(BuildFixtureSkin()));
  ASSERT_TRUE(data.LoadSkin());
  data.SetActive(true);
  data.Loaded();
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
  static inline bool seen = false, skinned = false;
  static inline int ticks = 0;
  static inline SIZE client{};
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
    // The skin is put on when the box is activated, as it is shown; a few ticks more at most.
    if (!manager->FormOf(box) && ++ticks < 5) return;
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
  data.BeginReading();
  data.SkinBytes = PackSkin(BuildUnpackedSkin(BuildFixtureSkin()));
  ASSERT_TRUE(data.LoadSkin());
  data.SetActive(true);
  data.Loaded();
  TestWindow w;
  ASSERT_TRUE(PumpUntil([&] { return manager.FormOf(w.h) != nullptr; }));

  // The box's client size as the system makes it, from an unskinned box.
  data.SetActive(false);
  ASSERT_TRUE(PumpUntil([&] { return manager.SkinnedCount() == 0; }));
  MessageBoxWatch::manager = &manager;
  MessageBoxWatch::ticks = 0;
  SetTimer(nullptr, 0, 20, MessageBoxWatch::Tick);
  EXPECT_EQ(MessageBoxW(w.h, L"Observation saved.", L"Report", MB_OK), IDOK);
  ASSERT_TRUE(MessageBoxWatch::seen);
  EXPECT_FALSE(MessageBoxWatch::skinned) << "skinned while switched off";
  const SIZE plainClient = MessageBoxWatch::client;

  data.SetActive(true);
  ASSERT_TRUE(PumpUntil([&] { return manager.FormOf(w.h) != nullptr; }));
  MessageBoxWatch::seen = false;
  MessageBoxWatch::ticks = 0;
  SetTimer(nullptr, 0, 20, MessageBoxWatch::Tick);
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
  data.BeginReading();
  data.SkinBytes = PackSkin(BuildUnpackedSkin(BuildFixtureSkin()));
  ASSERT_TRUE(data.LoadSkin());
  data.SetActive(true);
  data.Loaded();
  TestWindow w;
  ASSERT_TRUE(PumpUntil([&] { return manager.FormOf(w.h) != nullptr; }));

  // The system's colour dialog: a window of the system's dialog class from another module.
  MessageBoxWatch::manager = &manager;
  MessageBoxWatch::seen = false;
  MessageBoxWatch::ticks = 0;
  SetTimer(nullptr, 0, 20, MessageBoxWatch::Tick);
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

  const std::filesystem::path file = std::filesystem::temp_directory_path() / "nl_corrupt.skn";
  {
    std::ofstream out(file, std::ios::binary);
    out << "not a skin at all, only some bytes";
  }
  const SkinLoadStatus status = manager.LoadSkinFile(data, file.string());
  std::filesystem::remove(file);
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

}  // namespace
}  // namespace skin
