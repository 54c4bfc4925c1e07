#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "skin/core/image.h"

namespace skin {

// The parts of a frame kept at their own size (corners) or stretched along one axis (edges).
struct Margins {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  constexpr bool operator==(const Margins&) const = default;
};

// Frame `frame` (from 1) of a strip of `frameCount` equal frames laid side by side, or one above
// the other when `vertical`. The count is taken as at least 1 and the frame number is kept within
// 1..count, so a bad number never reaches outside the strip.
Rect StripFrame(int stripWidth, int stripHeight, bool vertical, int frameCount, int frame);
inline Rect StripFrame(const Image& strip, bool vertical, int frameCount, int frame) {
  return StripFrame(strip.Width(), strip.Height(), vertical, frameCount, frame);
}

// One copy of the drawing routines: Src of the strip goes to Dst.
enum class PieceKind : uint8_t {
  Stretch,  // Src stretched to Dst
  Tile,     // Src repeated from Dst's top-left while inside Dst (the last ones may run past)
  RepeatX,  // Src stretched to Dst's height, repeated every Src width from Dst.Left while
            // inside Dst (the last one may run past)
};

struct BlitPiece {
  Rect Dst;
  Rect Src;
  PieceKind Kind = PieceKind::Stretch;
  constexpr bool operator==(const BlitPiece&) const = default;
};

// The pieces of one drawing call, in drawing order. A piece with no positive width or height on
// either side is dropped when added: it would draw nothing or, through StretchBlt, a mirror.
class PieceList {
 public:
  void Add(Rect dst, Rect src, PieceKind kind = PieceKind::Stretch);
  int Size() const { return count_; }
  const BlitPiece& operator[](int i) const { return items_[size_t(i)]; }
  const BlitPiece* begin() const { return items_.data(); }
  const BlitPiece* end() const { return items_.data() + count_; }

 private:
  std::array<BlitPiece, 9> items_{};
  int count_ = 0;
};

// Nine-part geometry for a W x H result from `frame` of the strip (in result coordinates).
// Margins below 0 count as 0 and are kept within the frame; two opposite ones that leave the
// frame no middle while the result is wider than them are cut in proportion to leave one middle
// column (row), so no part of the result stays undrawn; when W < left + right the left and
// right margins count as 0, when H < top + bottom the top and bottom ones. Order: top-left,
// bottom-left, top-right, left edge, top edge, centre, bottom-right, right edge, bottom edge, so
// the last three cover tiles that run past the centre. Without `withCentre` the centre is left
// out (the direct variant).
PieceList NinePartPieces(int width, int height, Rect frame, Margins m, bool tileCentre,
                         bool withCentre = true);
// Three-part geometry for W x H: left end, middle copies (when the result has room between the
// ends; margins are cut as in the nine-part so the frame has a middle), right end.
PieceList ThreePartPieces(int width, int height, Rect frame, Margins m);
// Geometry of StretchHorizontal in destination coordinates: centred vertically at the frame's
// height, the whole frame first stretched into a rectangle narrower than the frame, then the
// left end, middle and right end.
PieceList StretchHorizontalPieces(Rect r, Rect frame, Margins m);
PieceList StretchVerticalPieces(Rect r, Rect frame, Margins m);
// Top-left corner of a frame of fw x fh centred in r (halves rounded toward zero).
Rect CentredRect(Rect r, int frameWidth, int frameHeight);

// Runs pieces from `strip` onto `target`, with piece coordinates moved by (originX, originY).
// Sampling is nearest-pixel; reads stay inside the strip and writes inside the target.
void RunPieces(Image& target, int originX, int originY, const Image& strip,
               const PieceList& pieces);
// Copies `src` of `from` stretched into `dst` of `target` (nearest pixel).
void StretchCopy(Image& target, Rect dst, const Image& from, Rect src);
// Copies all of `from` to (x, y) of `target`.
void Blit(Image& target, int x, int y, const Image& from);
// A one-pixel line from (x0, y0) to (x1, y1), both ends included, clipped to the picture.
void DrawLine(Image& target, int x0, int y0, int x1, int y1, Colour c);

// The drawing primitives on in-memory pictures. An inverted rectangle draws nothing.
Image BuildNinePart(Rect r, const Image& strip, Margins m, bool vertical, bool tileCentre,
                    int frameCount, int frame);
void DrawNinePart(Image& target, Rect r, const Image& strip, bool vertical, bool tileCentre,
                  bool transparent, int frameCount, int frame, Margins m);
void DrawNinePartDirect(Image& target, Rect r, const Image& strip, bool vertical, int frameCount,
                        int frame, Margins m);
// Margins that leave the frame no middle are cut to leave one column, as in the nine-part.
void DrawThreePart(Image& target, Rect r, const Image& strip, bool vertical, bool transparent,
                   int frameCount, int frame, Margins m);
void DrawFrame(Image& target, Rect r, const Image& strip, bool transparent, int frameCount,
               int frame);
void DrawFrameCentred(Image& target, Rect r, const Image& strip, bool transparent, int frameCount,
                      int frame);
void StretchHorizontal(Image& target, Rect r, const Image& strip, bool vertical, int frameCount,
                       int frame, Margins m);
void StretchVertical(Image& target, Rect r, const Image& strip, bool vertical, int frameCount,
                     int frame, Margins m);
// The top-left r-sized part of `bitmap` to r, leaving the target where the bitmap has `key`.
// A bitmap smaller than r is copied only as far as it reaches.
void TransparentBlit(Image& target, Rect r, const Image& bitmap, Colour key = kMagenta);
// The part s of `bitmap` repeated over d from its top-left corner; the last row and column of
// tiles may run past d.
void TileBitmap(Image& target, Rect d, const Image& bitmap, Rect s);

// The pixels outside the key colour range as one rectangle per run per row, moved by (x, y).
// A channel matches from the key's value to that value plus its tolerance (at most 255).
std::vector<Rect> RegionFromBitmap(const Image& bitmap, int x, int y, int toleranceBlue,
                                   int toleranceGreen, int toleranceRed, Colour key = kMagenta);

}  // namespace skin
