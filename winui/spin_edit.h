#pragma once
// Integer spin fields. The value is the integer written in the field; a text that is not an
// integer reads as the minimum. Setting the value and the arrows clamp it to the range (no
// range when MinValue equals MaxValue); a value typed by the user is clamped only when the
// field loses the focus. Every change of the text raises OnChange.
#include "winui/edit.h"

namespace winui {

class TSpinEdit : public TCustomEdit {
  WINUI_CLASS(TSpinEdit)
 public:
  explicit TSpinEdit(TComponent* owner);
  int GetValue() const;
  void SetValue(int v);
  int GetMinValue() const { return minValue_; }
  void SetMinValue(int v);
  int GetMaxValue() const { return maxValue_; }
  void SetMaxValue(int v);
  int GetIncrement() const { return increment_; }
  void SetIncrement(int v) { increment_ = v; }
  bool GetEditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool v) { editorEnabled_ = v; }
  // The value clamped to the range.
  int CheckValue(int v) const;
  // The arrows (and the Up and Down keys).
  void UpClick();
  void DownClick();
  HWND ButtonHandle() const { return upDown_; }
  // The arrows are a system window inside the field, which a batch does not paint.
  bool PrintsLikePaint() const override { return false; }

 protected:
  void CreateParams(TCreateParams& p) override;
  void InitWnd() override;
  void WndProc(TMessage& m) override;
  bool DoKeyDown(WORD& key, TShiftState shift) override;
  bool DoKeyPress(wchar_t& key) override;
  void Resize() override;

 private:
  void PlaceButton();
  int minValue_ = 0, maxValue_ = 0, increment_ = 1;
  bool editorEnabled_ = true;
  HWND upDown_ = nullptr;
};

}  // namespace winui
