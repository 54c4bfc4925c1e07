#pragma once
// What a window's caption strip answers to WM_NCHITTEST, pixel by pixel, as a map that can be
// printed, and a real press of the mouse at a point of the screen. Shared by the skin's tests and
// the programs' window tests.
#include <windows.h>
// after windows.h
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "skin/win/skin_form.h"
#include "test_support/wine_test_support.h"

namespace skin::testing {

// The hit-test answers of the top `rows` rows of a window, in window coordinates.
struct HitTestMap {
  int Width = 0, Rows = 0;
  std::vector<int> Codes;
  int At(int x, int y) const { return Codes[size_t(y * Width + x)]; }

  static HitTestMap Of(HWND window, int rows) {
    RECT w;
    GetWindowRect(window, &w);
    HitTestMap m;
    m.Width = w.right - w.left;
    m.Rows = std::min<int>(rows, w.bottom - w.top);
    m.Codes.resize(size_t(m.Width * m.Rows));
    for (int y = 0; y < m.Rows; ++y)
      for (int x = 0; x < m.Width; ++x)
        m.Codes[size_t(y * m.Width + x)] =
            int(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(w.left + x, w.top + y)));
    return m;
  }

  static bool SystemButton(int code) {
    return code == HTSYSMENU || code == HTMINBUTTON || code == HTMAXBUTTON || code == HTCLOSE ||
           code == HTHELP;
  }
  // The points answered as one of the system's caption buttons.
  std::vector<POINT> SystemButtonPoints() const {
    std::vector<POINT> out;
    for (int y = 0; y < Rows; ++y)
      for (int x = 0; x < Width; ++x)
        if (SystemButton(At(x, y))) out.push_back({x, y});
    return out;
  }

  static char Letter(int code) {
    switch (code) {
      case HTCAPTION:
        return 'c';
      case HTMENU:
        return 'm';
      case HTCLIENT:
        return ' ';
      case HTNOWHERE:
        return '.';
      case HTSYSMENU:
        return 'S';
      case HTMINBUTTON:
        return 'N';
      case HTMAXBUTTON:
        return 'X';
      case HTCLOSE:
        return 'C';
      case HTHELP:
        return 'H';
      case HTLEFT:
      case HTRIGHT:
        return '|';
      case HTTOP:
      case HTBOTTOM:
        return '-';
      case HTTOPLEFT:
      case HTBOTTOMRIGHT:
        return '\\';
      case HTTOPRIGHT:
      case HTBOTTOMLEFT:
        return '/';
      case HTBORDER:
        return '#';
      default:
        return '?';
    }
  }
  // The first and last `edge` columns of each row, one letter a pixel (S system menu, N minimize,
  // X maximize, C close, H help: the system's buttons; c caption, m menu bar, . nowhere).
  std::string Ascii(int edge) const {
    std::string out;
    for (int y = 0; y < Rows; ++y) {
      char head[8];
      snprintf(head, sizeof head, "%3d ", y);
      out += head;
      for (int x = 0; x < Width; ++x) {
        if (Width > 2 * edge && x == edge) {
          out += " ... ";
          x = Width - edge;
        }
        out += Letter(At(x, y));
      }
      out += '\n';
    }
    return out;
  }
};

// A press and release of the left button at a point of the screen, through the system's input
// (the window's own hit-test decides what the press means).
// Both go in at once: a press on a caption starts the system's modal move loop, which ends at
// the release.
inline void RealClick(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  nltest::Pump();
  INPUT inputs[2]{};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof inputs[0]);
  nltest::Pump();
}

// Counts the popup menus that open while it lives and closes them, from a thread timer that
// also runs inside a menu's modal loop.
struct MenuCloser {
  static inline int opened = 0;
  UINT_PTR timer = 0;
  MenuCloser() {
    opened = 0;
    timer = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
      const HWND menu = FindWindowW(L"#32768", nullptr);
      if (menu && IsWindowVisible(menu)) {
        ++opened;
        EndMenu();
      }
    });
  }
  ~MenuCloser() { KillTimer(nullptr, timer); }
  MenuCloser(const MenuCloser&) = delete;
  MenuCloser& operator=(const MenuCloser&) = delete;
};

