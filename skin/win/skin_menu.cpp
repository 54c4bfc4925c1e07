#include "skin/win/skin_menu.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "skin/core/caption_interaction.h"
#include "skin/core/primitives.h"
#include "skin/core/resources.h"
#include "skin/core/skin_manager.h"
#include "skin/win/skin_blit.h"
#include "skin/win/skin_popup.h"
#include "winui/menu.h"
#include "winui/subclass.h"

namespace skin::win {

namespace {

// The tracking hook serves one drop-down at a time on the thread that shows it.
thread_local TWinSkinMenu* gTracking = nullptr;
thread_local HHOOK gHook = nullptr;

// The menu mode's hook: the thread's queue, for the bar of one window at a time.
thread_local TWinSkinMenu* gMenuMode = nullptr;

// Asks the bar to take a menu the program has just put on the window.
const UINT kWmAdoptMenu = RegisterWindowMessageW(L"NlSkinMenuAdopt");
// Asks the bar to open an item chosen in menu mode (wParam), once the key's message is done.
const UINT kWmOpenFromKeyboard = RegisterWindowMessageW(L"NlSkinMenuOpenKey");

COLORREF ResolveColour(uint32_t colour) {
  return IsSysColour(colour) ? GetSysColor(int(colour & 0xFF)) : COLORREF(colour & 0xFFFFFF);
}

HFONT CreateMenuFont(bool bold) {
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof ncm;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
  if (bold) ncm.lfMenuFont.lfWeight = FW_BOLD;
  return CreateFontIndirectW(&ncm.lfMenuFont);
}

// A font selected into a device context for the lifetime of the object.
class SelectedFont {
 public:
  SelectedFont(HDC dc, bool bold) : dc_(dc), font_(CreateMenuFont(bold)) {
    old_ = SelectObject(dc_, font_);
  }
  ~SelectedFont() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
  }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

SIZE TextSize(HDC dc, const std::wstring& text, UINT flags = 0) {
  if (text.empty()) return {0, 0};
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | flags);
  return {r.right - r.left, r.bottom - r.top};
}

// A menu item's text is its caption, then after a tab its shortcut.
std::pair<std::wstring, std::wstring> SplitShortcut(const std::wstring& text) {
  const size_t tab = text.find(L'\t');
  if (tab == std::wstring::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

// Marks a monochrome picture's black pixels on `image` at (x, y) in `colour`: check marks and
// the system-menu glyphs are drawn in the text's colour, their white is transparent.
void StampMask(Image& image, const Image& mask, Rect source, int x, int y, Colour colour) {
  for (int sy = source.Top; sy < source.Bottom; ++sy)
    for (int sx = source.Left; sx < source.Right; ++sx) {
      if (!mask.Contains(sx, sy) || (mask.Pixel(sx, sy) & 0xFFFFFF) != 0) continue;
      const int dx = x + sx - source.Left, dy = y + sy - source.Top;
      if (image.Contains(dx, dy)) image.SetPixel(dx, dy, colour);
    }
}

// The system's check mark as a picture (black on white).
const Image& CheckMark() {
  static const Image mark = [] {
    HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(32760));  // OBM_CHECK
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return Image();
    Image out(info.bmWidth, info.bmHeight, Rgb(255, 255, 255));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < out.Height(); ++y)
      for (int x = 0; x < out.Width(); ++x) out.SetPixel(x, y, GetPixel(dc, x, y) & 0xFFFFFF);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return out;
  }();
  return mark;
}

const Image& MenuGlyphs() {
  static const Image glyphs = MakeMenuGlyphs();
  return glyphs;
}

// The class layer's item behind a menu item: its command and the item data the class layer
// gave it must both match, so a plain menu's data is never taken for an item.
winui::TMenuItem* ClassItemOf(UINT command, ULONG_PTR data) {
  winui::TMenuItem* item = winui::TMenuItem::FindByCommand(command);
  return item && reinterpret_cast<ULONG_PTR>(item) == data ? item : nullptr;
}

// The image list of a class-layer item's menu, with the item's picture in it (-1 when none).
winui::TCustomImageList* ItemImages(winui::TMenuItem* item, UINT command, int& index) {
  index = -1;
  // The item may have gone while its menu was shown.
  if (!item || winui::TMenuItem::FindByCommand(command) != item) return nullptr;
  const winui::TMenu* menu = item->GetParentMenu();
  winui::TCustomImageList* list = menu ? menu->GetImages() : nullptr;
  if (list && item->GetImageIndex() >= 0 && item->GetImageIndex() < list->Count())
    index = item->GetImageIndex();
  return list;
}

// The glyph box's size: 16, or the image list's width; a checked item at least 16.
int GlyphSize(const winui::TCustomImageList* list, bool checked) {
  const int size = list ? list->GetWidth() : 16;
  return checked ? std::max(size, 16) : size;
}

// A disabled item's picture, embossed as the class layer's disabled glyphs look: its shape (every
// drawn pixel that is not white) in the highlight colour one pixel down and right, and in the
// shadow colour over it.
void StampDisabledImage(Image& image, const winui::TCustomImageList& list, int index, int x,
                        int y) {
  DibBitmap glyph(list.GetWidth(), list.GetHeight(), kMagenta);
  ImageList_Draw(list.Handle(), index, glyph.Dc(), 0, 0, ILD_TRANSPARENT);
  const Image drawn = glyph.ToImage();
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  for (const auto& [offset, colour] : {std::pair{1, light}, std::pair{0, shadow}})
    for (int gy = 0; gy < drawn.Height(); ++gy)
      for (int gx = 0; gx < drawn.Width(); ++gx) {
        const Colour c = drawn.Pixel(gx, gy) & 0xFFFFFF;
        const int dx = x + gx + offset, dy = y + gy + offset;
        if (c != kMagenta && c != 0xFFFFFF && image.Contains(dx, dy))
          image.SetPixel(dx, dy, colour);
      }
}

bool IsSubMenuOf(HMENU menu, HMENU sub) {
  if (!menu || !IsMenu(menu)) return false;
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    const HMENU child = GetSubMenu(menu, i);
    if (child && (child == sub || IsSubMenuOf(child, sub))) return true;
  }
  return false;
}

