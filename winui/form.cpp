#include "winui/form.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>

#include "core/text.h"
#include "winui/application.h"
#include "winui/button.h"
#include "winui/menu.h"

namespace winui {

const TClassInfo& TScrollingWinControl::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TScrollingWinControl", &TWinControl::StaticClass());
    c.Bool<TScrollingWinControl>("AutoScroll", &TScrollingWinControl::GetAutoScroll,
                                 &TScrollingWinControl::SetAutoScroll);
    return c;
  }();
  return info;
}

const TClassInfo& TCustomForm::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TCustomForm", &TScrollingWinControl::StaticClass());
    c.Set<TCustomForm>("BorderIcons", {"biSystemMenu", "biMinimize", "biMaximize"},
                       &TCustomForm::GetBorderIcons, &TCustomForm::SetBorderIcons);
    c.Enum<TCustomForm, TBorderStyle>(
        "BorderStyle",
        {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
        &TCustomForm::GetBorderStyle, &TCustomForm::SetBorderStyle);
    c.Str<TCustomForm>("Caption", &TCustomForm::GetCaption, &TCustomForm::SetCaption);
    c.Bool<TCustomForm>("KeyPreview", &TCustomForm::GetKeyPreview, &TCustomForm::SetKeyPreview);
    c.Obj<TCustomForm, TMainMenu>("Menu", &TCustomForm::GetMenu);
    c.Int<TCustomForm>("ModalResult", &TCustomForm::GetModalResult, &TCustomForm::SetModalResult);
    c.Enum<TCustomForm, TPosition>(
        "Position", {"poDesigned", "poDefault", "poScreenCenter", "poMainFormCenter"},
        &TCustomForm::GetPosition, &TCustomForm::SetPosition);
    c.Enum<TCustomForm, TWindowState>("WindowState", {"wsNormal", "wsMinimized", "wsMaximized"},
                                      &TCustomForm::GetWindowState, &TCustomForm::SetWindowState);
    return c;
  }();
  return info;
}

const TClassInfo& TForm::StaticClass() {
  static const TClassInfo info("TForm", &TCustomForm::StaticClass());
  return info;
}

TForm::TForm(TComponent* owner) : TCustomForm(owner) {}

TCustomForm::TCustomForm(TComponent* owner) : TScrollingWinControl(owner) {
  visible_ = false;
  width_ = 320;
  height_ = 240;
  left_ = CW_USEDEFAULT;
  top_ = CW_USEDEFAULT;
  color_ = clBtnFace;
}

TCustomForm::~TCustomForm() {
  destroying_ = true;
  if (OnDestroy) Guard([this] { OnDestroy(this); });
  // The window lets go of its menu before the menu goes.
  if (menu_ && handle_) ::SetMenu(handle_, nullptr);
  menu_ = nullptr;
  // Controls first, while the form is still a form for them.
  while (!controls_.empty()) delete controls_.back();
  DestroyComponents();
  DestroyAccelerators();
  if (toolTip_) DestroyWindow(toolTip_);
}

void TCustomForm::DestroyAccelerators() {
  if (accel_) DestroyAcceleratorTable(accel_);
  accel_ = nullptr;
}

void TCustomForm::DoCreate() {
  if (OnCreate) Guard([this] { OnCreate(this); });
}

void TCustomForm::StyleFor(DWORD& style, DWORD& ex) const {
  style = WS_CLIPCHILDREN;
  ex = 0;
  DWORD icons = 0;
  if (borderIcons_ & biSystemMenu) {
    icons |= WS_SYSMENU;
    if (borderIcons_ & biMinimize) icons |= WS_MINIMIZEBOX;
    if (borderIcons_ & biMaximize) icons |= WS_MAXIMIZEBOX;
  }
  switch (borderStyle_) {
    case bsNone:
      style |= WS_POPUP;
      break;
    case bsSingle:
      style |= WS_OVERLAPPED | WS_CAPTION | WS_BORDER | (icons & ~WS_MAXIMIZEBOX) |
               (icons & WS_MAXIMIZEBOX);
      break;
    case bsSizeable:
      style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | icons;
      break;
    case bsDialog:
      style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME | (icons & WS_SYSMENU);
      ex |= WS_EX_DLGMODALFRAME;
      break;
    case bsToolWindow:
      style |= WS_POPUP | WS_CAPTION | (icons & WS_SYSMENU);
      ex |= WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      style |= WS_POPUP | WS_CAPTION | WS_THICKFRAME | (icons & WS_SYSMENU);
      ex |= WS_EX_TOOLWINDOW;
      break;
  }
}