// The system places its own caption buttons beside the skin's. With `skin(false)` the window
// shows the system's frame, with `skin(true)` the skin's: skinned, its caption strip answers no
// system button, and a real press at points of each zone the system's buttons had (away from
// the skin's own buttons) closes, maximizes, minimizes, moves and opens nothing; `afterPress`
// checks what else the program must not have done. With NL_PRINT_HITMAP set the maps are
// printed.
inline void ExpectCaptionAnswersOnlyForTheSkinsButtons(
    HWND h, const char* name, const std::function<void(bool)>& skin,
    const std::function<void()>& afterPress = nullptr) {
  skin(false);
  SetForegroundWindow(h);
  nltest::Pump();
  ASSERT_EQ(win::TWinSkinForm::FromWindow(h), nullptr) << name;
  // Where the system's buttons are, from the window's edges (its hit-test works from them).
  const HitTestMap plain = HitTestMap::Of(h, 40);
  std::vector<POINT> former = plain.SystemButtonPoints();
  ASSERT_FALSE(former.empty()) << name << ": no system button to begin with\n" << plain.Ascii(48);

  skin(true);
  SetForegroundWindow(h);
  nltest::Pump();
  const win::TWinSkinForm* form = win::TWinSkinForm::FromWindow(h);
  ASSERT_NE(form, nullptr) << name;
  const FrameMetrics m = form->Metrics();
  const HitTestMap skinned = HitTestMap::Of(h, m.Top);
  EXPECT_TRUE(skinned.SystemButtonPoints().empty()) << name << "\n" << skinned.Ascii(48);
  if (std::getenv("NL_PRINT_HITMAP"))
    std::printf("%s, the system's frame:\n%s%s, skinned:\n%s", name, plain.Ascii(48).c_str(), name,
                skinned.Ascii(48).c_str());

  RECT r;
  GetWindowRect(h, &r);
  const int width = r.right - r.left;
  auto onSkinButton = [&](POINT p) {
    for (const Rect& b : form->ButtonRects())
      if (!b.IsEmpty() && p.x >= b.Left - 1 && p.x <= b.Right && p.y >= b.Top - 1 &&
          p.y <= b.Bottom)
        return true;
    return false;
  };
  // A few points of each former zone (first, middle, last) that the skin shows as caption.
  std::vector<POINT> presses;
  for (int code : {HTSYSMENU, HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTHELP}) {
    std::vector<POINT> zone;
    for (const POINT f : former) {
      if (plain.At(f.x, f.y) != code) continue;
      // Zones on the right keep their distance from the right edge.
      const POINT p{f.x >= plain.Width / 2 ? f.x - plain.Width + width : f.x, f.y};
      if (p.y > 3 && p.y < m.Top && p.x >= m.Left && p.x < width - m.Right && !onSkinButton(p))
        zone.push_back(p);
    }
    if (zone.empty()) continue;
    for (size_t i : {size_t(0), zone.size() / 2, zone.size() - 1}) presses.push_back(zone[i]);
  }
  ASSERT_FALSE(presses.empty()) << name;
  for (const POINT p : presses) {
    SCOPED_TRACE(
        std::string(name) + ": a press at " + std::to_string(p.x) + "," + std::to_string(p.y) +
        ", the system's " +
        HitTestMap::Letter(plain.At(p.x >= width / 2 ? p.x - width + plain.Width : p.x, p.y)));
    MenuCloser menus;
    RECT before;
    GetWindowRect(h, &before);
    RealClick({before.left + p.x, before.top + p.y});
    nltest::Pump();
    ASSERT_TRUE(IsWindow(h));
    RECT after;
    GetWindowRect(h, &after);
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_FALSE(IsZoomed(h));
    EXPECT_FALSE(IsIconic(h));
    EXPECT_EQ(MenuCloser::opened, 0);
    EXPECT_TRUE(EqualRect(&before, &after)) << "moved or sized";
    if (afterPress) afterPress();
    if (IsZoomed(h) || IsIconic(h)) ShowWindow(h, SW_RESTORE);
    SetForegroundWindow(h);
    nltest::Pump();
  }
}

}  // namespace skin::testing
