#include "winui/bars.h"

#include <commctrl.h>

#include <algorithm>

namespace winui {

const TClassInfo& TProgressBar::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TProgressBar", &TWinControl::StaticClass());
    c.Int<TProgressBar>("Max", &TProgressBar::GetMax, &TProgressBar::SetMax);
    c.Int<TProgressBar>("Min", &TProgressBar::GetMin, &TProgressBar::SetMin);
    c.Enum<TProgressBar, TProgressBarOrientation>("Orientation", {"pbHorizontal", "pbVertical"},
                                                  &TProgressBar::GetOrientation,
                                                  &TProgressBar::SetOrientation);
    c.Int<TProgressBar>("Position", &TProgressBar::GetPosition, &TProgressBar::SetPosition);
    c.Bool<TProgressBar>("Smooth", &TProgressBar::GetSmooth, &TProgressBar::SetSmooth);
    c.Int<TProgressBar>("Step", &TProgressBar::GetStep, &TProgressBar::SetStep);
    return c;
  }();
  return info;
}

const TClassInfo& TTrackBar::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TTrackBar", &TWinControl::StaticClass());
    c.Int<TTrackBar>("Frequency", &TTrackBar::GetFrequency, &TTrackBar::SetFrequency);
    c.Int<TTrackBar>("LineSize", &TTrackBar::GetLineSize, &TTrackBar::SetLineSize);
    c.Int<TTrackBar>("Max", &TTrackBar::GetMax, &TTrackBar::SetMax);
    c.Int<TTrackBar>("Min", &TTrackBar::GetMin, &TTrackBar::SetMin);
    c.Enum<TTrackBar, TTrackBarOrientation>("Orientation", {"trHorizontal", "trVertical"},
                                            &TTrackBar::GetOrientation, &TTrackBar::SetOrientation);
    c.Int<TTrackBar>("PageSize", &TTrackBar::GetPageSize, &TTrackBar::SetPageSize);
    c.Int<TTrackBar>("Position", &TTrackBar::GetPosition, &TTrackBar::SetPosition);
    c.Enum<TTrackBar, TTickStyle>("TickStyle", {"tsNone", "tsAuto", "tsManual"},
                                  &TTrackBar::GetTickStyle, &TTrackBar::SetTickStyle);
    return c;
  }();
  return info;
}

const TClassInfo& TScrollBar::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TScrollBar", &TWinControl::StaticClass());
    c.Enum<TScrollBar, TScrollBarKind>("Kind", {"sbHorizontal", "sbVertical"}, &TScrollBar::GetKind,
                                       &TScrollBar::SetKind);
    c.Int<TScrollBar>("LargeChange", &TScrollBar::GetLargeChange, &TScrollBar::SetLargeChange);
    c.Int<TScrollBar>("Max", &TScrollBar::GetMax, &TScrollBar::SetMax);
    c.Int<TScrollBar>("Min", &TScrollBar::GetMin, &TScrollBar::SetMin);
    c.Int<TScrollBar>("PageSize", &TScrollBar::GetPageSize, &TScrollBar::SetPageSize);
    c.Int<TScrollBar>("Position", &TScrollBar::GetPosition, &TScrollBar::SetPosition);
    c.Int<TScrollBar>("SmallChange", &TScrollBar::GetSmallChange, &TScrollBar::SetSmallChange);
    return c;
  }();
  return info;
}

// ---------------------------------------------------------------- progress bar

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
  width_ = 150;
  height_ = 16;
}

void TProgressBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.BaseClass = PROGRESS_CLASSW;
  if (smooth_) p.Style |= PBS_SMOOTH;
  if (orientation_ == pbVertical) p.Style |= PBS_VERTICAL;
}

