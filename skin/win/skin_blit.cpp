#include "skin/win/skin_blit.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace skin::win {

namespace {

// DIB pixels are 0x00RRGGBB; skin colours 0x00BBGGRR.
uint32_t DibPixel(Colour c) {
  return uint32_t(BlueOf(c)) | uint32_t(GreenOf(c)) << 8 | uint32_t(RedOf(c)) << 16;
}

}  // namespace

DibBitmap::DibBitmap(int width, int height, Colour fill) {
  if (!Create(width, height)) return;
  std::fill(Bits(), Bits() + size_t(width) * size_t(height), DibPixel(fill));
}

DibBitmap::DibBitmap(const Image& image) {
  // Every pixel is written from the picture: no fill first.
  if (Create(image.Width(), image.Height())) CopyIn(image);
}

bool DibBitmap::CopyIn(const Image& image) {
  if (Empty() || image.Width() > Width() || image.Height() > Height()) return false;
  GdiFlush();
  for (int y = 0; y < image.Height(); ++y) {
    const Colour* src = image.Row(y);
    uint32_t* dst = Bits() + size_t(y) * size_t(Width());
    for (int x = 0; x < image.Width(); ++x) dst[x] = DibPixel(src[x]);
  }
  return true;
}

bool DibBitmap::Reserve(int width, int height, bool shrink) {
  if (width <= 0 || height <= 0) return false;
  // Some room to grow, so a window dragged larger a pixel at a time keeps its pictures.
  const auto roomy = [](int n) { return n + std::min(n / 8 + 64, 256); };
  if (!Empty() && width <= Width() && height <= Height() &&
      (!shrink || (Width() <= 2 * roomy(width) && Height() <= 2 * roomy(height))))
    return true;
  return Create(roomy(width), roomy(height)) || Create(width, height);
}

Colour DibBitmap::Pixel(int x, int y) const {
  GdiFlush();
  const uint32_t p = Bits()[size_t(y) * size_t(Width()) + size_t(x)];
  return Rgb(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
}

Image DibBitmap::ToImage() const {
  Image out(Width(), Height());
  GdiFlush();
  const uint32_t* bits = Bits();
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x) {
      const uint32_t p = bits[size_t(y) * size_t(Width()) + size_t(x)];
      out.SetPixel(x, y, Rgb(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)));
    }
  return out;
}

namespace {

void Stretch(HDC dc, Rect d, const DibBitmap& strip, Rect s) {
  StretchBlt(dc, d.Left, d.Top, d.Width(), d.Height(), strip.Dc(), s.Left, s.Top, s.Width(),
             s.Height(), SRCCOPY);
}

void Place(HDC dc, Rect r, const DibBitmap& work, bool transparent) {
  if (transparent)
    TransparentBlit(dc, r, work, kMagenta);
  else
    BitBlt(dc, r.Left, r.Top, work.Width(), work.Height(), work.Dc(), 0, 0, SRCCOPY);
}

}  // namespace

void RunPieces(HDC dc, int ox, int oy, const DibBitmap& strip, const PieceList& pieces) {
  if (strip.Empty()) return;
  const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  for (const BlitPiece& p : pieces) {
    const Rect d{p.Dst.Left + ox, p.Dst.Top + oy, p.Dst.Right + ox, p.Dst.Bottom + oy};
    switch (p.Kind) {
      case PieceKind::Stretch:
        Stretch(dc, d, strip, p.Src);
        break;
      case PieceKind::Tile: {
        const int tw = p.Src.Width(), th = p.Src.Height();
        for (int y = d.Top; y < d.Bottom; y += th)
          for (int x = d.Left; x < d.Right; x += tw)
            BitBlt(dc, x, y, tw, th, strip.Dc(), p.Src.Left, p.Src.Top, SRCCOPY);
        break;
      }
      case PieceKind::RepeatX: {
        const int tw = p.Src.Width();
        for (int x = d.Left; x < d.Right; x += tw)
          Stretch(dc, {x, d.Top, x + tw, d.Bottom}, strip, p.Src);
        break;
      }
    }
  }
  SetStretchBltMode(dc, oldMode);
}

DibBitmap BuildNinePart(Rect r, const DibBitmap& strip, Margins m, bool vertical, bool tileCentre,
                        int frameCount, int frame) {
  if (r.Inverted()) return {};
  DibBitmap out(r.Width(), r.Height());
  if (out.Empty()) return out;
  RunPieces(out.Dc(), 0, 0, strip,
            NinePartPieces(r.Width(), r.Height(),
                           StripFrame(strip.Width(), strip.Height(), vertical, frameCount, frame),
                           m, tileCentre));
  return out;
}

void DrawNinePart(HDC dc, Rect r, const DibBitmap& strip, bool vertical, bool tileCentre,
                  bool transparent, int frameCount, int frame, Margins m) {
  if (r.Inverted()) return;
  const DibBitmap work = BuildNinePart(r, strip, m, vertical, tileCentre, frameCount, frame);
  if (!work.Empty()) Place(dc, r, work, transparent);
}

