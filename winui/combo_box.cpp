#include "winui/combo_box.h"

#include <commctrl.h>

#include <algorithm>

#include "core/text.h"
#include "winui/form.h"
#include "winui/subclass.h"

namespace winui {

namespace {

// Posted by a pick from the list, to arrive once the system has put the item into the edit with
// the caret after its last letter, which scrolls an item wider than the edit to its end.
constexpr UINT CM_SHOWPICKFROMSTART = CM_BASE + 60;

}  // namespace

const TClassInfo& TCustomComboBox::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TCustomComboBox", &TWinControl::StaticClass());
    c.Int<TCustomComboBox>("DropDownCount", &TCustomComboBox::GetDropDownCount,
                           &TCustomComboBox::SetDropDownCount);
    c.Int<TCustomComboBox>("ItemHeight", &TCustomComboBox::GetItemHeight,
                           &TCustomComboBox::SetItemHeight);
    c.Int<TCustomComboBox>("ItemIndex", &TCustomComboBox::GetItemIndex,
                           &TCustomComboBox::SetItemIndex);
    c.Obj<TCustomComboBox, TStrings>("Items", &TCustomComboBox::GetItems);
    c.Int<TCustomComboBox>("MaxLength", &TCustomComboBox::GetMaxLength,
                           &TCustomComboBox::SetMaxLength);
    c.Bool<TCustomComboBox>("Sorted", &TCustomComboBox::GetSorted, &TCustomComboBox::SetSorted);
    c.Enum<TCustomComboBox, TComboBoxStyle>(
        "Style",
        {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"},
        &TCustomComboBox::GetStyle, &TCustomComboBox::SetStyle);
    c.Str<TCustomComboBox>("Text", &TCustomComboBox::GetText, &TCustomComboBox::SetComboText);
    return c;
  }();
  return info;
}

const TClassInfo& TComboBox::StaticClass() {
  static const TClassInfo info("TComboBox", &TCustomComboBox::StaticClass());
  return info;
}

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner),
      items_(std::make_unique<TListItems>(
          this, TListItems::Messages{CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT})) {
  tabStop_ = true;
  color_ = clWindow;
  width_ = 145;
  height_ = 21;
}

TCustomComboBox::~TCustomComboBox() {
  if (edit_) RemoveSubclass(edit_, EditProc, 0);
}

int TCustomComboBox::ListHeight() const {
  int itemHeight = 16;
  if (handle_) itemHeight = static_cast<int>(SendMessageW(handle_, CB_GETITEMHEIGHT, 0, 0));
  return itemHeight * (dropDownCount_ < 1 ? 1 : dropDownCount_) + 4;
}

void TCustomComboBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.BaseClass = L"COMBOBOX";
  p.Style |= WS_VSCROLL | CBS_AUTOHSCROLL;
  switch (style_) {
    case csDropDown:
      p.Style |= CBS_DROPDOWN;
      break;
    case csSimple:
      p.Style |= CBS_SIMPLE;
      break;
    case csDropDownList:
      p.Style |= CBS_DROPDOWNLIST;
      break;
    case csOwnerDrawFixed:
    case csOwnerDrawVariable:
      p.Style |= CBS_DROPDOWNLIST | CBS_HASSTRINGS |
                 (style_ == csOwnerDrawFixed ? CBS_OWNERDRAWFIXED : CBS_OWNERDRAWVARIABLE);
      // The parent finds the box by its id when the box asks for item heights.
      p.Menu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(NextOwnerDrawId()));
      break;
  }
  if (style_ != csSimple) p.Height = height_ + ListHeight();
}

