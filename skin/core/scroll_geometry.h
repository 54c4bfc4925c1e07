#pragma once
// Scroll-bar overlays without the window: the thumb of a bar from its scroll information, which
// part a point is over, where a dragged thumb goes, the frames of each part and the corner
// between two bars.
#include <cstdint>

#include "skin/core/image.h"
#include "skin/core/skin_elements.h"

namespace skin {

struct ScrollInfo {
  int Min = 0, Max = 0;
  unsigned Page = 0;
  int Pos = 0;
};

// The thumb along a bar, in bar coordinates (0 = the bar's start).
struct Thumb {
  bool Present = false;
  int Start = 0, End = 0;
  int Length() const { return End - Start; }
};

// The smallest thumb the system draws.
inline constexpr int kMinThumb = 8;

// The thumb the system shows for this information on a bar `barLength` long with arrows of
// `arrowSize`: proportional to the page, at least kMinThumb (or `arrowSize` without a page), at
// a position proportional to (pos - min) within the scrollable range. No thumb when the range is
// empty or the track has no room for one.
Thumb ThumbFromInfo(const ScrollInfo& info, int barLength, int arrowSize);

// Parts of a bar, as the overlay numbers them.
enum class ScrollPart : int {
  None = -1,
  FirstArrow = 0,
  SecondArrow = 1,
  PageBefore = 2,
  PageAfter = 3,
  Thumb = 5,
};
// The part at `along` (signed: positions before the bar are in the first arrow).
ScrollPart HitTestBar(int along, int barLength, int arrowSize, Thumb thumb);

// A mouse message's position: both halves of lParam as signed 16-bit values.
struct SignedPoint {
  int X = 0, Y = 0;
};
constexpr SignedPoint PointFromLParam(uint32_t lParam) {
  return {int(int16_t(uint16_t(lParam & 0xFFFF))), int(int16_t(uint16_t(lParam >> 16)))};
}

// The thumb while dragged: moved by the cursor's travel since the press, kept between the
// arrows.
Thumb TrackThumb(Thumb atPress, int pressCursor, int cursor, int barLength, int arrowSize);

// The bar's thickness: the skin picture's height, or the system's arrow size when they differ by
// more than 2.
int BarThickness(int pictureHeight, int arrowSize);
// The arrow length: the arrow size, or half the bar when the bar is shorter than two arrows.
int ArrowLength(int barLength, int arrowSize);

// Frames of the 23-frame Scrollbar strip, the 4-frame track and the 3-frame thumb. `pressed`
// counts only for the part under the mouse (`hot`).
int ArrowFrame(bool vertical, bool second, bool hot, bool pressed);
inline int TrackFrame(bool enabled) { return enabled ? 1 : 3; }
int ThumbFrame(bool hot, bool pressed);
int GripFrame(bool vertical, bool hot, bool pressed);
// The grip square (side = the strip's height) centred on the thumb across the thickness; empty
// when the thumb is too short for it.
Rect GripRect(Thumb thumb, int gripSize, int thickness, bool vertical);

// The square between a vertical and a horizontal bar, from their rectangles (same coordinates).
Rect ScrollCorner(Rect verticalBar, Rect horizontalBar);

// The elements a bar is drawn from; any may be missing.
struct ScrollBarLook {
  const TDataSkinObject* Arrows = nullptr;  // "Scrollbar": 23 frames side by side
  const TDataSkinObject* Track = nullptr;   // "HorzScroll" / "VertScroll": 4 frames
  const TDataSkinObject* Thumb = nullptr;   // "HorzScrollThumb" / "VertScrollThumb"
};
struct ScrollBarState {
  int Width = 0, Height = 0;  // the real bar's rectangle
  bool Vertical = false;
  bool Enabled = true;
  bool Pressed = false;
  ScrollPart Hot = ScrollPart::None;
  skin::Thumb ThumbAt;  // from the real bar (or TrackThumb while dragged)
  int ArrowSize = 17;
};
// The whole bar in a picture of the bar's size over `face`: track, both arrows, thumb and grip.
// Empty when the skin has no Scrollbar picture (the system's bar stays visible).
Image ComposeScrollBar(const ScrollBarLook& look, const ScrollBarState& state, Colour face);

}  // namespace skin
