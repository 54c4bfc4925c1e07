#include "skin/win/skin_tabs.h"

#include <commctrl.h>

#include "skin/core/image_ops.h"
#include "skin/core/primitives.h"
#include "skin/core/scroll_geometry.h"
#include "skin/core/skin_manager.h"
#include "skin/win/skin_blit.h"
#include "winui/subclass.h"

namespace skin::win {

namespace {

constexpr UINT_PTR kTabSubclassId = 0x4E4C5354;
constexpr UINT_PTR kTabSetSubclassId = 0x4E4C5333;

COLORREF ResolveColour(uint32_t colour) {
  return IsSysColour(colour) ? GetSysColor(int(colour & 0xFF)) : COLORREF(colour & 0xFFFFFF);
}

// The page to free after a close click, posted to the tab control itself so that it is freed
// only once the press and the form's answer are done with.
UINT FreePageMessage() {
  static const UINT message = RegisterWindowMessageW(L"NlSkinTabFreePage");
  return message;
}

HFONT WindowFont(HWND window) {
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// An image of the list (when there is one) and the text, centred together in `r`.
void DrawImageAndText(HDC dc, Rect r, const std::wstring& text, HIMAGELIST images, int image,
                      COLORREF colour) {
  int imageWidth = 0, imageHeight = 0;
  if (images && image >= 0) ImageList_GetIconSize(images, &imageWidth, &imageHeight);
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
  const int gap = imageWidth > 0 && !text.empty() ? 3 : 0;
  int x = r.Left + (r.Width() - (imageWidth + gap + extent.cx)) / 2;
  if (imageWidth > 0) {
    ImageList_Draw(images, image, dc, x, r.Top + (r.Height() - imageHeight) / 2, ILD_TRANSPARENT);
    x += imageWidth + gap;
  }
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  RECT t{x, r.Top, r.Right, r.Bottom};
  DrawTextW(dc, text.c_str(), int(text.size()), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Leaves the control's visible child windows (the scroll arrows of many tabs, pages) out of
// what is drawn on `dc`.
void ExcludeChildren(HWND window, HDC dc) {
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
}

}  // namespace

TabSkin TabSkin::FromElements(const SkinElements& skin) {
  TabSkin s;
  if (const TDataSkinBorder* tabs = skin.BorderElement("Tabs")) {
    s.Tabs = *tabs;
    s.Border = tabs->Bitmap2;
  } else if (const TDataSkinObject* plain = skin.Element("Tabs")) {
    s.Tabs = *plain;
  }
  s.Face = skin.Colours.ButtonFace;
  return s;
}

// ---------------------------------------------------------------------------------------------
// Tab controls

TSkinTab::TSkinTab(HWND window, std::shared_ptr<const TabSkin> skin, TabSkinOptions options)
    : window_(window), skin_(std::move(skin)), options_(std::move(options)) {}

TSkinTab::~TSkinTab() {
  *alive_ = false;
  Detach();
}

TSkinTab* TSkinTab::FromWindow(HWND window) {
  return static_cast<TSkinTab*>(GetPropW(window, kPropName));
}

bool TSkinTab::Attach() {
  if (attached_ || !IsWindow(window_) || FromWindow(window_) || !skin_ ||
      skin_->Tabs.Bitmap.Empty())
    return false;
  if (!winui::SetSubclass(window_, SubclassProc, kTabSubclassId, reinterpret_cast<DWORD_PTR>(this)))
    return false;
  SetPropW(window_, kPropName, this);
  attached_ = true;
  PrepareBitmaps();
  InvalidateRect(window_, nullptr, TRUE);
  return true;
}

void TSkinTab::Detach() {
  if (!attached_) return;
  attached_ = false;
  winui::RemoveSubclass(window_, SubclassProc, kTabSubclassId);
  RemovePropW(window_, kPropName);
  closeRects_.clear();
  if (IsWindow(window_)) InvalidateRect(window_, nullptr, TRUE);
}

void TSkinTab::SkinChanged(std::shared_ptr<const TabSkin> skin) {
  if (!skin || skin->Tabs.Bitmap.Empty()) return;
  skin_ = std::move(skin);
  PrepareBitmaps();
  InvalidateRect(window_, nullptr, TRUE);
}

void TSkinTab::PrepareBitmaps() {
  position_ = ReadTabPosition(uint32_t(GetWindowLongW(window_, GWL_STYLE)));
  tabPicture_ = skin_->Tabs.Bitmap;
  borderPicture_ = skin_->Border;
  PrepareTabPictures(tabPicture_, borderPicture_, position_);
}

void TSkinTab::DrawControl(HDC dc) {
  const TabSkin& skin = *skin_;
  const TabDrawPlan plan = PlanTabDrawing(!skin.Tabs.Bitmap.Empty(), !borderPicture_.Empty());
  if (!plan.Strip) return;
  RECT cr;
  GetClientRect(window_, &cr);
  const Rect client{cr.left, cr.top, cr.right, cr.bottom};
  RECT adjusted = cr;
  SendMessageW(window_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&adjusted));
  const Rect page =
      TabPageArea({adjusted.left, adjusted.top, adjusted.right, adjusted.bottom}, position_);
  const Rect stripArea = TabStripArea(client, page, position_);
  const StripSize size = TabStripSize(stripArea, position_);

  const int count = int(SendMessageW(window_, TCM_GETITEMCOUNT, 0, 0));
  const int current = int(SendMessageW(window_, TCM_GETCURSEL, 0, 0));
  std::vector<TabCell> cells(size_t(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    RECT item;
    if (!SendMessageW(window_, TCM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&item)))
      continue;  // a tab the control does not report is skipped
    cells[size_t(i)].InStrip =
        TabToStrip({item.left, item.top, item.right, item.bottom}, position_, client, page, size);
    cells[size_t(i)].Current = i == current;
  }

  const int saved = SaveDC(dc);
  ExcludeChildren(window_, dc);
  if (size.Width > 0 && size.Height > 0) {
    TabStripPicture strip = ComposeTabStrip(
        skin.Tabs, tabPicture_, size, cells, options_.CloseBoxes, position_, stripArea,
        Colour(ResolveColour(skin.Face)), Colour(ResolveColour(skin.CloseBox)));
    closeRects_ = std::move(strip.CloseBoxes);
    DibBitmap work(strip.Strip);
    if (!work.Empty()) {
      // Captions and images go on the strip before it is turned, so side tabs read along it.
      HGDIOBJ oldFont = SelectObject(work.Dc(), WindowFont(window_));
      const auto images =
          reinterpret_cast<HIMAGELIST>(SendMessageW(window_, TCM_GETIMAGELIST, 0, 0));
      for (int i = 0; i < count; ++i) {
        const TabCell& cell = cells[size_t(i)];
        if (cell.InStrip.IsEmpty()) continue;
        wchar_t text[260] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = text;
        item.cchTextMax = 260;
        if (!SendMessageW(window_, TCM_GETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item)))
          continue;
        const uint32_t colour = cell.Current ? skin.Tabs.MouseOverColour2 : skin.Tabs.NormalColour2;
        DrawImageAndText(work.Dc(), cell.InStrip, text, images, item.iImage, ResolveColour(colour));
      }
      SelectObject(work.Dc(), oldFont);
      if (position_ == TabPosition::Left || position_ == TabPosition::Right) {
        Image turned = work.ToImage();
        TurnStrip(turned, position_);
        work = DibBitmap(turned);
      }
      BitBlt(dc, stripArea.Left, stripArea.Top, work.Width(), work.Height(), work.Dc(), 0, 0,
             SRCCOPY);
    }
  } else {
    closeRects_.assign(size_t(std::max(count, 0)), Rect{});
  }
  if (plan.PageBorder) {
    const DibBitmap border(borderPicture_);
    DrawNinePartDirect(dc, page, border, false, 1, 1,
                       {kTabBorderLeft, kTabBorderTop, kTabBorderRight, kTabBorderBottom});
  }
  RestoreDC(dc, saved);
}

bool TSkinTab::DrawsWhole() const {
  return PlanTabDrawing(!skin_->Tabs.Bitmap.Empty(), !borderPicture_.Empty()).PageBorder;
}

void TSkinTab::PaintWhole(HDC dc) {
  // Whatever the pictures leave (a rounding at the edges) in the skin's face colour.
  RECT cr;
  GetClientRect(window_, &cr);
  const int saved = SaveDC(dc);
  ExcludeChildren(window_, dc);
  FillSolid(dc, cr, ResolveColour(skin_->Face));
  RestoreDC(dc, saved);
  DrawControl(dc);
}

bool TSkinTab::ClickCloseBox(LPARAM lParam) {
  const SignedPoint p = PointFromLParam(uint32_t(lParam));
  const int index = CloseBoxAt(closeRects_, p.X, p.Y);
  if (index < 0) return false;
  // One click closes one tab: the boxes count again once painted again.
  closeRects_.clear();
  const HWND form = options_.Form ? options_.Form : GetAncestor(window_, GA_ROOT);
  const std::shared_ptr<bool> alive = alive_;
  const HWND tab = window_;
  const LRESULT answer =
      SendMessageW(form, kWmSkinTabClose, reinterpret_cast<WPARAM>(tab), LPARAM(index));
  if (answer == 0 && *alive && IsWindow(tab))
    PostMessageW(tab, FreePageMessage(), WPARAM(index), 0);
  return true;
}

LRESULT CALLBACK TSkinTab::SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<TSkinTab*>(data);
  bool destroyed = false;
  const LRESULT result = self->Dispatch(msg, wParam, lParam, destroyed);
  if (destroyed) delete self;  // the window owned it
  (void)window;
  return result;
}

LRESULT TSkinTab::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool& destroyed) {
  if (msg == WM_NCDESTROY) {
    attached_ = false;
    RemovePropW(window_, kPropName);
    const LRESULT result = winui::DefSubclass(window_, msg, wParam, lParam);
    winui::RemoveSubclass(window_, SubclassProc, kTabSubclassId);
    destroyed = true;
    return result;
  }
  if (msg == WM_LBUTTONDOWN && options_.CloseBoxes && ClickCloseBox(lParam)) return 0;
  if (msg == FreePageMessage()) {
    const int index = int(wParam);
    if (index >= 0 && index < int(SendMessageW(window_, TCM_GETITEMCOUNT, 0, 0))) {
      SendMessageW(window_, TCM_DELETEITEM, WPARAM(index), 0);
      InvalidateRect(window_, nullptr, TRUE);
    }
    return 0;
  }
  // With the whole control in the skin's pictures the control's own erasing and painting
  // would only be drawn over.
  if (msg == WM_ERASEBKGND && DrawsWhole()) return 1;
  if (msg == WM_PAINT && DrawsWhole()) {
    if (wParam) {
      PaintWhole(reinterpret_cast<HDC>(wParam));
    } else {
      PAINTSTRUCT ps;
      if (HDC dc = BeginPaint(window_, &ps)) PaintWhole(dc);
      EndPaint(window_, &ps);
    }
    return 0;
  }
  const LRESULT result = winui::DefSubclass(window_, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT: {
      HDC dc = GetDC(window_);
      DrawControl(dc);
      ReleaseDC(window_, dc);
      break;
    }
    case WM_STYLECHANGED:
      if (wParam == WPARAM(GWL_STYLE)) {
        PrepareBitmaps();
        InvalidateRect(window_, nullptr, TRUE);
      }
      break;
    default:
      break;
  }
  return result;
}

