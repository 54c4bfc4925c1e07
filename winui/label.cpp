#include "winui/label.h"

#include <algorithm>

#include "core/text.h"
#include "winui/form.h"

namespace winui {

const TClassInfo& TCustomLabel::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TCustomLabel", &TGraphicControl::StaticClass());
    c.Enum<TCustomLabel, TAlignment>("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"},
                                     &TCustomLabel::GetAlignment, &TCustomLabel::SetAlignment);
    c.Bool<TCustomLabel>("AutoSize", &TCustomLabel::GetAutoSize, &TCustomLabel::SetAutoSize);
    c.Str<TCustomLabel>("Caption", &TCustomLabel::GetCaption, &TCustomLabel::SetCaption);
    c.Obj<TCustomLabel, TWinControl>("FocusControl", &TCustomLabel::GetFocusControl);
    c.Bool<TCustomLabel>("ShowAccelChar", &TCustomLabel::GetShowAccelChar,
                         &TCustomLabel::SetShowAccelChar);
    c.Bool<TCustomLabel>("Transparent", &TCustomLabel::GetTransparent,
                         &TCustomLabel::SetTransparent);
    c.Bool<TCustomLabel>("WordWrap", &TCustomLabel::GetWordWrap, &TCustomLabel::SetWordWrap);
    return c;
  }();
  return info;
}

const TClassInfo& TLabel::StaticClass() {
  static const TClassInfo info("TLabel", &TCustomLabel::StaticClass());
  return info;
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  parentColor_ = true;
  width_ = 65;
  height_ = 13;
}

void TCustomLabel::CreateParams(TCreateParams& p) {
  TGraphicControl::CreateParams(p);
  p.BaseClass = L"STATIC";
  p.Style |= SS_NOTIFY;
  switch (alignment_) {
    case taLeftJustify:
      p.Style |= wordWrap_ ? SS_LEFT : SS_LEFTNOWORDWRAP;
      break;
    case taRightJustify:
      p.Style |= SS_RIGHT;
      break;
    case taCenter:
      p.Style |= SS_CENTER;
      break;
  }
  if (!showAccelChar_) p.Style |= SS_NOPREFIX;
}

void TCustomLabel::Restyle() {
  if (!handle_) return;
  TCreateParams p;
  CreateParams(p);
  SetWindowLongW(handle_, GWL_STYLE, static_cast<LONG>(p.Style));
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Restyle();
}
void TCustomLabel::SetAutoSize(bool v) {
  autoSize_ = v;
  AdjustBounds();
}
void TCustomLabel::SetWordWrap(bool v) {
  wordWrap_ = v;
  Restyle();
}
void TCustomLabel::SetShowAccelChar(bool v) {
  showAccelChar_ = v;
  Restyle();
}
void TCustomLabel::SetTransparent(bool v) {
  transparent_ = v;
  Invalidate();
}

TWinControl* TCustomLabel::GetFocusControl() const {
  if (!focusControl_) return nullptr;
  // The control may have been freed since it was set: only one still on the label's form counts.
  TCustomForm* form = GetParentForm();
  if (!form) return nullptr;
  auto list = form->GetTabOrderList();
  return std::find(list.begin(), list.end(), focusControl_) != list.end() ? focusControl_ : nullptr;
}

void TCustomLabel::AdjustBounds() {
  if (!autoSize_) return;
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font_->Handle());
  std::wstring text = core::Utf8ToWide(GetText());
  if (text.empty()) text = L" ";
  RECT r{0, 0, wordWrap_ ? width_ : 0, 0};
  UINT flags = DT_CALCRECT | DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0) |
               (showAccelChar_ ? 0 : DT_NOPREFIX);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // As wide as the text's ink: the static control clips to its client area, and a last letter
  // drawn a pixel past the measured width would lose that column.
  int w = wordWrap_ ? width_ : DrawnTextWidth(font_->Handle(), text, flags & ~DT_CALCRECT);
  int left = left_;
  if (!wordWrap_ && alignment_ == taRightJustify) left = left_ + width_ - w;
  if (!wordWrap_ && alignment_ == taCenter) left = left_ + (width_ - w) / 2;
  SetBounds(left, top_, w, RectHeight(r));
}

void TCustomLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustBounds();
}

HBRUSH TCustomLabel::CtlColor(HDC dc) {
  HBRUSH b = TGraphicControl::CtlColor(dc);
  if (!enabled_) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  if (transparent_) {
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  return b;
}

void TCustomLabel::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      if (HIWORD(m.WParam) == STN_CLICKED) Click();
      return;
    case CM_TEXTCHANGED:
      AdjustBounds();
      return;
    case CM_DIALOGCHAR:
      if (TWinControl* target = GetFocusControl();
          target && showAccelChar_ && enabled_ &&
          IsAccel(static_cast<wchar_t>(m.WParam), GetCaption()) && target->CanFocus()) {
        target->SetFocus();
        m.Result = 1;
        return;
      }
      TGraphicControl::WndProc(m);
      return;
    default:
      TGraphicControl::WndProc(m);
  }
}

}  // namespace winui