// A checked item with a picture shows it in a sunken box of the button face and highlight
// pattern.
void FillCheckedGlyphBox(Image& image, const Rect& box) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  for (int y = box.Top; y < box.Bottom; ++y)
    for (int x = box.Left; x < box.Right; ++x)
      if (image.Contains(x, y)) image.SetPixel(x, y, ((x + y) & 1) ? light : face);
}

// The size of the system's submenu arrow, which it draws beside an owner-drawn item that has
// a submenu.
SIZE SubmenuArrowSize() {
  static const SIZE size = [] {
    SIZE s{GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK)};
    if (HBITMAP arrow = LoadBitmapW(nullptr, MAKEINTRESOURCEW(32739))) {  // OBM_MNARROW
      BITMAP b{};
      if (GetObjectW(arrow, sizeof b, &b)) s = {b.bmWidth, b.bmHeight};
      DeleteObject(arrow);
    }
    return s;
  }();
  return size;
}

}  // namespace

std::wstring MenuItemText(HMENU menu, UINT position) {
  MENUITEMINFOW mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_STRING;
  if (!GetMenuItemInfoW(menu, position, TRUE, &mi) || mi.cch == 0) return {};
  std::wstring text(size_t(mi.cch) + 1, L'\0');
  mi.dwTypeData = text.data();
  ++mi.cch;
  if (!GetMenuItemInfoW(menu, position, TRUE, &mi)) return {};
  text.resize(mi.cch);
  return text;
}

// An item of a shown popup made owner-drawn by the skin, with what it had before.
struct TWinSkinMenu::OwnerDrawn {
  HMENU Menu = nullptr;
  UINT Position = 0;
  UINT Id = 0;
  UINT OldType = 0;
  ULONG_PTR OldData = 0;
  std::wstring Text;
  winui::TMenuItem* ClassItem = nullptr;  // the class layer's item, null for a plain menu's
  bool Separator = false;
  bool Shown = true;  // a separator tidied away measures and draws nothing
  bool RightToLeft = false;
};

TWinSkinMenu::TWinSkinMenu(HWND window, std::shared_ptr<const SkinElements> skin, bool classWindow)
    : window_(window), skin_(std::move(skin)), classWindow_(classWindow) {}

TWinSkinMenu::~TWinSkinMenu() {
  if (gTracking == this) gTracking = nullptr;
  LeaveMenuMode();
  RestoreOwnerDraw();
  GiveBack();
  if (barFont_) DeleteObject(barFont_);
}

int TWinSkinMenu::Height() const { return GetSystemMetrics(SM_CYMENU); }

namespace {

// An item the system puts on an MDI frame's menu while a child is maximized: the child's system
// menu (a picture with a drop-down holding SC_CLOSE, or one already gone with its child) and its
// minimize, restore and close buttons.
bool IsMaximizedMdiChildItem(const MENUITEMINFOW& mi) {
  if (!(mi.fType & MFT_BITMAP)) return false;
  if (mi.hSubMenu)
    return !IsMenu(mi.hSubMenu) || GetMenuState(mi.hSubMenu, SC_CLOSE, MF_BYCOMMAND) != UINT(-1);
  return mi.wID == SC_MINIMIZE || mi.wID == SC_RESTORE || mi.wID == SC_CLOSE;
}

}  // namespace

bool TWinSkinMenu::Build() {
  const HMENU menu = GetMenu(window_);
  if ((GetWindowLongW(window_, GWL_STYLE) & WS_CHILD) || !menu || !IsMenu(menu)) return false;
  return BuildFrom(menu);
}

bool TWinSkinMenu::Rebuild() {
  if (!given_ || !IsMenu(menu_)) return false;
  return BuildFrom(menu_);
}

bool TWinSkinMenu::BuildFrom(HMENU menu) {
  menu_ = menu;
  buttons_.clear();
  items_.clear();
  rightToLeft_ = (GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
    if (!GetMenuItemInfoW(menu, UINT(i), TRUE, &mi)) continue;
    if (IsMaximizedMdiChildItem(mi)) {
      RemoveMenu(menu, UINT(i--), MF_BYPOSITION);
      --count;
      continue;
    }
    TMenuBtn b;
    b.Caption = (mi.fType & (MFT_SEPARATOR | MFT_BITMAP)) ? L"" : MenuItemText(menu, UINT(i));
    b.Enabled = !(mi.fState & (MFS_GRAYED | MFS_DISABLED));
    b.SubMenu = mi.hSubMenu;
    b.Command = mi.wID;
    if (mi.fType & MFT_RIGHTORDER) rightToLeft_ = true;
    buttons_.push_back(std::move(b));
    MenuBarItem item;
    item.Enabled = buttons_.back().Enabled;
    item.HasCaption = !buttons_.back().Caption.empty();
    items_.push_back(item);
  }
  // The system no longer draws the bar; the frame does.
  SetMenu(window_, nullptr);
  given_ = true;
  return true;
}

void TWinSkinMenu::GiveBack() {
  if (!given_) return;
  given_ = false;
  if (IsWindow(window_) && IsMenu(menu_) && !GetMenu(window_)) SetMenu(window_, menu_);
}

