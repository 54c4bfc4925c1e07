#pragma once
// A skinned popup-menu window ("#32768"): its frame is drawn from the skin's MenuBackground
// picture, rendered at the window's size and kept, so that the skinned items of the menu it
// shows can copy their background from the same picture. Without that picture the popup keeps
// the system's look.
#include <windows.h>

#include <memory>

#include "skin/core/image.h"
#include "skin/core/skin_elements.h"

namespace skin::win {

class TWinSkinPopMenu {
 public:
  static constexpr const wchar_t* kPropName = L"NlPopupSkin";

  TWinSkinPopMenu(HWND window, std::shared_ptr<const SkinElements> skin);
  ~TWinSkinPopMenu();
  TWinSkinPopMenu(const TWinSkinPopMenu&) = delete;
  TWinSkinPopMenu& operator=(const TWinSkinPopMenu&) = delete;

  // Subclasses the window; false when the skin has no MenuBackground picture or the window
  // is gone or already skinned.
  bool Attach();
  void Detach();
  bool Attached() const { return attached_; }
  HWND Handle() const { return window_; }

  // The skinned popup of a window, or null.
  static TWinSkinPopMenu* FromWindow(HWND window);
  // The frame picture at the window's present size (window coordinates).
  const Image& Background();

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);
  void PaintFrame(HDC dc);

  HWND window_;
  std::shared_ptr<const SkinElements> skin_;
  const TDataSkinObject* element_ = nullptr;
  bool attached_ = false;
  Image background_;
};

}  // namespace skin::win
