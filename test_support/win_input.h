#pragma once
// What a user does to real windows, as messages, for the tests that run under Wine: clicks, the
// pointer coming over a control, typing, key presses and dragging a window.
#include <windows.h>

#include <string>

#include "test_support/wine_test_support.h"
#include "winui/control.h"

namespace nltest {

// A left click at a client point of a window.
inline void ClickAt(HWND h, int x, int y) {
  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// A left click in the middle of a control.
inline void Click(winui::TControl* c) {
  RECT r;
  GetClientRect(c->Handle(), &r);
  ClickAt(c->Handle(), r.right / 2, r.bottom / 2);
}

// The mouse comes over a control: the pointer is put there (the system checks where it really
// is when it reports that the mouse left) and the move goes through the message loop.
inline void Hover(winui::TControl* c, int x = 3, int y = 3) {
  POINT p = c->ClientToScreen(POINT{x, y});
  SetCursorPos(p.x, p.y);
  PostMessageW(c->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  Pump();
}

// Characters typed into the focused window, each through the message loop as a key press.
inline void Type(HWND h, const std::wstring& text) {
  for (wchar_t ch : text) PostMessageW(h, WM_CHAR, ch, 1);
  Pump();
}

// A key press through the message loop (shortcuts and dialog keys see it there).
inline void PressKey(HWND h, WORD key) {
  PostMessageW(h, WM_KEYDOWN, key, 1);
  PostMessageW(h, WM_KEYUP, key, 0xC0000001);
  Pump();
}

// What the system asks while the user drags a window (its left edge held) to `to`: the rectangle
// it is about to take, as the window answers it.
inline RECT Drag(HWND h, RECT to) {
  SendMessageW(h, WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&to));
  return to;
}

}  // namespace nltest
