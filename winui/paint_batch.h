#pragma once
// Painting a burst of text changes at once. Under Wine each control that the system's painting
// pass paints costs five requests to the Wine server (finding it, hiding and showing the caret,
// its update region, its visible region); a page of editors following a record pays that for
// every editor whose text changed. While a TPaintBatch is open, the windows whose text the class
// layer changes are noted; when it closes, each one still shown and waiting to be painted is
// painted at once (WM_PRINTCLIENT into its own DC) and validated: two requests. The window
// holding the focus, which shows the caret, is left to the system's pass.
#include <windows.h>

#include <vector>

namespace winui {

class TPaintBatch {
 public:
  TPaintBatch();
  ~TPaintBatch();
  TPaintBatch(const TPaintBatch&) = delete;
  TPaintBatch& operator=(const TPaintBatch&) = delete;

  // The class layer calls this when it changed a window's text (ignored without an open batch).
  static void TextChanged(HWND window);

 private:
  TPaintBatch* outer_;
  std::vector<HWND> changed_;
};

}  // namespace winui
