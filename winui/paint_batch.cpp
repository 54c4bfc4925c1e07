#include "winui/paint_batch.h"

#include <algorithm>

namespace winui {
namespace {

thread_local TPaintBatch* openBatch = nullptr;

// An editable combo box shows its text in the edit inside it; that edit is what was invalidated.
HWND TextWindow(HWND window) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return GetComboBoxInfo(window, &info) && info.hwndItem ? info.hwndItem : window;
}

}  // namespace

TPaintBatch::TPaintBatch() : outer_(openBatch) { openBatch = this; }

TPaintBatch::~TPaintBatch() {
  openBatch = outer_;
  if (outer_) {
    // A batch inside another paints with the outer one.
    outer_->changed_.insert(outer_->changed_.end(), changed_.begin(), changed_.end());
    return;
  }
  const HWND focus = GetFocus();
  for (HWND window : changed_) {
    const HWND target = TextWindow(window);
    if (target == focus || !IsWindow(target) || !IsWindowVisible(target)) continue;
    if (HDC dc = GetDC(target)) {
      SendMessageW(target, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                   PRF_CLIENT | PRF_ERASEBKGND);
      ReleaseDC(target, dc);
      ValidateRect(target, nullptr);
    }
  }
}

void TPaintBatch::TextChanged(HWND window) {
  if (!openBatch || !window) return;
  auto& changed = openBatch->changed_;
  if (std::find(changed.begin(), changed.end(), window) == changed.end()) changed.push_back(window);
}

}  // namespace winui
