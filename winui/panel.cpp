#include "winui/panel.h"

#include <algorithm>

namespace winui {

const TClassInfo& TCustomPanel::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TCustomPanel", &TCustomControl::StaticClass());
    c.Enum<TCustomPanel, TAlignment>("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"},
                                     &TCustomPanel::GetAlignment, &TCustomPanel::SetAlignment);
    c.Enum<TCustomPanel, TBevelCut>("BevelInner", {"bvNone", "bvLowered", "bvRaised", "bvSpace"},
                                    &TCustomPanel::GetBevelInner, &TCustomPanel::SetBevelInner);
    c.Enum<TCustomPanel, TBevelCut>("BevelOuter", {"bvNone", "bvLowered", "bvRaised", "bvSpace"},
                                    &TCustomPanel::GetBevelOuter, &TCustomPanel::SetBevelOuter);
    c.Int<TCustomPanel>("BevelWidth", &TCustomPanel::GetBevelWidth, &TCustomPanel::SetBevelWidth);
    c.Enum<TCustomPanel, TBorderStyle>("BorderStyle", {"bsNone", "bsSingle"},
                                       &TCustomPanel::GetBorderStyle,
                                       &TCustomPanel::SetBorderStyle);
    c.Str<TCustomPanel>("Caption", &TCustomPanel::GetCaption, &TCustomPanel::SetCaption);
    c.Bool<TCustomPanel>("ParentBackground", &TCustomPanel::GetParentBackground,
                         &TCustomPanel::SetParentBackground);
    c.Bool<TCustomPanel>("Transparent", &TCustomPanel::GetTransparent,
                         &TCustomPanel::SetTransparent);
    return c;
  }();
  return info;
}

const TClassInfo& TPanel::StaticClass() {
  static const TClassInfo info("TPanel", &TCustomPanel::StaticClass());
  return info;
}

const TClassInfo& TCustomGroupBox::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TCustomGroupBox", &TCustomControl::StaticClass());
    c.Str<TCustomGroupBox>("Caption", &TCustomGroupBox::GetCaption, &TCustomGroupBox::SetCaption);
    c.Bool<TCustomGroupBox>("ParentBackground", &TCustomGroupBox::GetParentBackground,
                            &TCustomGroupBox::SetParentBackground);
    return c;
  }();
  return info;
}

const TClassInfo& TGroupBox::StaticClass() {
  static const TClassInfo info("TGroupBox", &TCustomGroupBox::StaticClass());
  return info;
}

const TClassInfo& TGroupButton::StaticClass() {
  static const TClassInfo info("TGroupButton", &TRadioButton::StaticClass());
  return info;
}

const TClassInfo& TCustomRadioGroup::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TCustomRadioGroup", &TCustomGroupBox::StaticClass());
    c.Int<TCustomRadioGroup>("Columns", &TCustomRadioGroup::GetColumns,
                             &TCustomRadioGroup::SetColumns);
    c.Int<TCustomRadioGroup>("ItemIndex", &TCustomRadioGroup::GetItemIndex,
                             &TCustomRadioGroup::SetItemIndex);
    c.Obj<TCustomRadioGroup, TStrings>("Items", &TCustomRadioGroup::GetItems);
    return c;
  }();
  return info;
}

const TClassInfo& TRadioGroup::StaticClass() {
  static const TClassInfo info("TRadioGroup", &TCustomRadioGroup::StaticClass());
  return info;
}

// ---------------------------------------------------------------- panel

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  width_ = 185;
  height_ = 41;
}

void TCustomPanel::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  p.Style |= WS_CLIPCHILDREN;
  if (borderStyle_ == bsSingle) p.Style |= WS_BORDER;
}

int TCustomPanel::BevelSpace() const {
  int n = 0;
  if (bevelOuter_ != bvNone) n += bevelWidth_;
  if (bevelInner_ != bvNone) n += bevelWidth_;
  return n;
}

RECT TCustomPanel::DisplayRect() {
  RECT r = ClientRect();
  int n = BevelSpace();
  InflateRect(&r, -n, -n);
  return r;
}

