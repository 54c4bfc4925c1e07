#include "winui/status_bar.h"

#include <commctrl.h>

#include "core/text.h"

namespace winui {

const TClassInfo& TStatusPanel::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TStatusPanel", &TPersistent::StaticClass());
    c.Enum<TStatusPanel, TAlignment>("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"},
                                     &TStatusPanel::GetAlignment, &TStatusPanel::SetAlignment);
    c.Enum<TStatusPanel, TStatusPanelBevel>("Bevel", {"pbNone", "pbLowered", "pbRaised"},
                                            &TStatusPanel::GetBevel, &TStatusPanel::SetBevel);
    c.Enum<TStatusPanel, TStatusPanelStyle>("Style", {"psText", "psOwnerDraw"},
                                            &TStatusPanel::GetStyle, &TStatusPanel::SetStyle);
    c.Str<TStatusPanel>("Text", &TStatusPanel::GetText, &TStatusPanel::SetText);
    c.Int<TStatusPanel>("Width", &TStatusPanel::GetWidth, &TStatusPanel::SetWidth);
    return c;
  }();
  return info;
}

const TClassInfo& TStatusPanels::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TStatusPanels", &TPersistent::StaticClass());
    c.Int<TStatusPanels>("Count", &TStatusPanels::GetCount);
    return c;
  }();
  return info;
}

const TClassInfo& TCustomStatusBar::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TCustomStatusBar", &TWinControl::StaticClass());
    c.Bool<TCustomStatusBar>("AutoHint", &TCustomStatusBar::GetAutoHint,
                             &TCustomStatusBar::SetAutoHint);
    c.Obj<TCustomStatusBar, TStatusPanels>("Panels", &TCustomStatusBar::GetPanels);
    c.Bool<TCustomStatusBar>("SimplePanel", &TCustomStatusBar::GetSimplePanel,
                             &TCustomStatusBar::SetSimplePanel);
    c.Str<TCustomStatusBar>("SimpleText", &TCustomStatusBar::GetSimpleText,
                            &TCustomStatusBar::SetSimpleText);
    c.Bool<TCustomStatusBar>("SizeGrip", &TCustomStatusBar::GetSizeGrip,
                             &TCustomStatusBar::SetSizeGrip);
    return c;
  }();
  return info;
}

const TClassInfo& TStatusBar::StaticClass() {
  static const TClassInfo info("TStatusBar", &TCustomStatusBar::StaticClass());
  return info;
}

int TStatusPanel::Index() const {
  auto& items = bar_->Panels()->items_;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void TStatusPanel::SetText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  bar_->UpdatePanel(Index());
}
void TStatusPanel::SetWidth(int w) {
  width_ = w;
  bar_->UpdatePanels();
}
void TStatusPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  bar_->UpdatePanel(Index());
}
void TStatusPanel::SetBevel(TStatusPanelBevel b) {
  bevel_ = b;
  bar_->UpdatePanel(Index());
}
void TStatusPanel::SetStyle(TStatusPanelStyle s) {
  style_ = s;
  bar_->UpdatePanel(Index());
}

TStatusPanel* TStatusPanels::Add() {
  items_.push_back(std::make_unique<TStatusPanel>(bar_));
  bar_->UpdatePanels();
  return items_.back().get();
}
void TStatusPanels::Clear() {
  items_.clear();
  bar_->UpdatePanels();
}
void TStatusPanels::Delete(int index) {
  items_.erase(items_.begin() + index);
  bar_->UpdatePanels();
}

TCustomStatusBar::TCustomStatusBar(TComponent* owner)
    : TWinControl(owner), panels_(std::make_unique<TStatusPanels>(this)) {
  align_ = alBottom;
  height_ = 19;
  width_ = 200;
}

void TCustomStatusBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.BaseClass = STATUSCLASSNAMEW;
  p.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
  if (sizeGrip_) p.Style |= SBARS_SIZEGRIP;
}

void TCustomStatusBar::SetPanelWidths(const std::vector<int>& widths) {
  for (int w : widths) {
    auto* p = panels_->Add();
    p->SetWidth(w);
  }
}

void TCustomStatusBar::SetSimplePanel(bool v) {
  simplePanel_ = v;
  UpdatePanels();
}

