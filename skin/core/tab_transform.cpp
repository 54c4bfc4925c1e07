#include "skin/core/tab_transform.h"

#include <algorithm>

#include "skin/core/image_ops.h"
#include "skin/core/primitives.h"

namespace skin {

TabPosition ReadTabPosition(uint32_t style) {
  const bool bottom = (style & 0x0002) != 0;
  const bool vertical = (style & 0x0080) != 0;
  if (vertical) return bottom ? TabPosition::Right : TabPosition::Left;
  return bottom ? TabPosition::Bottom : TabPosition::Top;
}

Rect TabPageArea(Rect adjusted, TabPosition position) {
  Rect p{adjusted.Left - 4, adjusted.Top - 4, adjusted.Right + 4, adjusted.Bottom + 4};
  switch (position) {
    case TabPosition::Top:
      p.Top += 1;
      break;
    case TabPosition::Bottom:
      p.Bottom -= 1;
      break;
    case TabPosition::Left:
      p.Left += 1;
      break;
    case TabPosition::Right:
      p.Right -= 1;
      break;
  }
  return p;
}

Rect TabStripArea(Rect client, Rect page, TabPosition position) {
  switch (position) {
    case TabPosition::Top:
      return {client.Left, client.Top, client.Right, page.Top};
    case TabPosition::Bottom:
      return {client.Left, page.Bottom, client.Right, client.Bottom};
    case TabPosition::Left:
      return {client.Left, client.Top, page.Left, client.Bottom};
    case TabPosition::Right:
      return {page.Right, client.Top, client.Right, client.Bottom};
  }
  return {};
}

StripSize TabStripSize(Rect stripArea, TabPosition position) {
  if (position == TabPosition::Left || position == TabPosition::Right)
    return {stripArea.Height(), stripArea.Width()};
  return {stripArea.Width(), stripArea.Height()};
}

Rect TabToStrip(Rect item, TabPosition position, Rect client, Rect page, StripSize strip) {
  switch (position) {
    case TabPosition::Top:
      return {item.Left, item.Top + 1, item.Right, item.Bottom + 1};
    case TabPosition::Bottom:
      return {item.Left, item.Top - (page.Bottom + 1), item.Right, item.Bottom - (page.Bottom + 1)};
    case TabPosition::Left:
      return {strip.Width - item.Bottom, item.Left, strip.Width - item.Top, item.Right};
    case TabPosition::Right:
      return {item.Top - 1, client.Right - item.Right, item.Bottom - 1, client.Right - item.Left};
  }
  return item;
}

Rect StripToClient(Rect r, TabPosition position, Rect stripArea, StripSize strip) {
  Rect turned = r;
  if (position == TabPosition::Left)  // turned left: (x, y) -> (y, width - 1 - x)
    turned = {r.Top, strip.Width - r.Right, r.Bottom, strip.Width - r.Left};
  else if (position == TabPosition::Right)  // turned right: (x, y) -> (height - 1 - y, x)
    turned = {strip.Height - r.Bottom, r.Left, strip.Height - r.Top, r.Right};
  return {turned.Left + stripArea.Left, turned.Top + stripArea.Top, turned.Right + stripArea.Left,
          turned.Bottom + stripArea.Top};
}

void PrepareTabPictures(Image& tabs, Image& border, TabPosition position) {
  switch (position) {
    case TabPosition::Top:
      break;
    case TabPosition::Bottom:
      FlipBitmap(tabs);
      FlipBitmap(border);
      break;
    case TabPosition::Left:
      RotateBitmapLeft(border);
      break;
    case TabPosition::Right:
      RotateBitmapRight(border);
      break;
  }
}

TabDrawPlan PlanTabDrawing(bool hasTabsPicture, bool hasBorderPicture) {
  return {hasTabsPicture, hasTabsPicture && hasBorderPicture};
}

void TurnStrip(Image& strip, TabPosition position) {
  if (position == TabPosition::Left) RotateBitmapLeft(strip);
  if (position == TabPosition::Right) RotateBitmapRight(strip);
}

Rect CloseBoxInStrip(Rect tabInStrip) {
  return {tabInStrip.Right - 8, tabInStrip.Top + 2, tabInStrip.Right - 2, tabInStrip.Top + 8};
}

int CloseBoxAt(std::span<const Rect> closeBoxes, int x, int y) {
  for (size_t i = 0; i < closeBoxes.size(); ++i) {
    const Rect& r = closeBoxes[i];
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return int(i);
  }
  return -1;
}

TabStripPicture ComposeTabStrip(const TDataSkinObject& tabs, const Image& tabPicture,
                                StripSize size, std::span<const TabCell> cells, bool closeBoxes,
                                TabPosition position, Rect stripArea, Colour face, Colour pen) {
  TabStripPicture out;
  out.Strip = Image(size.Width, size.Height, face);
  out.CloseBoxes.resize(cells.size());
  // The boxes sit at the tabs' top right, which only means that for tabs on top.
  const bool boxes = closeBoxes && position == TabPosition::Top;
  for (size_t i = 0; i < cells.size(); ++i) {
    const Rect& r = cells[i].InStrip;
    if (r.IsEmpty()) continue;
    if (!tabPicture.Empty())
      DrawNinePart(out.Strip, r, tabPicture, false, tabs.Tile == 1, tabs.Trans == 1, 5,
                   TabFrame(cells[i].Current), tabs.GetMargins());
    if (!boxes) continue;
    Rect b = CloseBoxInStrip(r);
    DrawLine(out.Strip, b.Left, b.Top, b.Right, b.Top, pen);
    DrawLine(out.Strip, b.Right, b.Top, b.Right, b.Bottom, pen);
    DrawLine(out.Strip, b.Right, b.Bottom, b.Left, b.Bottom, pen);
    DrawLine(out.Strip, b.Left, b.Bottom, b.Left, b.Top, pen);
    DrawLine(out.Strip, b.Left, b.Top, b.Right, b.Bottom, pen);
    DrawLine(out.Strip, b.Right, b.Top, b.Left, b.Bottom, pen);
    out.CloseBoxes[i] = StripToClient(b, position, stripArea, size);
  }
  return out;
}

std::vector<Rect> LayoutTabSet(int start, int limit, int height, std::span<const int> textWidths) {
  std::vector<Rect> tabs(textWidths.size());
  int x = start;
  for (size_t i = 0; i < textWidths.size(); ++i) {
    int w = textWidths[i] + 9;
    if (x + w > limit) continue;
    tabs[i] = {x, 0, x + w, height};
    x += w;
  }
  return tabs;
}

}  // namespace skin
