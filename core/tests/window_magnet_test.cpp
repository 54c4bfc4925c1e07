// The window magnet: which edges a dragged window sticks to.
#include "core/window_magnet.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(WindowMagnet, SnapsToTheEdgesWithinTheDistanceAndKeepsTheSize) {
  const EdgeRect area{0, 0, 1280, 994};  // a task bar below
  struct Case {
    const char* what;
    EdgeRect window, expected;
  };
  const Case cases[] = {
      {"far from every edge", {200, 150, 1210, 850}, {200, 150, 1210, 850}},
      {"near the left edge", {9, 150, 1019, 850}, {0, 150, 1010, 850}},
      {"just out of reach", {10, 150, 1020, 850}, {10, 150, 1020, 850}},
      {"past the left edge", {-7, 150, 1003, 850}, {0, 150, 1010, 850}},
      {"near the top edge", {200, 4, 1210, 704}, {200, 0, 1210, 700}},
      {"near the right edge", {265, 150, 1275, 850}, {270, 150, 1280, 850}},
      {"past the right edge", {276, 150, 1286, 850}, {270, 150, 1280, 850}},
      {"near the work area's bottom", {200, 290, 1210, 990}, {200, 294, 1210, 994}},
      {"into a corner", {-3, 298, 1007, 998}, {0, 294, 1010, 994}},
  };
  for (const Case& c : cases) EXPECT_EQ(SnapToEdges(c.window, area), c.expected) << c.what;
}

TEST(WindowMagnet, AWindowNearlyAsLargeAsTheAreaSticksToTheLeftAndTop) {
  const EdgeRect area{0, 0, 800, 600};
  EXPECT_EQ(SnapToEdges({3, 2, 798, 604}, area), (EdgeRect{0, 0, 795, 602}));
  // A work area that does not start at 0 (a second monitor, a task bar on the left).
  EXPECT_EQ(SnapToEdges({1927, 5, 2500, 400}, {1920, 0, 3200, 1024}),
            (EdgeRect{1920, 0, 2493, 395}));
}

}  // namespace
}  // namespace core
