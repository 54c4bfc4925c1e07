// The skinned menu bar under Wine: a window with a menu gets a small skin whose menu pieces are
// each one flat colour; the bar is read back through the window, its drop-downs are opened by
// the mouse and the keyboard and driven with keys a thread timer posts while the menu loop runs.
#include "skin/win/skin_menu.h"

#include <gtest/gtest.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "skin/core/bmp.h"
#include "skin/core/skin_data.h"
#include "skin/core/skin_reader.h"
#include "skin/tools/skin_art.h"
#include "skin/win/skin_blit.h"
#include "skin/win/skin_form.h"
#include "skin/win/skin_host.h"
#include "skin/win/tests/skin_test_support.h"
#include "test_support/wine_test_support.h"
#include "winui/form.h"
#include "winui/image_list.h"
#include "winui/menu.h"

namespace skin {
namespace {

using nltest::Pump;
using nltest::PumpUntil;
using win::TWinSkinForm;
using win::TWinSkinMenu;

constexpr Colour kBorder = Rgb(60, 60, 60), kBarActive = Rgb(20, 120, 60),
                 kBarInactive = Rgb(120, 20, 60), kHot = Rgb(250, 250, 0), kItem = Rgb(30, 60, 200),
                 kItemSeparator = Rgb(200, 60, 30), kItemSelected = Rgb(0, 200, 200),
                 kItemOther = Rgb(90, 90, 90), kPopupFrame = Rgb(140, 0, 140),
                 kPopupInside = Rgb(240, 240, 200);
constexpr int kSide = 4, kCaption = 18, kBarMargin = 3;

// A skin loaded as the programs load theirs, from a description and flat pictures: grey borders,
// a bar of two frames one above the other (active, inactive) with ends of kBarMargin, and menu
// items of five frames side by side (1 normal, 2 the separator, 4 selected), and a popup
// background framed in kPopupFrame.
std::vector<SkinEntry> MenuSkinEntries() {
  auto bmp = [](int w, int h, std::vector<Colour> frames, bool stacked) {
    const int n = int(frames.size());
    Image image(stacked ? w : w * n, stacked ? h * n : h);
    for (int f = 0; f < n; ++f)
      image.FillRect(stacked ? RectOfSize(0, f * h, w, h) : RectOfSize(f * w, 0, w, h), frames[f]);
    return WriteBmp24(image);
  };
  const std::string ini = R"([Personality]
Left=left.bmp
LeftFrame=1
Right=right.bmp
RightFrame=1
Top=top.bmp
TopFrame=1
Bottom=bottom.bmp
BottomFrame=1
menuBar=menubar.bmp
TileMenu=1
TileLeftMenu=3
TileRightMenu=3

[Colours]
ButtonHilight=250 250 0

[MenuItem]
Image=menuitem.bmp
LeftWidth=2
RightWidth=2
TopHeight=2
BottomHeight=2

[MenuBackground]
Image=menuback.bmp
LeftWidth=4
RightWidth=4
TopHeight=4
BottomHeight=4
)";
  Image back(12, 12, kPopupFrame);
  back.FillRect({4, 4, 8, 8}, kPopupInside);
  std::vector<SkinEntry> entries = {
      {"bottom.bmp", bmp(20, kSide, {kBorder}, true)},
      {"left.bmp", bmp(kSide, 20, {kBorder}, false)},
      {"menuback.bmp", WriteBmp24(back)},
      {"menubar.bmp", bmp(20, 20, {kBarActive, kBarInactive}, true)},
      {"menuitem.bmp",
       bmp(10, 10, {kItem, kItemSeparator, kItemOther, kItemSelected, kItemOther}, false)},
      {"right.bmp", bmp(kSide, 20, {kBorder}, false)},
      {"skin.ini", std::vector<uint8_t>(ini.begin(), ini.end())},
      {"top.bmp", bmp(20, kCaption, {kBorder}, true)},
  };
  return entries;
}

std::shared_ptr<const SkinElements> MenuSkin() {
  win::TWinSkinManager manager;
  TSkinData data(&manager.Manage());
  data.BeginReading();
  data.SkinBytes = PackSkin(BuildUnpackedSkin(MenuSkinEntries()));
  if (!data.LoadSkin()) return nullptr;
  return data.Skin();
}

enum : UINT {
  kOpen = 101,
  kExit = 102,
  kCopy = 201,
  kPaste = 202,
  kView = 301,
  kAbout = 401,
};

// A top-level window with a four-item menu bar; "View" is disabled, and so is "Paste".
struct MenuWindow {
  static constexpr SIZE kClient{320, 160};
  static inline std::vector<UINT> commands;
  HWND h = nullptr;
  HMENU bar = nullptr, file = nullptr, edit = nullptr, view = nullptr, help = nullptr;

  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && lParam == 0) commands.push_back(LOWORD(wParam));
    return DefWindowProcW(h, msg, wParam, lParam);
  }
  // rightToLeft: the bar's items are right-to-left items.
  explicit MenuWindow(bool rightToLeft = false) {
    static const ATOM cls = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"SkinMenuTestWindow";
      wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
      return RegisterClassW(&wc);
    }();
    (void)cls;
    commands.clear();
    file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kOpen, L"&Open");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, kExit, L"E&xit");
    edit = CreatePopupMenu();
    AppendMenuW(edit, MF_STRING, kCopy, L"&Copy\tCtrl+C");
    AppendMenuW(edit, MF_STRING | MF_GRAYED, kPaste, L"&Paste\tCtrl+V");
    view = CreatePopupMenu();
    AppendMenuW(view, MF_STRING, kView, L"&Toolbar");
    help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING | MF_CHECKED, kAbout, L"&About");
    bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, UINT_PTR(file), L"&File");
    AppendMenuW(bar, MF_POPUP, UINT_PTR(edit), L"&Edit");
    AppendMenuW(bar, MF_POPUP | MF_GRAYED, UINT_PTR(view), L"&View");
    AppendMenuW(bar, MF_POPUP, UINT_PTR(help), L"&Help");
    for (UINT i = 0; rightToLeft && i < 4; ++i) {
      MENUITEMINFOW mi{};
      mi.cbSize = sizeof mi;
      mi.fMask = MIIM_FTYPE;
      GetMenuItemInfoW(bar, i, TRUE, &mi);
      mi.fType |= MFT_RIGHTORDER;
      SetMenuItemInfoW(bar, i, TRUE, &mi);
    }
    RECT r{0, 0, kClient.cx, kClient.cy};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, TRUE, 0);
    h = CreateWindowExW(0, L"SkinMenuTestWindow", L"", WS_OVERLAPPEDWINDOW, 80, 80,
                        r.right - r.left, r.bottom - r.top, nullptr, bar, GetModuleHandleW(nullptr),
                        nullptr);
    ShowWindow(h, SW_SHOWNORMAL);
    SetForegroundWindow(h);
    Pump();
  }
  ~MenuWindow() {
    if (IsWindow(h)) DestroyWindow(h);
  }
  SIZE Client() const {
    RECT r;
    GetClientRect(h, &r);
    return {r.right, r.bottom};
  }
};

COLORREF WindowPixel(HWND h, int x, int y) {
  HDC dc = GetWindowDC(h);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(h, dc);
  return c;
}

HWND OpenPopup() {
  HWND popup = FindWindowW(L"#32768", nullptr);
  return popup && IsWindowVisible(popup) ? popup : nullptr;
}

bool Highlighted(HMENU menu, UINT position) {
  return (GetMenuState(menu, position, MF_BYPOSITION) & MF_HILITE) != 0;
}

void PostKey(UINT key) {
  if (HWND popup = OpenPopup()) PostMessageW(popup, WM_KEYDOWN, key, 0);
}

