#include "skin/win/skin_popup.h"

#include <commctrl.h>

#include "skin/core/primitives.h"
#include "skin/core/skin_manager.h"
#include "skin/core/window_frame.h"
#include "skin/win/skin_blit.h"
#include "winui/subclass.h"

namespace skin::win {

namespace {
constexpr UINT_PTR kSubclassId = 0x4E4C504D;
}  // namespace

TWinSkinPopMenu::TWinSkinPopMenu(HWND window, std::shared_ptr<const SkinElements> skin)
    : window_(window), skin_(std::move(skin)) {
  element_ = skin_ ? skin_->Element("MenuBackground") : nullptr;
  if (element_ && element_->Bitmap.Empty()) element_ = nullptr;
}

TWinSkinPopMenu::~TWinSkinPopMenu() { Detach(); }

TWinSkinPopMenu* TWinSkinPopMenu::FromWindow(HWND window) {
  return static_cast<TWinSkinPopMenu*>(GetPropW(window, kPropName));
}

bool TWinSkinPopMenu::Attach() {
  if (attached_ || !element_ || !IsWindow(window_) || FromWindow(window_)) return false;
  if (!winui::SetSubclass(window_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
    return false;
  SetPropW(window_, kPropName, this);
  attached_ = true;
  return true;
}

void TWinSkinPopMenu::Detach() {
  if (!attached_) return;
  attached_ = false;
  winui::RemoveSubclass(window_, SubclassProc, kSubclassId);
  RemovePropW(window_, kPropName);
  background_.Clear();
}

const Image& TWinSkinPopMenu::Background() {
  RECT r{};
  GetWindowRect(window_, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (element_ && (background_.Width() != w || background_.Height() != h)) {
    background_ = Image(w, h);
    DrawNinePart(background_, {0, 0, w, h}, element_->Bitmap, false, element_->Tile == 1, false, 1,
                 1, element_->GetMargins());
  }
  return background_;
}

void TWinSkinPopMenu::PaintFrame(HDC dc) {
  const Image& picture = Background();
  if (picture.Empty()) return;
  const DibBitmap bitmap(picture);
  for (const Rect& band : PopupFrameBands(picture.Width(), picture.Height()))
    if (!band.IsEmpty())
      BitBlt(dc, band.Left, band.Top, band.Width(), band.Height(), bitmap.Dc(), band.Left, band.Top,
             SRCCOPY);
}

LRESULT CALLBACK TWinSkinPopMenu::SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                               UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<TWinSkinPopMenu*>(data);
  switch (msg) {
    case kWmSkinQuery:
      return 1;  // already skinned: the manager passes it by
    case WM_NCPAINT: {
      HDC dc = GetWindowDC(window);
      self->PaintFrame(dc);
      ReleaseDC(window, dc);
      return 0;
    }
    case WM_PAINT: {
      // Some systems draw the menu's border inside its client: the skin's goes over it.
      const LRESULT result = winui::DefSubclass(window, msg, wParam, lParam);
      HDC dc = GetWindowDC(window);
      self->PaintFrame(dc);
      ReleaseDC(window, dc);
      return result;
    }
    case WM_PRINT: {
      HDC dc = HDC(wParam);
      const Image& picture = self->Background();
      if (picture.Empty()) break;
      {
        const DibBitmap bitmap(picture);
        BitBlt(dc, 0, 0, picture.Width(), picture.Height(), bitmap.Dc(), 0, 0, SRCCOPY);
      }
      const int mode = SetBkMode(dc, TRANSPARENT);
      const int saved = SaveDC(dc);
      const Rect clip = PopupItemsClip(picture.Width(), picture.Height());
      IntersectClipRect(dc, clip.Left, clip.Top, clip.Right, clip.Bottom);
      const LRESULT result = winui::DefSubclass(window, msg, wParam, lParam);
      RestoreDC(dc, saved);
      SetBkMode(dc, mode);
      return result;
    }
    case WM_NCDESTROY: {
      const LRESULT result = winui::DefSubclass(window, msg, wParam, lParam);
      self->Detach();
      return result;
    }
    default:
      break;
  }
  return winui::DefSubclass(window, msg, wParam, lParam);
}

}  // namespace skin::win
