#pragma once
// What a window shows once every paint is done, read back through its window DC, for the skin's
// pixel tests.
#include <windows.h>

#include "skin/core/image.h"
#include "test_support/wine_test_support.h"

namespace skin::testing {

// The colour at (x, y) of the window rectangle.
inline Colour Shown(HWND w, int x, int y) {
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  nltest::Pump();
  HDC dc = GetWindowDC(w);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(w, dc);
  return Colour(c);
}

}  // namespace skin::testing