void DrawNinePartDirect(HDC dc, Rect r, const DibBitmap& strip, bool vertical, int frameCount,
                        int frame, Margins m) {
  if (r.Inverted()) return;
  RunPieces(dc, r.Left, r.Top, strip,
            NinePartPieces(r.Width(), r.Height(),
                           StripFrame(strip.Width(), strip.Height(), vertical, frameCount, frame),
                           m, false, false));
}

void DrawFrameCentred(HDC dc, Rect r, const DibBitmap& strip, bool transparent, int frameCount,
                      int frame) {
  if (r.Inverted() || strip.Empty()) return;
  const Rect f = StripFrame(strip.Width(), strip.Height(), false, frameCount, frame);
  DibBitmap work(f.Width(), f.Height());
  if (work.Empty()) return;
  BitBlt(work.Dc(), 0, 0, f.Width(), f.Height(), strip.Dc(), f.Left, f.Top, SRCCOPY);
  Place(dc, CentredRect(r, f.Width(), f.Height()), work, transparent);
}

void StretchHorizontal(HDC dc, Rect r, const DibBitmap& strip, bool vertical, int frameCount,
                       int frame, Margins m) {
  RunPieces(dc, 0, 0, strip,
            StretchHorizontalPieces(
                r, StripFrame(strip.Width(), strip.Height(), vertical, frameCount, frame), m));
}

void StretchVertical(HDC dc, Rect r, const DibBitmap& strip, bool vertical, int frameCount,
                     int frame, Margins m) {
  RunPieces(dc, 0, 0, strip,
            StretchVerticalPieces(
                r, StripFrame(strip.Width(), strip.Height(), vertical, frameCount, frame), m));
}

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH b = CreateSolidBrush(colour);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

void TransparentBlit(HDC dc, Rect r, const DibBitmap& bitmap, Colour key) {
  if (r.Inverted() || bitmap.Empty()) return;
  // A bitmap smaller than the rectangle is copied only as far as it reaches.
  const int w = std::min(r.Width(), bitmap.Width()), h = std::min(r.Height(), bitmap.Height());
  if (w <= 0 || h <= 0) return;
  // Monochrome mask: white (1) where the key colour is, black elsewhere; rows are whole words.
  GdiFlush();
  const uint32_t dibKey = DibPixel(key);
  const size_t stride = size_t((w + 15) / 16) * 2;
  std::vector<uint8_t> bits(stride * size_t(h), 0);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = bitmap.Bits() + size_t(y) * size_t(bitmap.Width());
    for (int x = 0; x < w; ++x)
      if ((row[x] & 0xFFFFFF) == dibKey)
        bits[size_t(y) * stride + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
  }
  HBITMAP mask = CreateBitmap(w, h, 1, 1, bits.data());
  if (!mask) return;
  // Where the mask is white the destination stays, elsewhere the bitmap is copied.
  MaskBlt(dc, r.Left, r.Top, w, h, bitmap.Dc(), 0, 0, mask, 0, 0, MAKEROP4(0x00AA0029, SRCCOPY));
  DeleteObject(mask);
}

void DrawNinePartOnto(const DibBitmap& target, Rect r, const DibBitmap& strip, bool vertical,
                      bool tileCentre, int frameCount, int frame, Margins m) {
  if (r.Inverted() || r.IsEmpty() || target.Empty()) return;
  // Drawn in place, cut at r as a picture of r's own size would be (tiles run past their part).
  HDC dc = target.Dc();
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  PatBlt(dc, r.Left, r.Top, r.Width(), r.Height(), BLACKNESS);
  RunPieces(dc, r.Left, r.Top, strip,
            NinePartPieces(r.Width(), r.Height(),
                           StripFrame(strip.Width(), strip.Height(), vertical, frameCount, frame),
                           m, tileCentre));
  RestoreDC(dc, saved);
}

void KeyedCopy(DibBitmap& target, int x, int y, const DibBitmap& source, Rect from, Colour key) {
  if (target.Empty() || source.Empty()) return;
  from = Intersect(from, {0, 0, source.Width(), source.Height()});
  // Where the part lands, cut to the target; the source moves with the cut.
  const Rect to = Intersect(RectOfSize(x, y, from.Width(), from.Height()),
                            {0, 0, target.Width(), target.Height()});
  if (from.IsEmpty() || to.IsEmpty()) return;
  GdiFlush();
  const uint32_t dibKey = DibPixel(key);
  const int sx = from.Left + (to.Left - x), sy = from.Top + (to.Top - y);
  for (int row = 0; row < to.Height(); ++row) {
    const uint32_t* s = source.Bits() + size_t(sy + row) * size_t(source.Width()) + size_t(sx);
    uint32_t* d = target.Bits() + size_t(to.Top + row) * size_t(target.Width()) + size_t(to.Left);
    for (int i = 0; i < to.Width(); ++i)
      if ((s[i] & 0xFFFFFF) != dibKey) d[i] = s[i];
  }
}

