#pragma once
// The window magnet of both programs' main windows: a window moved to within a few pixels of an
// edge of the work area sticks to that edge, from inside or outside, keeping its size.

namespace core {

struct EdgeRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const EdgeRect&) const = default;
};

// How close (in pixels) a window edge must come to an edge of the work area to snap to it.
constexpr int kMagnetDistance = 10;

// Where `window` goes when dragged there over `workArea`. Left and top win over right and
// bottom when the window is nearly as large as the area.
EdgeRect SnapToEdges(const EdgeRect& window, const EdgeRect& workArea,
                     int distance = kMagnetDistance);

}  // namespace core
