#pragma once
// The skinned menu bar of a skinned window and the skinned items of the popup menus it owns.
// The window's menu is taken off the window while skinned (the system draws no bar) and drawn
// in the frame's menu band; a click, Alt or F10 opens an item's drop-down with TrackPopupMenuEx
// under a WH_MSGFILTER hook that moves to the neighbouring bar item with the arrow keys and the
// mouse. While a popup owned by the window is shown, its items are owner-drawn from the skin's
// MenuItem element when the skin data's switches skin that kind of menu (the bar's drop-downs,
// the system menu, context popups); their types and data are given back when the menu closes,
// and the menu itself when the skin detaches. Items of the class layer's menus show the picture
// of their ImageIndex from the menu's Images. Layout and tracking decisions come from
// skin/core/menu_layout.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skin/core/menu_layout.h"
#include "skin/core/skin_data.h"
#include "skin/core/skin_elements.h"

namespace skin::win {

// The text of a menu's item at a position, read through the wide API at its full length.
std::wstring MenuItemText(HMENU menu, UINT position);

class DibBitmap;

class TWinSkinMenu {
 public:
  // One top-level item as read from the menu.
  struct TMenuBtn {
    std::wstring Caption;
    bool Enabled = true;
    HMENU SubMenu = nullptr;
    UINT Command = 0;
    Rect Cell;  // window coordinates, as last painted (empty: not shown)
  };

  // classWindow: the window belongs to the class library, whose forms update a drop-down's
  // items when its bar item's command arrives.
  TWinSkinMenu(HWND window, std::shared_ptr<const SkinElements> skin, bool classWindow);
  // Gives the menu back when it still has it.
  ~TWinSkinMenu();
  TWinSkinMenu(const TWinSkinMenu&) = delete;
  TWinSkinMenu& operator=(const TWinSkinMenu&) = delete;

  // Which menus are skinned (xcMainMenu, xcPopupMenu, xcMenuItem, xcSystemMenu) and the Tag of
  // the class layer's popup menus that stay plain.
  TSkinControlTypes SkinControls = kDefaultSkinControls;
  int DisableTag = 99;
  // Told where the next popup window comes from before it is made (0 a context popup, 1 the
  // bar's or the window menu's drop-downs, 2 the system menu, -1 a popup that stays plain), and
  // 0 again when the bar's drop-down has closed.
  std::function<void(int context)> OnPopupContext;
  // The menu shown as the window's system menu when it is not the window's own (the skinned
  // system popup).
  HMENU SystemPopupMenu = nullptr;

  // Reads the window's menu and takes it off the window; false when it has none. The items the
  // system adds for a maximized MDI child (its system menu and its three buttons) are taken out
  // of the menu: the skin draws its own, and the system cannot take them back from a menu that
  // is off the window, so they would stay after the child is restored or gone.
  bool Build();
  // Reads the bar's menu again (the program may have changed it while it was off the window).
  bool Rebuild();
  // The bar is built and drawn in the frame.
  bool HasBar() const { return given_; }
  // Puts the menu back on the window (before the skin's frame goes).
  void GiveBack();
  HMENU MenuHandle() const { return menu_; }
  const std::vector<TMenuBtn>& Buttons() const { return buttons_; }
  // The height of the menu band.
  int Height() const;

  // Draws the bar into `dc` (a picture of the whole window) at `band`, window coordinates.
  void Paint(HDC dc, Rect band, bool active);
  // The item at a point in window coordinates (never one with an empty caption); -1 when none.
  int ButtonAt(int x, int y) const;
  // The bar item whose accelerator is `key`; -1 when none.
  int FindAccelerator(wchar_t key) const;

