// Windowed controls: children, tab order, focus, alignment, key preview, and the reflection of a
// system control's notifications from its parent back to the control (CN_*).
#include "winui/control.h"

#include <algorithm>

#include "winui/form.h"
#include "winui/menu.h"

namespace winui {

// Notifications a system window sends its parent go back to the child's object (CN_*).
bool TControl::ChildMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_COMMAND:
      if (TControl* child = FindControl(reinterpret_cast<HWND>(m.LParam)); child && m.LParam) {
        m.Result = child->Notify(CN_COMMAND, m.WParam, m.LParam);
        return true;
      }
      DefaultHandler(m);
      return true;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
      if (TControl* child = hdr ? FindControl(hdr->hwndFrom) : nullptr; child && child != this) {
        m.Result = child->Notify(CN_NOTIFY, m.WParam, m.LParam);
        return true;
      }
      DefaultHandler(m);
      return true;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (TControl* child = FindControl(reinterpret_cast<HWND>(m.LParam)); child && m.LParam) {
        m.Result = child->Notify(CN_BASE + m.Msg, m.WParam, m.LParam);
        return true;
      }
      DefaultHandler(m);
      return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
      if (TControl* child = FindControl(reinterpret_cast<HWND>(m.LParam)); child && child != this) {
        m.Result = child->Notify(CN_BASE + m.Msg, m.WParam, m.LParam);
        if (m.Result) return true;
      }
      DefaultHandler(m);
      return true;
    case WM_DRAWITEM:
      WmDrawItem(m);
      return true;
    case WM_MEASUREITEM:
      WmMeasureItem(m);
      return true;
    default:
      return false;
  }
}

void TControl::WmDrawItem(TMessage& m) {
  auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
  if (dis->CtlType == ODT_MENU) {
    if (TMenuItem::DrawMenuItem(*dis)) {
      m.Result = TRUE;
      return;
    }
  } else if (TControl* child = FindControl(dis->hwndItem); child && child != this) {
    m.Result = child->Notify(CN_DRAWITEM, m.WParam, m.LParam);
    return;
  }
  DefaultHandler(m);
}

void TControl::WmMeasureItem(TMessage& m) {
  auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
  if (mis->CtlType == ODT_MENU) {
    if (TMenuItem::MeasureMenuItem(*mis)) {
      m.Result = TRUE;
      return;
    }
  } else if (TControl* child = FindControl(GetDlgItem(handle_, static_cast<int>(mis->CtlID)))) {
    m.Result = child->Notify(CN_MEASUREITEM, m.WParam, m.LParam);
    return;
  }
  DefaultHandler(m);
}

// ---------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  destroying_ = true;
  while (!controls_.empty()) delete controls_.back();
}

void TWinControl::InsertControl(TControl* c) { controls_.push_back(c); }

void TWinControl::ForEachChild(const std::function<void(TControl*)>& f) const {
  for (TControl* c : controls_) f(c);
}

void TWinControl::RemoveControl(TControl* c) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

void TWinControl::CreateParams(TCreateParams& p) {
  TControl::CreateParams(p);
  if (tabStop_) p.Style |= WS_TABSTOP;
}

void TWinControl::CreateWnd() {
  TControl::CreateWnd();
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (!controls_[i]->handle_) controls_[i]->CreateWnd();
  }
  AlignControls();
}

void TWinControl::SetTabStop(bool v) {
  if (v == tabStop_) return;
  tabStop_ = v;
  if (handle_) {
    LONG s = GetWindowLongW(handle_, GWL_STYLE);
    SetWindowLongW(handle_, GWL_STYLE, v ? (s | WS_TABSTOP) : (s & ~WS_TABSTOP));
  }
}

int TWinControl::GetTabOrder() const {
  if (!parent_) return -1;
  int n = 0;
  for (TControl* c : parent_->controls_) {
    if (c == this) return n;
    if (dynamic_cast<TWinControl*>(c)) ++n;
  }
  return -1;
}

