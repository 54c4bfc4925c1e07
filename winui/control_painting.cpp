// Controls' colours, fonts and own painting: the brush a system control is given, inheriting
// from the parent, double-buffered painting and the paint messages.
#include "winui/control.h"

#include <optional>

#include "winui/paint_batch.h"

namespace winui {

TColor TControl::GetColor() const {
  if (parentColor_ && parent_) return parent_->GetColor();
  return color_;
}

void TControl::SetColor(TColor color) {
  if (color == color_ && !parentColor_) return;
  color_ = color;
  parentColor_ = false;
  ColorChanged();
}

void TControl::SetParentColor(bool v) {
  if (v == parentColor_) return;
  if (!v) color_ = GetColor();
  parentColor_ = v;
  ColorChanged();
}

void TControl::ColorChanged() {
  Notify(CM_COLORCHANGED);
  if (handle_)
    RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

HBRUSH TControl::ColorBrush() {
  TColor c = GetColor();
  if (!brush_ || brushColor_ != c) {
    if (brush_) DeleteObject(brush_);
    brush_ = CreateSolidBrush(ColorToRGB(c));
    brushColor_ = c;
  }
  return brush_;
}

HBRUSH TControl::CtlColor(HDC dc) {
  SetTextColor(dc, ColorToRGB(font_->GetColor()));
  SetBkColor(dc, ColorToRGB(GetColor()));
  return ColorBrush();
}

void TControl::FontChanged() {
  if (!inheritingFont_) parentFont_ = false;
  if (handle_) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), TRUE);
  ForEachChild([](TControl* c) { c->ParentFontChanged(); });
  Notify(CM_FONTCHANGED);
  Invalidate();
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || !parent_) return;
  inheritingFont_ = true;
  font_->Assign(*parent_->font_);
  inheritingFont_ = false;
}

void TControl::SetParentFont(bool v) {
  parentFont_ = v;
  if (v) ParentFontChanged();
}

void TControl::SetParentBackground(bool v) {
  if (v == parentBackground_) return;
  parentBackground_ = v;
  Invalidate();
}

void TControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::BringToFront() {
  if (handle_)
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool TControl::OwnPaint() const { return defProc_ == DefWindowProcW; }

void TControl::Paint() {
  if (OnPaint) OnPaint(this);
}

void TControl::EraseBackground(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  ::FillRect(dc, &r, ColorBrush());
}

// Own painting, and the colours the control gives its system window (reflected WM_CTLCOLOR*).
bool TControl::PaintMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_ERASEBKGND:
      WmEraseBkgnd(m);
      return true;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      WmPaint(m);
      return true;
    case CN_CTLCOLORSTATIC:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORSCROLLBAR:
      m.Result = reinterpret_cast<LRESULT>(CtlColor(reinterpret_cast<HDC>(m.WParam)));
      return true;
    default:
      return false;
  }
}

void TControl::WmEraseBkgnd(TMessage& m) {
  if (OwnPaint()) {
    if (!doubleBuffered_) EraseBackground(reinterpret_cast<HDC>(m.WParam));
    m.Result = 1;
    return;
  }
  DefaultHandler(m);
}

void TControl::WmPaint(TMessage& m) {
  if (OwnPaint()) {
    PAINTSTRUCT ps{};
    HDC dc = m.WParam ? reinterpret_cast<HDC>(m.WParam) : BeginPaint(handle_, &ps);
    RECT r;
    GetClientRect(handle_, &r);
    std::optional<TPaintBuffer> buffer;
    if (doubleBuffered_) buffer.emplace(dc, r);
    HDC target = buffer && buffer->Dc() ? buffer->Dc() : dc;
    if (doubleBuffered_) EraseBackground(target);  // WM_ERASEBKGND left it to the painting
    canvas_.Font()->Assign(*font_);
    canvas_.SetHandle(target);
    try {
      Paint();
    } catch (...) {
      canvas_.SetHandle(nullptr);
      if (!m.WParam) EndPaint(handle_, &ps);
      throw;
    }
    canvas_.SetHandle(nullptr);
    if (buffer) buffer->CopyToTarget();
    if (!m.WParam) EndPaint(handle_, &ps);
    m.Result = 0;
    return;
  }
  DefaultHandler(m);
}

}  // namespace winui