  // Opens an item's drop-down and tracks until the menu closes, moving on to the neighbouring
  // items as the user asks. False when the item opens nothing (disabled, or no drop-down).
  // fromKeyboard: the drop-down shows its first item selected; opened with the mouse it shows
  // none, as the system's bar does.
  bool Open(int index, bool fromKeyboard = false);
  // Menu mode (a tap on Alt): the bar's first item is highlighted and the keyboard moves along
  // the bar; Enter opens or runs the highlighted item, Escape, Alt or a click leave.
  bool InMenuMode() const { return barMode_; }
  // The bar item whose drop-down is open, -1 when none.
  int TrackedIndex() const { return tracked_; }
  int HotIndex() const { return hot_; }
  // The hot item, unless a drop-down is open, goes back to normal when the cursor (window
  // coordinates) has left it.
  void LeaveHotIfOutside(int x, int y);

  // The window's messages that concern the bar or its menus, seen before the window skin's own
  // handling; true when answered here (result in `result`).
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // Repaints the frame (the bar's hot and pressed states).
  std::function<void()> Repaint;

 private:
  bool BuildFrom(HMENU menu);
  struct OwnerDrawn;
  static LRESULT CALLBACK FilterProc(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MenuModeProc(int code, WPARAM wParam, LPARAM lParam);
  void EnterMenuMode(int index);
  void LeaveMenuMode();
  // A message taken from the thread's queue while in menu mode; true when it is used up.
  bool MenuModeMessage(const MSG& m);
  void Filter(const MSG& m);
  void Apply(const HookAction& action, HWND menuWindow);
  POINT WindowOrigin() const;
  std::vector<MenuBarItem> LayoutItems(HDC dc) const;
  void SetHot(int index);
  int PopupKind(HMENU menu, bool systemMenu) const;
  void MarkOwnerDraw(HMENU menu);
  void RestoreOwnerDraw();
  OwnerDrawn* FindOwnerDrawn(ULONG_PTR data) const;
  void Measure(MEASUREITEMSTRUCT& mis) const;
  // An item's drawing, part by part.
  void Draw(const DRAWITEMSTRUCT& dis) const;
  struct ItemLook;
  ItemLook LookOf(const DRAWITEMSTRUCT& dis, const OwnerDrawn& o) const;
  Image ItemBackground(const DRAWITEMSTRUCT& dis, const ItemLook& l) const;
  void StampGlyph(Image& picture, const ItemLook& l) const;
  void DrawItemImage(HDC dc, const ItemLook& l) const;
  void DrawItemText(HDC dc, const ItemLook& l) const;
  // The message groups of OnMessage.
  bool BarMouseMessage(UINT msg, LPARAM lParam);
  bool KeyMenuMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  bool PopupMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool MenuChangeMessage(UINT msg);

  HWND window_;
  std::shared_ptr<const SkinElements> skin_;
  bool classWindow_;
  HMENU menu_ = nullptr;
  bool given_ = false;  // the menu is off the window
  bool rightToLeft_ = false;
  std::vector<TMenuBtn> buttons_;
  std::vector<MenuBarItem> items_;
  Rect band_;
  bool active_ = true;
  // The bar's picture without items for its size and activation, the work picture the items
  // are drawn on, and the menu font, kept from paint to paint.
  std::unique_ptr<DibBitmap> background_, work_;
  int backWidth_ = 0, backHeight_ = 0;
  bool backActive_ = false;
  const TDataSkinObject* barElement_ = nullptr;
  HFONT barFont_ = nullptr;
  int hot_ = -1;
  bool pressed_ = false;
  bool barMode_ = false;
  UINT leaveOnKeyUp_ = 0;  // the key (Alt, F10) whose release ends menu mode
  HHOOK modeHook_ = nullptr;

  // Tracking.
  int tracked_ = -1;
  HMENU trackedMenu_ = nullptr;
  int pending_ = -1;  // the bar item to open when the current drop-down has closed
  bool pendingFromKeyboard_ = false;
  std::optional<MenuTracker> tracker_;
  HMENU selectedMenu_ = nullptr;  // the menu of the item last selected, null when none
  UINT selectedFlags_ = 0;
  HHOOK hook_ = nullptr;

  std::vector<std::unique_ptr<OwnerDrawn>> ownerDrawn_;
};

}  // namespace skin::win