std::vector<MenuBarItem> TWinSkinMenu::LayoutItems(HDC dc) const {
  std::vector<MenuBarItem> items = items_;
  for (size_t i = 0; i < items.size(); ++i)
    items[i].CaptionWidth = TextSize(dc, buttons_[i].Caption).cx;
  return items;
}

void TWinSkinMenu::Paint(HDC dc, Rect band, bool active) {
  band_ = band;
  active_ = active;
  const int w = band.Width(), h = band.Height();
  if (w <= 0 || h <= 0) return;
  const TSkinColours& colours = skin_->Colours;
  // The bar without its items is kept for its size and activation; the items go on a work
  // picture of this bar's own, kept too (a hover repaints the bar, often).
  if (!background_) background_ = std::make_unique<DibBitmap>();
  if (!work_) work_ = std::make_unique<DibBitmap>();
  if (backWidth_ != w || backHeight_ != h || backActive_ != active) {
    const TDataSkinObject* element =
        skin_->MenuBar && !skin_->MenuBar->Bitmap.Empty() ? skin_->MenuBar.get() : nullptr;
    backWidth_ = 0;
    if (!background_->Reserve(w, h) ||
        !background_->CopyIn(ComposeMenuBar(element, w, h, active, ResolveColour(colours.Menubar))))
      return;
    backWidth_ = w;
    backHeight_ = h;
    backActive_ = active;
    barElement_ = element;
  }
  if (!work_->Reserve(w, h)) return;
  if (!barFont_) barFont_ = CreateMenuFont(false);
  const HDC scratch = work_->Dc();
  BitBlt(scratch, 0, 0, w, h, background_->Dc(), 0, 0, SRCCOPY);
  const HGDIOBJ oldFont = SelectObject(scratch, barFont_);
  std::vector<Rect> cells;
  {
    items_ = LayoutItems(scratch);
    MenuBarMetrics bar;
    bar.Width = w;
    bar.Height = h;
    bar.HasElement = barElement_ != nullptr;
    if (barElement_) {
      bar.LeftMargin = barElement_->LeftWidth;
      bar.RightMargin = barElement_->RightWidth;
    }
    bar.RightToLeft = rightToLeft_;
    cells = LayoutMenuBar(bar, items_);
  }
  // Only the band's w x h of the work picture is shown: what is drawn past it is not.
  const int framed = tracked_ >= 0 ? tracked_ : hot_;
  if (framed >= 0 && size_t(framed) < cells.size()) {
    const Rect& c = cells[size_t(framed)];
    const COLORREF frame = ResolveColour(colours.ButtonHilight);
    if (!c.IsEmpty()) {
      FillSolid(scratch, Rect{c.Left, c.Top, c.Right, c.Top + 1}, frame);
      FillSolid(scratch, Rect{c.Left, c.Bottom - 1, c.Right, c.Bottom}, frame);
      FillSolid(scratch, Rect{c.Left, c.Top, c.Left + 1, c.Bottom}, frame);
      FillSolid(scratch, Rect{c.Right - 1, c.Top, c.Right, c.Bottom}, frame);
    }
  }
  SetBkMode(scratch, TRANSPARENT);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    TMenuBtn& b = buttons_[i];
    const Rect& c = cells[i];
    b.Cell = c.IsEmpty() ? Rect{}
                         : Rect{c.Left + band.Left, c.Top + band.Top, c.Right + band.Left,
                                c.Bottom + band.Top};
    if (c.IsEmpty() || b.Caption.empty()) continue;
    SetTextColor(scratch, ResolveColour(b.Enabled ? colours.MenuBarText : colours.ButtonShadow));
    RECT r{c.Left, c.Top, c.Right, c.Bottom};
    DrawTextW(scratch, b.Caption.c_str(), int(b.Caption.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  SelectObject(scratch, oldFont);
  BitBlt(dc, band.Left, band.Top, w, h, scratch, 0, 0, SRCCOPY);
}

int TWinSkinMenu::ButtonAt(int x, int y) const {
  std::vector<Rect> cells;
  for (const TMenuBtn& b : buttons_) cells.push_back(b.Cell);
  return MenuBarItemAt(cells, items_, x, y);
}

int TWinSkinMenu::FindAccelerator(wchar_t key) const {
  std::vector<std::u16string> captions;
  for (const TMenuBtn& b : buttons_) captions.emplace_back(b.Caption.begin(), b.Caption.end());
  return FindMenuAccelerator(items_, captions, char16_t(key));
}

POINT TWinSkinMenu::WindowOrigin() const {
  RECT r;
  GetWindowRect(window_, &r);
  return {r.left, r.top};
}

void TWinSkinMenu::SetHot(int index) {
  if (index == hot_) return;
  hot_ = index;
  if (Repaint) Repaint();
}

void TWinSkinMenu::LeaveHotIfOutside(int x, int y) {
  if (hot_ < 0 || tracked_ >= 0 || pressed_ || barMode_) return;
  if (ButtonAt(x, y) != hot_) SetHot(-1);
}

bool TWinSkinMenu::Open(int index, bool fromKeyboard) {
  LeaveMenuMode();
  bool opened = false;
  while (index >= 0 && size_t(index) < buttons_.size()) {
    const TMenuBtn b = buttons_[size_t(index)];
    const OpenDecision decision = DecideOpen(items_[size_t(index)], b.SubMenu != nullptr);
    // A disabled item does nothing at all.
    if (!decision.PostCommand) return opened;
    // A bar item without a drop-down is a command of its own. A form of the class library also
    // hears of a drop-down's item, to update it; a plain window's drop-down item has no command.
    if (!b.SubMenu || classWindow_) PostMessageW(window_, WM_COMMAND, WPARAM(LOWORD(b.Command)), 0);
    if (!decision.Track) return opened;

    tracked_ = index;
    trackedMenu_ = b.SubMenu;
    pending_ = -1;
    selectedMenu_ = nullptr;
    selectedFlags_ = 0;
    POINT cursor{};
    GetCursorPos(&cursor);
    tracker_.emplace(items_, index, cursor.x, cursor.y, fromKeyboard);
    if (Repaint) Repaint();
    const POINT origin = WindowOrigin();
    // An item left out of a narrow bar (opened from the keyboard) drops from the bar's far end.
    const int left = b.Cell.IsEmpty() ? (rightToLeft_ ? band_.Left : band_.Right) : b.Cell.Left;
    const int right = b.Cell.IsEmpty() ? left : b.Cell.Right;
    const int x = origin.x + (rightToLeft_ ? right : left);
    const int y = origin.y + (b.Cell.IsEmpty() ? band_.Bottom : b.Cell.Bottom);
    TWinSkinMenu* const outer = gTracking;
    const HHOOK outerHook = gHook;
    gTracking = this;
    gHook = SetWindowsHookExW(WH_MSGFILTER, FilterProc, nullptr, GetCurrentThreadId());
    if (OnPopupContext) OnPopupContext(1);
    TrackPopupMenuEx(b.SubMenu, TPM_RIGHTBUTTON | (rightToLeft_ ? TPM_RIGHTALIGN : TPM_LEFTALIGN),
                     x, y, window_, nullptr);
    if (gHook) UnhookWindowsHookEx(gHook);
    gHook = outerHook;
    const bool gone = gTracking != this;  // the window and its skin went while the menu was open
    gTracking = outer;
    if (gone) return true;
    if (OnPopupContext) OnPopupContext(0);
    opened = true;
    RestoreOwnerDraw();
    tracked_ = -1;
    trackedMenu_ = nullptr;
    tracker_.reset();
    index = pending_;
    fromKeyboard = pendingFromKeyboard_;
    pending_ = -1;
    hot_ = -1;
    if (Repaint) Repaint();
  }
  return opened;
}

LRESULT CALLBACK TWinSkinMenu::FilterProc(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT next = CallNextHookEx(gHook, code, wParam, lParam);
  if (next != 0 || code != MSGF_MENU || !gTracking || !lParam) return next;
  TWinSkinMenu* menu = gTracking;
  const MSG& m = *reinterpret_cast<const MSG*>(lParam);
  menu->Filter(m);
  // A switch to another bar item ends this menu: the key that asked for it is used up.
  return menu->pending_ >= 0 && (m.message == WM_KEYDOWN) ? 1 : 0;
}

void TWinSkinMenu::EnterMenuMode(int index) {
  LeaveMenuMode();
  if (index < 0 || gMenuMode) return;
  modeHook_ = SetWindowsHookExW(WH_GETMESSAGE, MenuModeProc, nullptr, GetCurrentThreadId());
  if (!modeHook_) return;
  gMenuMode = this;
  barMode_ = true;
  leaveOnKeyUp_ = 0;
  SetHot(index);
}

void TWinSkinMenu::LeaveMenuMode() {
  if (!barMode_) return;
  barMode_ = false;
  leaveOnKeyUp_ = 0;
  if (modeHook_) UnhookWindowsHookEx(modeHook_);
  modeHook_ = nullptr;
  if (gMenuMode == this) gMenuMode = nullptr;
  SetHot(-1);
}

LRESULT CALLBACK TWinSkinMenu::MenuModeProc(int code, WPARAM wParam, LPARAM lParam) {
  TWinSkinMenu* menu = gMenuMode;
  const LRESULT next = CallNextHookEx(menu ? menu->modeHook_ : nullptr, code, wParam, lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && lParam && menu) {
    MSG& m = *reinterpret_cast<MSG*>(lParam);
    if (menu->MenuModeMessage(m)) m.message = WM_NULL;
  }
  return next;
}

bool TWinSkinMenu::MenuModeMessage(const MSG& m) {
  if (GetActiveWindow() != window_) {
    LeaveMenuMode();
    return false;
  }
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const UINT vk = UINT(m.wParam);
      BarKey key = BarKey::Other;
      int accelerator = -1;
      switch (vk) {
        case VK_LEFT:
          key = BarKey::Left;
          break;
        case VK_RIGHT:
          key = BarKey::Right;
          break;
        case VK_DOWN:
          key = BarKey::Down;
          break;
        case VK_UP:
          key = BarKey::Up;
          break;
        case VK_RETURN:
          key = BarKey::Enter;
          break;
        case VK_ESCAPE:
          key = BarKey::Escape;
          break;
        case VK_MENU:
        case VK_F10:
          // Leaving on the key's release, which would otherwise enter menu mode again.
          leaveOnKeyUp_ = vk;
          return true;
        default:
          if (const UINT ch = MapVirtualKeyW(vk, MAPVK_VK_TO_CHAR) & 0xFFFF; ch != 0) {
            key = BarKey::Letter;
            accelerator = FindAccelerator(wchar_t(ch));
          }
          break;
      }
      const bool dropDown =
          hot_ >= 0 && size_t(hot_) < buttons_.size() && buttons_[size_t(hot_)].SubMenu;
      const BarKeyAnswer a = BarModeKey(items_, hot_, key, dropDown, accelerator, rightToLeft_);
      if (a.Leave)
        LeaveMenuMode();
      else
        SetHot(a.Hot);
      // Opened once this key's message is done: the drop-down runs its own menu loop.
      if (a.Open >= 0) PostMessageW(window_, kWmOpenFromKeyboard, WPARAM(a.Open), 0);
      return true;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (leaveOnKeyUp_ != 0 && UINT(m.wParam) == leaveOnKeyUp_) LeaveMenuMode();
      return true;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
      return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      // A click ends menu mode and does what it does (on the bar: opens the item).
      LeaveMenuMode();
      return false;
    default:
      return false;
  }
}

void TWinSkinMenu::Filter(const MSG& m) {
  if (!tracker_ || pending_ >= 0) return;
  HookAction action;
  switch (m.message) {
    case WM_KEYDOWN: {
      MenuKey key = MenuKey::Other;
      switch (m.wParam) {
        case VK_LEFT:
          key = MenuKey::Left;
          break;
        case VK_RIGHT:
          key = MenuKey::Right;
          break;
        case VK_RETURN:
          key = MenuKey::Enter;
          break;
        case VK_ESCAPE:
          key = MenuKey::Escape;
          break;
        default:
          break;
      }
      const MenuSelection selection = !selectedMenu_ ? MenuSelection::None
                                      : selectedMenu_ == trackedMenu_
                                          ? MenuSelection::InOpenDropDown
                                          : MenuSelection::Deeper;
      const bool hasSubItems = selectedMenu_ && (selectedFlags_ & MF_POPUP);
      action = tracker_->OnKeyDown(key, selection, hasSubItems, rightToLeft_);
      break;
    }
    case WM_SYSKEYDOWN:
      action = m.wParam == VK_MENU ? tracker_->OnAltKey() : tracker_->OnOtherMessage();
      break;
    case WM_MOUSEMOVE: {
      POINT p = m.pt;
      const POINT origin = WindowOrigin();
      action = tracker_->OnMouseMove(p.x, p.y, ButtonAt(p.x - origin.x, p.y - origin.y));
      break;
    }
    default:
      action = tracker_->OnOtherMessage();
      break;
  }
  Apply(action, m.hwnd);
}

void TWinSkinMenu::Apply(const HookAction& action, HWND menuWindow) {
  if (action.SwitchTo >= 0) {
    pending_ = action.SwitchTo;
    pendingFromKeyboard_ = action.ByKey;
    EndMenu();
    return;
  }
  // The first item of a drop-down opened from the keyboard is selected, as the system's bar does.
  if (action.PostDown) PostMessageW(menuWindow ? menuWindow : window_, WM_KEYDOWN, VK_DOWN, 0);
}

int TWinSkinMenu::PopupKind(HMENU menu, bool systemMenu) const {
  if (systemMenu || menu == SystemPopupMenu || menu == GetSystemMenu(window_, FALSE)) return 2;
  if (tracked_ >= 0 || IsSubMenuOf(GetMenu(window_), menu)) return 1;
  // A popup menu of the class layer whose Tag is the skin data's DisableTag stays plain.
  MENUITEMINFOW mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_ID | MIIM_DATA;
  if (GetMenuItemCount(menu) > 0 && GetMenuItemInfoW(menu, 0, TRUE, &mi))
    if (const winui::TMenuItem* item = ClassItemOf(mi.wID, mi.dwItemData))
      if (const winui::TMenu* owner = item->GetParentMenu(); owner && owner->GetTag() == DisableTag)
        return -1;
  return 0;
}

void TWinSkinMenu::MarkOwnerDraw(HMENU menu) {
  if (!menu || !IsMenu(menu)) return;
  for (const auto& o : ownerDrawn_)
    if (o->Menu == menu) return;
  const int count = GetMenuItemCount(menu);
  std::vector<MenuEntry> entries;
  std::vector<OwnerDrawn*> marked;
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_ID;
    if (!GetMenuItemInfoW(menu, UINT(i), TRUE, &mi)) continue;
    entries.push_back({(mi.fType & MFT_SEPARATOR) != 0, true});
    // The program's own owner-drawn items and pictures stay its own.
    if (mi.fType & (MFT_OWNERDRAW | MFT_BITMAP)) {
      marked.push_back(nullptr);
      continue;
    }
    auto o = std::make_unique<OwnerDrawn>();
    o->Menu = menu;
    o->Position = UINT(i);
    o->Id = mi.wID;
    o->OldType = mi.fType;
    o->OldData = mi.dwItemData;
    o->Separator = (mi.fType & MFT_SEPARATOR) != 0;
    o->RightToLeft = (mi.fType & MFT_RIGHTORDER) != 0;
    o->ClassItem = ClassItemOf(mi.wID, mi.dwItemData);
    if (!o->Separator) o->Text = MenuItemText(menu, UINT(i));
    MENUITEMINFOW set{};
    set.cbSize = sizeof set;
    set.fMask = MIIM_FTYPE | MIIM_DATA;
    set.fType = mi.fType | MFT_OWNERDRAW;
    set.dwItemData = reinterpret_cast<ULONG_PTR>(o.get());
    if (!SetMenuItemInfoW(menu, UINT(i), TRUE, &set)) {
      marked.push_back(nullptr);
      continue;
    }
    marked.push_back(o.get());
    ownerDrawn_.push_back(std::move(o));
  }
  const std::vector<bool> shown = TidySeparators(entries);
  for (size_t i = 0; i < marked.size(); ++i)
    if (marked[i]) marked[i]->Shown = shown[i];
}

