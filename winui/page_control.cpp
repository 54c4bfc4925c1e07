#include "winui/page_control.h"

#include <commctrl.h>

#include <algorithm>

#include "core/text.h"
#include "winui/paint_batch.h"

namespace winui {

const TClassInfo& TCustomTabControl::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TCustomTabControl", &TWinControl::StaticClass());
    c.Obj<TCustomTabControl, TCustomImageList>("Images", &TCustomTabControl::GetImages);
    c.Bool<TCustomTabControl>("MultiLine", &TCustomTabControl::GetMultiLine,
                              &TCustomTabControl::SetMultiLine);
    c.Enum<TCustomTabControl, TTabStyle>("Style", {"tsTabs", "tsButtons", "tsFlatButtons"},
                                         &TCustomTabControl::GetStyle,
                                         &TCustomTabControl::SetStyle);
    c.Int<TCustomTabControl>("TabHeight", &TCustomTabControl::GetTabHeight,
                             &TCustomTabControl::SetTabHeight);
    c.Enum<TCustomTabControl, TTabPosition>(
        "TabPosition", {"tpTop", "tpBottom", "tpLeft", "tpRight"},
        &TCustomTabControl::GetTabPosition, &TCustomTabControl::SetTabPosition);
    c.Int<TCustomTabControl>("TabWidth", &TCustomTabControl::GetTabWidth,
                             &TCustomTabControl::SetTabWidth);
    return c;
  }();
  return info;
}

const TClassInfo& TPageControl::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TPageControl", &TCustomTabControl::StaticClass());
    c.Obj<TPageControl, TTabSheet>("ActivePage", &TPageControl::GetActivePage);
    c.Int<TPageControl>("ActivePageIndex", &TPageControl::GetActivePageIndex,
                        &TPageControl::SetActivePageIndex);
    c.Int<TPageControl>("PageCount", &TPageControl::GetPageCount);
    return c;
  }();
  return info;
}

const TClassInfo& TTabSheet::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c("TTabSheet", &TWinControl::StaticClass());
    c.Str<TTabSheet>("Caption", &TTabSheet::GetCaption, &TTabSheet::SetCaption);
    c.Int<TTabSheet>("ImageIndex", &TTabSheet::GetImageIndex, &TTabSheet::SetImageIndex);
    c.Obj<TTabSheet, TPageControl>("PageControl", &TTabSheet::GetPageControl);
    c.Int<TTabSheet>("PageIndex", &TTabSheet::GetPageIndex, &TTabSheet::SetPageIndex);
    c.Bool<TTabSheet>("TabVisible", &TTabSheet::GetTabVisible, &TTabSheet::SetTabVisible);
    return c;
  }();
  return info;
}

// ---------------------------------------------------------------- tab control

TCustomTabControl::TCustomTabControl(TComponent* owner) : TWinControl(owner) {
  imagesLink_.OnChange = [this] { ImagesChanged(); };
  tabStop_ = true;
  width_ = 289;
  height_ = 193;
}

void TCustomTabControl::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.BaseClass = WC_TABCONTROLW;
  p.Style |= WS_CLIPCHILDREN | TCS_FOCUSONBUTTONDOWN;
  if (tabPosition_ == tpBottom) p.Style |= TCS_BOTTOM;
  if (tabPosition_ == tpLeft) p.Style |= TCS_VERTICAL | TCS_MULTILINE;
  if (tabPosition_ == tpRight) p.Style |= TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE;
  if (style_ == tsButtons) p.Style |= TCS_BUTTONS;
  if (style_ == tsFlatButtons) p.Style |= TCS_BUTTONS | TCS_FLATBUTTONS;
  if (multiLine_) p.Style |= TCS_MULTILINE;
  if (tabWidth_ > 0) p.Style |= TCS_FIXEDWIDTH;
}

