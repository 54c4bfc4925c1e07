#pragma once
// The Win32 side of the skin drawing primitives: the same geometry as skin/core/primitives.h,
// carried out with StretchBlt, MaskBlt and ExtCreateRegion on device contexts.
#include <windows.h>

#include <cstdint>

#include "skin/core/image.h"
#include "skin/core/primitives.h"
#include "winui/graphics.h"

namespace skin::win {

using winui::TopDownBitmapInfo;

// A 32-bit top-down DIB section selected into its own memory device context.
class DibBitmap {
 public:
  DibBitmap() = default;
  DibBitmap(int width, int height, Colour fill = 0);
  explicit DibBitmap(const Image& image);
  ~DibBitmap();
  DibBitmap(DibBitmap&& other) noexcept;
  DibBitmap& operator=(DibBitmap&& other) noexcept;
  DibBitmap(const DibBitmap&) = delete;
  DibBitmap& operator=(const DibBitmap&) = delete;

  HDC Dc() const { return dc_; }
  HBITMAP Handle() const { return bitmap_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return dc_ == nullptr; }
  // Writes the picture at the top-left; false when it does not fit.
  bool CopyIn(const Image& image);
  // The pixels as they are now (GDI's drawing is flushed first).
  Image ToImage() const;
  Colour Pixel(int x, int y) const;

 private:
  // The section and its DC, pixels not set.
  bool Allocate(int width, int height);
  void Release();
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  uint32_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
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
void DrawThreePart(HDC dc, Rect r, const DibBitmap& strip, bool vertical, bool transparent,
                   int frameCount, int frame, Margins m);
void DrawFrame(HDC dc, Rect r, const DibBitmap& strip, bool transparent, int frameCount, int frame);
void DrawFrameCentred(HDC dc, Rect r, const DibBitmap& strip, bool transparent, int frameCount,
                      int frame);
void StretchHorizontal(HDC dc, Rect r, const DibBitmap& strip, bool vertical, int frameCount,
                       int frame, Margins m);
void StretchVertical(HDC dc, Rect r, const DibBitmap& strip, bool vertical, int frameCount,
                     int frame, Margins m);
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

}  // namespace skin::win
