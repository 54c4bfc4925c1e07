#include "sharedwin/window_magnet.h"

#include <windows.h>

#include "core/window_magnet.h"

namespace sharedwin {

bool HandleWindowMagnet(winui::TMessage& m) {
  if (m.Msg != WM_MOVING || !m.LParam) return false;
  RECT* r = reinterpret_cast<RECT*>(m.LParam);
  // The monitor the window is dragged on: a window on a second screen sticks to that screen.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (GetMonitorInfoW(MonitorFromRect(r, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    const core::EdgeRect snapped = core::SnapToEdges(
        {r->left, r->top, r->right, r->bottom}, {work.left, work.top, work.right, work.bottom});
    *r = RECT{snapped.left, snapped.top, snapped.right, snapped.bottom};
  }
  m.Result = TRUE;
  return true;
}

}  // namespace sharedwin
