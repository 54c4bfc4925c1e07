#include "winui/speed_button.h"

#include <windowsx.h>

#include <algorithm>

namespace winui {

namespace {
const std::initializer_list<const char*> kLayouts = {"blGlyphLeft", "blGlyphRight", "blGlyphTop",
                                                     "blGlyphBottom"};
}

const TClassInfo& TSpeedButton::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TSpeedButton", &TGraphicControl::StaticClass());
    c.Bool<TSpeedButton>("AllowAllUp", &TSpeedButton::GetAllowAllUp, &TSpeedButton::SetAllowAllUp);
    c.Str<TSpeedButton>("Caption", &TSpeedButton::GetCaption, &TSpeedButton::SetCaption);
    c.Bool<TSpeedButton>("Down", &TSpeedButton::GetDown, &TSpeedButton::SetDown);
    c.Bool<TSpeedButton>("Flat", &TSpeedButton::GetFlat, &TSpeedButton::SetFlat);
    c.Obj<TSpeedButton, TBitmap>("Glyph", &TSpeedButton::GetGlyph);
    c.Int<TSpeedButton>("GroupIndex", &TSpeedButton::GetGroupIndex, &TSpeedButton::SetGroupIndex);
    c.Enum<TSpeedButton, TButtonLayout>("Layout", kLayouts, &TSpeedButton::GetLayout,
                                        &TSpeedButton::SetLayout);
    c.Int<TSpeedButton>("Margin", &TSpeedButton::GetMargin, &TSpeedButton::SetMargin);
    c.Int<TSpeedButton>("NumGlyphs", &TSpeedButton::GetNumGlyphs, &TSpeedButton::SetNumGlyphs);
    c.Int<TSpeedButton>("Spacing", &TSpeedButton::GetSpacing, &TSpeedButton::SetSpacing);
    return c;
  }();
  return info;
}

const TClassInfo& TBitBtn::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TBitBtn", &TButton::StaticClass());
    c.Obj<TBitBtn, TBitmap>("Glyph", &TBitBtn::GetGlyph);
    c.Enum<TBitBtn, TBitBtnKind>("Kind",
                                 {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo",
                                  "bkClose", "bkAbort", "bkRetry", "bkIgnore", "bkAll"},
                                 &TBitBtn::GetKind, &TBitBtn::SetKind);
    c.Enum<TBitBtn, TButtonLayout>("Layout", kLayouts, &TBitBtn::GetLayout, &TBitBtn::SetLayout);
    c.Int<TBitBtn>("Margin", &TBitBtn::GetMargin, &TBitBtn::SetMargin);
    c.Int<TBitBtn>("NumGlyphs", &TBitBtn::GetNumGlyphs, &TBitBtn::SetNumGlyphs);
    c.Int<TBitBtn>("Spacing", &TBitBtn::GetSpacing, &TBitBtn::SetSpacing);
    return c;
  }();
  return info;
}