// Steps carried out from a thread timer, so they also run inside the menu loop: each step is
// retried on every tick until it reports done. A script that runs too long closes the menu.
class MenuScript {
 public:
  using Step = std::function<bool()>;
  explicit MenuScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 15, Tick);
  }
  ~MenuScript() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  bool Done() const { return at_ == steps_.size(); }
  size_t At() const { return at_; }
  bool TimedOut() const { return timedOut_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    MenuScript* s = current_;
    if (!s) return;
    if (++s->ticks_ > 600) {
      s->timedOut_ = true;
      EndMenu();
      return;
    }
    while (s->at_ < s->steps_.size() && s->steps_[s->at_]()) ++s->at_;
  }
  static inline MenuScript* current_ = nullptr;
  std::vector<Step> steps_;
  size_t at_ = 0;
  int ticks_ = 0;
  bool timedOut_ = false;
  UINT_PTR timer_ = 0;
};

LPARAM ScreenPointOf(HWND h, const Rect& cell) {
  RECT w;
  GetWindowRect(h, &w);
  return MAKELPARAM(w.left + (cell.Left + cell.Right) / 2, w.top + (cell.Top + cell.Bottom) / 2);
}

struct SkinnedMenuWindow {
  MenuWindow w;
  TWinSkinForm form;
  explicit SkinnedMenuWindow(std::shared_ptr<const SkinElements> skin = MenuSkin(),
                             bool rightToLeft = false)
      : w(rightToLeft), form(w.h, std::move(skin)) {}
  bool Attach() {
    if (!form.Attach()) return false;
    Pump();
    return form.MenuBar() != nullptr;
  }
  TWinSkinMenu& Bar() { return *form.MenuBar(); }
};

TEST(WinSkinMenuTest, BarIsPaintedInTheMenuBandWithItsHotItemFramed) {
  SkinnedMenuWindow s;
  // A caption longer than 80 characters and outside any 8-bit code page is read whole.
  std::wstring longCaption = L"&Help";
  for (int i = 0; i < 30; ++i) longCaption += L" \u03A9\u6F22";
  ModifyMenuW(s.w.bar, 3, MF_BYPOSITION | MF_POPUP, UINT_PTR(s.w.help), longCaption.c_str());
  ASSERT_TRUE(s.Attach());
  EXPECT_EQ(GetMenu(s.w.h), nullptr) << "the system draws no bar of its own";
  const FrameMetrics& m = s.form.Metrics();
  EXPECT_EQ(m.MenuHeight, GetSystemMetrics(SM_CYMENU));
  const SIZE client = s.w.Client();
  EXPECT_EQ(client.cx, MenuWindow::kClient.cx);
  EXPECT_EQ(client.cy, MenuWindow::kClient.cy) << "the client keeps its size under the bar";

  const auto& buttons = s.Bar().Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[0].Caption, L"&File");
  EXPECT_EQ(buttons[3].Caption, longCaption);
  EXPECT_FALSE(buttons[2].Enabled);
  // The first item starts past the element's end, the next where the previous ends; the long
  // caption does not fit the window and is left out of the bar rather than cut at its border.
  EXPECT_EQ(buttons[0].Cell.Left, m.Left + kBarMargin + 4);
  EXPECT_EQ(buttons[0].Cell.Top, m.Top);
  for (size_t i = 1; i < 3; ++i) EXPECT_EQ(buttons[i].Cell.Left, buttons[i - 1].Cell.Right) << i;
  for (size_t i = 0; i < 3; ++i) EXPECT_GT(buttons[i].Cell.Width(), 10) << "caption width + 10";
  EXPECT_TRUE(buttons[3].Cell.IsEmpty());

  const int barY = m.Top + m.MenuHeight / 2;
  RECT wr;
  GetWindowRect(s.w.h, &wr);
  EXPECT_EQ(WindowPixel(s.w.h, m.Left + 1, barY), kBarActive) << "the bar's active frame";
  EXPECT_EQ(WindowPixel(s.w.h, (wr.right - wr.left) - m.Right - 2, barY), kBarActive);
  EXPECT_EQ(WindowPixel(s.w.h, m.Left + 1, m.Top + m.MenuHeight + 1), GetSysColor(COLOR_WINDOW))
      << "the client starts below the bar";

  // The mouse over an item frames it.
  const Rect edit = buttons[1].Cell;
  EXPECT_NE(WindowPixel(s.w.h, edit.Left, edit.Top + 1), kHot);
  SendMessageW(s.w.h, WM_NCMOUSEMOVE, HTMENU, ScreenPointOf(s.w.h, edit));
  Pump();
  EXPECT_EQ(s.Bar().HotIndex(), 1);
  EXPECT_EQ(WindowPixel(s.w.h, edit.Left, edit.Top + 1), kHot);
  EXPECT_EQ(WindowPixel(s.w.h, edit.Right - 1, edit.Top + 1), kHot);
  EXPECT_EQ(WindowPixel(s.w.h, edit.Left - 1, edit.Top + 1), kBarActive);
  EXPECT_EQ(SendMessageW(s.w.h, WM_NCHITTEST, 0, ScreenPointOf(s.w.h, edit)), HTMENU);
}

TEST(WinSkinMenuTest, ClickOpensAndArrowsSwitchBetweenBarItemsUntilAnItemIsChosen) {
  SkinnedMenuWindow s;
  ASSERT_TRUE(s.Attach());
  TWinSkinMenu& bar = s.Bar();
  std::vector<int> opened;
  auto at = [&](int index) {
    return [&, index] {
      if (bar.TrackedIndex() != index || !OpenPopup()) return false;
      opened.push_back(index);
      return true;
    };
  };
  // A drop-down reached with the arrow keys has its first item selected.
  auto selected = [&](HMENU menu) { return [menu] { return Highlighted(menu, 0); }; };
  // One opened with the mouse shows nothing selected (Enter would run nothing), also after the
  // menu loop has had a few rounds of messages.
  int rounds = 0;
  bool mouseSelected = true;
  auto settled = [&] {
    if (++rounds < 8) return false;
    mouseSelected = Highlighted(s.w.file, 0);
    return true;
  };
  auto key = [](UINT k) {
    return [k] {
      PostKey(k);
      return true;
    };
  };
  // File; Left wraps to Help past the disabled View; Right wraps to File, then Edit; Enter.
  MenuScript script({at(0), settled, key(VK_LEFT), at(3), selected(s.w.help), key(VK_RIGHT), at(0),
                     selected(s.w.file), key(VK_RIGHT), at(1), selected(s.w.edit), key(VK_RETURN)});
  PostMessageW(s.w.h, WM_NCLBUTTONDOWN, HTMENU, ScreenPointOf(s.w.h, bar.Buttons()[0].Cell));
  ASSERT_TRUE(PumpUntil([&] { return script.Done() && bar.TrackedIndex() < 0 && !OpenPopup(); }))
      << "stopped at step " << script.At();
  EXPECT_FALSE(script.TimedOut());
  EXPECT_EQ(opened, (std::vector<int>{0, 3, 0, 1}));
  EXPECT_FALSE(mouseSelected);
  ASSERT_TRUE(PumpUntil([&] { return !MenuWindow::commands.empty(); }));
  Pump();
  EXPECT_EQ(MenuWindow::commands, std::vector<UINT>{kCopy}) << "the chosen item, once";
}

// Keys as the focused window receives them, taken from the queue as the program's loop does.
void PostKeyTo(HWND h, UINT key, bool down = true) {
  PostMessageW(h,
               down ? (key == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN)
                    : (key == VK_MENU ? WM_SYSKEYUP : WM_KEYUP),
               key, 0);
}