void TWinSkinMenu::RestoreOwnerDraw() {
  for (const auto& o : ownerDrawn_) {
    if (!IsMenu(o->Menu)) continue;
    // The program may have inserted items since: the item is found by what the skin gave it.
    const int count = GetMenuItemCount(o->Menu);
    for (int i = 0; i < count; ++i) {
      const UINT position = (o->Position + UINT(i)) % UINT(count);
      MENUITEMINFOW mi{};
      mi.cbSize = sizeof mi;
      mi.fMask = MIIM_FTYPE | MIIM_DATA;
      if (!GetMenuItemInfoW(o->Menu, position, TRUE, &mi) ||
          mi.dwItemData != reinterpret_cast<ULONG_PTR>(o.get()))
        continue;
      MENUITEMINFOW set{};
      set.cbSize = sizeof set;
      set.fMask = MIIM_FTYPE | MIIM_DATA;
      // What the program changed meanwhile (a radio check, say) stays; only owner-drawing goes.
      set.fType = (mi.fType & ~UINT(MFT_OWNERDRAW)) | (o->OldType & MFT_OWNERDRAW);
      set.dwItemData = o->OldData;
      SetMenuItemInfoW(o->Menu, position, TRUE, &set);
      break;
    }
  }
  ownerDrawn_.clear();
}