void TCustomPanel::SetBevelOuter(TBevelCut b) {
  bevelOuter_ = b;
  Invalidate();
  AlignControls();
}
void TCustomPanel::SetBevelInner(TBevelCut b) {
  bevelInner_ = b;
  Invalidate();
  AlignControls();
}
void TCustomPanel::SetBevelWidth(int w) {
  bevelWidth_ = std::max(w, 1);
  Invalidate();
  AlignControls();
}
void TCustomPanel::SetBorderStyle(TBorderStyle s) {
  borderStyle_ = s == bsSingle ? bsSingle : bsNone;
  if (handle_) {
    LONG st = GetWindowLongW(handle_, GWL_STYLE);
    SetWindowLongW(handle_, GWL_STYLE,
                   borderStyle_ == bsSingle ? (st | WS_BORDER) : (st & ~WS_BORDER));
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
  }
}
void TCustomPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}
void TCustomPanel::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  if (handle_)
    RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TCustomPanel::EraseBackground(HDC dc) {
  if (!transparent_ || !parent_ || !parent_->HandleAllocated()) {
    TCustomControl::EraseBackground(dc);
    return;
  }
  // The parent paints its client area into our context, shifted so that its pixels under
  // the panel land on ours (the context clips the rest).
  HWND parent = parent_->WindowHandle();
  POINT at{0, 0};
  MapWindowPoints(handle_, parent, &at, 1);
  POINT old;
  OffsetViewportOrgEx(dc, -at.x, -at.y, &old);
  const int saved = SaveDC(dc);
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  RestoreDC(dc, saved);
  SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

namespace {
void Bevel(TCanvas* c, RECT& r, TBevelCut cut, int width) {
  if (cut == bvNone) return;
  COLORREF top = ColorToRGB(cut == bvLowered ? clBtnShadow : clBtnHighlight);
  COLORREF bottom = ColorToRGB(cut == bvLowered ? clBtnHighlight : clBtnShadow);
  if (cut == bvSpace) top = bottom = ColorToRGB(clBtnFace);
  HDC dc = c->GetHandle();
  for (int i = 0; i < width; ++i) {
    HBRUSH tb = CreateSolidBrush(top), bb = CreateSolidBrush(bottom);
    RECT t{r.left, r.top, r.right, r.top + 1}, l{r.left, r.top, r.left + 1, r.bottom};
    RECT b{r.left, r.bottom - 1, r.right, r.bottom}, rr{r.right - 1, r.top, r.right, r.bottom};
    FillRect(dc, &t, tb);
    FillRect(dc, &l, tb);
    FillRect(dc, &b, bb);
    FillRect(dc, &rr, bb);
    DeleteObject(tb);
    DeleteObject(bb);
    InflateRect(&r, -1, -1);
  }
}
}  // namespace

void TCustomPanel::Paint() {
  RECT r = ClientRect();
  Bevel(Canvas(), r, bevelOuter_, bevelWidth_);
  Bevel(Canvas(), r, bevelInner_, bevelWidth_);
  std::string text = GetText();
  if (!text.empty()) {
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->Font()->SetColor(enabled_ ? font_->GetColor() : clGrayText);
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS |
                 (alignment_ == taCenter         ? DT_CENTER
                  : alignment_ == taRightJustify ? DT_RIGHT
                                                 : DT_LEFT);
    Canvas()->DrawText(text, r, flags);
  }
  TCustomControl::Paint();
}

// ---------------------------------------------------------------- group box

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
  parentColor_ = true;
  width_ = 185;
  height_ = 105;
}

void TCustomGroupBox::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  p.Style |= WS_CLIPCHILDREN;
}

int TCustomGroupBox::CaptionHeight() {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font_->Handle());
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight;
}

RECT TCustomGroupBox::DisplayRect() {
  RECT r = ClientRect();
  r.top += CaptionHeight();
  InflateRect(&r, -1, -1);
  return r;
}