TEST(WinSkinMenuTest, AltAloneHighlightsTheFirstItemAndRunsNothingUntilEnter) {
  constexpr UINT kQuit = 501;
  SkinnedMenuWindow s;
  // A bar whose first item is a command of its own, as the text viewer's "Quitter".
  InsertMenuW(s.w.bar, 0, MF_BYPOSITION | MF_STRING, kQuit, L"&Quit");
  ASSERT_TRUE(s.Attach());
  TWinSkinMenu& bar = s.Bar();
  ASSERT_EQ(bar.Buttons().size(), 5u);
  const Rect quit = bar.Buttons()[0].Cell, file = bar.Buttons()[1].Cell;
  auto altTap = [&] {
    SendMessageW(s.w.h, WM_SYSCOMMAND, SC_KEYMENU, 0);
    Pump();
  };

  altTap();
  EXPECT_TRUE(MenuWindow::commands.empty()) << "Alt runs no command";
  EXPECT_TRUE(IsWindowVisible(s.w.h));
  EXPECT_EQ(OpenPopup(), nullptr);
  EXPECT_TRUE(bar.InMenuMode());
  EXPECT_EQ(bar.HotIndex(), 0);
  EXPECT_EQ(WindowPixel(s.w.h, quit.Left, quit.Top + 1), kHot) << "the first item highlighted";
  // Keys move along the bar and reach no control; Down on a command item runs nothing.
  PostKeyTo(s.w.h, VK_RIGHT);
  ASSERT_TRUE(PumpUntil([&] { return bar.HotIndex() == 1; }));
  EXPECT_EQ(WindowPixel(s.w.h, file.Left, file.Top + 1), kHot);
  EXPECT_NE(WindowPixel(s.w.h, quit.Left, quit.Top + 1), kHot);
  PostKeyTo(s.w.h, VK_LEFT);
  PostKeyTo(s.w.h, VK_DOWN);
  PostKeyTo(s.w.h, 'Z');
  Pump();
  EXPECT_EQ(bar.HotIndex(), 0);
  EXPECT_TRUE(bar.InMenuMode());
  // Escape leaves, as does a second Alt (whose release does not enter again).
  PostKeyTo(s.w.h, VK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return !bar.InMenuMode(); }));
  EXPECT_EQ(bar.HotIndex(), -1);
  altTap();
  PostKeyTo(s.w.h, VK_MENU);
  PostKeyTo(s.w.h, VK_MENU, false);
  ASSERT_TRUE(PumpUntil([&] { return !bar.InMenuMode(); }));
  // A click elsewhere leaves too.
  altTap();
  PostMessageW(s.w.h, WM_LBUTTONDOWN, 0, MAKELPARAM(20, 20));
  ASSERT_TRUE(PumpUntil([&] { return !bar.InMenuMode(); }));
  EXPECT_TRUE(MenuWindow::commands.empty());

  // Enter runs the highlighted command item, once.
  altTap();
  PostKeyTo(s.w.h, VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return !MenuWindow::commands.empty(); }));
  Pump();
  EXPECT_EQ(MenuWindow::commands, std::vector<UINT>{kQuit});
  EXPECT_FALSE(bar.InMenuMode());

  // Right then Down opens File's drop-down with its first item selected.
  MenuWindow::commands.clear();
  MenuScript script({[&] { return bar.TrackedIndex() == 1 && OpenPopup() != nullptr; },
                     [&] { return Highlighted(s.w.file, 0); },
                     [] {
                       PostKey(VK_ESCAPE);
                       return true;
                     }});
  altTap();
  PostKeyTo(s.w.h, VK_RIGHT);
  PostKeyTo(s.w.h, VK_DOWN);
  ASSERT_TRUE(PumpUntil([&] { return script.Done() && bar.TrackedIndex() < 0 && !OpenPopup(); }))
      << "stopped at step " << script.At();
  EXPECT_TRUE(MenuWindow::commands.empty());
}

TEST(WinSkinMenuTest, MouseMovedOverAnotherBarItemOpensItsDropDown) {
  SkinnedMenuWindow s;
  ASSERT_TRUE(s.Attach());
  TWinSkinMenu& bar = s.Bar();
  const LPARAM help = ScreenPointOf(s.w.h, bar.Buttons()[3].Cell);
  MenuScript script({[&] { return bar.TrackedIndex() == 0 && OpenPopup() != nullptr; },
                     [&] {
                       SetCursorPos(GET_X_LPARAM(help), GET_Y_LPARAM(help));
                       return true;
                     },
                     [&] { return bar.TrackedIndex() == 3 && OpenPopup() != nullptr; },
                     [] {
                       PostKey(VK_ESCAPE);
                       return true;
                     }});
  PostMessageW(s.w.h, WM_NCLBUTTONDOWN, HTMENU, ScreenPointOf(s.w.h, bar.Buttons()[0].Cell));
  ASSERT_TRUE(PumpUntil([&] { return script.Done() && bar.TrackedIndex() < 0 && !OpenPopup(); }))
      << "stopped at step " << script.At();
  EXPECT_TRUE(MenuWindow::commands.empty());
}

TEST(WinSkinMenuTest, RightToLeftBarRunsFromTheRightAndLeftArrowGoesToTheNextItem) {
  SkinnedMenuWindow s(MenuSkin(), true);
  ASSERT_TRUE(s.Attach());
  TWinSkinMenu& bar = s.Bar();
  const FrameMetrics& m = s.form.Metrics();
  RECT wr;
  GetWindowRect(s.w.h, &wr);
  const auto& buttons = bar.Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[0].Cell.Right, (wr.right - wr.left) - m.Right - (kBarMargin + 8));
  for (size_t i = 1; i < buttons.size(); ++i)
    EXPECT_EQ(buttons[i].Cell.Right, buttons[i - 1].Cell.Left) << i;

  std::vector<int> opened;
  auto at = [&](int index, HMENU menu) {
    return [&, index, menu] {
      if (bar.TrackedIndex() != index || !OpenPopup() || !Highlighted(menu, 0)) return false;
      opened.push_back(index);
      return true;
    };
  };
  auto key = [](UINT k) {
    return [k] {
      PostKey(k);
      return true;
    };
  };
  MenuScript script({at(0, s.w.file), key(VK_LEFT), at(1, s.w.edit), key(VK_RIGHT), at(0, s.w.file),
                     key(VK_ESCAPE)});
  // Alt highlights the first item, Down opens it.
  PostMessageW(s.w.h, WM_SYSCOMMAND, SC_KEYMENU, 0);
  PostMessageW(s.w.h, WM_KEYDOWN, VK_DOWN, 0);
  ASSERT_TRUE(PumpUntil([&] { return script.Done() && bar.TrackedIndex() < 0 && !OpenPopup(); }))
      << "stopped at step " << script.At();
  EXPECT_EQ(opened, (std::vector<int>{0, 1, 0}));
}

TEST(WinSkinMenuTest, DisabledItemsDoNothing) {
  SkinnedMenuWindow s;
  ASSERT_TRUE(s.Attach());
  TWinSkinMenu& bar = s.Bar();
  // Whatever opens is closed again; it should not open.
  bool menuShown = false;
  {
    MenuScript closer({[&] {
      if (OpenPopup()) {
        menuShown = true;
        EndMenu();
      }
      return false;
    }});
    SendMessageW(s.w.h, WM_NCLBUTTONDOWN, HTMENU, ScreenPointOf(s.w.h, bar.Buttons()[2].Cell));
    SendMessageW(s.w.h, WM_SYSCOMMAND, SC_KEYMENU, 'v');
    Pump();
  }
  EXPECT_FALSE(menuShown) << "the disabled View item opened its drop-down";
  EXPECT_TRUE(MenuWindow::commands.empty());

  // Alt+E opens Edit; its disabled Paste chosen with Enter does nothing, Escape closes.
  MenuScript script({[&] { return bar.TrackedIndex() == 1 && Highlighted(s.w.edit, 0); },
                     [] {
                       PostKey(VK_DOWN);
                       return true;
                     },
                     [&] { return Highlighted(s.w.edit, 1); },
                     [] {
                       PostKey(VK_RETURN);
                       PostKey(VK_ESCAPE);
                       return true;
                     }});
  PostMessageW(s.w.h, WM_SYSCOMMAND, SC_KEYMENU, 'e');
  ASSERT_TRUE(PumpUntil([&] { return script.Done() && bar.TrackedIndex() < 0 && !OpenPopup(); }))
      << "stopped at step " << script.At();
  Pump();
  EXPECT_TRUE(MenuWindow::commands.empty());
}

