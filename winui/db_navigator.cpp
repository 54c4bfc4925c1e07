#include "winui/db_navigator.h"

#include "winui/application.h"

namespace winui {

namespace {

// Each image of a button's glyph is a square of this side with the sign in its centre.
constexpr int kSignSize = 16;

const char* const kDefaultHints[kNavButtonCount] = {
    "First record",  "Prior record", "Next record", "Last record", "Insert record",
    "Delete record", "Edit record",  "Post edit",   "Cancel edit", "Refresh data"};

// The sign of a navigator action centred on (cx, cy).
void DrawNavSign(HDC dc, TNavigateBtn kind, int cx, int cy, COLORREF ink) {
  HBRUSH brush = CreateSolidBrush(ink);
  HPEN pen = CreatePen(PS_SOLID, 2, ink);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  auto triangle = [&](int tipX, int baseX) {
    POINT pts[3] = {{tipX, cy}, {baseX, cy - 4}, {baseX, cy + 4}};
    Polygon(dc, pts, 3);
  };
  auto bar = [&](int x) {
    RECT b{x, cy - 4, x + 2, cy + 5};
    FillRect(dc, &b, brush);
  };
  switch (kind) {
    case nbFirst:
      bar(cx - 5);
      triangle(cx - 3, cx + 2);
      break;
    case nbPrior:
      triangle(cx - 3, cx + 2);
      break;
    case nbNext:
      triangle(cx + 3, cx - 2);
      break;
    case nbLast:
      triangle(cx + 2, cx - 3);
      bar(cx + 3);
      break;
    case nbInsert: {
      RECT h{cx - 4, cy - 1, cx + 5, cy + 1}, v{cx - 1, cy - 4, cx + 1, cy + 5};
      FillRect(dc, &h, brush);
      FillRect(dc, &v, brush);
      break;
    }
    case nbDelete: {
      RECT h{cx - 4, cy - 1, cx + 5, cy + 1};
      FillRect(dc, &h, brush);
      break;
    }
    case nbEdit: {
      POINT pts[3] = {{cx, cy - 4}, {cx - 4, cy + 3}, {cx + 4, cy + 3}};
      Polygon(dc, pts, 3);
      break;
    }
    case nbPost:
      SelectObject(dc, pen);
      MoveToEx(dc, cx - 4, cy, nullptr);
      LineTo(dc, cx - 1, cy + 3);
      LineTo(dc, cx + 5, cy - 4);
      break;
    case nbCancel:
      SelectObject(dc, pen);
      MoveToEx(dc, cx - 4, cy - 4, nullptr);
      LineTo(dc, cx + 4, cy + 4);
      MoveToEx(dc, cx + 4, cy - 4, nullptr);
      LineTo(dc, cx - 4, cy + 4);
      break;
    case nbRefresh:
      SelectObject(dc, pen);
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      // Most of a circle, open at the top right, with the arrow's head there.
      Arc(dc, cx - 5, cy - 5, cx + 5, cy + 5, cx + 2, cy - 5, cx + 5, cy - 2);
      SelectObject(dc, GetStockObject(NULL_PEN));
      SelectObject(dc, brush);
      {
        POINT head[3] = {{cx + 1, cy - 7}, {cx + 1, cy - 2}, {cx + 5, cy - 5}};
        Polygon(dc, head, 3);
      }
      break;
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

}  // namespace

const TClassInfo& TNavButton::StaticClass() {
  static const TClassInfo info("TNavButton", &TSpeedButton::StaticClass());
  return info;
}

const TClassInfo& TDBNavigator::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TDBNavigator", &TCustomPanel::StaticClass());
    c.Bool<TDBNavigator>("ConfirmDelete", &TDBNavigator::GetConfirmDelete,
                         &TDBNavigator::SetConfirmDelete);
    c.Obj<TDBNavigator, TDataSource>("DataSource", &TDBNavigator::GetDataSource);
    c.Obj<TDBNavigator, TStrings>("Hints", &TDBNavigator::GetHints);
    c.Set<TDBNavigator>("VisibleButtons",
                        {"nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert", "nbDelete", "nbEdit",
                         "nbPost", "nbCancel", "nbRefresh"},
                        &TDBNavigator::GetVisibleButtons, &TDBNavigator::SetVisibleButtons);
    return c;
  }();
  return info;
}

TNavButton::TNavButton(TDBNavigator* navigator, TNavigateBtn kind)
    : TSpeedButton(navigator), kind_(kind) {
  // The sign is the button's glyph, enabled and disabled image side by side on magenta (the
  // bottom-left colour, left out when drawn), so whoever draws the button draws the sign.
  TBitmap* glyph = Glyph();
  glyph->SetSize(2 * kSignSize, kSignSize);
  HDC dc = glyph->Canvas()->GetHandle();
  RECT all{0, 0, 2 * kSignSize, kSignSize};
  HBRUSH back = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &all, back);
  DeleteObject(back);
  const int c = kSignSize / 2;
  DrawNavSign(dc, kind, c, c, ColorToRGB(clBtnText));
  DrawNavSign(dc, kind, kSignSize + c, c, ColorToRGB(clGrayText));
  SetNumGlyphs(2);
}