void TCustomTabControl::InitWnd() {
  if (GetImages())
    SendMessageW(handle_, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(GetImages()->Handle()));
  if (tabWidth_ > 0 || tabHeight_ > 0)
    SendMessageW(handle_, TCM_SETITEMSIZE, 0,
                 MAKELPARAM(tabWidth_, tabHeight_ > 0 ? tabHeight_ : 18));
}

// The tab window paints its tabs, their pictures and its border off the screen (TPaintBuffer):
// drawn straight onto the window, every themed part of a tab would ask the window server about
// the display.
void TCustomTabControl::PaintBuffered() {
  PAINTSTRUCT ps{};
  beginningPaint_ = true;  // the erasing is done with the painting, below
  HDC dc = BeginPaint(handle_, &ps);
  beginningPaint_ = false;
  if (dc && !IsRectEmpty(&ps.rcPaint)) {
    const TPaintBuffer buffer(dc, ps.rcPaint);
    HDC target = buffer.Dc() ? buffer.Dc() : dc;
    TMessage erase{WM_ERASEBKGND, reinterpret_cast<WPARAM>(target), 0, 0};
    WndProc(erase);
    TMessage print{WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target), PRF_CLIENT, 0};
    DefaultHandler(print);
    buffer.CopyToTarget();
  }
  EndPaint(handle_, &ps);
}

void TCustomTabControl::WndProc(TMessage& m) {
  if (m.Msg == WM_PAINT && !m.WParam) {
    PaintBuffered();
    m.Result = 0;
    return;
  }
  if (m.Msg == WM_ERASEBKGND && beginningPaint_) {
    m.Result = 1;
    return;
  }
  TWinControl::WndProc(m);
}

void TCustomTabControl::SetImages(TCustomImageList* images) {
  if (images == GetImages()) return;
  if (GetImages()) GetImages()->UnRegisterChanges(&imagesLink_);
  if (images) images->RegisterChanges(&imagesLink_);
  ImagesChanged();
}

void TCustomTabControl::ImagesChanged() {
  if (!handle_ || destroying_) return;
  HIMAGELIST list = GetImages() ? GetImages()->Handle() : nullptr;
  SendMessageW(handle_, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list));
  Invalidate();
}

void TCustomTabControl::Recreate() {
  if (!handle_) return;
  // The tab control reads its styles when it is created.
  DestroyHandle();
  HandleNeeded();
}

void TCustomTabControl::SetTabPosition(TTabPosition p) {
  if (p == tabPosition_) return;
  tabPosition_ = p;
  Recreate();
}
void TCustomTabControl::SetStyle(TTabStyle s) {
  if (s == style_) return;
  style_ = s;
  Recreate();
}
void TCustomTabControl::SetMultiLine(bool v) {
  if (v == multiLine_) return;
  multiLine_ = v;
  Recreate();
}
void TCustomTabControl::SetTabWidth(int w) {
  if (w == tabWidth_) return;
  tabWidth_ = w;
  Recreate();
}
void TCustomTabControl::SetTabHeight(int h) {
  if (h == tabHeight_) return;
  tabHeight_ = h;
  Recreate();
}

RECT TCustomTabControl::DisplayRect() {
  RECT r = ClientRect();
  if (handle_) SendMessageW(handle_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  return r;
}

RECT TCustomTabControl::TabRect(int tabIndex) const {
  RECT r{0, 0, 0, 0};
  if (handle_)
    SendMessageW(handle_, TCM_GETITEMRECT, static_cast<WPARAM>(tabIndex),
                 reinterpret_cast<LPARAM>(&r));
  return r;
}

int TCustomTabControl::TabCount() const {
  return handle_ ? static_cast<int>(SendMessageW(handle_, TCM_GETITEMCOUNT, 0, 0)) : 0;
}

int TCustomTabControl::GetTabIndex() const {
  return handle_ ? static_cast<int>(SendMessageW(handle_, TCM_GETCURSEL, 0, 0)) : -1;
}

// ---------------------------------------------------------------- tab sheet

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) { visible_ = false; }

TTabSheet::~TTabSheet() {
  destroying_ = true;
  while (!controls_.empty()) delete controls_.back();
  if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.Style |= WS_CLIPCHILDREN;
}