void DrawButtonFace(TCanvas* canvas, const RECT& rect, const std::string& caption, TBitmap* glyph,
                    int numGlyphs, int glyphIndex, TButtonLayout layout, int margin, int spacing,
                    bool enabled, bool down) {
  int gw = 0, gh = 0;
  if (glyph && !glyph->Empty()) {
    gw = glyph->GetWidth() / std::max(numGlyphs, 1);
    gh = glyph->GetHeight();
  }
  RECT measure{0, 0, RectWidth(rect), RectHeight(rect)};
  SIZE text{0, 0};
  if (!caption.empty()) {
    canvas->DrawText(caption, measure, DT_CALCRECT | DT_SINGLELINE);
    text = {RectWidth(measure), RectHeight(measure)};
  }
  int w = RectWidth(rect), h = RectHeight(rect);
  bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  if (gw == 0 || text.cx == 0) spacing = 0;
  int total = horizontal ? gw + spacing + text.cx : gh + spacing + text.cy;
  int avail = horizontal ? w : h;
  if (margin < 0) margin = (avail - total) / 2;
  int off = down ? 1 : 0;
  int gx, gy, tx, ty;
  if (horizontal) {
    gy = (h - gh) / 2;
    ty = (h - text.cy) / 2;
    if (layout == blGlyphLeft) {
      gx = margin;
      tx = margin + gw + spacing;
    } else {
      gx = w - margin - gw;
      tx = gx - spacing - text.cx;
    }
  } else {
    gx = (w - gw) / 2;
    tx = (w - text.cx) / 2;
    if (layout == blGlyphTop) {
      gy = margin;
      ty = margin + gh + spacing;
    } else {
      gy = h - margin - gh;
      ty = gy - spacing - text.cy;
    }
  }
  if (gw > 0) {
    int frame = std::min(glyphIndex, std::max(numGlyphs, 1) - 1);
    TBitmap part;
    part.SetSize(gw, gh);
    BitBlt(part.Canvas()->GetHandle(), 0, 0, gw, gh, glyph->Canvas()->GetHandle(), frame * gw, 0,
           SRCCOPY);
    part.SetTransparent(true);
    part.SetTransparentColor(glyph->GetTransparentColor());
    canvas->Draw(rect.left + gx + off, rect.top + gy + off, part);
  }
  if (text.cx > 0) {
    canvas->Brush()->SetStyle(bsClear);
    RECT t{rect.left + tx + off, rect.top + ty + off, rect.left + tx + off + text.cx,
           rect.top + ty + off + text.cy};
    if (!enabled) {
      canvas->Font()->SetColor(clBtnHighlight);
      RECT s = t;
      OffsetRect(&s, 1, 1);
      canvas->DrawText(caption, s, DT_SINGLELINE);
      canvas->Font()->SetColor(clBtnShadow);
    }
    canvas->DrawText(caption, t, DT_SINGLELINE);
  }
}

// ---------------------------------------------------------------- speed button

TSpeedButton::TSpeedButton(TComponent* owner)
    : TGraphicControl(owner), glyph_(std::make_unique<TBitmap>()) {
  width_ = 23;
  height_ = 22;
  glyph_->OnChange = [this](TObject*) { Invalidate(); };
}

void TSpeedButton::SetGroupIndex(int v) {
  groupIndex_ = v;
  UpdateExclusive();
}

void TSpeedButton::SetDown(bool v) {
  if (groupIndex_ == 0) v = false;
  if (v == down_) return;
  if (down_ && !allowAllUp_) return;
  down_ = v;
  if (v) UpdateExclusive();
  Invalidate();
}

void TSpeedButton::SetAllowAllUp(bool v) {
  allowAllUp_ = v;
  // The whole group shares the setting.
  if (!parent_ || groupIndex_ == 0) return;
  for (int i = 0; i < parent_->ControlCount(); ++i) {
    auto* b = dynamic_cast<TSpeedButton*>(parent_->Controls(i));
    if (b && b != this && b->groupIndex_ == groupIndex_) b->allowAllUp_ = v;
  }
}

void TSpeedButton::UpdateExclusive() {
  if (!parent_ || groupIndex_ == 0 || !down_) return;
  for (int i = 0; i < parent_->ControlCount(); ++i) {
    auto* b = dynamic_cast<TSpeedButton*>(parent_->Controls(i));
    if (b && b != this && b->groupIndex_ == groupIndex_ && b->down_) {
      b->down_ = false;
      b->Invalidate();
    }
  }
}

void TSpeedButton::SetFlat(bool v) {
  flat_ = v;
  Invalidate();
}
void TSpeedButton::SetNumGlyphs(int n) {
  numGlyphs_ = std::clamp(n, 1, 4);
  Invalidate();
}
void TSpeedButton::SetLayout(TButtonLayout l) {
  layout_ = l;
  Invalidate();
}
void TSpeedButton::SetMargin(int v) {
  margin_ = v;
  Invalidate();
}
void TSpeedButton::SetSpacing(int v) {
  spacing_ = v;
  Invalidate();
}

void TSpeedButton::Press() {
  if (!enabled_) return;
  if (groupIndex_ != 0) SetDown(!down_);
  Click();
}

