// The window skin of a multiple-document frame and of its children: the frame's MDI client is
// followed (children announced, scroll bars taken away, the frame repainted for a maximized
// child), a child's region follows its show state, and the frame's caption buttons act on the
// active child.
#include "skin/win/skin_form.h"

#include <cwchar>

#include "skin/core/skin_manager.h"
#include "skin/win/skin_menu.h"
#include "winui/subclass.h"

namespace skin::win {

namespace {
constexpr UINT_PTR kMdiClientSubclassId = 0x4E4C4D43;
}  // namespace

void TWinSkinForm::HookMdiClient() {
  // The frame's MDI client: the first child of that class, in z-order.
  for (HWND child = GetTopWindow(window_); child; child = GetNextWindow(child, GW_HWNDNEXT)) {
    wchar_t cls[16] = {};
    GetClassNameW(child, cls, 16);
    if (_wcsicmp(cls, L"MDIClient") != 0) continue;
    if (winui::SetSubclass(child, MdiClientProc, kMdiClientSubclassId,
                           reinterpret_cast<DWORD_PTR>(this)))
      mdiClient_ = child;
    break;
  }
  if (mdiClient_ && !KeepMdiScrollBars)
    SetWindowPos(mdiClient_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinSkinForm::UnhookMdiClient() {
  if (!mdiClient_) return;
  winui::RemoveSubclass(mdiClient_, MdiClientProc, kMdiClientSubclassId);
  mdiClient_ = nullptr;
}

LRESULT CALLBACK TWinSkinForm::MdiClientProc(HWND client, UINT msg, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<TWinSkinForm*>(data);
  switch (msg) {
    case WM_NCCALCSIZE:
      // The skinned frame shows no system scroll bars in its client unless asked to.
      if (!self->KeepMdiScrollBars)
        SetWindowLongW(client, GWL_STYLE,
                       GetWindowLongW(client, GWL_STYLE) & ~(WS_HSCROLL | WS_VSCROLL));
      return winui::DefSubclass(client, msg, wParam, lParam);
    case WM_MDICREATE: {
      const LRESULT child = winui::DefSubclass(client, msg, wParam, lParam);
      if (child && self->OnMdiChildCreated) self->OnMdiChildCreated(reinterpret_cast<HWND>(child));
      return child;
    }
    case kWmSkinMdiRedraw:
      // The whole frame: a maximized child's caption and buttons live in it.
      RedrawWindow(self->window_, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
      return 0;
    case WM_MDIDESTROY: {
      const LRESULT answer = winui::DefSubclass(client, msg, wParam, lParam);
      // With the last child gone the program's own menu is what the bar shows: read it again.
      if (self->MenuBar() && !SendMessageW(client, WM_MDIGETACTIVE, 0, 0))
        self->MenuBar()->Rebuild();
      self->RepaintMdiFrame();
      return answer;
    }
    case WM_NCDESTROY:
      winui::RemoveSubclass(client, MdiClientProc, kMdiClientSubclassId);
      self->mdiClient_ = nullptr;
      return winui::DefSubclass(client, msg, wParam, lParam);
    default:
      return winui::DefSubclass(client, msg, wParam, lParam);
  }
}

bool TWinSkinForm::ActiveMdiChildMaximized() const {
  if (!mdiClient_) return false;
  BOOL maximized = FALSE;
  return SendMessageW(mdiClient_, WM_MDIGETACTIVE, 0, LPARAM(&maximized)) && maximized;
}

void TWinSkinForm::RepaintMdiFrame() {
  // The caption and the bar show whether the active child is maximized.
  frameDirty_ = true;
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

void TWinSkinForm::ShowStateChanged() {
  if (!attached_ || !frame_.MdiChild) return;
  const ShowState now = CurrentShowState();
  if (now == lastShowState_) return;
  lastShowState_ = now;
  switch (now) {
    case ShowState::Maximized:
      // The maximized child shows through the frame: no region, the frame repaints.
      SetWindowRgn(window_, nullptr, TRUE);
      regionKey_ = {};
      if (HWND client = GetParent(window_)) PostMessageW(client, kWmSkinMdiRedraw, 0, 0);
      break;
    case ShowState::Normal:
      UpdateRegion();
      SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case ShowState::Minimized:
      SetWindowRgn(window_, nullptr, TRUE);
      regionKey_ = {};
      break;
  }
}

void TWinSkinForm::SendToActiveMdiChild(UINT command) {
  if (!mdiClient_) return;
  if (HWND child = reinterpret_cast<HWND>(SendMessageW(mdiClient_, WM_MDIGETACTIVE, 0, 0)))
    SendMessageW(child, WM_SYSCOMMAND, command, 0);
}

}  // namespace skin::win