// Everything a menu holds, recursively, as text to compare.
std::wstring Describe(HMENU menu) {
  std::wstring out;
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
    mi.dwTypeData = text;
    mi.cch = 255;
    GetMenuItemInfoW(menu, UINT(i), TRUE, &mi);
    out += L"[" + std::to_wstring(mi.fType) + L"," + std::to_wstring(mi.fState & ~MFS_HILITE) +
           L"," + std::to_wstring(mi.wID) + L"," + std::to_wstring(mi.dwItemData) + L"," + text;
    if (mi.hSubMenu) out += L"{" + Describe(mi.hSubMenu) + L"}";
    out += L"]";
  }
  return out;
}

TEST(WinSkinMenuTest, DetachGivesTheMenuBackAsItWas) {
  MenuWindow w;
  const HMENU menu = GetMenu(w.h);
  const std::wstring before = Describe(menu);
  const SIZE client = w.Client();
  {
    TWinSkinForm form(w.h, MenuSkin());
    ASSERT_TRUE(form.Attach());
    Pump();
    ASSERT_NE(form.MenuBar(), nullptr);
    TWinSkinMenu& bar = *form.MenuBar();
    // Open two drop-downs (their items owner-drawn meanwhile) and close them.
    MenuScript script({[&] { return bar.TrackedIndex() == 0 && Highlighted(w.file, 0); },
                       [] {
                         PostKey(VK_RIGHT);
                         return true;
                       },
                       [&] { return bar.TrackedIndex() == 1 && Highlighted(w.edit, 0); },
                       [] {
                         PostKey(VK_ESCAPE);
                         return true;
                       }});
    PostMessageW(w.h, WM_SYSCOMMAND, SC_KEYMENU, 0);
    PostMessageW(w.h, WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_TRUE(PumpUntil([&] { return script.Done() && bar.TrackedIndex() < 0 && !OpenPopup(); }))
        << "stopped at step " << script.At();
    Pump();
    form.Detach();
  }
  EXPECT_EQ(GetMenu(w.h), menu);
  EXPECT_EQ(Describe(menu), before);
  const SIZE after = w.Client();
  EXPECT_EQ(after.cx, client.cx);
  EXPECT_EQ(after.cy, client.cy);
}

TEST(WinSkinMenuTest, PopupOfTheWindowIsOwnerDrawnFromTheSkinAndTidied) {
  SkinnedMenuWindow s;
  ASSERT_TRUE(s.Attach());
  HMENU popup = CreatePopupMenu();
  AppendMenuW(popup, MF_STRING, 501, L"One");
  AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(popup, MF_STRING, 502, L"Two");
  AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
  const std::wstring before = Describe(popup);

  struct Row {
    int height = -1;
    COLORREF normal = 0, separator = 0, selected = 0;
    UINT type = 0;
  } rows[5];
  auto rowRect = [&](UINT i) {
    RECT r{};
    GetMenuItemRect(nullptr, popup, i, &r);
    return r;
  };
  auto pixelAt = [&](UINT i, int fromRight) {
    const RECT r = rowRect(i);
    const HWND window = OpenPopup();
    RECT w{};
    GetWindowRect(window, &w);
    HDC dc = GetWindowDC(window);
    const COLORREF c = GetPixel(dc, r.right - fromRight - w.left, (r.top + r.bottom) / 2 - w.top);
    ReleaseDC(window, dc);
    return c;
  };
  MenuScript script({[&] { return OpenPopup() != nullptr; },
                     [&] {
                       for (UINT i = 0; i < 5; ++i) {
                         const RECT r = rowRect(i);
                         rows[i].height = r.bottom - r.top;
                         rows[i].type = GetMenuState(popup, i, MF_BYPOSITION);
                       }
                       rows[0].normal = pixelAt(0, 4);
                       rows[2].separator = pixelAt(2, 6);
                       PostKey(VK_DOWN);
                       return true;
                     },
                     [&] { return Highlighted(popup, 0); },
                     [&] {
                       rows[0].selected = pixelAt(0, 4);
                       PostKey(VK_ESCAPE);
                       return true;
                     }});
  RECT wr;
  GetWindowRect(s.w.h, &wr);
  TrackPopupMenuEx(popup, TPM_RIGHTBUTTON, wr.left + 40, wr.top + 60, s.w.h, nullptr);
  EXPECT_TRUE(script.Done()) << "stopped at step " << script.At();
  EXPECT_TRUE(rows[0].type & MF_OWNERDRAW) << "owner-drawn while shown";
  EXPECT_GT(rows[0].height, 8);
  EXPECT_EQ(rows[1].height, 0) << "the first of two separators is tidied away";
  EXPECT_EQ(rows[2].height, 8) << "one separator between the groups";
  EXPECT_GT(rows[3].height, 8);
  EXPECT_EQ(rows[4].height, 0) << "a trailing separator is tidied away";
  EXPECT_EQ(rows[0].normal, kItem);
  EXPECT_EQ(rows[2].separator, kItemSeparator);
  EXPECT_EQ(rows[0].selected, kItemSelected);
  Pump();
  EXPECT_EQ(Describe(popup), before) << "the items are given back when the menu closes";
  DestroyMenu(popup);
}

// Which columns of a picture hold ink: a pixel other than the background.
std::vector<bool> InkColumns(const std::vector<std::vector<COLORREF>>& rows, COLORREF background) {
  std::vector<bool> ink(rows.empty() ? 0 : rows[0].size());
  for (const auto& row : rows)
    for (size_t x = 0; x < row.size(); ++x) ink[x] = ink[x] || row[x] != background;
  return ink;
}

// Columns of ink as text, '#' for ink, to compare and show.
std::string Columns(const std::vector<bool>& ink) {
  std::string s;
  for (const bool b : ink) s += b ? '#' : '.';
  return s;
}

// `caption` drawn alone in the menu font, black on white, from its first column of ink to its
// last: what a menu item must show of it.
std::vector<bool> CaptionAlone(const wchar_t* caption) {
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof ncm;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
  HFONT font = CreateFontIndirectW(&ncm.lfMenuFont);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  constexpr int kW = 300, kH = 60;
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kW, kH);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap), oldFont = SelectObject(dc, font);
  RECT all{0, 0, kW, kH};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  RECT at{20, 10, kW, kH};
  DrawTextW(dc, caption, -1, &at, DT_SINGLELINE | DT_NOCLIP);
  std::vector<std::vector<COLORREF>> rows(kH, std::vector<COLORREF>(kW));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) rows[size_t(y)][size_t(x)] = GetPixel(dc, x, y);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  std::vector<bool> ink = InkColumns(rows, RGB(255, 255, 255));
  const auto first = std::find(ink.begin(), ink.end(), true);
  const auto last = std::find(ink.rbegin(), ink.rend(), true).base();
  return first < last ? std::vector<bool>(first, last) : std::vector<bool>{};
}

// The system's submenu arrow, which it draws at an owner-drawn item's right after the item:
// how many of its pixels are the arrow itself (the black of its picture), and its size.
struct ArrowPicture {
  SIZE size{};
  int shape = 0;
};
ArrowPicture SystemArrow() {
  ArrowPicture a;
  HBITMAP arrow = LoadBitmapW(nullptr, MAKEINTRESOURCEW(32739));  // OBM_MNARROW
  if (!arrow) return a;
  BITMAP b{};
  GetObjectW(arrow, sizeof b, &b);
  a.size = {b.bmWidth, b.bmHeight};
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, arrow);
  for (int y = 0; y < b.bmHeight; ++y)
    for (int x = 0; x < b.bmWidth; ++x) a.shape += GetPixel(dc, x, y) == RGB(0, 0, 0);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(arrow);
  return a;
}

