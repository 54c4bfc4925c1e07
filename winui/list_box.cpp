#include "winui/list_box.h"

#include <algorithm>

namespace winui {

const TClassInfo& TCustomListBox::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TCustomListBox", &TWinControl::StaticClass());
    c.Int<TCustomListBox>("ItemIndex", &TCustomListBox::GetItemIndex,
                          &TCustomListBox::SetItemIndex);
    c.Obj<TCustomListBox, TStrings>("Items", &TCustomListBox::GetItems);
    c.Bool<TCustomListBox>("MultiSelect", &TCustomListBox::GetMultiSelect,
                           &TCustomListBox::SetMultiSelect);
    c.Bool<TCustomListBox>("Sorted", &TCustomListBox::GetSorted, &TCustomListBox::SetSorted);
    c.Int<TCustomListBox>("ItemHeight", &TCustomListBox::GetItemHeight,
                          &TCustomListBox::SetItemHeight);
    c.Enum<TCustomListBox, TListBoxStyle>("Style",
                                          {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable"},
                                          &TCustomListBox::GetStyle, &TCustomListBox::SetStyle);
    return c;
  }();
  return info;
}

const TClassInfo& TListBox::StaticClass() {
  static const TClassInfo info("TListBox", &TCustomListBox::StaticClass());
  return info;
}

TCustomListBox::TCustomListBox(TComponent* owner)
    : TWinControl(owner),
      items_(std::make_unique<TListItems>(
          this, TListItems::Messages{LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT})) {
  tabStop_ = true;
  color_ = clWindow;
  width_ = 121;
  height_ = 97;
}

void TCustomListBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.BaseClass = L"LISTBOX";
  p.Style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
  if (multiSelect_) p.Style |= LBS_EXTENDEDSEL;
  if (style_ != lbStandard) {
    p.Style |=
        LBS_HASSTRINGS | (style_ == lbOwnerDrawFixed ? LBS_OWNERDRAWFIXED : LBS_OWNERDRAWVARIABLE);
    // The parent finds the list by its id when the list asks for item heights.
    p.Menu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(NextOwnerDrawId()));
  }
  p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::UpdateItemHeight() {
  if (!handle_ || style_ == lbOwnerDrawVariable) return;
  if (style_ == lbOwnerDrawFixed) {
    SendMessageW(handle_, LB_SETITEMHEIGHT, 0, itemHeight_);
    return;
  }
  // The list measures its items with the font it had when it was created.
  HDC dc = GetDC(handle_);
  HGDIOBJ old = SelectObject(dc, font_->Handle());
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(handle_, dc);
  SendMessageW(handle_, LB_SETITEMHEIGHT, 0, tm.tmHeight + 1);
}

void TCustomListBox::SaveWndState() {
  savedIndex_ = GetItemIndex();
  TWinControl::SaveWndState();
}

void TCustomListBox::FontChanged() {
  TWinControl::FontChanged();
  UpdateItemHeight();
}

void TCustomListBox::InitWnd() {
  UpdateItemHeight();
  items_->Fill();
  if (savedIndex_ >= 0) SetItemIndex(savedIndex_);
}

int TCustomListBox::GetItemIndex() const {
  if (!handle_) return savedIndex_;
  if (multiSelect_) return static_cast<int>(SendMessageW(handle_, LB_GETCARETINDEX, 0, 0));
  return static_cast<int>(SendMessageW(handle_, LB_GETCURSEL, 0, 0));
}

void TCustomListBox::SetItemIndex(int index) {
  savedIndex_ = index;
  if (!handle_) return;
  if (multiSelect_) {
    SendMessageW(handle_, LB_SETSEL, FALSE, -1);
    if (index >= 0) SendMessageW(handle_, LB_SETSEL, TRUE, index);
    SendMessageW(handle_, LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
  } else {
    SendMessageW(handle_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void TCustomListBox::SetMultiSelect(bool v) {
  if (v == multiSelect_) return;
  multiSelect_ = v;
  if (handle_) {
    savedIndex_ = GetItemIndex();
    DestroyHandle();
    HandleNeeded();
  }
}

void TCustomListBox::SetStyle(TListBoxStyle s) {
  if (s == style_) return;
  style_ = s;
  if (handle_) {
    savedIndex_ = GetItemIndex();
    DestroyHandle();
    HandleNeeded();
  }
}

void TCustomListBox::SetItemHeight(int h) {
  if (h < 1 || h == itemHeight_) return;
  itemHeight_ = h;
  if (handle_ && style_ == lbOwnerDrawVariable) {
    // Each item was measured when it was added: measure them again.
    savedIndex_ = GetItemIndex();
    DestroyHandle();
    HandleNeeded();
  } else {
    UpdateItemHeight();
    Invalidate();
  }
}

void TCustomListBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      if (HIWORD(m.WParam) == LBN_SELCHANGE) Click();
      return;
    case CN_DRAWITEM: {
      const auto& dis = *reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
      int i = static_cast<int>(dis.itemID);
      DrawOwnerItem(this, Canvas(), font_.get(), GetColor(), dis,
                    i >= 0 && i < items_->Count() ? items_->Get(i) : std::string(), OnDrawItem);
      m.Result = TRUE;
      return;
    }
    case CN_BASE + WM_MEASUREITEM: {
      auto& mis = *reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
      int height = itemHeight_;
      if (style_ == lbOwnerDrawVariable && OnMeasureItem)
        OnMeasureItem(this, static_cast<int>(mis.itemID), height);
      mis.itemHeight = static_cast<UINT>(std::max(height, 1));
      m.Result = TRUE;
      return;
    }
    default:
      TWinControl::WndProc(m);
  }
}

int NextOwnerDrawId() {
  static int next = 0x7000;
  if (++next > 0x7FFF) next = 0x7001;
  return next;
}

void DrawOwnerItem(TWinControl* control, TCanvas* canvas, TFont* font, TColor color,
                   const DRAWITEMSTRUCT& dis, const std::string& text,
                   const TDrawItemEvent& onDraw) {
  TOwnerDrawState state = dis.itemState & (odSelected | odGrayed | odDisabled | odChecked |
                                           odFocused | odDefault | odComboBoxEdit);
  canvas->Font()->Assign(*font);
  canvas->SetHandle(dis.hDC);
  try {
    bool selected = (state & odSelected) != 0;
    canvas->Brush()->SetColor(selected ? clHighlight : color);
    canvas->Font()->SetColor(selected ? clHighlightText : font->GetColor());
    int index = static_cast<int>(dis.itemID);
    if (index >= 0 && onDraw) {
      onDraw(control, index, dis.rcItem, state);
    } else {
      canvas->FillRect(dis.rcItem);
      if (index >= 0) canvas->TextOut(dis.rcItem.left + 2, dis.rcItem.top, text);
    }
    // The item is drawn whole for every action, so the focus frame goes on afresh.
    if (state & odFocused) canvas->DrawFocusRect(dis.rcItem);
  } catch (...) {
    canvas->SetHandle(nullptr);
    throw;
  }
  canvas->SetHandle(nullptr);
}

}  // namespace winui