TWinSkinMenu::OwnerDrawn* TWinSkinMenu::FindOwnerDrawn(ULONG_PTR data) const {
  for (const auto& o : ownerDrawn_)
    if (reinterpret_cast<ULONG_PTR>(o.get()) == data) return o.get();
  return nullptr;
}

void TWinSkinMenu::Measure(MEASUREITEMSTRUCT& mis) const {
  const OwnerDrawn* o = FindOwnerDrawn(mis.itemData);
  if (!o->Shown) {
    mis.itemWidth = 0;
    mis.itemHeight = 0;
    return;
  }
  const TDataSkinObject* element = skin_->Element("MenuItem");
  const int margin = element && !element->Bitmap.Empty() ? element->LeftWidth : 0;
  if (o->Separator) {
    const ItemSize s = MeasureTextItem(0, 0, true, margin);
    mis.itemWidth = UINT(s.Width);
    mis.itemHeight = UINT(s.Height);
    return;
  }
  HDC dc = GetDC(window_);
  const auto [caption, shortcut] = SplitShortcut(o->Text);
  SIZE c{}, k{};
  {
    SelectedFont font(dc, false);
    c = TextSize(dc, caption.empty() ? L" " : caption);
    k = TextSize(dc, shortcut);
  }
  ReleaseDC(window_, dc);
  // The shortcut sits right of the caption with room on both sides.
  const int textWidth = c.cx + (shortcut.empty() ? 0 : k.cx + 24);
  // The glyph box (one pixel from the top) fits in the item.
  int index = -1;
  const winui::TCustomImageList* images = ItemImages(o->ClassItem, o->Id, index);
  const int glyphHeight = std::max(images ? images->GetHeight() : 16, 16);
  const ItemSize s =
      MeasureTextItem(textWidth, std::max<int>(c.cy, glyphHeight - 2), false, margin);
  mis.itemWidth = UINT(s.Width);
  mis.itemHeight = UINT(s.Height);
}

