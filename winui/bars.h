#pragma once
// Progress bars, track bars and scroll bars.
#include "winui/control.h"

namespace winui {

enum TProgressBarOrientation { pbHorizontal, pbVertical };
enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickStyle { tsNone, tsAuto, tsManual };
enum TScrollBarKind { sbHorizontal, sbVertical };

class TProgressBar : public TWinControl {
  WINUI_CLASS(TProgressBar)
 public:
  explicit TProgressBar(TComponent* owner);
  int GetMin() const { return min_; }
  void SetMin(int v);
  int GetMax() const { return max_; }
  void SetMax(int v);
  int GetPosition() const;
  void SetPosition(int v);
  int GetStep() const { return step_; }
  void SetStep(int v) { step_ = v; }
  void StepIt();
  bool GetSmooth() const { return smooth_; }
  void SetSmooth(bool v);
  TProgressBarOrientation GetOrientation() const { return orientation_; }
  void SetOrientation(TProgressBarOrientation o);

 protected:
  void CreateParams(TCreateParams& p) override;
  void InitWnd() override;

 private:
  int min_ = 0, max_ = 100, position_ = 0, step_ = 10;
  bool smooth_ = false;
  TProgressBarOrientation orientation_ = pbHorizontal;
};

// OnChange runs when the user moves the thumb; setting Position from code runs no event.
class TTrackBar : public TWinControl {
  WINUI_CLASS(TTrackBar)
 public:
  explicit TTrackBar(TComponent* owner);
  int GetMin() const { return min_; }
  void SetMin(int v);
  int GetMax() const { return max_; }
  void SetMax(int v);
  int GetPosition() const;
  void SetPosition(int v);
  int GetFrequency() const { return frequency_; }
  void SetFrequency(int v);
  int GetLineSize() const { return lineSize_; }
  void SetLineSize(int v);
  int GetPageSize() const { return pageSize_; }
  void SetPageSize(int v);
  TTrackBarOrientation GetOrientation() const { return orientation_; }
  void SetOrientation(TTrackBarOrientation o);
  TTickStyle GetTickStyle() const { return tickStyle_; }
  void SetTickStyle(TTickStyle t);
  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& p) override;
  void InitWnd() override;
  void WndProc(TMessage& m) override;

 private:
  void Recreate();
  int min_ = 0, max_ = 10, position_ = 0, frequency_ = 1, lineSize_ = 1, pageSize_ = 2;
  TTrackBarOrientation orientation_ = trHorizontal;
  TTickStyle tickStyle_ = tsAuto;
};

// OnChange runs whenever Position changes (by the user or by code); OnScroll for the user's
// scrolling with its code.
class TScrollBar : public TWinControl {
  WINUI_CLASS(TScrollBar)
 public:
  explicit TScrollBar(TComponent* owner);
  TScrollBarKind GetKind() const { return kind_; }
  void SetKind(TScrollBarKind k);
  int GetMin() const { return min_; }
  void SetMin(int v) { SetParams(position_, v, max_); }
  int GetMax() const { return max_; }
  void SetMax(int v) { SetParams(position_, min_, v); }
  int GetPosition() const { return position_; }
  void SetPosition(int v) { SetParams(v, min_, max_); }
  void SetParams(int position, int min, int max);
  int GetSmallChange() const { return smallChange_; }
  void SetSmallChange(int v) { smallChange_ = v; }
  int GetLargeChange() const { return largeChange_; }
  void SetLargeChange(int v) { largeChange_ = v; }
  int GetPageSize() const { return pageSize_; }
  void SetPageSize(int v);
  TNotifyEvent OnChange;
  std::function<void(TObject* sender, int scrollCode, int& position)> OnScroll;

 protected:
  void CreateParams(TCreateParams& p) override;
  void InitWnd() override;
  void WndProc(TMessage& m) override;

 private:
  void Apply();
  TScrollBarKind kind_ = sbHorizontal;
  int min_ = 0, max_ = 100, position_ = 0, smallChange_ = 1, largeChange_ = 1, pageSize_ = 0;
};

}  // namespace winui
