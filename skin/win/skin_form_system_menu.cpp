// The window skin's system menu: shown for the icon, a right click on the caption or the
// keyboard, as the skinned popup of the window's own system menu (or that menu itself), and
// the keyboard's way into it (SC_KEYMENU).
#include "skin/win/skin_form.h"

#include <exception>
#include <string>

#include "core/text.h"
#include "skin/core/resources.h"
#include "skin/win/skin_menu.h"
#include "winui/graphics.h"
#include "winui/image_list.h"
#include "winui/menu.h"

namespace skin::win {

void TWinSkinForm::ShowSystemMenu(int x, int y, MenuRequest source) {
  switch (gesture_.Request(source, Now())) {
    case MenuRequestAnswer::Ignore:
      return;
    case MenuRequestAnswer::Close:
      PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
      return;
    case MenuRequestAnswer::ShowMenu:
      break;
  }
  const HMENU menu = GetSystemMenu(window_, FALSE);
  if (!menu) return;
  if (OnPopupContext) OnPopupContext(2);
  bool skinned = SkinControls.Has(xcSystemMenu) && !frame_.MdiChild && !platform_.Windows95Family;
  if (skinned) {
    // Out of drawing objects the skinned popup cannot be made: the window's own menu shows.
    try {
      BuildSystemMenu();
    } catch (const std::exception&) {
      systemPopup_.reset();
    }
    skinned = systemPopup_ != nullptr;
  }
  if (skinned) {
    const HMENU shown = systemPopup_->Handle();
    if (menus_) menus_->SystemPopupMenu = shown;
    const HWND window = window_;
    UINT chosen = 0;
    if (TrackSystemMenu) {
      chosen = TrackSystemMenu(shown, x, y);
    } else {
      // Shown with notifications: the window skin draws its items. The chosen item's click
      // posts its command.
      const UINT command =
          UINT(TrackPopupMenuEx(shown, TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y, window_, nullptr));
      if (command != 0 && IsWindow(window))
        if (winui::TMenuItem* item = systemPopup_->FindItem(command)) item->Click();
    }
    if (!IsWindow(window)) return;
    if (OnPopupContext) OnPopupContext(0);
    if (chosen != 0) PostMessageW(window_, WM_SYSCOMMAND, chosen, 0);
    return;
  }
  // The items as the window's state allows them: Move and Size not while maximized, Restore
  // only when not normal, the boxes by the window's style.
  const ShowState state = CurrentShowState();
  const uint8_t styleFlags = CurrentStyleFlags();
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    const UINT command = GetMenuItemID(menu, i);
    if (command == UINT(-1) || command == 0) continue;
    const UINT itemState = GetMenuState(menu, UINT(i), MF_BYPOSITION);
    const bool enabled = !(itemState & (MF_GRAYED | MF_DISABLED));
    const SystemMenuItem item = SkinnedSystemMenuItem(command, enabled, state, styleFlags);
    EnableMenuItem(menu, UINT(i), MF_BYPOSITION | (item.Enabled ? MF_ENABLED : MF_GRAYED));
  }
  const UINT chosen =
      TrackSystemMenu ? TrackSystemMenu(menu, x, y)
                      : UINT(TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, x,
                                            y, 0, window_, nullptr));
  if (!IsWindow(window_)) return;
  if (OnPopupContext) OnPopupContext(0);
  if (chosen != 0) PostMessageW(window_, WM_SYSCOMMAND, chosen, 0);
}