// What an item is drawn from, read once per drawing.
struct TWinSkinMenu::ItemLook {
  const OwnerDrawn* Item = nullptr;
  int Width = 0, Height = 0;
  const TDataSkinObject* Element = nullptr;  // the MenuItem element; null: the colours' fills
  bool Selected = false, Enabled = true, Checked = false, Default = false;
  COLORREF Text = 0;
  std::wstring Caption, Shortcut;
  winui::TCustomImageList* Images = nullptr;
  int ImageIndex = -1;
  bool ShowImage = false;  // the class layer's picture, at the glyph box
  MenuItemContent Content;
};

TWinSkinMenu::ItemLook TWinSkinMenu::LookOf(const DRAWITEMSTRUCT& dis, const OwnerDrawn& o) const {
  ItemLook l;
  l.Item = &o;
  l.Width = dis.rcItem.right - dis.rcItem.left;
  l.Height = dis.rcItem.bottom - dis.rcItem.top;
  const TSkinColours& colours = skin_->Colours;
  l.Element = skin_->Element("MenuItem");
  if (l.Element && l.Element->Bitmap.Empty()) l.Element = nullptr;
  l.Selected = (dis.itemState & ODS_SELECTED) != 0 && !o.Separator;
  l.Enabled = !(dis.itemState & (ODS_GRAYED | ODS_DISABLED));
  l.Checked = (dis.itemState & ODS_CHECKED) != 0;
  l.Default = (dis.itemState & ODS_DEFAULT) != 0;
  l.Text = ResolveColour(colours.MenuText);
  if (!l.Enabled) {
    l.Text = ResolveColour(colours.ButtonShadow);
    if (l.Text == ResolveColour(colours.MenuText)) l.Text = GetSysColor(COLOR_BTNSHADOW);
  } else if (l.Selected) {
    l.Text = ResolveColour(colours.HilightText);
  }
  std::tie(l.Caption, l.Shortcut) = SplitShortcut(o.Text);
  l.Images = ItemImages(o.ClassItem, o.Id, l.ImageIndex);
  l.ShowImage = !o.Separator && l.ImageIndex >= 0;
  HDC screen = GetDC(window_);
  {
    SelectedFont font(screen, l.Default);
    const SIZE c = TextSize(screen, l.Caption.empty() ? L" " : l.Caption);
    l.Content = LayoutMenuItem({0, 0, l.Width, l.Height}, GlyphSize(l.Images, l.Checked),
                               l.Element ? l.Element->LeftWidth : 0, o.RightToLeft, o.Separator,
                               c.cx, c.cy);
  }
  ReleaseDC(window_, screen);
  return l;
}