void TCustomStatusBar::SetSimpleText(const std::string& t) {
  simpleText_ = t;
  if (handle_ && (simplePanel_ || panels_->Count() == 0)) UpdatePanels();
}

void TCustomStatusBar::SetSizeGrip(bool v) {
  sizeGrip_ = v;
  if (handle_) {
    LONG s = GetWindowLongW(handle_, GWL_STYLE);
    SetWindowLongW(handle_, GWL_STYLE, v ? (s | SBARS_SIZEGRIP) : (s & ~SBARS_SIZEGRIP));
    Invalidate();
  }
}

void TCustomStatusBar::UpdatePanels() {
  if (!handle_) return;
  bool simple = simplePanel_ || panels_->Count() == 0;
  SendMessageW(handle_, SB_SIMPLE, simple, 0);
  if (simple) {
    std::wstring w = core::Utf8ToWide(simpleText_);
    SendMessageW(handle_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(w.c_str()));
    return;
  }
  std::vector<int> edges;
  int edge = 0;
  for (int i = 0; i < panels_->Count(); ++i) {
    edge += panels_->Items(i)->GetWidth();
    edges.push_back(i + 1 == panels_->Count() ? -1 : edge);
  }
  SendMessageW(handle_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  for (int i = 0; i < panels_->Count(); ++i) UpdatePanel(i);
}

void TCustomStatusBar::UpdatePanel(int index) {
  if (!handle_ || index < 0 || index >= panels_->Count() || simplePanel_) return;
  TStatusPanel* p = panels_->Items(index);
  WPARAM flags = static_cast<WPARAM>(index);
  if (p->GetBevel() == pbNone) flags |= SBT_NOBORDERS;
  if (p->GetBevel() == pbRaised) flags |= SBT_POPOUT;
  std::wstring w = core::Utf8ToWide(p->GetText());
  if (p->GetAlignment() == taCenter) w = L"\t" + w;
  if (p->GetAlignment() == taRightJustify) w = L"\t\t" + w;
  if (p->GetStyle() == psOwnerDraw) {
    SendMessageW(handle_, SB_SETTEXTW, flags | SBT_OWNERDRAW, reinterpret_cast<LPARAM>(p));
  } else {
    SendMessageW(handle_, SB_SETTEXTW, flags, reinterpret_cast<LPARAM>(w.c_str()));
  }
}

std::string TCustomStatusBar::PanelText(int index) const {
  if (!handle_) {
    if (simplePanel_ || panels_->Count() == 0) return simpleText_;
    return index < panels_->Count() ? panels_->Items(index)->GetText() : std::string();
  }
  WPARAM part = (simplePanel_ || panels_->Count() == 0) ? SB_SIMPLEID : static_cast<WPARAM>(index);
  auto len = LOWORD(SendMessageW(handle_, SB_GETTEXTLENGTHW, part, 0));
  std::wstring w(len + 1u, L'\0');
  SendMessageW(handle_, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(w.data()));
  w.resize(len);
  while (!w.empty() && w.front() == L'\t') w.erase(w.begin());
  return core::WideToUtf8(w);
}

void TCustomStatusBar::ShowHintText(const std::string& hint) {
  if (simplePanel_ || panels_->Count() == 0)
    SetSimpleText(hint);
  else
    panels_->Items(0)->SetText(hint);
}

void TCustomStatusBar::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
      auto* panel = reinterpret_cast<TStatusPanel*>(dis->itemData);
      if (OnDrawPanel && panel) {
        canvas_.SetHandle(dis->hDC);
        canvas_.Font()->Assign(*font_);
        OnDrawPanel(this, panel, dis->rcItem);
        canvas_.SetHandle(nullptr);
      }
      m.Result = TRUE;
      return;
    }
    case WM_SIZE: {
      // The bar repaints only what a resize uncovers, so the grip and the last panel's edge
      // would stay painted where the old right side was: a new width repaints the whole bar.
      TWinControl::WndProc(m);
      const int width = LOWORD(m.LParam);
      if (width != sizedWidth_) InvalidateRect(handle_, nullptr, TRUE);
      sizedWidth_ = width;
      return;
    }
    default:
      TWinControl::WndProc(m);
  }
}

}  // namespace winui
