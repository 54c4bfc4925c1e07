#include "winui/check_box.h"

namespace winui {

const TClassInfo& TCustomCheckBox::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TCustomCheckBox", &TButtonControl::StaticClass());
    c.Enum<TCustomCheckBox, TAlignment>(
        "Alignment", {"taLeftJustify", "taRightJustify", "taCenter"},
        &TCustomCheckBox::GetAlignment, &TCustomCheckBox::SetAlignment);
    c.Bool<TCustomCheckBox>("AllowGrayed", &TCustomCheckBox::GetAllowGrayed,
                            &TCustomCheckBox::SetAllowGrayed);
    c.Str<TCustomCheckBox>("Caption", &TCustomCheckBox::GetCaption, &TCustomCheckBox::SetCaption);
    c.Bool<TCustomCheckBox>("Checked", &TCustomCheckBox::GetChecked, &TCustomCheckBox::SetChecked);
    c.Bool<TCustomCheckBox>("ParentBackground", &TCustomCheckBox::GetParentBackground,
                            &TCustomCheckBox::SetParentBackground);
    c.Enum<TCustomCheckBox, TCheckBoxState>("State", {"cbUnchecked", "cbChecked", "cbGrayed"},
                                            &TCustomCheckBox::GetState, &TCustomCheckBox::SetState);
    return c;
  }();
  return info;
}

const TClassInfo& TCheckBox::StaticClass() {
  static const TClassInfo info("TCheckBox", &TCustomCheckBox::StaticClass());
  return info;
}

const TClassInfo& TRadioButton::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TRadioButton", &TButtonControl::StaticClass());
    c.Enum<TRadioButton, TAlignment>("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"},
                                     &TRadioButton::GetAlignment, &TRadioButton::SetAlignment);
    c.Str<TRadioButton>("Caption", &TRadioButton::GetCaption, &TRadioButton::SetCaption);
    c.Bool<TRadioButton>("Checked", &TRadioButton::GetChecked, &TRadioButton::SetChecked);
    return c;
  }();
  return info;
}

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) {
  parentColor_ = true;
  width_ = 97;
  height_ = 17;
}

void TCustomCheckBox::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  p.BaseClass = L"BUTTON";
  p.Style |= BS_3STATE;
  if (alignment_ == taLeftJustify) p.Style |= BS_LEFTTEXT;
}

void TCustomCheckBox::InitWnd() { SendMessageW(handle_, BM_SETCHECK, state_, 0); }

void TCustomCheckBox::SetAlignment(TAlignment a) {
  alignment_ = a;
  if (handle_) {
    LONG s = GetWindowLongW(handle_, GWL_STYLE);
    SetWindowLongW(handle_, GWL_STYLE, a == taLeftJustify ? (s | BS_LEFTTEXT) : (s & ~BS_LEFTTEXT));
    Invalidate();
  }
}

void TCustomCheckBox::SetState(TCheckBoxState s) {
  UpdateDeferred();
  if (s == state_) return;
  state_ = s;
  if (handle_) SendMessageW(handle_, BM_SETCHECK, s, 0);
  Click();
}

void TCustomCheckBox::Toggle() {
  switch (GetState()) {
    case cbUnchecked:
      SetState(cbChecked);
      break;
    case cbChecked:
      SetState(allowGrayed_ ? cbGrayed : cbUnchecked);
      break;
    case cbGrayed:
      SetState(cbUnchecked);
      break;
  }
}

void TCustomCheckBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      if (HIWORD(m.WParam) == BN_CLICKED) Toggle();
      return;
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<wchar_t>(m.WParam), GetCaption()) && CanFocus()) {
        SetFocus();
        Toggle();
        m.Result = 1;
      }
      return;
    default:
      TButtonControl::WndProc(m);
  }
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
  parentColor_ = true;
  tabStop_ = false;
  width_ = 113;
  height_ = 17;
}

void TRadioButton::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  p.BaseClass = L"BUTTON";
  p.Style |= BS_RADIOBUTTON;
  if (alignment_ == taLeftJustify) p.Style |= BS_LEFTTEXT;
}

void TRadioButton::InitWnd() {
  SendMessageW(handle_, BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButton::SetAlignment(TAlignment a) {
  alignment_ = a;
  if (handle_) {
    LONG s = GetWindowLongW(handle_, GWL_STYLE);
    SetWindowLongW(handle_, GWL_STYLE, a == taLeftJustify ? (s | BS_LEFTTEXT) : (s & ~BS_LEFTTEXT));
    Invalidate();
  }
}

void TRadioButton::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  SetTabStop(v);
  if (handle_) SendMessageW(handle_, BM_SETCHECK, v ? BST_CHECKED : BST_UNCHECKED, 0);
  if (!v) return;
  if (parent_) {
    for (int i = 0; i < parent_->ControlCount(); ++i) {
      auto* sibling = dynamic_cast<TRadioButton*>(parent_->Controls(i));
      if (sibling && sibling != this) sibling->SetChecked(false);
    }
  }
  Click();
}

void TRadioButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      if (HIWORD(m.WParam) == BN_CLICKED) SetChecked(true);
      return;
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<wchar_t>(m.WParam), GetCaption()) && CanFocus()) {
        SetFocus();
        SetChecked(true);
        m.Result = 1;
      }
      return;
    default:
      TButtonControl::WndProc(m);
  }
}

}  // namespace winui
