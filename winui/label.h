#pragma once
// Labels: static text that follows its parent's colour and can size itself to its text.
#include "winui/control.h"

namespace winui {

class TCustomLabel : public TGraphicControl {
  WINUI_CLASS(TCustomLabel)
 public:
  explicit TCustomLabel(TComponent* owner);
  TAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool GetAutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool GetWordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  bool GetShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool v);
  bool GetTransparent() const { return transparent_; }
  void SetTransparent(bool v);
  // The control that Alt with the caption's "&" letter focuses (null: none).
  TWinControl* GetFocusControl() const;
  void SetFocusControl(TWinControl* c) { focusControl_ = c; }
  // Sizes the label to its text now (AutoSize does it at every change).
  void AdjustBounds();

 protected:
  void CreateParams(TCreateParams& p) override;
  void InitWnd() override { AdjustBounds(); }
  void WndProc(TMessage& m) override;
  HBRUSH CtlColor(HDC dc) override;
  void FontChanged() override;

 private:
  void Restyle();
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool showAccelChar_ = true;
  bool transparent_ = false;
  TWinControl* focusControl_ = nullptr;
};

class TLabel : public TCustomLabel {
  WINUI_CLASS(TLabel)
 public:
  using TCustomLabel::TCustomLabel;
};

}  // namespace winui