void TCustomGroupBox::Paint() {
  RECT r = ClientRect();
  int h = CaptionHeight();
  RECT frame{r.left, r.top + h / 2, r.right, r.bottom};
  DrawEdge(Canvas()->GetHandle(), &frame, EDGE_ETCHED, BF_RECT);
  std::string text = GetText();
  if (!text.empty()) {
    Canvas()->Brush()->SetColor(GetColor());
    Canvas()->Font()->SetColor(enabled_ ? font_->GetColor() : clGrayText);
    RECT t{8, 0, 0, h};
    Canvas()->DrawText(text, t, DT_SINGLELINE | DT_CALCRECT);
    t.right = std::min<LONG>(t.right + 2, r.right - 8);
    t.left -= 2;
    Canvas()->FillRect(t);
    t.left += 2;
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->DrawText(text, t, DT_SINGLELINE | DT_LEFT);
  }
  TCustomControl::Paint();
}

// ---------------------------------------------------------------- radio group

TGroupButton::TGroupButton(TCustomRadioGroup* group) : TRadioButton(group), group_(group) {}

void TGroupButton::Click() {
  TRadioButton::Click();
  group_->ButtonClicked(this);
}

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner)
    : TCustomGroupBox(owner), items_(std::make_unique<TStringList>()) {
  items_->OnChange = [this](TObject*) { UpdateButtons(); };
}

TCustomRadioGroup::~TCustomRadioGroup() {
  // The buttons go with the group's children.
  items_->OnChange = nullptr;
}

void TCustomRadioGroup::ButtonClicked(TGroupButton* button) {
  if (updating_) return;
  auto it = std::find(buttons_.begin(), buttons_.end(), button);
  if (it == buttons_.end()) return;
  itemIndex_ = static_cast<int>(it - buttons_.begin());
  Click();
}

void TCustomRadioGroup::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(buttons_.size())) index = -1;
  if (index == itemIndex_) return;
  if (itemIndex_ >= 0) {
    updating_ = true;
    buttons_[static_cast<size_t>(itemIndex_)]->SetChecked(false);
    updating_ = false;
  }
  itemIndex_ = index;
  if (index >= 0) buttons_[static_cast<size_t>(index)]->SetChecked(true);  // runs OnClick
}

void TCustomRadioGroup::SetColumns(int n) {
  columns_ = std::clamp(n, 1, 16);
  ArrangeButtons();
}

void TCustomRadioGroup::UpdateButtons() {
  int count = items_->Count();
  while (static_cast<int>(buttons_.size()) > count) {
    delete buttons_.back();
    buttons_.pop_back();
  }
  while (static_cast<int>(buttons_.size()) < count) {
    auto* b = new TGroupButton(this);
    b->SetParent(this);
    buttons_.push_back(b);
  }
  updating_ = true;
  for (int i = 0; i < count; ++i) {
    buttons_[static_cast<size_t>(i)]->SetCaption(items_->Get(i));
    buttons_[static_cast<size_t>(i)]->SetChecked(i == itemIndex_);
  }
  updating_ = false;
  if (itemIndex_ >= count) itemIndex_ = -1;
  ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons() {
  if (buttons_.empty()) return;
  int count = static_cast<int>(buttons_.size());
  int fontHeight = CaptionHeight();
  int perColumn = (count + columns_ - 1) / columns_;
  int buttonWidth = (width_ - 10) / columns_;
  int space = height_ - fontHeight - 5;
  int buttonHeight = std::max(space / perColumn, 1);
  int topMargin = fontHeight + 1 + (space % perColumn) / 2;
  for (int i = 0; i < count; ++i) {
    buttons_[static_cast<size_t>(i)]->SetBounds((i / perColumn) * buttonWidth + 8,
                                                (i % perColumn) * buttonHeight + topMargin,
                                                buttonWidth, buttonHeight);
  }
}

void TCustomRadioGroup::Resize() {
  ArrangeButtons();
  TCustomGroupBox::Resize();
}

void TCustomRadioGroup::FontChanged() {
  TCustomGroupBox::FontChanged();
  ArrangeButtons();
}

}  // namespace winui
