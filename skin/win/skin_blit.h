#pragma once
// The Win32 side of the skin drawing primitives: the same geometry as skin/core/primitives.h,
// carried out with StretchBlt, MaskBlt and ExtCreateRegion on device contexts.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "skin/core/image.h"
#include "skin/core/primitives.h"
#include "winui/graphics.h"

namespace skin::win {

using winui::TopDownBitmapInfo;

// A 32-bit top-down picture off the screen with its own memory device context, its pixels
// skin colours.
class DibBitmap : public winui::TOffscreenBitmap {
 public:
  DibBitmap() = default;
  DibBitmap(int width, int height, Colour fill = 0);
  explicit DibBitmap(const Image& image);

  // Writes the picture at the top-left; false when it does not fit.
  bool CopyIn(const Image& image);
  // The pixels as they are now (GDI's drawing is flushed first).
  Image ToImage() const;
  Colour Pixel(int x, int y) const;
  // The pixels as 0x00RRGGBB, rows top-down and Width() apart (GdiFlush before reading what GDI
  // drew).
  uint32_t* Bits() const { return static_cast<uint32_t*>(TOffscreenBitmap::Bits()); }
  // At least width x height, kept when it already is (and, with `shrink`, not much more than
  // twice as large each way): a picture redrawn at changing sizes is not made again for each.
  // The pixels are not kept when it is made again. False when it cannot be made.
  bool Reserve(int width, int height, bool shrink = true);
};

// Carries out pieces from `strip` onto `dc`, moved by (originX, originY), with StretchBlt in
// COLORONCOLOR mode.
void RunPieces(HDC dc, int originX, int originY, const DibBitmap& strip, const PieceList& pieces);

DibBitmap BuildNinePart(Rect r, const DibBitmap& strip, Margins m, bool vertical, bool tileCentre,
                        int frameCount, int frame);
void DrawNinePart(HDC dc, Rect r, const DibBitmap& strip, bool vertical, bool tileCentre,
                  bool transparent, int frameCount, int frame, Margins m);
void DrawNinePartDirect(HDC dc, Rect r, const DibBitmap& strip, bool vertical, int frameCount,
                        int frame, Margins m);
void DrawFrameCentred(HDC dc, Rect r, const DibBitmap& strip, bool transparent, int frameCount,
                      int frame);
void StretchHorizontal(HDC dc, Rect r, const DibBitmap& strip, bool vertical, int frameCount,
                       int frame, Margins m);
void StretchVertical(HDC dc, Rect r, const DibBitmap& strip, bool vertical, int frameCount,
                     int frame, Margins m);
// The drawing primitives onto a kept picture, with nothing made or freed per call: `scratch`
// is the caller's own work picture, grown as needed. Each gives the same pixels as its
// counterpart drawing on an `Image` in skin/core (StretchBlt's sampling; what the key leaves
// out keeps the target's pixels).
// The nine-part picture (not transparent) inside r only, on black where no part reaches.
void DrawNinePartOnto(const DibBitmap& target, Rect r, const DibBitmap& strip, bool vertical,
                      bool tileCentre, int frameCount, int frame, Margins m);
// The three-part picture at r, leaving the target where it has the key or where no part
// reaches.
void DrawThreePartKeyed(DibBitmap& target, DibBitmap& scratch, Rect r, const DibBitmap& strip,
                        bool vertical, int frameCount, int frame, Margins m, Colour key = kMagenta);
// One frame of the strip stretched to r, leaving the target where it has the key.
void DrawFrameKeyed(DibBitmap& target, DibBitmap& scratch, Rect r, const DibBitmap& strip,
                    int frameCount, int frame, Colour key = kMagenta);
// The part `from` of `source` to (x, y) of `target`, where it is not `key`; clipped to both.
void KeyedCopy(DibBitmap& target, int x, int y, const DibBitmap& source, Rect from,
               Colour key = kMagenta);

// MaskBlt of the bitmap's top-left part (at most r's size) where it is not `key`.
void TransparentBlit(HDC dc, Rect r, const DibBitmap& bitmap, Colour key = kMagenta);
void TileBitmap(HDC dc, Rect d, const DibBitmap& bitmap, Rect s);
// The rectangle in one colour.
void FillSolid(HDC dc, const RECT& r, COLORREF colour);
inline void FillSolid(HDC dc, Rect r, COLORREF colour) {
  FillSolid(dc, RECT{r.Left, r.Top, r.Right, r.Bottom}, colour);
}
// A region of the pixels outside the key range, built in batches of up to 2000 rectangles.
// The caller owns it (an empty region when every pixel is keyed).
HRGN RegionFromBitmap(const Image& bitmap, int x, int y, int toleranceBlue, int toleranceGreen,
                      int toleranceRed, Colour key = kMagenta);
// The region of these rectangles (those one above the other with the same ends joined first);
// the caller owns it. Empty rectangles are left out.
HRGN RegionFromRects(const std::vector<Rect>& rects);

}  // namespace skin::win