void TCustomForm::CreateParams(TCreateParams& p) {
  p.WinClassName = core::Utf8ToWide(ClassName());
  p.ClassStyle = CS_DBLCLKS;
  StyleFor(p.Style, p.ExStyle);
  if (!enabled_) p.Style |= WS_DISABLED;
  p.X = left_;
  p.Y = top_;
  p.Width = width_;
  p.Height = height_;
  TCustomForm* main = Application->MainForm();
  p.Parent = (main && main != this && main->HandleAllocated()) ? main->WindowHandle() : nullptr;
  if (menu_) p.Menu = menu_->Handle();
}

void TCustomForm::CreateWnd() {
  TScrollingWinControl::CreateWnd();
  toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, handle_, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  std::vector<TControl*> all;
  for (TWinControl* c : GetTabOrderList()) UpdateToolTip(c);
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* c = dynamic_cast<TControl*>(Components(i))) UpdateToolTip(c);
  }
}

void TCustomForm::UpdateToolTip(TControl* c) {
  if (!toolTip_ || !c->HandleAllocated()) return;
  // The form itself has no tool; its ShowHint decides for the controls that inherit it.
  if (c != this) {
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    // The application's loop relays the mouse messages (RelayToolTipMessage): the tooltip's own
    // subclassing of every control with a hint would read a window property at each message
    // to it, a round trip to the server under Wine.
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = GetParent(c->WindowHandle());
    ti.uId = reinterpret_cast<UINT_PTR>(c->WindowHandle());
    SendMessageW(toolTip_, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    std::string tip = GetShortHint(c->GetHint());
    if (c->EffectiveShowHint() && !tip.empty()) {
      std::wstring w = core::Utf8ToWide(tip);
      ti.lpszText = w.data();
      SendMessageW(toolTip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    }
  }
  c->ForEachChild([this](TControl* child) { UpdateToolTip(child); });
}

void TCustomForm::RelayToolTipMessage(const MSG& msg) {
  if (!toolTip_) return;
  MSG copy = msg;
  SendMessageW(toolTip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
}

RECT TCustomForm::ClientRect() {
  if (handle_) return TScrollingWinControl::ClientRect();
  DWORD style, ex;
  StyleFor(style, ex);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, style, menu_ != nullptr, ex);
  return RECT{0, 0, width_ - RectWidth(frame), height_ - RectHeight(frame)};
}

void TCustomForm::SetClientWidth(int w) { SetWidth(width_ + (w - GetClientWidth())); }
void TCustomForm::SetClientHeight(int h) { SetHeight(height_ + (h - GetClientHeight())); }

void TCustomForm::SetBorderStyle(TBorderStyle s) {
  if (s == borderStyle_) return;
  borderStyle_ = s;
  if (handle_) {
    DWORD style, ex;
    StyleFor(style, ex);
    LONG keep =
        GetWindowLongW(handle_, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
    SetWindowLongW(handle_, GWL_STYLE, static_cast<LONG>(style) | keep);
    SetWindowLongW(handle_, GWL_EXSTYLE, static_cast<LONG>(ex));
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
  }
}

void TCustomForm::SetBorderIcons(unsigned icons) {
  borderIcons_ = icons;
  TBorderStyle s = borderStyle_;
  borderStyle_ = static_cast<TBorderStyle>(-1);
  SetBorderStyle(s);
}

TWindowState TCustomForm::GetWindowState() const {
  if (handle_) {
    if (IsIconic(handle_)) return wsMinimized;
    if (IsZoomed(handle_)) return wsMaximized;
    return wsNormal;
  }
  return windowState_;
}

void TCustomForm::SetWindowState(TWindowState s) {
  windowState_ = s;
  if (handle_ && visible_)
    ShowWindow(handle_, s == wsMinimized   ? SW_MINIMIZE
                        : s == wsMaximized ? SW_MAXIMIZE
                                           : SW_RESTORE);
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  menu_ = menu;
  if (handle_) {
    ::SetMenu(handle_, menu ? menu->Handle() : nullptr);
    DrawMenuBar(handle_);
  }
  accelGeneration_ = ~0u;
}

void TCustomForm::MenuChanged(TMenu* menu) {
  accelGeneration_ = ~0u;
  if (handle_ && menu == menu_) {
    menu_->Handle();  // rebuilds and puts the new menu on the window
    Notify(CM_MENUCHANGED);
  }
}

bool TCustomForm::Active() const { return handle_ && GetActiveWindow() == handle_; }

namespace {
// `inner` is `outer` or sits somewhere inside it.
bool Contains(const TWinControl* outer, const TControl* inner) {
  for (; inner; inner = inner->Parent()) {
    if (inner == outer) return true;
  }
  return false;
}
}  // namespace

void TCustomForm::SetFocusedControl(TWinControl* c) {
  if (c == activeControl_) return;
  TWinControl* old = activeControl_;
  activeControl_ = c;
  // The control that loses the focus hears it first, then each container the focus leaves
  // (a page, a panel, a group box), innermost first.
  for (TWinControl* w = old; w && w != this && !Contains(w, c); w = w->Parent()) {
    w->Notify(CM_EXIT);
    if (activeControl_ != c) return;  // a handler moved the focus on
  }
  // Then each container it enters, outermost first, and the control.
  std::vector<TWinControl*> entered;
  for (TWinControl* w = c; w && w != this && !Contains(w, old); w = w->Parent())
    entered.push_back(w);
  for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
    (*it)->Notify(CM_ENTER);
    if (activeControl_ != c) return;
  }
}

void TCustomForm::ControlDestroyed(TControl* c) {
  if (activeControl_ == c) activeControl_ = nullptr;
}

void TCustomForm::FocusFirst() {
  if (activeControl_ && activeControl_->CanFocus()) {
    ::SetFocus(activeControl_->Handle());
    return;
  }
  for (TWinControl* c : GetTabOrderList()) {
    if (c->GetTabStop() && c->CanFocus()) {
      c->SetFocus();
      return;
    }
  }
}

void TCustomForm::PlaceOnFirstShow() {
  if (shownOnce_) return;
  shownOnce_ = true;
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  RECT center = area;
  TCustomForm* main = Application->MainForm();
  if (position_ == poMainFormCenter && main && main != this && main->HandleAllocated() &&
      main->GetVisible())
    GetWindowRect(main->WindowHandle(), &center);
  if (position_ == poScreenCenter || position_ == poMainFormCenter) {
    int x = center.left + (RectWidth(center) - width_) / 2;
    int y = center.top + (RectHeight(center) - height_) / 2;
    SetBounds(std::max<int>(x, area.left), std::max<int>(y, area.top), width_, height_);
  } else if (left_ == CW_USEDEFAULT || top_ == CW_USEDEFAULT) {
    SetBounds(area.left + 40, area.top + 40, width_, height_);
  }
}

void TCustomForm::SetVisible(bool visible) {
  if (visible == visible_) {
    if (visible && handle_) SetForegroundWindow(handle_);
    return;
  }
  HandleNeeded();
  if (visible) {
    PlaceOnFirstShow();
    visible_ = true;
    if (OnShow) OnShow(this);
    if (!visible_) return;  // hidden again by its OnShow
    HWND active = GetActiveWindow();
    returnTo_ = active != handle_ ? active : nullptr;
    int cmd = windowState_ == wsMaximized   ? SW_SHOWMAXIMIZED
              : windowState_ == wsMinimized ? SW_SHOWMINIMIZED
                                            : SW_SHOW;
    ShowWindow(handle_, cmd);
    SetForegroundWindow(handle_);
    FocusFirst();
  } else {
    if (OnHide) OnHide(this);
    visible_ = false;
    HideAndReturn();
  }
  Notify(CM_VISIBLECHANGED, visible);
}

namespace {
// Puts a window we go back to in front, active; its WM_ACTIVATE gives the focus to its control.
void BringBack(HWND w) {
  if (!w || !IsWindow(w) || !IsWindowVisible(w) || !IsWindowEnabled(w)) return;
  SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(w);
  SetActiveWindow(w);
}
}  // namespace

void TCustomForm::HideAndReturn() {
  if (!handle_) return;
  // Left to itself the system activates the owner (the main form) when an active owned window
  // hides, and the window this one was opened from ends up behind it. So the window we return
  // to is activated first, then this one goes.
  bool wasActive = GetActiveWindow() == handle_;
  HWND back = returnTo_;
  returnTo_ = nullptr;
  if (wasActive && back != handle_) BringBack(back);
  ShowWindow(handle_, SW_HIDE);
}

namespace {
struct DisableState {
  HWND modal;
  std::vector<HWND> disabled;
};
BOOL CALLBACK DisableOthers(HWND h, LPARAM l) {
  auto* s = reinterpret_cast<DisableState*>(l);
  if (h != s->modal && IsWindowVisible(h) && IsWindowEnabled(h) && FindControl(h)) {
    EnableWindow(h, FALSE);
    s->disabled.push_back(h);
  }
  return TRUE;
}
}  // namespace

TModalResult TCustomForm::ShowModal() {
  if (visible_ || modal_) throw core::Error("Cannot make a visible window modal");
  HandleNeeded();
  HWND previous = GetActiveWindow();
  DisableState state{handle_, {}};
  EnumThreadWindows(GetCurrentThreadId(), DisableOthers, reinterpret_cast<LPARAM>(&state));
  auto restore = [&] {
    for (HWND h : state.disabled) {
      if (IsWindow(h)) EnableWindow(h, TRUE);
    }
    modal_ = false;
    if (handle_ && visible_) {
      visible_ = false;
      returnTo_ = previous;
      HideAndReturn();
    } else {
      BringBack(previous);
    }
  };
  modal_ = true;
  modalResult_ = mrNone;
  try {
    Show();
    while (true) {
      if (Application->Terminated()) {
        modalResult_ = mrCancel;
        break;
      }
      if (modalResult_ == mrNone) Application->HandleMessage();
      if (modalResult_ != mrNone) {
        if (!CloseQuery()) {
          modalResult_ = mrNone;
          continue;
        }
        TCloseAction action = caHide;
        DoClose(action);
        if (action == caNone) {
          modalResult_ = mrNone;
          continue;
        }
        break;
      }
    }
  } catch (...) {
    restore();
    throw;
  }
  if (OnHide && visible_) Guard([this] { OnHide(this); });
  restore();
  return modalResult_;
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TCustomForm::Close() {
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application->MainForm() == this) {
    Application->Terminate();
  } else if (action == caHide) {
    Hide();
  } else if (action == caMinimize) {
    SetWindowState(wsMinimized);
  } else {
    Release();
  }
}

void TCustomForm::Release() {
  if (handle_) PostMessageW(handle_, CM_RELEASE, 0, 0);
}

bool TCustomForm::IsShortCut(MSG& msg) {
  if (!handle_) return false;
  unsigned generation = MenuGeneration();
  if (generation != accelGeneration_) {
    DestroyAccelerators();
    std::vector<ACCEL> table;
    for (int i = 0; i < ComponentCount(); ++i) {
      auto* menu = dynamic_cast<TMenu*>(Components(i));
      if (!menu) continue;
      for (TMenuItem* item : menu->AllItems()) {
        auto sc = static_cast<TShortCut>(item->GetShortCut());
        if (!sc) continue;
        ACCEL a{};
        a.fVirt = FVIRTKEY | ((sc & scShift) ? FSHIFT : 0) | ((sc & scCtrl) ? FCONTROL : 0) |
                  ((sc & scAlt) ? FALT : 0);
        a.key = sc & 0xFF;
        a.cmd = static_cast<WORD>(item->Command());
        table.push_back(a);
      }
    }
    if (!table.empty())
      accel_ = CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
    accelGeneration_ = generation;
  }
  return accel_ && TranslateAcceleratorW(handle_, accel_, &msg) != 0;
}

void TCustomForm::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_CLOSE:
      Close();
      return;
    case CM_RELEASE:
      // Freed by the window procedure once this has returned (nothing of the form runs after).
      freeAfterMessage_ = true;
      return;
    case WM_COMMAND:
      if (m.LParam == 0) {
        if (TMenuItem* item = TMenuItem::FindByCommand(LOWORD(m.WParam))) {
          if (item->GetEnabled()) item->Click();
          return;
        }
      }
      break;
    case WM_ACTIVATE:
      DefaultHandler(m);
      if (LOWORD(m.WParam) == WA_INACTIVE) {
        if (OnDeactivate) OnDeactivate(this);
      } else {
        if (!HIWORD(m.WParam)) FocusFirst();
        if (OnActivate) OnActivate(this);
      }
      return;
    case CM_DIALOGKEY:
      switch (m.WParam) {
        case VK_TAB:
          if (GetKeyState(VK_CONTROL) >= 0) {
            SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
            m.Result = 1;
          }
          return;
        case VK_RETURN:
        case VK_ESCAPE:
          for (TWinControl* c : GetTabOrderList()) {
            if (c->Notify(CM_DIALOGKEY, m.WParam, m.LParam)) {
              m.Result = 1;
              return;
            }
          }
          return;
        default:
          return;
      }
    case CM_DIALOGCHAR: {
      std::function<bool(TWinControl*)> visit = [&](TWinControl* parent) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
          TControl* c = parent->Controls(i);
          if (!c->GetVisible() || !c->GetEnabled()) continue;
          if (c->Notify(CM_DIALOGCHAR, m.WParam, m.LParam)) return true;
          if (auto* w = dynamic_cast<TWinControl*>(c); w && visit(w)) return true;
        }
        return false;
      };
      m.Result = visit(this) ? 1 : 0;
      return;
    }
    case WM_SETFOCUS:
      // The form itself does not keep the focus: it goes to the active control.
      DefaultHandler(m);
      FocusFirst();
      return;
    default:
      break;
  }
  TScrollingWinControl::WndProc(m);
}

}  // namespace winui