// A caption ending in a letter whose ink reaches past its advance ("e"), on an item with a
// submenu and on one without: the whole caption shows, clear of the arrow, and the arrow stands
// on the item's colour, not on a box of another, both normal and highlighted.
TEST(WinSkinMenuTest, ItemCaptionShowsWholeAndTheSubmenuArrowStandsOnTheItem) {
  constexpr const wchar_t* kCaption = L"Affichage";
  SkinnedMenuWindow s;
  ASSERT_TRUE(s.Attach());
  HMENU sub = CreatePopupMenu();
  AppendMenuW(sub, MF_STRING, 511, L"Style");
  HMENU popup = CreatePopupMenu();
  AppendMenuW(popup, MF_POPUP, UINT_PTR(sub), kCaption);
  AppendMenuW(popup, MF_STRING, 512, kCaption);

  struct Shot {
    UINT item;
    bool selected;
    std::vector<std::vector<COLORREF>> rows;  // the item's pixels, row by row
  };
  std::vector<Shot> shots{{0, false, {}}, {1, false, {}}, {0, true, {}}, {1, true, {}}};
  auto read = [&](Shot& shot) {
    RECT r{};
    GetMenuItemRect(nullptr, popup, shot.item, &r);
    const HWND window = OpenPopup();
    RECT w{};
    GetWindowRect(window, &w);
    HDC dc = GetWindowDC(window);
    for (int y = r.top; y < r.bottom; ++y) {
      shot.rows.emplace_back();
      for (int x = r.left; x < r.right; ++x)
        shot.rows.back().push_back(GetPixel(dc, x - w.left, y - w.top));
    }
    ReleaseDC(window, dc);
  };
  MenuScript script({[&] { return OpenPopup() != nullptr; },
                     [&] {
                       read(shots[0]);
                       read(shots[1]);
                       PostKey(VK_DOWN);
                       return true;
                     },
                     [&] { return Highlighted(popup, 0); },
                     [&] {
                       read(shots[2]);
                       PostKey(VK_DOWN);
                       return true;
                     },
                     [&] { return Highlighted(popup, 1); },
                     [&] {
                       read(shots[3]);
                       PostKey(VK_ESCAPE);
                       return true;
                     }});
  RECT wr;
  GetWindowRect(s.w.h, &wr);
  TrackPopupMenuEx(popup, TPM_RIGHTBUTTON, wr.left + 40, wr.top + 60, s.w.h, nullptr);
  ASSERT_TRUE(script.Done()) << "stopped at step " << script.At();

  const std::vector<bool> alone = CaptionAlone(kCaption);
  ASSERT_GT(alone.size(), 20u);
  const ArrowPicture arrow = SystemArrow();
  ASSERT_GT(arrow.size.cx, 0);
  for (const Shot& shot : shots) {
    SCOPED_TRACE(std::string(shot.item == 0 ? "with a submenu" : "without") +
                 (shot.selected ? ", highlighted" : ", normal"));
    ASSERT_FALSE(shot.rows.empty());
    const COLORREF item = shot.selected ? kItemSelected : kItem;
    const int width = int(shot.rows[0].size());
    // The arrow's band: its width and a pixel at the item's right.
    const int band = width - arrow.size.cx - 2;
    std::vector<bool> ink = InkColumns(shot.rows, item);
    if (shot.item == 0) {
      int off = 0;
      for (const auto& row : shot.rows)
        off += int(
            std::count_if(row.begin() + band, row.end(), [&](COLORREF c) { return c != item; }));
      EXPECT_LE(off, arrow.shape) << "pixels of the arrow's band off the item's colour";
      ink.resize(size_t(band));  // the caption is read left of the arrow
    }
    const auto first = std::find(ink.begin(), ink.end(), true);
    ASSERT_NE(first, ink.end()) << "the caption shows";
    const size_t left = size_t(first - ink.begin());
    ASSERT_LE(left + alone.size(), ink.size())
        << "the caption's last column of ink lies inside the item, left of any arrow";
    EXPECT_EQ(Columns(std::vector<bool>(first, first + std::ptrdiff_t(alone.size()))),
              Columns(alone))
        << "the columns of ink are those of the caption drawn alone";
  }
  Pump();
  DestroyMenu(popup);
}

TEST(WinSkinMenuTest, PopupMenusAreFramedFromTheSkinThroughTheManager) {
  skin::testing::ManagedSkin skin;
  win::TWinSkinManager& manager = skin.manager;
  ASSERT_TRUE(skin.Load(PackSkin(BuildUnpackedSkin(MenuSkinEntries()))));
  MenuWindow w;
  ASSERT_TRUE(PumpUntil([&] { return manager.FormOf(w.h) != nullptr; }));
  ASSERT_NE(manager.FormOf(w.h)->MenuBar(), nullptr);
  TWinSkinMenu& bar = *manager.FormOf(w.h)->MenuBar();

  HWND popup = nullptr;
  bool skinned = false;
  LRESULT query = 0;
  COLORREF corner = 0, edge = 0;
  MenuScript script({[&] { return bar.TrackedIndex() == 1 && Highlighted(w.edit, 0); },
                     [&] {
                       popup = OpenPopup();
                       skinned = manager.PopupOf(popup) != nullptr;
                       query = SendMessageW(popup, kWmSkinQuery, 0, 0);
                       RECT r{};
                       GetWindowRect(popup, &r);
                       HDC dc = GetWindowDC(popup);
                       corner = GetPixel(dc, 0, 0);
                       edge = GetPixel(dc, 1, (r.bottom - r.top) / 2);
                       ReleaseDC(popup, dc);
                       PostKey(VK_ESCAPE);
                       return true;
                     }});
  PostMessageW(w.h, WM_SYSCOMMAND, SC_KEYMENU, 'e');
  ASSERT_TRUE(PumpUntil([&] { return script.Done() && bar.TrackedIndex() < 0 && !OpenPopup(); }))
      << "stopped at step " << script.At();
  EXPECT_TRUE(skinned);
  EXPECT_EQ(query, 1) << "a skinned popup says it is skinned";
  EXPECT_EQ(corner, kPopupFrame);
  EXPECT_EQ(edge, kPopupFrame);
  EXPECT_EQ(manager.PopupOf(popup), nullptr) << "released with its window";
}

TEST(WinSkinMenuTest, ClassLibraryMenusRunTheirItemsAndFollowChanges) {
  auto* form = new winui::TForm(nullptr);
  form->SetBounds(100, 100, 360, 240);
  auto* menu = new winui::TMainMenu(form);
  std::vector<std::string> ran;
  auto record = [&](const char* what) {
    return [&ran, what](winui::TObject*) { ran.push_back(what); };
  };
  winui::TMenuItem* file = menu->AddItem(nullptr, "File1", "&File");
  menu->AddItem(file, "Open1", "&Open", record("open"));
  winui::TMenuItem* edit = menu->AddItem(nullptr, "Edit1", "&Edit");
  menu->AddItem(edit, "Copy1", "&Copy", record("copy"));
  form->SetMenu(menu);
  auto* popup = new winui::TPopupMenu(form);
  popup->AddItem(nullptr, "Cut1", "Cu&t", record("cut"));
  form->Show();
  Pump();
  {
    TWinSkinForm skin(form->Handle(), MenuSkin());
    ASSERT_TRUE(skin.Attach());
    Pump();
    ASSERT_NE(skin.MenuBar(), nullptr);
    TWinSkinMenu& bar = *skin.MenuBar();

    // Copy chosen from the skinned bar runs its click.
    MenuScript choose({[&] { return bar.TrackedIndex() == 1 && Highlighted(edit->Handle(), 0); },
                       [] {
                         PostKey(VK_RETURN);
                         return true;
                       }});
    PostMessageW(form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 'e');
    ASSERT_TRUE(PumpUntil([&] { return choose.Done() && bar.TrackedIndex() < 0 && !ran.empty(); }))
        << "stopped at step " << choose.At();
    Pump();
    EXPECT_EQ(ran, std::vector<std::string>{"copy"});

    // A change rebuilds the class layer's menu and puts it on the window: the bar takes it.
    const HMENU before = bar.MenuHandle();
    edit->SetEnabled(false);
    ASSERT_TRUE(PumpUntil([&] { return bar.MenuHandle() != before; }));
    EXPECT_EQ(GetMenu(form->Handle()), nullptr);
    ASSERT_EQ(bar.Buttons().size(), 2u);
    EXPECT_FALSE(bar.Buttons()[1].Enabled);

    // The form's popup menu is drawn by the skin while it is shown.
    bool ownerDrawn = false;
    MenuScript context({[&] {
                          if (!OpenPopup()) return false;
                          ownerDrawn =
                              (GetMenuState(popup->Handle(), 0, MF_BYPOSITION) & MF_OWNERDRAW) != 0;
                          PostKey(VK_DOWN);
                          return true;
                        },
                        [&] { return Highlighted(popup->Handle(), 0); },
                        [] {
                          PostKey(VK_RETURN);
                          return true;
                        }});
    popup->Popup(150, 150);
    EXPECT_TRUE(context.Done()) << "stopped at step " << context.At();
    EXPECT_TRUE(ownerDrawn);
    EXPECT_EQ(ran, (std::vector<std::string>{"copy", "cut"}));
    EXPECT_FALSE(GetMenuState(popup->Handle(), 0, MF_BYPOSITION) & MF_OWNERDRAW);
  }
  EXPECT_EQ(GetMenu(form->Handle()), menu->Handle()) << "the class layer's menu is back";
  delete form;
  Pump();
}

