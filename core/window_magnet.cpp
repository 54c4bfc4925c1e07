#include "core/window_magnet.h"

#include <cstdlib>

namespace core {

EdgeRect SnapToEdges(const EdgeRect& window, const EdgeRect& workArea, int distance) {
  const int width = window.right - window.left, height = window.bottom - window.top;
  int left = window.left, top = window.top;
  if (std::abs(window.right - workArea.right) < distance) left = workArea.right - width;
  if (std::abs(window.bottom - workArea.bottom) < distance) top = workArea.bottom - height;
  if (std::abs(window.left - workArea.left) < distance) left = workArea.left;
  if (std::abs(window.top - workArea.top) < distance) top = workArea.top;
  return {left, top, left + width, top + height};
}

}  // namespace core