void TTabSheet::SetPageControl(TPageControl* pc) {
  if (pc == pageControl_) return;
  if (pageControl_) pageControl_->RemovePage(this);
  pageControl_ = pc;
  SetParent(pc);
  if (pc) pc->InsertPage(this);
}

int TTabSheet::GetPageIndex() const {
  if (!pageControl_) return -1;
  auto& pages = pageControl_->pages_;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
  if (!pageControl_) return;
  auto& pages = pageControl_->pages_;
  pages.erase(std::find(pages.begin(), pages.end(), this));
  index = std::clamp(index, 0, static_cast<int>(pages.size()));
  pages.insert(pages.begin() + index, this);
  pageControl_->UpdateTabs();
}

void TTabSheet::SetTabVisible(bool v) {
  if (v == tabVisible_) return;
  tabVisible_ = v;
  if (pageControl_) {
    if (!v && pageControl_->activePage_ == this) {
      pageControl_->activePage_ = nullptr;
      SetVisible(false);
    }
    pageControl_->UpdateTabs();
  }
}

void TTabSheet::SetImageIndex(int i) {
  if (i == imageIndex_) return;
  imageIndex_ = i;
  if (pageControl_) pageControl_->UpdateTab(this);
}

int TTabSheet::TabIndex() const {
  if (!pageControl_ || !tabVisible_) return -1;
  int n = 0;
  for (TTabSheet* p : pageControl_->pages_) {
    if (p == this) return n;
    if (p->tabVisible_) ++n;
  }
  return -1;
}

void TTabSheet::WndProc(TMessage& m) {
  if (m.Msg == CM_TEXTCHANGED && pageControl_) pageControl_->UpdateTab(this);
  TWinControl::WndProc(m);
}

// ---------------------------------------------------------------- page control

TPageControl::TPageControl(TComponent* owner) : TCustomTabControl(owner) {}

TPageControl::~TPageControl() {
  destroying_ = true;
  for (TTabSheet* p : pages_) p->pageControl_ = nullptr;
  pages_.clear();
}

TTabSheet* TPageControl::AddPage(const std::string& name, const std::string& caption) {
  auto* sheet = new TTabSheet(Owner() ? Owner() : this);
  sheet->SetName(name);
  sheet->SetCaption(caption);
  sheet->SetPageControl(this);
  return sheet;
}

TTabSheet* TPageControl::PageOfTab(int tabIndex) const {
  if (tabIndex < 0) return nullptr;
  for (TTabSheet* p : pages_)
    if (p->tabVisible_ && tabIndex-- == 0) return p;
  return nullptr;
}

void TPageControl::InsertPage(TTabSheet* page) {
  pages_.push_back(page);
  UpdateTabs();
  if (!activePage_ && page->tabVisible_) ShowPage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  pages_.erase(it);
  if (activePage_ == page) activePage_ = nullptr;
  if (destroying_) return;
  UpdateTabs();
  if (!activePage_) {
    for (TTabSheet* p : pages_) {
      if (p->tabVisible_) {
        ShowPage(p);
        break;
      }
    }
  }
}

void TPageControl::InitWnd() {
  TCustomTabControl::InitWnd();
  UpdateTabs();
}

void TPageControl::UpdateTabs() {
  if (!handle_) return;
  SendMessageW(handle_, TCM_DELETEALLITEMS, 0, 0);
  int n = 0;
  for (TTabSheet* p : pages_) {
    if (!p->tabVisible_) continue;
    std::wstring text = core::Utf8ToWide(p->GetText());
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = text.data();
    item.iImage = p->imageIndex_;
    SendMessageW(handle_, TCM_INSERTITEMW, static_cast<WPARAM>(n++),
                 reinterpret_cast<LPARAM>(&item));
  }
  if (activePage_)
    SendMessageW(handle_, TCM_SETCURSEL, static_cast<WPARAM>(activePage_->TabIndex()), 0);
  TabsChanged();
}

