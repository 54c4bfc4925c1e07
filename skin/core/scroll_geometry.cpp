#include "skin/core/scroll_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace skin {

Thumb ThumbFromInfo(const ScrollInfo& info, int barLength, int arrowSize) {
  Thumb thumb;
  if (info.Max <= info.Min) return thumb;
  const int64_t span = int64_t(info.Max) - info.Min;  // range - 1
  if (int64_t(info.Page) > span) return thumb;        // everything visible: nothing to scroll
  const int track = barLength - 2 * arrowSize;
  if (track <= 0) return thumb;
  int length;
  if (info.Page != 0) {
    length = int(
        std::min<int64_t>((int64_t(track) * info.Page * 2 + (span + 1)) / (2 * (span + 1)), track));
    length = std::max(length, kMinThumb);
  } else {
    length = arrowSize;
  }
  const int room = track - length;
  if (room < 0) return thumb;
  const int64_t lastPos = int64_t(info.Max) - (info.Page > 0 ? int64_t(info.Page) - 1 : 0);
  int offset = 0;
  if (lastPos > info.Min) {
    int64_t pos = std::clamp<int64_t>(info.Pos, info.Min, lastPos);
    int64_t num = int64_t(room) * (pos - info.Min);
    int64_t den = lastPos - info.Min;
    offset = int((num * 2 + den) / (2 * den));
  }
  thumb.Present = true;
  thumb.Start = arrowSize + offset;
  thumb.End = thumb.Start + length;
  return thumb;
}

ScrollPart HitTestBar(int along, int barLength, int arrowSize, Thumb thumb) {
  if (along < arrowSize) return ScrollPart::FirstArrow;
  if (along >= barLength - arrowSize) return ScrollPart::SecondArrow;
  if (!thumb.Present) return ScrollPart::PageAfter;
  if (along < thumb.Start) return ScrollPart::PageBefore;
  if (along < thumb.End) return ScrollPart::Thumb;
  return ScrollPart::PageAfter;
}

Thumb TrackThumb(Thumb atPress, int pressCursor, int cursor, int barLength, int arrowSize) {
  if (!atPress.Present) return atPress;
  const int length = atPress.Length();
  int start = atPress.Start + (cursor - pressCursor);
  start = std::max(start, arrowSize);
  start = std::min(start, barLength - arrowSize - length);
  return {true, start, start + length};
}

int BarThickness(int pictureHeight, int arrowSize) {
  return std::abs(pictureHeight - arrowSize) > 2 ? arrowSize : pictureHeight;
}

int ArrowLength(int barLength, int arrowSize) {
  return barLength < 2 * arrowSize ? barLength / 2 : arrowSize;
}

int ArrowFrame(bool vertical, bool second, bool hot, bool pressed) {
  int frame = vertical ? (second ? 13 : 9) : (second ? 5 : 1);
  if (pressed) return frame + 1;
  return hot ? frame + 3 : frame;
}

int ThumbFrame(bool hot, bool pressed) {
  if (!hot) return 1;
  return pressed ? 2 : 3;
}

int GripFrame(bool vertical, bool hot, bool pressed) {
  int frame = vertical ? 20 : 17;
  if (pressed) return frame + 1;
  return hot ? frame + 2 : frame;
}

Rect GripRect(Thumb thumb, int gripSize, int thickness, bool vertical) {
  if (!thumb.Present || gripSize >= thumb.Length() + 2) return {};
  int start = thumb.Start + (thumb.Length() - gripSize) / 2;
  if (vertical) return {0, start, thickness, start + gripSize};
  return {start, 0, start + gripSize, thickness};
}

Rect ScrollCorner(Rect verticalBar, Rect horizontalBar) {
  return {verticalBar.Left, horizontalBar.Top, verticalBar.Right, horizontalBar.Bottom};
}

}  // namespace skin
