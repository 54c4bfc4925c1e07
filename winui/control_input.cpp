// Controls' mouse and keyboard: clicks, presses and moves, the mouse entering and leaving, the
// key handlers, the pointer's shape and the context menu.
#include "winui/control.h"

#include <windowsx.h>

#include "winui/application.h"
#include "winui/menu.h"

namespace winui {

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

bool TControl::DoKeyDown(WORD&, TShiftState) { return false; }
bool TControl::DoKeyPress(wchar_t&) { return false; }
bool TControl::DoKeyUp(WORD&, TShiftState) { return false; }

bool TControl::MouseMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      WmButtonDown(m);
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      WmButtonUp(m);
      return true;
    case WM_MOUSEMOVE:
      WmMouseMove(m);
      return true;
    case WM_MOUSELEAVE:
      WmMouseLeave(m);
      return true;
    default:
      return false;
  }
}

void TControl::WmButtonDown(TMessage& m) {
  DefaultHandler(m);
  TMouseButton b = (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK)   ? mbLeft
                   : (m.Msg == WM_RBUTTONDOWN || m.Msg == WM_RBUTTONDBLCLK) ? mbRight
                                                                            : mbMiddle;
  bool dbl = m.Msg == WM_LBUTTONDBLCLK || m.Msg == WM_RBUTTONDBLCLK || m.Msg == WM_MBUTTONDBLCLK;
  if (m.Msg == WM_LBUTTONDBLCLK) DblClick();
  if (b == mbLeft && ClickOnMouseUp()) {
    SetCapture(handle_);
    pressed_ = true;
  }
  MouseDown(b, KeysToShiftState(m.WParam) | (dbl ? ssDouble : 0), GET_X_LPARAM(m.LParam),
            GET_Y_LPARAM(m.LParam));
}

void TControl::WmButtonUp(TMessage& m) {
  DefaultHandler(m);
  TMouseButton b = m.Msg == WM_LBUTTONUP ? mbLeft : m.Msg == WM_RBUTTONUP ? mbRight : mbMiddle;
  if (b == mbLeft && pressed_) {
    pressed_ = false;
    if (GetCapture() == handle_) ReleaseCapture();
    RECT r;
    GetClientRect(handle_, &r);
    POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    if (PtInRect(&r, p)) Click();
  }
  MouseUp(b, KeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::WmMouseMove(TMessage& m) {
  if (!mouseInside_) {
    mouseInside_ = true;
    TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, handle_, 0};
    TrackMouseEvent(&t);
    Notify(CM_MOUSEENTER);
  }
  DefaultHandler(m);
  if (OnMouseMove)
    OnMouseMove(this, KeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::WmMouseLeave(TMessage& m) {
  mouseInside_ = false;
  Application->MouseLeft(this);
  Notify(CM_MOUSELEAVE);
  DefaultHandler(m);
}

// The key handlers may change the key (or zero it) before the window sees it, or take it.
bool TControl::KeyMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      WORD key = static_cast<WORD>(m.WParam);
      if (DoKeyDown(key, KeyboardShiftState())) return true;
      m.WParam = key;
      DefaultHandler(m);
      return true;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      WORD key = static_cast<WORD>(m.WParam);
      if (DoKeyUp(key, KeyboardShiftState())) return true;
      m.WParam = key;
      DefaultHandler(m);
      return true;
    }
    case WM_CHAR: {
      wchar_t key = static_cast<wchar_t>(m.WParam);
      if (DoKeyPress(key)) return true;
      m.WParam = key;
      DefaultHandler(m);
      return true;
    }
    default:
      return false;
  }
}

// The pointer's shape and its context menu.
bool TControl::PointerMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_SETCURSOR:
      WmSetCursor(m);
      return true;
    case WM_CONTEXTMENU:
      WmContextMenu(m);
      return true;
    default:
      return false;
  }
}

namespace {

// The system pointer shown for a control's Cursor (the arrow for those the layer does not know).
LPCWSTR SystemCursorId(TCursor cursor) {
  switch (cursor) {
    case crCross:
      return IDC_CROSS;
    case crIBeam:
      return IDC_IBEAM;
    case crHourGlass:
      return IDC_WAIT;
    case crAppStart:
      return IDC_APPSTARTING;
    case crHandPoint:
      return IDC_HAND;
    default:
      return IDC_ARROW;
  }
}

}  // namespace

void TControl::WmSetCursor(TMessage& m) {
  if (cursor_ != crDefault && LOWORD(m.LParam) == HTCLIENT &&
      reinterpret_cast<HWND>(m.WParam) == handle_) {
    ::SetCursor(LoadCursorW(nullptr, SystemCursorId(cursor_)));
    m.Result = TRUE;
    return;
  }
  DefaultHandler(m);
}

void TControl::WmContextMenu(TMessage& m) {
  if (popupMenu_) {
    POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    if (m.LParam == -1) {  // from the keyboard: the menu opens at the control's centre
      RECT r;
      GetWindowRect(handle_, &r);
      p = {r.left + RectWidth(r) / 2, r.top + RectHeight(r) / 2};
    }
    popupMenu_->Popup(p.x, p.y);
    return;
  }
  DefaultHandler(m);
}

}  // namespace winui