void TSpeedButton::Paint() {
  RECT r = ClientRect();
  bool sunken = pressing_ || down_;
  if (!flat_ || sunken || hot_) {
    DrawEdge(Canvas()->GetHandle(), &r, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
  }
  if (down_ && !pressing_) {
    // A button that stays down shows a lighter face, as the original one does.
    Canvas()->Brush()->SetColor(cl3DLight);
    Canvas()->FillRect(r);
  }
  int glyphIndex = !enabled_ ? 1 : sunken ? 2 : 0;
  if (numGlyphs_ <= glyphIndex) glyphIndex = 0;
  Canvas()->Font()->SetColor(font_->GetColor());
  DrawButtonFace(Canvas(), r, GetText(), glyph_.get(), numGlyphs_, glyphIndex, layout_, margin_,
                 spacing_, enabled_, sunken);
  TGraphicControl::Paint();
}

void TSpeedButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (enabled_) {
        pressing_ = true;
        SetCapture(handle_);
        Invalidate();
      }
      break;
    case WM_LBUTTONUP:
      if (pressing_) {
        pressing_ = false;
        if (GetCapture() == handle_) ReleaseCapture();
        RECT r = ClientRect();
        POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        Invalidate();
        if (PtInRect(&r, p)) Press();
      }
      break;
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<wchar_t>(m.WParam), GetCaption())) {
        Press();
        m.Result = 1;
      }
      return;
    case CM_MOUSEENTER:
      hot_ = true;
      if (flat_) Invalidate();
      break;
    case CM_MOUSELEAVE:
      hot_ = false;
      if (flat_) Invalidate();
      break;
    default:
      break;
  }
  TGraphicControl::WndProc(m);
}

// ---------------------------------------------------------------- bit button

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), glyph_(std::make_unique<TBitmap>()) {
  glyph_->OnChange = [this](TObject*) { Invalidate(); };
}

void TBitBtn::CreateParams(TCreateParams& p) {
  TButton::CreateParams(p);
  p.Style &= ~(BS_DEFPUSHBUTTON | BS_PUSHBUTTON);
  p.Style |= BS_OWNERDRAW;
}

void TBitBtn::SetKind(TBitBtnKind k) {
  kind_ = k;
  static const char* const kCaptions[] = {"",       "OK",    "Cancel", "&Help",   "&Yes", "&No",
                                          "&Close", "Abort", "&Retry", "&Ignore", "&All"};
  static const TModalResult kResults[] = {mrNone, mrOk,    mrCancel, mrNone,   mrYes, mrNo,
                                          mrNone, mrAbort, mrRetry,  mrIgnore, 12};
  if (k == bkCustom) return;
  SetCaption(kCaptions[k]);
  SetModalResult(kResults[k]);
  if (k == bkOK || k == bkYes) SetDefault(true);
  if (k == bkCancel || k == bkNo) SetCancel(true);
}

void TBitBtn::SetNumGlyphs(int n) {
  numGlyphs_ = std::clamp(n, 1, 4);
  Invalidate();
}
void TBitBtn::SetLayout(TButtonLayout l) {
  layout_ = l;
  Invalidate();
}
void TBitBtn::SetMargin(int v) {
  margin_ = v;
  Invalidate();
}
void TBitBtn::SetSpacing(int v) {
  spacing_ = v;
  Invalidate();
}

void TBitBtn::WndProc(TMessage& m) {
  if (m.Msg == CN_DRAWITEM) {
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
    bool down = (dis->itemState & ODS_SELECTED) != 0;
    bool focused = (dis->itemState & ODS_FOCUS) != 0;
    RECT r = dis->rcItem;
    canvas_.SetHandle(dis->hDC);
    canvas_.Font()->Assign(*font_);
    canvas_.Brush()->SetColor(GetColor());
    canvas_.FillRect(r);
    if (focused || GetDefault()) {
      canvas_.Brush()->SetColor(clWindowFrame);
      canvas_.FrameRect(r);
      InflateRect(&r, -1, -1);
    }
    DrawFrameControl(dis->hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
    int glyphIndex = !enabled_ ? 1 : down ? 2 : 0;
    if (numGlyphs_ <= glyphIndex) glyphIndex = 0;
    DrawButtonFace(&canvas_, r, GetText(), glyph_.get(), numGlyphs_, glyphIndex, layout_, margin_,
                   spacing_, enabled_, down);
    if (focused) {
      RECT f = r;
      InflateRect(&f, -3, -3);
      DrawFocusRect(dis->hDC, &f);
    }
    canvas_.SetHandle(nullptr);
    m.Result = TRUE;
    return;
  }
  TButton::WndProc(m);
}

}  // namespace winui