// The item's background: the popup's picture behind it over a skinned popup, the MenuItem
// element's frame or the colours' fills.
Image TWinSkinMenu::ItemBackground(const DRAWITEMSTRUCT& dis, const ItemLook& l) const {
  const int w = l.Width, h = l.Height;
  Image picture(w, h, ResolveColour(skin_->Colours.Menu));
  if (const HWND popupWindow = WindowFromDC(dis.hDC))
    if (TWinSkinPopMenu* popup = TWinSkinPopMenu::FromWindow(popupWindow)) {
      RECT wr{};
      GetWindowRect(popupWindow, &wr);
      POINT client{0, 0};
      ClientToScreen(popupWindow, &client);
      const int x = dis.rcItem.left + client.x - wr.left, y = dis.rcItem.top + client.y - wr.top;
      const Image& back = popup->Background();
      if (back.Contains(x, y)) Blit(picture, 0, 0, back.Crop({x, y, x + w, y + h}));
    }
  if (l.Element)
    picture = ComposeMenuItem(*l.Element, picture, l.Selected, l.Item->Separator);
  else if (l.Selected)
    picture.Fill(ResolveColour(skin_->Colours.Hilight));
  return picture;
}

// What goes on the glyph box of the picture: a checked picture's box, a disabled picture
// embossed, the system menu's glyph or the check mark in the text's colour.
void TWinSkinMenu::StampGlyph(Image& picture, const ItemLook& l) const {
  const OwnerDrawn& o = *l.Item;
  const Rect& g = l.Content.Glyph;
  if (l.ShowImage && l.Checked) FillCheckedGlyphBox(picture, g);
  if (l.ShowImage && !l.Enabled)
    StampDisabledImage(picture, *l.Images, l.ImageIndex, g.Left, g.Top);
  if (o.Separator || l.ShowImage) return;
  // The system menu's commands carry their glyph; a checked item its check mark.
  const SystemMenuItem sys = SkinnedSystemMenuItem(o.Id & 0xFFF0, true, ShowState::Normal, 0);
  if ((o.Id & 0xFFF0) >= 0xF000 && sys.Image >= 0) {
    StampMask(picture, MenuGlyphs(), {sys.Image * 16, 0, sys.Image * 16 + 16, 16}, g.Left, g.Top,
              l.Text);
  } else if (l.Checked) {
    const Image& mark = CheckMark();
    StampMask(picture, mark, {0, 0, mark.Width(), mark.Height()},
              g.Left + (g.Width() - mark.Width()) / 2 + 1,
              g.Top + (g.Height() - mark.Height()) / 2 + 1, l.Text);
  }
}

// The class layer's picture of an enabled item, in a sunken box when checked.
void TWinSkinMenu::DrawItemImage(HDC dc, const ItemLook& l) const {
  if (!l.ShowImage) return;
  const Rect& g = l.Content.Glyph;
  if (l.Checked) {
    RECT box{g.Left, g.Top, g.Right, g.Bottom};
    DrawEdge(dc, &box, BDR_SUNKENOUTER, BF_RECT);
  }
  if (l.Enabled) {
    winui::TCanvas canvas;
    canvas.SetHandle(dc);
    l.Images->Draw(&canvas, g.Left, g.Top, l.ImageIndex);
    canvas.SetHandle(nullptr);
  }
}

// The caption and the right-aligned shortcut, or a separator's etched line without the element.
void TWinSkinMenu::DrawItemText(HDC dc, const ItemLook& l) const {
  const OwnerDrawn& o = *l.Item;
  const MenuItemContent& content = l.Content;
  if (o.Separator) {
    if (!l.Element) {
      RECT line{0, content.SeparatorY, l.Width, l.Height};
      DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    }
    return;
  }
  SelectedFont font(dc, l.Default);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, l.Text);
  const UINT align = o.RightToLeft ? DT_RIGHT : DT_LEFT;
  RECT r{content.Caption.Left, content.Caption.Top, content.Caption.Right, content.Caption.Bottom};
  // Not clipped at the measured width: a last letter that reaches past its advance (the "e"
  // of the menu font) keeps its edge.
  DrawTextW(dc, l.Caption.c_str(), int(l.Caption.size()), &r,
            DT_SINGLELINE | DT_EXPANDTABS | DT_NOCLIP | align);
  if (!l.Shortcut.empty()) {
    RECT s{content.Shortcut.Left, content.Shortcut.Top, content.Shortcut.Right,
           content.Shortcut.Bottom};
    DrawTextW(dc, l.Shortcut.c_str(), int(l.Shortcut.size()), &s,
              DT_SINGLELINE | DT_VCENTER | (o.RightToLeft ? DT_LEFT : DT_RIGHT));
  }
}

void TWinSkinMenu::Draw(const DRAWITEMSTRUCT& dis) const {
  const OwnerDrawn* o = FindOwnerDrawn(dis.itemData);
  const int w = dis.rcItem.right - dis.rcItem.left, h = dis.rcItem.bottom - dis.rcItem.top;
  if (!o->Shown || w <= 0 || h <= 0) return;
  const ItemLook look = LookOf(dis, *o);
  Image picture = ItemBackground(dis, look);
  StampGlyph(picture, look);
  DibBitmap bitmap(picture);
  DrawItemImage(bitmap.Dc(), look);
  DrawItemText(bitmap.Dc(), look);
  BitBlt(dis.hDC, dis.rcItem.left, dis.rcItem.top, w, h, bitmap.Dc(), 0, 0, SRCCOPY);
  // The system draws a submenu's arrow after the item, its two-colour picture in the device
  // context's text and background colours: those of the item's text and of the item under the
  // arrow, so that the arrow stands on the item and not on a box of the last colours used.
  const SIZE arrow = SubmenuArrowSize();
  SetTextColor(dis.hDC, look.Text);
  SetBkColor(dis.hDC, picture.Pixel(std::clamp(w - 1 - int(arrow.cx) / 2, 0, w - 1), h / 2));
}