// The programs' own skin on the bar and an open drop-down; NL_MENU_SHOT names a picture file
// of the screen with the menu open.
TEST(WinSkinMenuTest, OwnSkinDrawsTheBarAndAnOpenDropDown) {
  skin::testing::ManagedSkin skin;
  win::TWinSkinManager& manager = skin.manager;
  ASSERT_TRUE(skin.Load(PackSkin(BuildUnpackedSkin(BuildNoctilaneSkin()))));
  MenuWindow w;
  ASSERT_TRUE(PumpUntil([&] { return manager.FormOf(w.h) != nullptr; }));
  ASSERT_NE(manager.FormOf(w.h)->MenuBar(), nullptr);
  TWinSkinMenu& bar = *manager.FormOf(w.h)->MenuBar();
  bool popupSkinned = false;
  const char* shot = std::getenv("NL_MENU_SHOT");
  MenuScript script({[&] { return bar.TrackedIndex() == 1 && Highlighted(w.edit, 0); },
                     [&] {
                       popupSkinned = manager.PopupOf(OpenPopup()) != nullptr;
                       if (shot && *shot) {
                         const int cx = GetSystemMetrics(SM_CXSCREEN) / 2;
                         const int cy = GetSystemMetrics(SM_CYSCREEN) / 2;
                         win::DibBitmap screen(cx, cy);
                         HDC dc = GetDC(nullptr);
                         BitBlt(screen.Dc(), 0, 0, cx, cy, dc, 0, 0, SRCCOPY);
                         ReleaseDC(nullptr, dc);
                         const std::vector<uint8_t> bmp = WriteBmp24(screen.ToImage());
                         std::ofstream(shot, std::ios::binary)
                             .write(reinterpret_cast<const char*>(bmp.data()),
                                    std::streamsize(bmp.size()));
                       }
                       PostKey(VK_ESCAPE);
                       return true;
                     }});
  PostMessageW(w.h, WM_SYSCOMMAND, SC_KEYMENU, 'e');
  ASSERT_TRUE(PumpUntil([&] { return script.Done() && bar.TrackedIndex() < 0 && !OpenPopup(); }))
      << "stopped at step " << script.At();
  EXPECT_TRUE(popupSkinned);
  EXPECT_TRUE(MenuWindow::commands.empty());
}

// A manager and its component with the menu test skin and the given switches, loaded as a
// program loads its own (loading drops xcMenuItem when xcMainMenu is there, else xcSystemMenu).
struct ManagedMenuSkin : skin::testing::ManagedSkin {
  explicit ManagedMenuSkin(TSkinControlTypes controls) {
    EXPECT_TRUE(Load(PackSkin(BuildUnpackedSkin(MenuSkinEntries())),
                     [&](TSkinData& d) { d.SkinControls = controls; }));
  }
  TWinSkinForm* FormOf(HWND h) {
    return PumpUntil([&] { return manager.FormOf(h) != nullptr; }) ? manager.FormOf(h) : nullptr;
  }
  TWinSkinForm* FormOf(const MenuWindow& w) { return FormOf(w.h); }
};

TSkinControlTypes Without(TSkinControlTypes controls, TSkinControlType kind) {
  controls.Exclude(kind);
  return controls;
}

HMENU ShownMenu(HWND popup) {
  return reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
}

TEST(WinSkinMenuTest, ContextPopupIsSkinnedOnlyWithThePopupSwitch) {
  const struct {
    const char* name;
    TSkinControlTypes controls;
    bool skinned;
  } cases[] = {{"with xcPopupMenu", kDefaultSkinControls, true},
               {"without", Without(kDefaultSkinControls, xcPopupMenu), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ManagedMenuSkin skin(c.controls);
    MenuWindow w;
    ASSERT_NE(skin.FormOf(w), nullptr);
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 501, L"One");
    AppendMenuW(popup, MF_STRING, 502, L"Two");
    bool framed = false, ownerDrawn = false;
    MenuScript script({[&] {
      const HWND open = OpenPopup();
      if (!open) return false;
      framed = skin.manager.PopupOf(open) != nullptr;
      ownerDrawn = (GetMenuState(popup, 0, MF_BYPOSITION) & MF_OWNERDRAW) != 0;
      PostKey(VK_ESCAPE);
      return true;
    }});
    RECT wr;
    GetWindowRect(w.h, &wr);
    TrackPopupMenuEx(popup, TPM_RIGHTBUTTON, wr.left + 40, wr.top + 80, w.h, nullptr);
    EXPECT_TRUE(script.Done()) << "stopped at step " << script.At();
    EXPECT_EQ(framed, c.skinned);
    EXPECT_EQ(ownerDrawn, c.skinned);
    EXPECT_EQ(skin.manager.Manage().PopupContext, 0) << "no popup left";
    DestroyMenu(popup);
  }
}

// A popup menu of the class layer whose Tag is the skin data's DisableTag keeps the system's look.
TEST(WinSkinMenuTest, ClassLayerPopupWithTheDisableTagStaysPlain) {
  ManagedMenuSkin skin(kDefaultSkinControls);
  auto* form = new winui::TForm(nullptr);
  form->SetBounds(100, 100, 360, 240);
  auto* popup = new winui::TPopupMenu(form);
  popup->AddItem(nullptr, "Cut1", "Cu&t");
  form->Show();
  ASSERT_NE(skin.FormOf(form->Handle()), nullptr);
  for (const int tag : {0, skin.data.DisableTag}) {
    SCOPED_TRACE(tag);
    popup->SetTag(tag);
    bool framed = false, ownerDrawn = false;
    MenuScript script({[&] {
      const HWND open = OpenPopup();
      if (!open) return false;
      framed = skin.manager.PopupOf(open) != nullptr;
      ownerDrawn = (GetMenuState(popup->Handle(), 0, MF_BYPOSITION) & MF_OWNERDRAW) != 0;
      PostKey(VK_ESCAPE);
      return true;
    }});
    popup->Popup(150, 150);
    EXPECT_TRUE(script.Done()) << "stopped at step " << script.At();
    EXPECT_EQ(framed, tag == 0);
    EXPECT_EQ(ownerDrawn, tag == 0);
  }
  delete form;
  Pump();
}

