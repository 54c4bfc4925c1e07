#pragma once
// Painting a burst of changes at once. Under Wine each window that the system's painting pass
// paints costs about six requests to the Wine server (finding it, hiding and showing the caret,
// its update region, the visible regions of its frame and of its client area); a page of editors
// following a record pays that for every editor whose text changed, and a sheet brought up pays
// it for every control on it.
//
// While a TPaintBatch is open, the class layer notes the windows whose text it changed and the
// page controls that brought up another sheet. When the batch closes, each of them is painted
// through one device context of the form that holds it: a window's client area drawn as its own
// painting draws it (WM_ERASEBKGND and WM_PRINTCLIENT, into an off-screen copy of what the screen
// shows there, so that it draws from its own origin) and copied onto the screen where it shows;
// then what was painted is validated in one request. A page control is painted whole (its tabs,
// the sheet and every control on it, their frames through WM_NCPAINT) when every window in it
// paints alike on WM_PRINTCLIENT (TControl::PrintsLikePaint) and no two of them overlap; a window
// in it that does not is left to the system's pass. The window holding the focus, which shows the
// caret, is left to the system's pass too.
#include <windows.h>

#include <vector>

namespace winui {

//
// The batch paints when it is closed (Close), so that a failure reaches the caller; a batch that
// is destroyed unclosed (an exception passing through) paints nothing: what it noted is handed to
// the batch around it, or else left to the system's pass, which paints every window it noted (they
// were invalidated as usual).
class TPaintBatch {
 public:
  TPaintBatch();
  ~TPaintBatch();
  // Paints what was noted (a batch inside another hands it to the outer one) and closes the
  // batch. False when a window could not be painted here (no off-screen picture or device
  // context could be made, a copy failed): it is left to the system's pass.
  bool Close();
  TPaintBatch(const TPaintBatch&) = delete;
  TPaintBatch& operator=(const TPaintBatch&) = delete;

  // The class layer calls these when it changed a window's text and when a window is to be
  // painted whole, with everything in it (ignored without an open batch).
  static void TextChanged(HWND window);
  static void PaintWhole(HWND window);

 private:
  // Takes the batch off the thread's open batches, handing what it noted to the outer one.
  // True when there is none: the batch paints.
  bool Unlink();

  TPaintBatch* outer_;
  bool open_ = true;
  std::vector<HWND> changed_;
  std::vector<HWND> whole_;
};

}  // namespace winui
