#include "winui/button.h"

#include "winui/form.h"

namespace winui {

const TClassInfo& TButtonControl::StaticClass() {
  static const TClassInfo info("TButtonControl", &TWinControl::StaticClass());
  return info;
}

const TClassInfo& TButton::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TButton", &TButtonControl::StaticClass());
    c.Bool<TButton>("Cancel", &TButton::GetCancel, &TButton::SetCancel);
    c.Str<TButton>("Caption", &TButton::GetCaption, &TButton::SetCaption);
    c.Bool<TButton>("Default", &TButton::GetDefault, &TButton::SetDefault);
    c.Int<TButton>("ModalResult", &TButton::GetModalResult, &TButton::SetModalResult);
    return c;
  }();
  return info;
}

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
  tabStop_ = true;
  width_ = 75;
  height_ = 25;
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) {}

void TButton::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  p.BaseClass = L"BUTTON";
  p.Style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool v) {
  if (v == default_) return;
  default_ = v;
  if (handle_) SendMessageW(handle_, BM_SETSTYLE, v ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
  if (modalResult_ != mrNone) {
    if (TCustomForm* f = GetParentForm()) f->SetModalResult(modalResult_);
  }
  TButtonControl::Click();
}

void TButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      if (HIWORD(m.WParam) == BN_CLICKED) Click();
      return;
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<wchar_t>(m.WParam), GetCaption()) && CanFocus()) {
        SetFocus();
        Click();
        m.Result = 1;
      }
      return;
    case CM_DIALOGKEY: {
      TCustomForm* f = GetParentForm();
      TWinControl* focused = f ? f->GetActiveControl() : nullptr;
      // Enter clicks the focused button, or the default button while no other button has the focus.
      bool active = Focused() || (default_ && !dynamic_cast<TButton*>(focused));
      if (((m.WParam == VK_RETURN && active) || (m.WParam == VK_ESCAPE && cancel_)) && CanFocus()) {
        Click();
        m.Result = 1;
      }
      return;
    }
    default:
      TButtonControl::WndProc(m);
  }
}

}  // namespace winui