void TPageControl::UpdateTab(TTabSheet* page) {
  int i = page->TabIndex();
  if (!handle_ || i < 0) return;
  std::wstring text = core::Utf8ToWide(page->GetText());
  TCITEMW item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = text.data();
  item.iImage = page->imageIndex_;
  SendMessageW(handle_, TCM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  TabsChanged();
}

void TPageControl::TabsChanged() { PlacePages(); }

void TPageControl::ImagesChanged() {
  TCustomTabControl::ImagesChanged();
  // The tabs' sizes follow their pictures: lay them out again.
  if (handle_ && !destroying_) UpdateTabs();
}

void TPageControl::PlacePages() {
  RECT r = DisplayRect();
  for (TTabSheet* p : pages_) p->SetBounds(r.left, r.top, RectWidth(r), RectHeight(r));
}

void TPageControl::Resize() {
  PlacePages();
  TCustomTabControl::Resize();
}

void TPageControl::ShowPage(TTabSheet* page) {
  TTabSheet* old = activePage_;
  activePage_ = page;
  PlacePages();
  bool batched = false;
  const auto holdsFocus = [](TTabSheet* sheet) {
    const HWND focus = GetFocus();
    return focus && (focus == sheet->Handle() || IsChild(sheet->Handle(), focus));
  };
  // One batch: the new sheet shown on top and the old one hidden together, so the area is
  // exposed once and painted once; the visibility calls below then find nothing to do. A sheet
  // that holds the focus is hidden the usual way, which moves the focus out of it.
  if (page && old && old != page && page->HandleAllocated() && old->HandleAllocated() &&
      !holdsFocus(old)) {
    HDWP batch = BeginDeferWindowPos(2);
    // Erasing waits for each window's own painting (SWP_DEFERERASE): done at once it takes
    // the new sheet's controls one by one twice, once to erase and once to paint.
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_DEFERERASE;
    if (batch)
      batch = DeferWindowPos(batch, page->Handle(), HWND_TOP, 0, 0, 0, 0, keep | SWP_SHOWWINDOW);
    if (batch)
      batch = DeferWindowPos(batch, old->Handle(), nullptr, 0, 0, 0, 0,
                             keep | SWP_NOZORDER | SWP_HIDEWINDOW);
    batched = batch && EndDeferWindowPos(batch);
  }
  if (page) {
    page->SetVisible(true);
    if (!batched) page->BringToFront();
  }
  if (old && old != page) old->SetVisible(false);
  // The tabs and the sheet, painted together at the end of a batch.
  if (page != old && handle_) TPaintBatch::PaintWhole(handle_);
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->pageControl_ != this) return;
  if (page == activePage_) return;
  if (handle_)
    SendMessageW(handle_, TCM_SETCURSEL,
                 page ? static_cast<WPARAM>(page->TabIndex()) : static_cast<WPARAM>(-1), 0);
  ShowPage(page);
}

int TPageControl::GetActivePageIndex() const {
  return activePage_ ? activePage_->GetPageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index) {
  SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

void TPageControl::WndProc(TMessage& m) {
  if (m.Msg == TCM_DELETEITEM) {
    // The sheet is this control's child: freed here, it leaves the pages, the tabs and its
    // owner's list at once.
    TTabSheet* sheet = PageOfTab(static_cast<int>(m.WParam));
    delete sheet;
    m.Result = sheet ? TRUE : FALSE;
    return;
  }
  if (m.Msg == CN_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
    if (hdr->code == TCN_SELCHANGING) {
      bool allow = true;
      if (OnChanging) OnChanging(this, allow);
      m.Result = allow ? 0 : 1;
      return;
    }
    if (hdr->code == TCN_SELCHANGE) {
      int tab = GetTabIndex();
      for (TTabSheet* p : pages_) {
        if (p->TabIndex() == tab) ShowPage(p);
      }
      Change();
      return;
    }
    return;
  }
  TCustomTabControl::WndProc(m);
}

}  // namespace winui