bool AttachTabSkin(HWND window, const SkinElements& skin, TabSkinOptions options) {
  return AttachTabSkin(window, TabSkin::FromElements(skin), std::move(options));
}

bool AttachTabSkin(HWND window, const TabSkin& skin, TabSkinOptions options) {
  auto object =
      std::make_unique<TSkinTab>(window, std::make_shared<const TabSkin>(skin), std::move(options));
  if (!object->Attach()) return false;
  object.release();  // owned by the window from here
  return true;
}

void DetachTabSkin(HWND window) { delete TSkinTab::FromWindow(window); }

// ---------------------------------------------------------------------------------------------
// Tab sets

TSkinTab31::TSkinTab31(HWND window, std::shared_ptr<const TabSkin> skin,
                       std::function<TabSetFacts()> facts)
    : window_(window), skin_(std::move(skin)), facts_(std::move(facts)) {}

TSkinTab31::~TSkinTab31() { Detach(); }

TSkinTab31* TSkinTab31::FromWindow(HWND window) {
  return static_cast<TSkinTab31*>(GetPropW(window, kPropName));
}

bool TSkinTab31::Attach() {
  if (attached_ || !IsWindow(window_) || FromWindow(window_) || !skin_ || !facts_ ||
      skin_->Tabs.Bitmap.Empty())
    return false;
  if (!winui::SetSubclass(window_, SubclassProc, kTabSetSubclassId,
                          reinterpret_cast<DWORD_PTR>(this)))
    return false;
  SetPropW(window_, kPropName, this);
  attached_ = true;
  PrepareBitmap();
  InvalidateRect(window_, nullptr, TRUE);
  return true;
}

