#pragma once
// Check boxes and radio buttons. Setting the state from code runs the click handler exactly
// as a user's click does, whenever the state changes (a radio button only when it becomes
// selected); the other radio buttons of the same parent are cleared.
#include "winui/button.h"

namespace winui {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCustomCheckBox : public TButtonControl {
  WINUI_CLASS(TCustomCheckBox)
 public:
  explicit TCustomCheckBox(TComponent* owner);
  bool GetChecked() const { return GetState() == cbChecked; }
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  TCheckBoxState GetState() const {
    const_cast<TCustomCheckBox*>(this)->UpdateDeferred();
    return state_;
  }
  void SetState(TCheckBoxState s);
  bool GetAllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool v) { allowGrayed_ = v; }
  TAlignment GetAlignment() const { return alignment_; }  // taLeftJustify: box on the right
  void SetAlignment(TAlignment a);
  // The user's click: unchecked, checked, then grayed when allowed.
  void Toggle();

 protected:
  void CreateParams(TCreateParams& p) override;
  void InitWnd() override;
  void WndProc(TMessage& m) override;

 private:
  TCheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
  TAlignment alignment_ = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
  WINUI_CLASS(TCheckBox)
 public:
  using TCustomCheckBox::TCustomCheckBox;
};

class TRadioButton : public TButtonControl {
  WINUI_CLASS(TRadioButton)
 public:
  explicit TRadioButton(TComponent* owner);
  bool GetChecked() const { return checked_; }
  void SetChecked(bool v);
  TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TAlignment a);

 protected:
  void CreateParams(TCreateParams& p) override;
  void InitWnd() override;
  void WndProc(TMessage& m) override;

 private:
  bool checked_ = false;
  TAlignment alignment_ = taRightJustify;
};

}  // namespace winui
