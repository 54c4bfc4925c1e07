#include "skin/core/scroll_geometry.h"

#include <algorithm>
#include <cstdlib>

#include "skin/core/control_layout.h"
#include "skin/core/primitives.h"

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
  if (!hot) return frame;
  return pressed ? frame + 1 : frame + 3;
}

int ThumbFrame(bool hot, bool pressed) {
  if (!hot) return 1;
  return pressed ? 2 : 3;
}

int GripFrame(bool vertical, bool hot, bool pressed) {
  int frame = vertical ? 20 : 17;
  if (!hot) return frame;
  return pressed ? frame + 1 : frame + 2;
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

Image ComposeScrollBar(const ScrollBarLook& look, const ScrollBarState& state, Colour face) {
  if (!look.Arrows || look.Arrows->Bitmap.Empty() || state.Width <= 0 || state.Height <= 0)
    return {};
  const Image& arrows = look.Arrows->Bitmap;
  const bool v = state.Vertical;
  const int length = v ? state.Height : state.Width;
  const int b = state.ArrowSize;
  const int t = BarThickness(arrows.Height(), b);
  Image work(state.Width, state.Height, face);
  // Along the bar from `from` to `to`, across its skinned thickness.
  auto along = [&](int from, int to) { return v ? Rect{0, from, t, to} : Rect{from, 0, to, t}; };

  if (look.Track && !look.Track->Bitmap.Empty())
    DrawNinePart(work, along(b, length - b), look.Track->Bitmap, false, look.Track->Tile == 1,
                 look.Track->Trans == 1, 4, TrackFrame(state.Enabled), look.Track->GetMargins());

  const int a = ArrowLength(length, b);
  const bool hotFirst = state.Hot == ScrollPart::FirstArrow;
  const bool hotSecond = state.Hot == ScrollPart::SecondArrow;
  BlitMaskedFrame(work, along(0, a), arrows, 23, ArrowFrame(v, false, hotFirst, state.Pressed));
  BlitMaskedFrame(work, along(length - a, length), arrows, 23,
                  ArrowFrame(v, true, hotSecond, state.Pressed));

  const Thumb& th = state.ThumbAt;
  if (state.Enabled && th.Present && th.Start < length && th.End <= length) {
    const bool hot = state.Hot == ScrollPart::Thumb;
    if (look.Thumb && !look.Thumb->Bitmap.Empty())
      DrawNinePart(work, along(th.Start, th.End), look.Thumb->Bitmap, false, false,
                   look.Thumb->Trans == 1, look.Thumb->FrameCount, ThumbFrame(hot, state.Pressed),
                   look.Thumb->GetMargins());
    Rect grip = GripRect(th, arrows.Height(), t, v);
    if (!grip.IsEmpty() && (v ? grip.Bottom : grip.Right) <= length)
      BlitMaskedFrame(work, grip, arrows, 23, GripFrame(v, hot, state.Pressed));
  }
  return work;
}

}  // namespace skin