void TCustomComboBox::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
  // The window's height includes the dropped list.
  if (handle_ && style_ != csSimple)
    SetWindowPos(handle_, nullptr, 0, 0, width_, height + ListHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCustomComboBox::InitWnd() {
  std::string text = text_;
  items_->Fill();
  if (savedIndex_ >= 0) SendMessageW(handle_, CB_SETCURSEL, static_cast<WPARAM>(savedIndex_), 0);
  if (!ListOnly() && !text.empty()) SetWindowTextW(handle_, core::Utf8ToWide(text).c_str());
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  edit_ = nullptr;
  if (!ListOnly() && GetComboBoxInfo(handle_, &info)) edit_ = info.hwndItem;
  if (edit_) SetSubclass(edit_, EditProc, 0, reinterpret_cast<DWORD_PTR>(this));
  if (maxLength_ > 0 && !ListOnly())
    SendMessageW(handle_, CB_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TCustomComboBox::SetMaxLength(int n) {
  maxLength_ = n < 0 ? 0 : n;
  if (handle_ && !ListOnly())
    SendMessageW(handle_, CB_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

HWND TCustomComboBox::PrintableEdit() const {
  return edit_ && GetSubclass(edit_, EditProc, 0) && SubclassCount(edit_) == 1 ? edit_ : nullptr;
}

// The edit part of the combo box gives its keys and focus to the combo box's events.
LRESULT CALLBACK TCustomComboBox::EditProc(HWND h, UINT msg, WPARAM w, LPARAM l, UINT_PTR,
                                           DWORD_PTR data) {
  auto* combo = reinterpret_cast<TCustomComboBox*>(data);
  // What the edit part is asked or told works on the box's text as it is due (a data-aware box
  // loads a field it put off while hidden).
  if (msg != WM_DESTROY && msg != WM_NCDESTROY && !combo->destroying_) combo->UpdateDeferred();
  bool handled = false;
  TControl::Guard([&] {
    switch (msg) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: {
        WORD key = static_cast<WORD>(w);
        handled = combo->DoKeyDown(key, KeyboardShiftState());
        w = key;
        break;
      }
      case WM_KEYUP: {
        WORD key = static_cast<WORD>(w);
        handled = combo->DoKeyUp(key, KeyboardShiftState());
        w = key;
        break;
      }
      case WM_CHAR: {
        auto key = static_cast<wchar_t>(w);
        handled = combo->DoKeyPress(key);
        w = key;
        break;
      }
      case WM_SETFOCUS:
        if (TCustomForm* f = combo->GetParentForm()) f->SetFocusedControl(combo);
        break;
      default:
        break;
    }
  });
  if (msg == WM_NCDESTROY) {
    RemoveSubclass(h, EditProc, 0);
    combo->edit_ = nullptr;
  }
  if (handled) return 0;
  return DefSubclass(h, msg, w, l);
}

int TCustomComboBox::GetItemIndex() const {
  const_cast<TCustomComboBox*>(this)->UpdateDeferred();
  if (!handle_) return savedIndex_;
  int sel = static_cast<int>(SendMessageW(handle_, CB_GETCURSEL, 0, 0));
  if (ListOnly()) return sel;
  // An editable combo box: the index follows the text.
  std::string text = GetText();
  if (sel >= 0 && sel < items_->Count() && items_->Get(sel) == text) return sel;
  return items_->IndexOf(text);
}

void TCustomComboBox::SetItemIndex(int index) {
  UpdateDeferred();
  if (index < -1 || index >= items_->Count()) index = -1;
  savedIndex_ = index;
  if (handle_) {
    // Selecting the item already selected would only repaint the box (data-aware boxes are set
    // again on every record).
    if (ListOnly() && SendMessageW(handle_, CB_GETCURSEL, 0, 0) == index) return;
    SendMessageW(handle_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  } else {
    text_ = index >= 0 ? items_->Get(index) : std::string();
  }
}

void TCustomComboBox::SetText(const std::string& text) {
  if (ListOnly()) {
    SetItemIndex(items_->IndexOf(text));
    return;
  }
  TWinControl::SetText(text);
}

void TCustomComboBox::SaveWndState() {
  savedIndex_ = GetItemIndex();
  TWinControl::SaveWndState();
}

void TCustomComboBox::SetStyle(TComboBoxStyle s) {
  if (s == style_) return;
  style_ = s;
  if (handle_) {
    savedIndex_ = GetItemIndex();
    DestroyHandle();
    HandleNeeded();
  }
}

bool TCustomComboBox::GetDroppedDown() const {
  return handle_ && SendMessageW(handle_, CB_GETDROPPEDSTATE, 0, 0);
}

void TCustomComboBox::SetDroppedDown(bool v) {
  if (handle_) SendMessageW(handle_, CB_SHOWDROPDOWN, v, 0);
}

void TCustomComboBox::SetItemHeight(int h) {
  if (h < 1 || h == itemHeight_) return;
  itemHeight_ = h;
  if (handle_ && (style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable)) {
    // Items are measured when they are added: measure them again.
    savedIndex_ = GetItemIndex();
    DestroyHandle();
    HandleNeeded();
  }
}

void TCustomComboBox::FitDroppedWidth() {
  HDC dc = GetDC(handle_);
  auto font = reinterpret_cast<HFONT>(SendMessageW(handle_, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font ? font : font_->Handle());
  int widest = 0;
  for (int i = 0; i < items_->Count(); ++i) {
    const std::string item = items_->Get(i);
    const std::wstring w = core::Utf8ToWide(item);
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, w.c_str(), static_cast<int>(w.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    int width = r.right - r.left;
    // Letters beyond ASCII may be drawn a little wider than measured (a substituted font).
    for (unsigned char ch : item)
      if (ch >= 0x80) {
        width += width / 8 + 2;
        break;
      }
    widest = std::max(widest, width);
  }
  SelectObject(dc, old);
  ReleaseDC(handle_, dc);
  // The item margins and the list's border, and its scroll bar when not every item fits.
  int needed = widest + 8 + 2 * GetSystemMetrics(SM_CXBORDER);
  if (items_->Count() > dropDownCount_) needed += GetSystemMetrics(SM_CXVSCROLL);
  SendMessageW(handle_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(std::max(needed, width_)), 0);
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

HBRUSH TCustomComboBox::CtlColor(HDC dc) {
  HBRUSH b = TWinControl::CtlColor(dc);
  if (!enabled_) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  return b;
}

void TCustomComboBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      switch (HIWORD(m.WParam)) {
        case CBN_SELCHANGE: {
          int i = static_cast<int>(SendMessageW(handle_, CB_GETCURSEL, 0, 0));
          if (i >= 0 && !ListOnly())
            SetWindowTextW(handle_, core::Utf8ToWide(items_->Get(i)).c_str());
          Click();
          if (OnSelect)
            OnSelect(this);
          else
            Change();
          if (edit_) PostMessageW(handle_, CM_SHOWPICKFROMSTART, 0, 0);
          break;
        }
        case CBN_EDITCHANGE:
          Change();
          break;
        case CBN_DROPDOWN:
          FitDroppedWidth();
          if (OnDropDown) OnDropDown(this);
          break;
        case CBN_CLOSEUP:
          if (OnCloseUp) OnCloseUp(this);
          break;
        default:
          break;
      }
      return;
    case CM_SHOWPICKFROMSTART:
      // The picked item stays selected whole, the caret before its first letter, so that the
      // edit shows it from there.
      if (edit_) SendMessageW(edit_, EM_SETSEL, GetWindowTextLengthW(edit_), 0);
      return;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
      // From the combo box's own edit and list.
      m.Result = reinterpret_cast<LRESULT>(CtlColor(reinterpret_cast<HDC>(m.WParam)));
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
      // -1 is the selection field, of the fixed height.
      if (style_ == csOwnerDrawVariable && OnMeasureItem && static_cast<int>(mis.itemID) >= 0)
        OnMeasureItem(this, static_cast<int>(mis.itemID), height);
      mis.itemHeight = static_cast<UINT>(height < 1 ? 1 : height);
      m.Result = TRUE;
      return;
    }
    case WM_NCDESTROY:
      if (edit_) {
        RemoveSubclass(edit_, EditProc, 0);
        edit_ = nullptr;
      }
      break;
    default:
      break;
  }
  TWinControl::WndProc(m);
}

}  // namespace winui