void TWinSkinForm::BuildSystemMenu() {
  systemPopup_.reset();
  if (!menuGlyphs_) {
    // The four glyphs (restore, maximize, minimize, close), black on transparent white. Without
    // the drawing objects for them the menu goes without glyphs (and tries again next time).
    try {
      const Image glyphs = MakeMenuGlyphs();
      winui::TBitmap picture;
      picture.SetSize(glyphs.Width(), glyphs.Height());
      for (int y = 0; y < glyphs.Height(); ++y)
        for (int x = 0; x < glyphs.Width(); ++x)
          if ((glyphs.Pixel(x, y) & 0xFFFFFF) == 0)
            picture.Canvas()->SetPixel(x, y, winui::clBlack);
      auto list = std::make_unique<winui::TImageList>(nullptr);
      list->AddMasked(picture, winui::clWhite);
      menuGlyphs_ = std::move(list);
    } catch (const std::exception&) {
      menuGlyphs_.reset();
    }
  }
  auto popup = std::make_unique<winui::TPopupMenu>(nullptr);
  popup->SetTag(kSystemPopupTag);
  if (menuGlyphs_) popup->SetImages(menuGlyphs_.get());
  const HWND window = window_;
  if (platform_.Nt4OrEarlier) {
    // The old platforms' fixed menu: its items act on the window themselves.
    for (const FixedSystemMenuItem& f : FixedSystemMenuItems(frame_.StyleFlags)) {
      winui::TMenuItem* item = popup->AddItem(nullptr, "", f.Caption);
      item->SetTag(f.Tag);
      if (f.Tag <= 3) item->SetImageIndex(f.Tag);
      if (f.Shortcut && *f.Shortcut) item->SetShortCut(winui::ShortCut(VK_F4, winui::ssAlt));
      const int tag = f.Tag;
      item->OnClick = [window, tag](winui::TObject*) {
        switch (tag) {
          case 0:
            PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
            break;
          case 1:
            PostMessageW(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, 0);
            break;
          case 2:
            PostMessageW(window, WM_SYSCOMMAND, IsIconic(window) ? SC_RESTORE : SC_MINIMIZE, 0);
            break;
          case 3:
            PostMessageW(window, WM_CLOSE, 0, 0);
            break;
          default:
            break;
        }
      };
    }
    systemPopup_ = std::move(popup);
    return;
  }
  // The window's own system menu, item by item, with its texts at their full length.
  const HMENU menu = GetSystemMenu(window_, FALSE);
  const ShowState state = CurrentShowState();
  const uint8_t styleFlags = CurrentStyleFlags();
  for (int i = 0, n = menu ? GetMenuItemCount(menu) : 0; i < n; ++i) {
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_STATE | MIIM_ID;
    if (!GetMenuItemInfoW(menu, UINT(i), TRUE, &mi)) continue;
    const std::wstring text = MenuItemText(menu, UINT(i));
    winui::TMenuItem* item =
        popup->AddItem(nullptr, "", text.empty() ? std::string("-") : core::WideToUtf8(text));
    item->SetTag(int(mi.wID));
    const SystemMenuItem s =
        SkinnedSystemMenuItem(mi.wID, !(mi.fState & MFS_GRAYED), state, styleFlags);
    item->SetImageIndex(s.Image);
    item->SetEnabled(s.Enabled);
    item->SetChecked((mi.fState & MFS_CHECKED) != 0);
    const UINT command = mi.wID;
    item->OnClick = [window, command](winui::TObject*) {
      PostMessageW(window, WM_SYSCOMMAND, command, 0);
    };
  }
  systemPopup_ = std::move(popup);
}

bool TWinSkinForm::SysCommand(WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Until a skinned menu bar opens its items, Alt alone opens nothing: the system's bar is not
  // shown under the skinned frame.
  switch (KeyMenuCommand(uint32_t(wParam), uint32_t(lParam), GetMenu(window_) != nullptr, false,
                         GetCapture() != nullptr)) {
    case KeyMenuEffect::ShowSystemMenu: {
      POINT origin{0, 0};
      ClientToScreen(window_, &origin);
      ShowSystemMenu(origin.x, origin.y, MenuRequest::Keyboard);
      result = 0;
      return true;
    }
    case KeyMenuEffect::AnswerOnly:
    case KeyMenuEffect::OpenMenuItem:
      result = 1;
      return true;
    case KeyMenuEffect::PassOn:
      return false;
  }
  return false;
}

}  // namespace skin::win