void TWinControl::SetTabOrder(int order) {
  if (!parent_ || order < 0) return;
  auto& list = parent_->controls_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  int n = 0;
  auto it = list.begin();
  for (; it != list.end(); ++it) {
    if (dynamic_cast<TWinControl*>(*it)) {
      if (n == order) break;
      ++n;
    }
  }
  list.insert(it, this);
}

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_ || !c->enabled_) return false;
  }
  return true;
}

void TWinControl::SetFocus() {
  HandleNeeded();
  ::SetFocus(handle_);
}

std::vector<TWinControl*> TWinControl::GetTabOrderList() const {
  std::vector<TWinControl*> out;
  for (TControl* c : controls_) {
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      out.push_back(w);
      auto inner = w->GetTabOrderList();
      out.insert(out.end(), inner.begin(), inner.end());
    }
  }
  return out;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  auto list = GetTabOrderList();
  if (list.empty()) return;
  auto n = static_cast<int>(list.size());
  int start = -1;
  for (int i = 0; i < n; ++i) {
    if (list[static_cast<size_t>(i)] == current) start = i;
  }
  for (int step = 1; step <= n; ++step) {
    int i = start < 0 ? (forward ? step - 1 : n - step)
                      : ((start + (forward ? step : -step)) % n + n) % n;
    TWinControl* c = list[static_cast<size_t>(i)];
    if (c->CanFocus() && (!checkTabStop || c->tabStop_) && c != current) {
      c->SetFocus();
      return;
    }
  }
}

void TWinControl::AlignControls() {
  if (aligning_) return;
  aligning_ = true;
  RECT r = DisplayRect();
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : controls_) {
      if (c->align_ != kind || !c->visible_) continue;
      switch (kind) {
        case alTop:
          c->SetBounds(r.left, r.top, RectWidth(r), c->height_);
          r.top += c->height_;
          break;
        case alBottom:
          c->SetBounds(r.left, r.bottom - c->height_, RectWidth(r), c->height_);
          r.bottom -= c->height_;
          break;
        case alLeft:
          c->SetBounds(r.left, r.top, c->width_, RectHeight(r));
          r.left += c->width_;
          break;
        case alRight:
          c->SetBounds(r.right - c->width_, r.top, c->width_, RectHeight(r));
          r.right -= c->width_;
          break;
        default:
          c->SetBounds(r.left, r.top, RectWidth(r), RectHeight(r));
          break;
      }
    }
  }
  aligning_ = false;
}

void TWinControl::Resize() {
  AlignControls();
  TControl::Resize();
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_SETFOCUS:
      DefaultHandler(m);
      if (TCustomForm* f = GetParentForm(); f && f != this) f->SetFocusedControl(this);
      return;
    case CM_ENTER:
      DoEnter();
      return;
    case CM_EXIT:
      DoExit();
      return;
    default:
      TControl::WndProc(m);
  }
}

// Key events: the form sees them first when it previews keys.
bool TWinControl::DoKeyDown(WORD& key, TShiftState shift) {
  TCustomForm* f = GetParentForm();
  if (f && f != this && f->GetKeyPreview() && f->OnKeyDown) {
    f->OnKeyDown(f, key, shift);
    if (key == 0) return true;
  }
  if (OnKeyDown) OnKeyDown(this, key, shift);
  return key == 0;
}

bool TWinControl::DoKeyUp(WORD& key, TShiftState shift) {
  TCustomForm* f = GetParentForm();
  if (f && f != this && f->GetKeyPreview() && f->OnKeyUp) {
    f->OnKeyUp(f, key, shift);
    if (key == 0) return true;
  }
  if (OnKeyUp) OnKeyUp(this, key, shift);
  return key == 0;
}

bool TWinControl::DoKeyPress(wchar_t& key) {
  TCustomForm* f = GetParentForm();
  if (f && f != this && f->GetKeyPreview() && f->OnKeyPress) {
    f->OnKeyPress(f, key);
    if (key == 0) return true;
  }
  if (OnKeyPress) OnKeyPress(this, key);
  return key == 0;
}

}  // namespace winui