void TSkinTab31::Detach() {
  if (!attached_) return;
  attached_ = false;
  winui::RemoveSubclass(window_, SubclassProc, kTabSetSubclassId);
  RemovePropW(window_, kPropName);
  if (IsWindow(window_)) InvalidateRect(window_, nullptr, TRUE);
}

void TSkinTab31::SkinChanged(std::shared_ptr<const TabSkin> skin) {
  if (!skin || skin->Tabs.Bitmap.Empty()) return;
  skin_ = std::move(skin);
  PrepareBitmap();
  InvalidateRect(window_, nullptr, TRUE);
}

void TSkinTab31::PrepareBitmap() {
  // The tabs hang from the top edge of the set: the picture upside down.
  tabPicture_ = skin_->Tabs.Bitmap;
  FlipBitmap(tabPicture_);
}

void TSkinTab31::DrawControl(HDC dc) {
  const TabSkin& skin = *skin_;
  RECT cr;
  GetClientRect(window_, &cr);
  if (cr.right <= 0 || cr.bottom <= 0) return;
  const TabSetFacts facts = facts_();
  HFONT font = facts.Font ? facts.Font : WindowFont(window_);
  // Text widths first, with the set's font on a scratch context.
  std::vector<int> widths;
  HDC measure = CreateCompatibleDC(dc);
  HGDIOBJ oldFont = SelectObject(measure, font);
  const int first = std::max(facts.FirstVisible, 0);
  for (size_t i = size_t(first); i < facts.Captions.size(); ++i) {
    SIZE extent{};
    GetTextExtentPoint32W(measure, facts.Captions[i].c_str(), int(facts.Captions[i].size()),
                          &extent);
    widths.push_back(extent.cx);
  }
  SelectObject(measure, oldFont);
  DeleteDC(measure);
  const std::vector<Rect> laid =
      LayoutTabSet(facts.StartMargin, cr.right - facts.EndMargin, cr.bottom, widths);

  Image picture(cr.right, cr.bottom, Colour(ResolveColour(skin.Face)));
  tabRects_.assign(facts.Captions.size(), Rect{});
  for (size_t k = 0; k < laid.size(); ++k) {
    if (laid[k].IsEmpty()) continue;
    const int index = first + int(k);
    tabRects_[size_t(index)] = laid[k];
    DrawNinePart(picture, laid[k], tabPicture_, false, skin.Tabs.Tile == 1, skin.Tabs.Trans == 1,
                 skin.Tabs.FrameCount, TabFrame(index == facts.Current), skin.Tabs.GetMargins());
  }
  DibBitmap work(picture);
  if (work.Empty()) return;
  oldFont = SelectObject(work.Dc(), font);
  for (size_t i = 0; i < tabRects_.size(); ++i) {
    if (tabRects_[i].IsEmpty()) continue;
    const bool current = int(i) == facts.Current;
    DrawImageAndText(work.Dc(), tabRects_[i], facts.Captions[i], nullptr, -1,
                     ResolveColour(current ? skin.Tabs.MouseOverColour2 : skin.Tabs.NormalColour2));
  }
  SelectObject(work.Dc(), oldFont);
  BitBlt(dc, 0, 0, work.Width(), work.Height(), work.Dc(), 0, 0, SRCCOPY);
}

LRESULT CALLBACK TSkinTab31::SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<TSkinTab31*>(data);
  if (msg == WM_NCDESTROY) {
    self->attached_ = false;
    RemovePropW(window, kPropName);
    const LRESULT result = winui::DefSubclass(window, msg, wParam, lParam);
    winui::RemoveSubclass(window, SubclassProc, kTabSetSubclassId);
    delete self;  // the window owned it
    return result;
  }
  if (msg == WM_ERASEBKGND) return 1;  // the skin covers the whole set
  const LRESULT result = winui::DefSubclass(window, msg, wParam, lParam);
  if (msg == WM_PAINT) {
    HDC dc = GetDC(window);
    self->DrawControl(dc);
    ReleaseDC(window, dc);
  }
  return result;
}

bool AttachTabSetSkin(HWND window, const TabSkin& skin, std::function<TabSetFacts()> facts) {
  auto object =
      std::make_unique<TSkinTab31>(window, std::make_shared<const TabSkin>(skin), std::move(facts));
  if (!object->Attach()) return false;
  object.release();  // owned by the window from here
  return true;
}

void DetachTabSetSkin(HWND window) { delete TSkinTab31::FromWindow(window); }

}  // namespace skin::win