TDBNavigator::TDBNavigator(TComponent* owner)
    : TCustomPanel(owner), hints_(std::make_unique<TStringList>()) {
  SetBevelOuter(bvNone);
  width_ = 240;
  height_ = 25;
  for (int i = 0; i < kNavButtonCount; ++i) {
    auto kind = static_cast<TNavigateBtn>(i);
    auto* b = new TNavButton(this, kind);
    b->SetParent(this);
    b->TControl::OnClick = [this, kind](TObject*) { BtnClick(kind); };
    buttons_[static_cast<size_t>(i)] = b;
  }
  hints_->OnChange = [this](TObject*) { UpdateHints(); };
  link_.OnDataEvent = [this](TDataEvent, const std::string&) { UpdateButtons(); };
  UpdateHints();
  ArrangeButtons();
  UpdateButtons();
}

void TDBNavigator::SetVisibleButtons(unsigned buttons) {
  visibleButtons_ = buttons & ((1u << kNavButtonCount) - 1);
  ArrangeButtons();
}

void TDBNavigator::UpdateHints() {
  for (int i = 0; i < kNavButtonCount; ++i) {
    bool own = i < hints_->Count() && !hints_->Get(i).empty();
    buttons_[static_cast<size_t>(i)]->SetHint(own ? hints_->Get(i) : kDefaultHints[i]);
  }
}

void TDBNavigator::Resize() {
  ArrangeButtons();
  TCustomPanel::Resize();
}

// The visible buttons share the width; the first ones take the pixels left over.
void TDBNavigator::ArrangeButtons() {
  int count = 0;
  for (int i = 0; i < kNavButtonCount; ++i)
    if (visibleButtons_ & (1u << i)) ++count;
  int w = width_, h = height_;
  if (handle_) {
    RECT r = ClientRect();
    w = RectWidth(r);
    h = RectHeight(r);
  }
  int each = count ? w / count : 0, extra = count ? w % count : 0, x = 0;
  for (int i = 0; i < kNavButtonCount; ++i) {
    TNavButton* b = buttons_[static_cast<size_t>(i)];
    bool shown = (visibleButtons_ & (1u << i)) != 0;
    b->SetVisible(shown);
    if (!shown) continue;
    int bw = each + (extra > 0 ? 1 : 0);
    if (extra > 0) --extra;
    b->SetBounds(x, 0, bw, h);
    x += bw;
  }
}

void TDBNavigator::UpdateButtons() {
  TDataSource* s = link_.DataSource();
  bool active = s && s->Active();
  bool editing = active && s->Editing();
  bool up = active && !s->Bof();
  bool down = active && !s->Eof();
  bool canModify = active && s->CanModify();
  bool enable[kNavButtonCount] = {up,
                                  up,
                                  down,
                                  down,
                                  canModify,
                                  canModify && !s->IsEmpty(),
                                  canModify && !editing,
                                  canModify && editing,
                                  canModify && editing,
                                  active};
  for (int i = 0; i < kNavButtonCount; ++i) buttons_[static_cast<size_t>(i)]->SetEnabled(enable[i]);
}

void TDBNavigator::BtnClick(TNavigateBtn kind) {
  if (BeforeAction) BeforeAction(this, kind);
  if (TDataSource* s = link_.DataSource(); s && s->Active()) {
    switch (kind) {
      case nbFirst:
        s->First();
        break;
      case nbPrior:
        s->Prior();
        break;
      case nbNext:
        s->Next();
        break;
      case nbLast:
        s->Last();
        break;
      case nbInsert:
        s->Insert();
        break;
      case nbDelete:
        if (!confirmDelete_ || MessageDlg(deleteQuestion_, mtConfirmation, MB_OKCANCEL) == mrOk)
          s->Delete();
        break;
      case nbEdit:
        s->Edit();
        break;
      case nbPost:
        s->Post();
        break;
      case nbCancel:
        s->Cancel();
        break;
      case nbRefresh:
        s->Refresh();
        break;
    }
  }
  if (OnClick) OnClick(this, kind);
}

}  // namespace winui