// Each message belongs to at most one group; what none answers goes on to the window skin.
bool TWinSkinMenu::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  return BarMouseMessage(msg, lParam) || KeyMenuMessage(msg, wParam, lParam) ||
         PopupMessage(msg, wParam, lParam, result) || MenuChangeMessage(msg);
}

// The mouse on the bar; without a bar the frame (or the system) has it.
bool TWinSkinMenu::BarMouseMessage(UINT msg, LPARAM lParam) {
  if (!given_) return false;
  auto windowPoint = [&] {
    const POINT origin = WindowOrigin();
    return POINT{short(LOWORD(lParam)) - origin.x, short(HIWORD(lParam)) - origin.y};
  };
  switch (msg) {
    case WM_NCMOUSEMOVE: {
      if (tracked_ >= 0 || GetActiveWindow() != window_) return false;
      const POINT p = windowPoint();
      const int over = ButtonAt(p.x, p.y);
      if (over < 0) {
        if (!barMode_) SetHot(-1);
        return false;
      }
      SetHot(over);
      TRACKMOUSEEVENT t{sizeof t, TME_LEAVE | TME_NONCLIENT, window_, 0};
      TrackMouseEvent(&t);
      return true;
    }
    case WM_NCMOUSELEAVE:
      if (tracked_ < 0 && !barMode_) SetHot(-1);
      return false;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
      const POINT p = windowPoint();
      const int over = ButtonAt(p.x, p.y);
      if (over < 0)  // the band between items does nothing
        return p.x >= band_.Left && p.x < band_.Right && p.y >= band_.Top && p.y < band_.Bottom;
      if (GetActiveWindow() != window_) SetForegroundWindow(window_);
      Open(over);
      return true;
    }
    default:
      return false;
  }
}

// Alt and F10 enter menu mode on the bar, an accelerator opens its item (SC_KEYMENU); without a
// bar the frame has them.
bool TWinSkinMenu::KeyMenuMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (given_ && msg == kWmOpenFromKeyboard && kWmOpenFromKeyboard != 0) {
    if (tracked_ < 0) Open(int(wParam), true);
    return true;
  }
  if (given_ && barMode_ &&
      (msg == WM_DESTROY || (msg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)))
    LeaveMenuMode();
  if (msg != WM_SYSCOMMAND || !given_) return false;
  if (tracked_ >= 0 || (wParam & 0xFFF0) != SC_KEYMENU) return false;
  const uint32_t key = uint32_t(lParam);
  // Alt alone highlights the first item and runs nothing, though it be a command item.
  const int index = key == 0 ? NextBarItem(items_, -1, +1) : FindAccelerator(wchar_t(key));
  switch (KeyMenuCommand(uint32_t(wParam), key, true, index >= 0, GetCapture() != nullptr)) {
    case KeyMenuEffect::OpenMenuItem:
      if (key == 0) {
        if (barMode_)
          LeaveMenuMode();
        else
          EnterMenuMode(index);
      } else {
        Open(index, true);
      }
      return true;
    case KeyMenuEffect::AnswerOnly:
      return true;
    default:
      return false;
  }
}

// A popup the window shows: its items skinned while it is open, measured and drawn here.
bool TWinSkinMenu::PopupMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_INITMENUPOPUP: {
      // The program updates its items first; what it then shows is drawn by the skin when the
      // skin data skins that kind of menu. The manager frames the popup window by the same rule.
      const HMENU menu = reinterpret_cast<HMENU>(wParam);
      const int kind = PopupKind(menu, HIWORD(lParam) != 0);
      if (OnPopupContext) OnPopupContext(kind);
      result = winui::DefSubclass(window_, msg, wParam, lParam);
      if (kind >= 0 && TSkinManage::PopupMenuSkinned(kind, SkinControls)) MarkOwnerDraw(menu);
      return true;
    }
    case WM_MENUSELECT:
      if (tracker_) {
        if (HIWORD(wParam) == 0xFFFF && lParam == 0) {
          selectedMenu_ = nullptr;
          tracker_->OnMenuSelect(true);
        } else {
          selectedMenu_ = reinterpret_cast<HMENU>(lParam);
          selectedFlags_ = HIWORD(wParam);
          tracker_->OnMenuSelect(false);
        }
      }
      return false;
    case WM_EXITMENULOOP:
      RestoreOwnerDraw();
      return false;
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!mis || mis->CtlType != ODT_MENU || !FindOwnerDrawn(mis->itemData)) return false;
      Measure(*mis);
      result = TRUE;
      return true;
    }
    case WM_DRAWITEM: {
      const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!dis || dis->CtlType != ODT_MENU || !FindOwnerDrawn(dis->itemData)) return false;
      Draw(*dis);
      result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

// The window's menu put on it by the program, or going with the window.
bool TWinSkinMenu::MenuChangeMessage(UINT msg) {
  switch (msg) {
    case WM_NCCALCSIZE:
      // The program put a (rebuilt) menu on the window: the bar takes it once this is done.
      if (given_ && GetMenu(window_)) PostMessageW(window_, kWmAdoptMenu, 0, 0);
      return false;
    case WM_DESTROY:
      // The window's menu goes with the window, as it would unskinned.
      RestoreOwnerDraw();
      GiveBack();
      return false;
    default:
      if (msg == kWmAdoptMenu && kWmAdoptMenu != 0 && given_) {
        if (GetMenu(window_) && Build() && Repaint) Repaint();
        return true;
      }
      return false;
  }
}

}  // namespace skin::win