// Without xcMainMenu the window keeps the system's frame and menu bar; the bar's drop-downs are
// drawn by the skin only with xcMenuItem.
TEST(WinSkinMenuTest, WithoutTheMenuBarSwitchTheWindowKeepsTheSystemsBar) {
  TSkinControlTypes noBar = Without(kDefaultSkinControls, xcMainMenu);
  TSkinControlTypes noBarItems = noBar;
  noBar.Include(xcMenuItem);
  const struct {
    const char* name;
    TSkinControlTypes controls;
    bool itemsSkinned;
  } cases[] = {{"with xcMenuItem", noBar, true}, {"without", noBarItems, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ManagedMenuSkin skin(c.controls);
    MenuWindow w;
    const SIZE client = w.Client();
    TWinSkinForm* form = skin.FormOf(w);
    ASSERT_NE(form, nullptr);
    Pump();
    EXPECT_EQ(form->MenuBar(), nullptr);
    EXPECT_EQ(GetMenu(w.h), w.bar);
    EXPECT_EQ(w.Client().cx, client.cx);
    EXPECT_EQ(w.Client().cy, client.cy);

    // The system's bar opens its drop-down itself.
    bool ownerDrawn = false, framed = false;
    MenuScript script({[&] { return OpenPopup() && ShownMenu(OpenPopup()) == w.edit; },
                       [&] {
                         framed = skin.manager.PopupOf(OpenPopup()) != nullptr;
                         ownerDrawn = (GetMenuState(w.edit, 0, MF_BYPOSITION) & MF_OWNERDRAW) != 0;
                         EndMenu();
                         return true;
                       }});
    PostMessageW(w.h, WM_SYSCOMMAND, SC_KEYMENU, 'e');
    ASSERT_TRUE(PumpUntil([&] { return script.Done() && !OpenPopup(); }))
        << "stopped at step " << script.At();
    EXPECT_EQ(ownerDrawn, c.itemsSkinned);
    EXPECT_EQ(framed, c.itemsSkinned);
    EXPECT_FALSE(GetMenuState(w.edit, 0, MF_BYPOSITION) & MF_OWNERDRAW) << "given back";
  }
}

// Alt+Space shows the skinned system popup with xcSystemMenu, the system's own menu without;
// either way the item chosen reaches the window once as its system command.
TEST(WinSkinMenuTest, SystemMenuIsTheSkinnedPopupOnlyWithTheSystemMenuSwitch) {
  const struct {
    const char* name;
    TSkinControlTypes controls;
    bool skinned;
  } cases[] = {{"with xcSystemMenu", kDefaultSkinControls, true},
               {"without", Without(kDefaultSkinControls, xcSystemMenu), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ManagedMenuSkin skin(c.controls);
    MenuWindow w;
    TWinSkinForm* form = skin.FormOf(w);
    ASSERT_NE(form, nullptr);
    Pump();
    HMENU shown = nullptr;
    bool framed = false, ownerDrawn = false;
    UINT maximize = 0;
    MenuScript script({[&] {
                         const HWND open = OpenPopup();
                         if (!open) return false;
                         framed = skin.manager.PopupOf(open) != nullptr;
                         shown = ShownMenu(open);
                         ownerDrawn = (GetMenuState(shown, 0, MF_BYPOSITION) & MF_OWNERDRAW) != 0;
                         for (UINT i = 0, n = UINT(GetMenuItemCount(shown)); i < n; ++i) {
                           const UINT id = GetMenuItemID(shown, int(i));
                           const winui::TMenuItem* item = winui::TMenuItem::FindByCommand(id);
                           if (id == SC_MAXIMIZE ||
                               (c.skinned && item && item->GetTag() == SC_MAXIMIZE))
                             maximize = i;
                         }
                         return true;
                       },
                       [&] {
                         if (Highlighted(shown, maximize)) return true;
                         PostKey(VK_DOWN);
                         return false;
                       },
                       [&] {
                         PostKey(VK_RETURN);
                         return true;
                       }});
    PostMessageW(w.h, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    ASSERT_TRUE(PumpUntil([&] { return script.Done() && !OpenPopup() && IsZoomed(w.h); }))
        << "stopped at step " << script.At();
    EXPECT_EQ(framed, c.skinned);
    EXPECT_EQ(ownerDrawn, c.skinned);
    if (c.skinned) {
      ASSERT_NE(form->SystemPopup(), nullptr);
      EXPECT_EQ(shown, form->SystemPopup()->Handle());
    } else {
      EXPECT_EQ(shown, GetSystemMenu(w.h, FALSE));
    }
  }
}

// The skinned system popup is the window's system menu item by item: texts and commands as they
// are, the skin's glyphs and the enabled states of the window's show state.
TEST(WinSkinMenuTest, SkinnedSystemPopupCopiesTheSystemMenuWithGlyphsAndStates) {
  for (const bool maximized : {false, true}) {
    SCOPED_TRACE(maximized ? "maximized" : "normal");
    MenuWindow w;
    TWinSkinForm form(w.h, MenuSkin());
    ASSERT_TRUE(form.Attach());
    if (maximized) ShowWindow(w.h, SW_MAXIMIZE);
    Pump();
    HMENU shown = nullptr;
    form.TrackSystemMenu = [&](HMENU menu, int, int) {
      shown = menu;
      return UINT(SC_MINIMIZE);
    };
    SendMessageW(w.h, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    winui::TPopupMenu* popup = form.SystemPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(shown, popup->Handle());
    EXPECT_EQ(popup->GetTag(), 33333);
    ASSERT_NE(popup->GetImages(), nullptr);
    EXPECT_EQ(popup->GetImages()->Count(), 4);
    EXPECT_EQ(popup->GetImages()->GetWidth(), 16);
    const HMENU system = GetSystemMenu(w.h, FALSE);
    ASSERT_EQ(popup->Items()->Count(), GetMenuItemCount(system));
    int glyphs = 0;
    for (int i = 0; i < popup->Items()->Count(); ++i) {
      const winui::TMenuItem* item = popup->Items()->Items(i);
      const UINT id = GetMenuItemID(system, i);
      wchar_t text[80] = {};
      GetMenuStringW(system, UINT(i), text, 80, MF_BYPOSITION);
      SCOPED_TRACE(item->GetCaption());
      EXPECT_EQ(item->GetCaption(), *text ? core::WideToUtf8(text) : std::string("-"));
      EXPECT_EQ(item->GetTag(), int(id == UINT(-1) ? 0 : id));
      const struct {
        UINT command;
        int image;
        bool enabled;
      } expected[] = {{SC_RESTORE, 0, maximized}, {SC_MAXIMIZE, 1, !maximized},
                      {SC_MINIMIZE, 2, true},     {SC_CLOSE, 3, true},
                      {SC_MOVE, -1, !maximized},  {SC_SIZE, -1, !maximized}};
      for (const auto& e : expected) {
        if (e.command != id) continue;
        EXPECT_EQ(item->GetImageIndex(), e.image);
        EXPECT_EQ(item->GetEnabled(), e.enabled);
        glyphs += e.image >= 0;
      }
    }
    EXPECT_EQ(glyphs, 4);
    // The command the tracking chose reaches the window.
    EXPECT_TRUE(PumpUntil([&] { return IsIconic(w.h) != FALSE; }));
  }
}

// The oldest platforms get the fixed popup, whose items act themselves; the Windows 95 family
// and MDI children the system's own menu.
// The enabled state of each window command in the skinned system menu, as "R M S N X".
std::string CommandStates(TWinSkinForm& form, HWND h) {
  form.TrackSystemMenu = [](HMENU, int, int) { return UINT(0); };
  // Two requests within the double-click time are one gesture (the second shows nothing): each
  // request here comes a minute after the last.
  static uint32_t tick = 0;
  tick += 60000;
  form.Clock = [] { return tick; };
  SendMessageW(h, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  form.TrackSystemMenu = nullptr;
  std::string out;
  const winui::TPopupMenu* popup = form.SystemPopup();
  if (!popup) return "none";
  for (const UINT command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
    char state = '?';
    for (int i = 0; i < popup->Items()->Count(); ++i)
      if (popup->Items()->Items(i)->GetTag() == int(command))
        state = popup->Items()->Items(i)->GetEnabled() ? '+' : '-';
    out += state;
  }
  return out;
}

TEST(WinSkinMenuTest, SystemMenuOffersWhatTheWindowCanDoNow) {
  const struct {
    const char* what;
    LONG removed;  // from WS_OVERLAPPEDWINDOW
    const char* normal;
    const char* restored;
  } cases[] = {
      // Restore, Move, Size, Minimize, Maximize.
      {"sizable", 0, "-++++", "-++++"},
      {"fixed frame", WS_THICKFRAME, "-+-++", "-+-++"},
      {"fixed, no maximize box", WS_THICKFRAME | WS_MAXIMIZEBOX, "-+-+-", "-+-+-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MenuWindow w;
    SetWindowLongW(w.h, GWL_STYLE, GetWindowLongW(w.h, GWL_STYLE) & ~c.removed);
    SetWindowPos(w.h, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    TWinSkinForm form(w.h, MenuSkin());
    ASSERT_TRUE(form.Attach());
    Pump();
    EXPECT_EQ(CommandStates(form, w.h), c.normal);
    // Minimized, the system greys Minimize and Size in its menu and leaves them so.
    ShowWindow(w.h, SW_MINIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return IsIconic(w.h) != FALSE; }));
    const HMENU system = GetSystemMenu(w.h, FALSE);
    EnableMenuItem(system, SC_MINIMIZE, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(system, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(system, SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);
    PostMessageW(w.h, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(PumpUntil([&] { return !IsIconic(w.h); }));
    EXPECT_EQ(CommandStates(form, w.h), c.restored);
    if (c.removed & WS_MAXIMIZEBOX) continue;
    // Maximized: its edges cannot size it and answer as caption or nothing.
    ShowWindow(w.h, SW_MAXIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return IsZoomed(w.h) != FALSE; }));
    EXPECT_EQ(CommandStates(form, w.h), "+--+-");
    RECT r;
    GetWindowRect(w.h, &r);
    const FrameMetrics& m = form.Metrics();
    const struct {
      int x, y;
    } points[] = {{r.left, (r.top + r.bottom) / 2},       {r.right - 1, (r.top + r.bottom) / 2},
                  {(r.left + r.right) / 2, r.bottom - 1}, {r.right - 1, r.bottom - 1},
                  {(r.left + r.right) / 2, r.top},        {r.left, r.top + m.Top / 2}};
    for (const auto& p : points) {
      const LRESULT hit = SendMessageW(w.h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
      EXPECT_TRUE(hit == HTCAPTION || hit == HTNOWHERE || hit == HTMENU || hit == HTCLIENT ||
                  hit == HTBORDER)
          << "at " << p.x - r.left << "," << p.y - r.top << ": " << hit;
    }
  }
}

TEST(WinSkinMenuTest, OldPlatformsGetTheFixedSystemPopupOrTheSystemsOwnMenu) {
  PlatformInfo nt4;
  nt4.Nt4OrEarlier = true;
  {
    MenuWindow w;
    TWinSkinForm form(w.h, MenuSkin(), nt4);
    ASSERT_TRUE(form.Attach());
    Pump();
    form.TrackSystemMenu = [](HMENU, int, int) { return 0u; };
    SendMessageW(w.h, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    ASSERT_NE(form.SystemPopup(), nullptr);
    const winui::TMenuItem* items = form.SystemPopup()->Items();
    std::vector<std::string> captions;
    std::vector<int> tags, images;
    for (int i = 0; i < items->Count(); ++i) {
      captions.push_back(items->Items(i)->GetCaption());
      tags.push_back(items->Items(i)->GetTag());
      images.push_back(items->Items(i)->GetImageIndex());
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{" Restore ", " Maximize ", " Minimize ", "-", " Close "}));
    EXPECT_EQ(tags, (std::vector<int>{0, 1, 2, 100, 3}));
    EXPECT_EQ(images, (std::vector<int>{0, 1, 2, -1, 3}));
    EXPECT_EQ(winui::ShortCutToText(winui::TShortCut(items->Items(4)->GetShortCut())), "Alt+F4");
    items->Items(2)->Click();
    EXPECT_TRUE(PumpUntil([&] { return IsIconic(w.h) != FALSE; }));
    items->Items(4)->Click();
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(w.h); })) << "Close closes the window";
  }
  PlatformInfo win95;
  win95.Windows95Family = true;
  {
    MenuWindow w;
    TWinSkinForm form(w.h, MenuSkin(), win95);
    ASSERT_TRUE(form.Attach());
    Pump();
    HMENU shown = nullptr;
    form.TrackSystemMenu = [&](HMENU menu, int, int) {
      shown = menu;
      return 0u;
    };
    SendMessageW(w.h, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    EXPECT_EQ(shown, GetSystemMenu(w.h, FALSE));
    EXPECT_EQ(form.SystemPopup(), nullptr);
  }
}

// Items of the class layer's menus show the picture of their ImageIndex in the glyph box:
// enabled or disabled as the item, in a sunken patterned box when checked; a checked item
// without a picture keeps its check mark.
TEST(WinSkinMenuTest, ClassLayerItemsShowTheirPicturesFromTheMenusImages) {
  constexpr COLORREF kPicture = RGB(220, 20, 20), kTransparent = RGB(255, 0, 255);
  auto* form = new winui::TForm(nullptr);
  form->SetBounds(100, 100, 360, 240);
  auto* images = new winui::TImageList(form);
  {
    // A red square inside a transparent border.
    winui::TBitmap picture;
    picture.SetSize(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        picture.Canvas()->SetPixel(x, y,
                                   x >= 4 && x < 12 && y >= 4 && y < 12 ? kPicture : kTransparent);
    ASSERT_EQ(images->AddMasked(picture, kTransparent), 0);
  }
  auto* popup = new winui::TPopupMenu(form);
  popup->SetImages(images);
  winui::TMenuItem* plain = popup->AddItem(nullptr, "Plain1", "Plain");
  winui::TMenuItem* disabled = popup->AddItem(nullptr, "Disabled1", "Disabled");
  winui::TMenuItem* checked = popup->AddItem(nullptr, "Checked1", "Checked");
  winui::TMenuItem* tick = popup->AddItem(nullptr, "Tick1", "Tick");
  for (winui::TMenuItem* i : {plain, disabled, checked}) i->SetImageIndex(0);
  disabled->SetEnabled(false);
  checked->SetChecked(true);
  tick->SetChecked(true);
  form->Show();
  Pump();
  TWinSkinForm skin(form->Handle(), MenuSkin());
  ASSERT_TRUE(skin.Attach());
  Pump();

  // The glyph box: one pixel in from the item and the MenuItem element's left margin (2).
  constexpr int kBoxLeft = 1 + 2, kBoxTop = 1;
  std::vector<std::vector<COLORREF>> boxes(4);
  MenuScript script({[&] {
    const HWND open = OpenPopup();
    if (!open) return false;
    RECT w{};
    GetWindowRect(open, &w);
    HDC dc = GetWindowDC(open);
    for (UINT i = 0; i < 4; ++i) {
      RECT r{};
      GetMenuItemRect(nullptr, popup->Handle(), i, &r);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          boxes[i].push_back(
              GetPixel(dc, r.left - w.left + kBoxLeft + x, r.top - w.top + kBoxTop + y));
    }
    ReleaseDC(open, dc);
    PostKey(VK_ESCAPE);
    return true;
  }});
  popup->Popup(150, 150);
  EXPECT_TRUE(script.Done()) << "stopped at step " << script.At();
  ASSERT_EQ(boxes[0].size(), 256u);
  auto at = [&](int item, int x, int y) { return boxes[size_t(item)][size_t(y * 16 + x)]; };

  EXPECT_EQ(at(0, 8, 8), kPicture) << "the picture";
  EXPECT_EQ(at(0, 1, 1), kItem) << "its transparent border shows the item";
  // A disabled item's picture is embossed: its shape in the shadow colour over the highlight
  // one pixel down and right.
  EXPECT_EQ(at(1, 8, 8), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(at(1, 12, 12), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(at(1, 1, 1), kItem);
  EXPECT_EQ(at(2, 8, 8), kPicture);
  EXPECT_EQ(at(2, 0, 8), GetSysColor(COLOR_BTNSHADOW)) << "the sunken box's left edge";
  EXPECT_EQ(at(2, 15, 8), GetSysColor(COLOR_BTNHIGHLIGHT)) << "and its right edge";
  const std::set<COLORREF> pattern{GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNHIGHLIGHT)};
  EXPECT_TRUE(pattern.count(at(2, 2, 2)) && pattern.count(at(2, 3, 2)))
      << "the box is patterned in the button face and highlight";
  const size_t marked = size_t(
      std::count_if(boxes[3].begin(), boxes[3].end(), [](COLORREF c) { return c != kItem; }));
  EXPECT_GT(marked, 4u) << "a checked item without a picture shows the check mark";
  EXPECT_EQ(std::count(boxes[3].begin(), boxes[3].end(), kPicture), 0);
  delete form;
  Pump();
}

}  // namespace
}  // namespace skin