void TProgressBar::InitWnd() {
  SendMessageW(handle_, PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
  SendMessageW(handle_, PBM_SETSTEP, static_cast<WPARAM>(step_), 0);
  SendMessageW(handle_, PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

void TProgressBar::SetMin(int v) {
  min_ = v;
  if (handle_) SendMessageW(handle_, PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
}
void TProgressBar::SetMax(int v) {
  max_ = v;
  if (handle_) SendMessageW(handle_, PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
}
int TProgressBar::GetPosition() const {
  return handle_ ? static_cast<int>(SendMessageW(handle_, PBM_GETPOS, 0, 0)) : position_;
}
void TProgressBar::SetPosition(int v) {
  position_ = std::clamp(v, min_, std::max(min_, max_));
  if (handle_) SendMessageW(handle_, PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}
void TProgressBar::StepIt() {
  SetPosition(GetPosition() + step_ > max_ ? min_ + (GetPosition() + step_ - max_)
                                           : GetPosition() + step_);
}
void TProgressBar::SetSmooth(bool v) {
  smooth_ = v;
  if (handle_) {
    LONG s = GetWindowLongW(handle_, GWL_STYLE);
    SetWindowLongW(handle_, GWL_STYLE, v ? (s | PBS_SMOOTH) : (s & ~PBS_SMOOTH));
    Invalidate();
  }
}
void TProgressBar::SetOrientation(TProgressBarOrientation o) {
  orientation_ = o;
  if (handle_) {
    LONG s = GetWindowLongW(handle_, GWL_STYLE);
    SetWindowLongW(handle_, GWL_STYLE, o == pbVertical ? (s | PBS_VERTICAL) : (s & ~PBS_VERTICAL));
    Invalidate();
  }
}

// ---------------------------------------------------------------- track bar

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
  tabStop_ = true;
  width_ = 150;
  height_ = 45;
}

void TTrackBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.BaseClass = TRACKBAR_CLASSW;
  p.Style |= orientation_ == trVertical ? TBS_VERT : TBS_HORZ;
  if (tickStyle_ == tsNone) p.Style |= TBS_NOTICKS;
  if (tickStyle_ == tsAuto) p.Style |= TBS_AUTOTICKS;
}

void TTrackBar::InitWnd() {
  SendMessageW(handle_, TBM_SETRANGEMIN, FALSE, min_);
  SendMessageW(handle_, TBM_SETRANGEMAX, FALSE, max_);
  SendMessageW(handle_, TBM_SETTICFREQ, static_cast<WPARAM>(frequency_), 0);
  SendMessageW(handle_, TBM_SETLINESIZE, 0, lineSize_);
  SendMessageW(handle_, TBM_SETPAGESIZE, 0, pageSize_);
  SendMessageW(handle_, TBM_SETPOS, TRUE, position_);
}

void TTrackBar::Recreate() {
  if (!handle_) return;
  position_ = GetPosition();
  DestroyHandle();
  HandleNeeded();
}

void TTrackBar::SetMin(int v) {
  min_ = v;
  if (handle_) SendMessageW(handle_, TBM_SETRANGEMIN, TRUE, v);
}
void TTrackBar::SetMax(int v) {
  max_ = v;
  if (handle_) SendMessageW(handle_, TBM_SETRANGEMAX, TRUE, v);
}
int TTrackBar::GetPosition() const {
  return handle_ ? static_cast<int>(SendMessageW(handle_, TBM_GETPOS, 0, 0)) : position_;
}
void TTrackBar::SetPosition(int v) {
  position_ = std::clamp(v, min_, std::max(min_, max_));
  if (handle_) SendMessageW(handle_, TBM_SETPOS, TRUE, position_);
}
void TTrackBar::SetFrequency(int v) {
  frequency_ = v;
  if (handle_) SendMessageW(handle_, TBM_SETTICFREQ, static_cast<WPARAM>(v), 0);
}
void TTrackBar::SetLineSize(int v) {
  lineSize_ = v;
  if (handle_) SendMessageW(handle_, TBM_SETLINESIZE, 0, v);
}
void TTrackBar::SetPageSize(int v) {
  pageSize_ = v;
  if (handle_) SendMessageW(handle_, TBM_SETPAGESIZE, 0, v);
}
void TTrackBar::SetOrientation(TTrackBarOrientation o) {
  if (o == orientation_) return;
  orientation_ = o;
  Recreate();
}
void TTrackBar::SetTickStyle(TTickStyle t) {
  if (t == tickStyle_) return;
  tickStyle_ = t;
  Recreate();
}

void TTrackBar::WndProc(TMessage& m) {
  if (m.Msg == CN_HSCROLL || m.Msg == CN_VSCROLL) {
    int pos = GetPosition();
    if (pos != position_ || LOWORD(m.WParam) == TB_ENDTRACK) {
      bool changed = pos != position_;
      position_ = pos;
      if (changed && OnChange) OnChange(this);
    }
    return;
  }
  TWinControl::WndProc(m);
}

// ---------------------------------------------------------------- scroll bar

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
  tabStop_ = true;
  width_ = 121;
  height_ = 17;
}

void TScrollBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.BaseClass = L"SCROLLBAR";
  p.Style |= kind_ == sbVertical ? SBS_VERT : SBS_HORZ;
}

void TScrollBar::InitWnd() { Apply(); }

void TScrollBar::Apply() {
  if (!handle_) return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
  si.nMin = min_;
  si.nMax = max_ + (pageSize_ > 0 ? pageSize_ - 1 : 0);
  si.nPage = static_cast<UINT>(pageSize_);
  si.nPos = position_;
  SetScrollInfo(handle_, SB_CTL, &si, TRUE);
}

void TScrollBar::SetKind(TScrollBarKind k) {
  if (k == kind_) return;
  kind_ = k;
  std::swap(width_, height_);
  if (handle_) {
    DestroyHandle();
    HandleNeeded();
  }
}

void TScrollBar::SetPageSize(int v) {
  pageSize_ = std::max(v, 0);
  Apply();
}

void TScrollBar::SetParams(int position, int min, int max) {
  if (max < min) throw core::Error("Scroll bar property out of range");
  position = std::clamp(position, min, max);
  bool changed = position != position_;
  min_ = min;
  max_ = max;
  position_ = position;
  Apply();
  if (changed && OnChange) OnChange(this);
}

void TScrollBar::WndProc(TMessage& m) {
  if (m.Msg == CN_HSCROLL || m.Msg == CN_VSCROLL) {
    int code = LOWORD(m.WParam);
    int pos = position_;
    switch (code) {
      case SB_LINEUP:
        pos -= smallChange_;
        break;
      case SB_LINEDOWN:
        pos += smallChange_;
        break;
      case SB_PAGEUP:
        pos -= largeChange_;
        break;
      case SB_PAGEDOWN:
        pos += largeChange_;
        break;
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK: {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        GetScrollInfo(handle_, SB_CTL, &si);
        pos = si.nTrackPos;
        break;
      }
      case SB_TOP:
        pos = min_;
        break;
      case SB_BOTTOM:
        pos = max_;
        break;
      default:
        break;
    }
    pos = std::clamp(pos, min_, max_);
    if (OnScroll) OnScroll(this, code, pos);
    SetPosition(pos);
    return;
  }
  TWinControl::WndProc(m);
}

}  // namespace winui
