#pragma once
// Push buttons: click, default (Enter) and cancel (Escape) buttons, modal results.
#include "winui/control.h"

namespace winui {

class TButtonControl : public TWinControl {
  WINUI_CLASS(TButtonControl)
 public:
  explicit TButtonControl(TComponent* owner);
};

class TButton : public TButtonControl {
  WINUI_CLASS(TButton)
 public:
  explicit TButton(TComponent* owner);
  bool GetDefault() const { return default_; }
  void SetDefault(bool v);
  bool GetCancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  TModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }
  // Sets the form's ModalResult (when the button has one), then OnClick.
  void Click() override;

 protected:
  void CreateParams(TCreateParams& p) override;
  void WndProc(TMessage& m) override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = mrNone;
};

}  // namespace winui
