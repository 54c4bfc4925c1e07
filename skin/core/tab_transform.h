#pragma once
// Skinned tab strips without the window. The strip is always composed as if the tabs were on
// top (or bottom) and then turned for side tabs; these functions carry rectangles between the
// control's client coordinates and the strip's, prepare the pictures for each position, and
// place the close boxes.
#include <cstdint>
#include <span>
#include <vector>

#include "skin/core/image.h"
#include "skin/core/skin_elements.h"

namespace skin {

enum class TabPosition { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// From the tab control's style (bottom 0x0002, vertical 0x0080).
TabPosition ReadTabPosition(uint32_t style);

// The page area: the control's adjusted display rectangle grown by 4 and moved one pixel toward
// the tabs.
Rect TabPageArea(Rect adjusted, TabPosition position);
// The part of the client rectangle on the tabs' side of the page area.
Rect TabStripArea(Rect client, Rect page, TabPosition position);

// The strip picture is composed horizontally: side strips have width and height exchanged.
struct StripSize {
  int Width = 0, Height = 0;
};
StripSize TabStripSize(Rect stripArea, TabPosition position);

// A tab's rectangle (client coordinates, as the control reports it) in the strip picture.
Rect TabToStrip(Rect item, TabPosition position, Rect client, Rect page, StripSize strip);
// A rectangle of the composed strip picture in client coordinates once the picture is turned
// for its position and copied to the strip area.
Rect StripToClient(Rect r, TabPosition position, Rect stripArea, StripSize strip);

// Prepares the tab and border pictures for a position: flipped for bottom tabs; the border turned
// for side tabs (the tab picture stays, the whole strip is turned instead).
void PrepareTabPictures(Image& tabs, Image& border, TabPosition position);
// What the skin draws over a tab control: without the Tabs picture nothing (the system's tabs
// stay); without the Border picture the strip with its tab frames but no page border.
struct TabDrawPlan {
  bool Strip = false;
  bool PageBorder = false;
};
TabDrawPlan PlanTabDrawing(bool hasTabsPicture, bool hasBorderPicture);
// Turns a composed strip for its position (side tabs only).
void TurnStrip(Image& strip, TabPosition position);

// The frame of the 5-frame tab picture.
inline int TabFrame(bool current) { return current ? 2 : 1; }
// The page border's fixed margins.
inline constexpr int kTabBorderLeft = 4, kTabBorderTop = 5, kTabBorderRight = 4,
                     kTabBorderBottom = 4;

// The close box of a tab drawn at `tabInStrip` (a 6-pixel square at its top right), in strip
// coordinates; only tabs on top have them.
Rect CloseBoxInStrip(Rect tabInStrip);
// The first close box holding the point (client coordinates), -1 when none.
int CloseBoxAt(std::span<const Rect> closeBoxes, int x, int y);

// One tab of the strip being composed.
struct TabCell {
  Rect InStrip;  // TabToStrip of the control's rectangle for the tab; empty: not reported
  bool Current = false;
};
struct TabStripPicture {
  Image Strip;                   // not yet turned; texts and images go on it next
  std::vector<Rect> CloseBoxes;  // per tab, client coordinates; empty where none is drawn
};
// The strip over `face` with each tab's frame from the prepared tab picture (the Tabs element's
// margins, Trans and Tile; 5 frames) and, for tabs on top, a boxed cross in `pen` at each tab's
// top right.
TabStripPicture ComposeTabStrip(const TDataSkinObject& tabs, const Image& tabPicture,
                                StripSize size, std::span<const TabCell> cells, bool closeBoxes,
                                TabPosition position, Rect stripArea, Colour face, Colour pen);

// The tabs of an old-style tab set laid out from `start`, each text width + 9 wide, a tab that
// would pass `limit` left out (empty) and the following ones still tried.
std::vector<Rect> LayoutTabSet(int start, int limit, int height, std::span<const int> textWidths);

}  // namespace skin