namespace {

// The pieces drawn by StretchBlt onto the scratch picture on the key colour, then copied where
// they are not the key: what a picture of r's size made for the call would give.
void DrawPiecesKeyed(DibBitmap& target, DibBitmap& scratch, Rect r, const DibBitmap& strip,
                     const PieceList& pieces, Colour key) {
  // Work pictures of every size go through it: it only grows.
  if (!scratch.Reserve(r.Width(), r.Height(), false)) return;
  GdiFlush();
  const uint32_t fill = DibPixel(key);
  for (int y = 0; y < r.Height(); ++y) {
    uint32_t* row = scratch.Bits() + size_t(y) * size_t(scratch.Width());
    std::fill(row, row + r.Width(), fill);
  }
  RunPieces(scratch.Dc(), 0, 0, strip, pieces);
  KeyedCopy(target, r.Left, r.Top, scratch, {0, 0, r.Width(), r.Height()}, key);
}

}  // namespace

void DrawThreePartKeyed(DibBitmap& target, DibBitmap& scratch, Rect r, const DibBitmap& strip,
                        bool vertical, int frameCount, int frame, Margins m, Colour key) {
  if (r.Inverted() || r.IsEmpty() || strip.Empty()) return;
  DrawPiecesKeyed(
      target, scratch, r, strip,
      ThreePartPieces(r.Width(), r.Height(),
                      StripFrame(strip.Width(), strip.Height(), vertical, frameCount, frame), m),
      key);
}

void DrawFrameKeyed(DibBitmap& target, DibBitmap& scratch, Rect r, const DibBitmap& strip,
                    int frameCount, int frame, Colour key) {
  if (r.Inverted() || r.IsEmpty() || strip.Empty()) return;
  const Rect f = StripFrame(strip.Width(), strip.Height(), false, frameCount, frame);
  // At its own size the frame is copied straight from the strip.
  if (f.Width() == r.Width() && f.Height() == r.Height()) {
    KeyedCopy(target, r.Left, r.Top, strip, f, key);
    return;
  }
  PieceList piece;
  piece.Add({0, 0, r.Width(), r.Height()}, f);
  DrawPiecesKeyed(target, scratch, r, strip, piece, key);
}

void TileBitmap(HDC dc, Rect d, const DibBitmap& bitmap, Rect s) {
  if (s.Width() <= 0 || s.Height() <= 0) return;
  PieceList p;
  p.Add(d, s, PieceKind::Tile);
  RunPieces(dc, 0, 0, bitmap, p);
}

HRGN RegionFromBitmap(const Image& bitmap, int x, int y, int tolB, int tolG, int tolR, Colour key) {
  return RegionFromRects(skin::RegionFromBitmap(bitmap, x, y, tolB, tolG, tolR, key));
}

HRGN RegionFromRects(const std::vector<Rect>& pieces) {
  // Runs of rows one above the other with the same ends are one rectangle: a border's rows
  // mostly are, and the system joins rectangles one by one.
  std::vector<Rect> rects;
  rects.reserve(pieces.size());
  std::map<std::pair<int, int>, size_t> open;  // a rectangle's ends -> its place in rects
  for (const Rect& r : pieces) {
    if (r.IsEmpty() || r.Inverted()) continue;
    const auto found = open.find({r.Left, r.Right});
    if (found != open.end() && rects[found->second].Bottom == r.Top) {
      rects[found->second].Bottom = r.Bottom;
      continue;
    }
    open[{r.Left, r.Right}] = rects.size();
    rects.push_back(r);
  }
  HRGN result = CreateRectRgn(0, 0, 0, 0);
  if (!result) return nullptr;
  constexpr size_t kBatch = 2000;
  std::vector<uint8_t> buffer(sizeof(RGNDATAHEADER) + kBatch * sizeof(RECT));
  for (size_t first = 0; first < rects.size(); first += kBatch) {
    const size_t count = std::min(kBatch, rects.size() - first);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = DWORD(count);
    data->rdh.nRgnSize = DWORD(count * sizeof(RECT));
    RECT bounds{2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1};
    auto* out = reinterpret_cast<RECT*>(data->Buffer);
    for (size_t i = 0; i < count; ++i) {
      const Rect& r = rects[first + i];
      out[i] = {r.Left, r.Top, r.Right, r.Bottom};
      bounds.left = std::min<LONG>(bounds.left, r.Left);
      bounds.top = std::min<LONG>(bounds.top, r.Top);
      bounds.right = std::max<LONG>(bounds.right, r.Right);
      bounds.bottom = std::max<LONG>(bounds.bottom, r.Bottom);
    }
    data->rdh.rcBound = bounds;
    HRGN part = ExtCreateRegion(nullptr, DWORD(sizeof(RGNDATAHEADER) + count * sizeof(RECT)), data);
    if (!part) {
      DeleteObject(result);
      return nullptr;
    }
    if (first == 0) {
      DeleteObject(result);
      result = part;
      continue;
    }
    CombineRgn(result, result, part, RGN_OR);
    DeleteObject(part);
  }
  return result;
}

}  // namespace skin::win
