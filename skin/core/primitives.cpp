#include "skin/core/primitives.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace skin {

Rect StripFrame(int stripWidth, int stripHeight, bool vertical, int frameCount, int frame) {
  const int n = std::max(frameCount, 1);
  const int k = std::clamp(frame, 1, n);
  if (vertical) {
    const int fh = stripHeight / n;
    return {0, (k - 1) * fh, stripWidth, k * fh};
  }
  const int fw = stripWidth / n;
  return {(k - 1) * fw, 0, k * fw, stripHeight};
}

void PieceList::Add(Rect dst, Rect src, PieceKind kind) {
  if (dst.Width() <= 0 || dst.Height() <= 0 || src.Width() <= 0 || src.Height() <= 0) return;
  if (count_ < int(items_.size())) items_[size_t(count_++)] = {dst, src, kind};
}

namespace {

// Two opposite margins of a frame `size` long, for a result `length` long. Each is kept within
// the frame; when together they leave the frame no middle while the result has room between
// them, they are cut in proportion to leave one middle column or row, so the result's middle is
// drawn (a middle of no width draws nothing and leaves a hole).
void FitMargins(int& a, int& b, int size, int length) {
  a = std::clamp(a, 0, std::max(size, 0));
  b = std::clamp(b, 0, std::max(size, 0));
  if (size <= 0 || a + b < size || length <= a + b) return;
  const int room = size - 1, sum = a + b;
  a = int(int64_t(room) * a / sum);
  b = room - a;
}

}  // namespace

PieceList NinePartPieces(int w, int h, Rect frame, Margins m, bool tileCentre, bool withCentre) {
  const int sx = frame.Left, sy = frame.Top, fw = frame.Width(), fh = frame.Height();
  int l = m.Left, r = m.Right, t = m.Top, b = m.Bottom;
  FitMargins(l, r, fw, w);
  FitMargins(t, b, fh, h);
  if (w < l + r) l = r = 0;
  if (h < t + b) t = b = 0;
  PieceList p;
  p.Add({0, 0, l, t}, {sx, sy, sx + l, sy + t});
  p.Add({0, h - b, l, h}, {sx, sy + fh - b, sx + l, sy + fh});
  p.Add({w - r, 0, w, t}, {sx + fw - r, sy, sx + fw, sy + t});
  p.Add({0, t, l, h - b}, {sx, sy + t, sx + l, sy + fh - b});
  p.Add({l, 0, w - r, t}, {sx + l, sy, sx + fw - r, sy + t});
  if (withCentre)
    p.Add({l, t, w - r, h - b}, {sx + l, sy + t, sx + fw - r, sy + fh - b},
          tileCentre ? PieceKind::Tile : PieceKind::Stretch);
  p.Add({w - r, h - b, w, h}, {sx + fw - r, sy + fh - b, sx + fw, sy + fh});
  p.Add({w - r, t, w, h - b}, {sx + fw - r, sy + t, sx + fw, sy + fh - b});
  p.Add({l, h - b, w - r, h}, {sx + l, sy + fh - b, sx + fw - r, sy + fh});
  return p;
}

PieceList ThreePartPieces(int w, int h, Rect frame, Margins m) {
  const int sx = frame.Left, sy = frame.Top, fw = frame.Width(), fh = frame.Height();
  int l = m.Left, r = m.Right;
  FitMargins(l, r, fw, w);
  PieceList p;
  p.Add({0, 0, l, h}, {sx, sy, sx + l, sy + fh});
  // A middle of no width would never advance: it is left out.
  const int mw = fw - l - r;
  if (mw > 0) p.Add({l, 0, w - r, h}, {sx + l, sy, sx + l + mw, sy + fh}, PieceKind::RepeatX);
  p.Add({w - r, 0, w, h}, {sx + fw - r, sy, sx + fw, sy + fh});
  return p;
}

PieceList StretchHorizontalPieces(Rect rc, Rect frame, Margins m) {
  const int sx = frame.Left, sy = frame.Top, fw = frame.Width(), fh = frame.Height();
  int l = m.Left, r = m.Right;
  FitMargins(l, r, fw, rc.Width());
  int top = rc.Top;
  if (fh < rc.Height()) top += (rc.Height() - fh) / 2;
  PieceList p;
  if (rc.Width() < fw) p.Add({rc.Left, top, rc.Right, top + fh}, frame);
  p.Add({rc.Left, top, rc.Left + l, top + fh}, {sx, sy, sx + l, sy + fh});
  p.Add({rc.Left + l, top, rc.Right - r, top + fh}, {sx + l, sy, sx + fw - r, sy + fh});
  p.Add({rc.Right - r, top, rc.Right, top + fh}, {sx + fw - r, sy, sx + fw, sy + fh});
  return p;
}

PieceList StretchVerticalPieces(Rect rc, Rect frame, Margins m) {
  const int sx = frame.Left, sy = frame.Top, fw = frame.Width(), fh = frame.Height();
  int t = m.Top, b = m.Bottom;
  FitMargins(t, b, fh, rc.Height());
  int left = rc.Left;
  if (fw < rc.Width()) left += (rc.Width() - fw) / 2;
  PieceList p;
  if (rc.Height() < fh) p.Add({left, rc.Top, left + fw, rc.Bottom}, frame);
  p.Add({left, rc.Top, left + fw, rc.Top + t}, {sx, sy, sx + fw, sy + t});
  p.Add({left, rc.Top + t, left + fw, rc.Bottom - b}, {sx, sy + t, sx + fw, sy + fh - b});
  p.Add({left, rc.Bottom - b, left + fw, rc.Bottom}, {sx, sy + fh - b, sx + fw, sy + fh});
  return p;
}

Rect CentredRect(Rect r, int fw, int fh) {
  const int x = r.Left + (r.Width() - fw) / 2;
  const int y = r.Top + (r.Height() - fh) / 2;
  return {x, y, x + fw, y + fh};
}

void StretchCopy(Image& target, Rect dst, const Image& from, Rect src) {
  if (from.Empty() || target.Empty() || dst.Width() <= 0 || dst.Height() <= 0 || src.Width() <= 0 ||
      src.Height() <= 0)
    return;
  const Rect clip = Intersect(dst, {0, 0, target.Width(), target.Height()});
  if (clip.IsEmpty()) return;
  const int64_t dw = dst.Width(), dh = dst.Height(), sw = src.Width(), sh = src.Height();
  const bool sameSize = dw == sw && dh == sh;
  const bool inside =
      src.Left >= 0 && src.Top >= 0 && src.Right <= from.Width() && src.Bottom <= from.Height();
  for (int y = clip.Top; y < clip.Bottom; ++y) {
    int syy = src.Top + int(((2 * int64_t(y - dst.Top) + 1) * sh) / (2 * dh));
    syy = std::clamp(syy, 0, from.Height() - 1);
    const Colour* srow = from.Row(syy);
    Colour* drow = target.Row(y);
    if (sameSize && inside) {
      std::memcpy(drow + clip.Left, srow + src.Left + (clip.Left - dst.Left),
                  size_t(clip.Width()) * sizeof(Colour));
      continue;
    }
    for (int x = clip.Left; x < clip.Right; ++x) {
      int sxx = src.Left + int(((2 * int64_t(x - dst.Left) + 1) * sw) / (2 * dw));
      drow[x] = srow[std::clamp(sxx, 0, from.Width() - 1)];
    }
  }
}

void Blit(Image& target, int x, int y, const Image& from) {
  StretchCopy(target, RectOfSize(x, y, from.Width(), from.Height()), from,
              {0, 0, from.Width(), from.Height()});
}

void DrawLine(Image& target, int x0, int y0, int x1, int y1, Colour c) {
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= steps; ++i) {
    const int x = steps ? x0 + (x1 - x0) * i / steps : x0;
    const int y = steps ? y0 + (y1 - y0) * i / steps : y0;
    if (target.Contains(x, y)) target.SetPixel(x, y, c);
  }
}

void RunPieces(Image& target, int ox, int oy, const Image& strip, const PieceList& pieces) {
  for (const BlitPiece& p : pieces) {
    const Rect d{p.Dst.Left + ox, p.Dst.Top + oy, p.Dst.Right + ox, p.Dst.Bottom + oy};
    switch (p.Kind) {
      case PieceKind::Stretch:
        StretchCopy(target, d, strip, p.Src);
        break;
      case PieceKind::Tile: {
        const int tw = p.Src.Width(), th = p.Src.Height();
        for (int y = d.Top; y < d.Bottom; y += th)
          for (int x = d.Left; x < d.Right; x += tw)
            StretchCopy(target, RectOfSize(x, y, tw, th), strip, p.Src);
        break;
      }
      case PieceKind::RepeatX: {
        const int tw = p.Src.Width();
        for (int x = d.Left; x < d.Right; x += tw)
          StretchCopy(target, {x, d.Top, x + tw, d.Bottom}, strip, p.Src);
        break;
      }
    }
  }
}

Image BuildNinePart(Rect r, const Image& strip, Margins m, bool vertical, bool tileCentre,
                    int frameCount, int frame) {
  if (r.Inverted()) return {};
  Image out(r.Width(), r.Height());
  RunPieces(out, 0, 0, strip,
            NinePartPieces(r.Width(), r.Height(), StripFrame(strip, vertical, frameCount, frame), m,
                           tileCentre));
  return out;
}

static void Place(Image& target, Rect r, const Image& work, bool transparent) {
  if (transparent)
    TransparentBlit(target, r, work, kMagenta);
  else
    Blit(target, r.Left, r.Top, work);
}

void DrawNinePart(Image& target, Rect r, const Image& strip, bool vertical, bool tileCentre,
                  bool transparent, int frameCount, int frame, Margins m) {
  if (r.Inverted()) return;
  Place(target, r, BuildNinePart(r, strip, m, vertical, tileCentre, frameCount, frame),
        transparent);
}

void DrawNinePartDirect(Image& target, Rect r, const Image& strip, bool vertical, int frameCount,
                        int frame, Margins m) {
  if (r.Inverted()) return;
  RunPieces(target, r.Left, r.Top, strip,
            NinePartPieces(r.Width(), r.Height(), StripFrame(strip, vertical, frameCount, frame), m,
                           false, false));
}

void DrawThreePart(Image& target, Rect r, const Image& strip, bool vertical, bool transparent,
                   int frameCount, int frame, Margins m) {
  if (r.Inverted()) return;
  // Composed over what is there, so a gap between the ends shows the target unchanged.
  Image work(r.Width(), r.Height(), kMagenta);
  if (!transparent) {
    const Rect seen = Intersect(r, {0, 0, target.Width(), target.Height()});
    StretchCopy(work,
                {seen.Left - r.Left, seen.Top - r.Top, seen.Right - r.Left, seen.Bottom - r.Top},
                target, seen);
  }
  RunPieces(
      work, 0, 0, strip,
      ThreePartPieces(r.Width(), r.Height(), StripFrame(strip, vertical, frameCount, frame), m));
  Place(target, r, work, transparent);
}

void DrawFrame(Image& target, Rect r, const Image& strip, bool transparent, int frameCount,
               int frame) {
  if (r.Inverted()) return;
  Image work(r.Width(), r.Height());
  StretchCopy(work, {0, 0, r.Width(), r.Height()}, strip,
              StripFrame(strip, false, frameCount, frame));
  Place(target, r, work, transparent);
}

void DrawFrameCentred(Image& target, Rect r, const Image& strip, bool transparent, int frameCount,
                      int frame) {
  if (r.Inverted()) return;
  const Rect f = StripFrame(strip, false, frameCount, frame);
  const Image work = strip.Crop(f);
  Place(target, CentredRect(r, f.Width(), f.Height()), work, transparent);
}

void StretchHorizontal(Image& target, Rect r, const Image& strip, bool vertical, int frameCount,
                       int frame, Margins m) {
  RunPieces(target, 0, 0, strip,
            StretchHorizontalPieces(r, StripFrame(strip, vertical, frameCount, frame), m));
}

void StretchVertical(Image& target, Rect r, const Image& strip, bool vertical, int frameCount,
                     int frame, Margins m) {
  RunPieces(target, 0, 0, strip,
            StretchVerticalPieces(r, StripFrame(strip, vertical, frameCount, frame), m));
}

void TransparentBlit(Image& target, Rect r, const Image& bitmap, Colour key) {
  if (r.Inverted()) return;
  const int w = std::min(r.Width(), bitmap.Width()), h = std::min(r.Height(), bitmap.Height());
  for (int y = 0; y < h; ++y) {
    const int ty = r.Top + y;
    if (ty < 0 || ty >= target.Height()) continue;
    const Colour* src = bitmap.Row(y);
    Colour* dst = target.Row(ty);
    for (int x = 0; x < w; ++x) {
      const int tx = r.Left + x;
      if (tx >= 0 && tx < target.Width() && src[x] != key) dst[tx] = src[x];
    }
  }
}

void TileBitmap(Image& target, Rect d, const Image& bitmap, Rect s) {
  if (s.Width() <= 0 || s.Height() <= 0) return;
  PieceList p;
  p.Add(d, s, PieceKind::Tile);
  RunPieces(target, 0, 0, bitmap, p);
}

std::vector<Rect> RegionFromBitmap(const Image& bitmap, int x, int y, int tolB, int tolG, int tolR,
                                   Colour key) {
  const int rLo = RedOf(key), gLo = GreenOf(key), bLo = BlueOf(key);
  const int rHi = std::min(255, rLo + tolR), gHi = std::min(255, gLo + tolG),
            bHi = std::min(255, bLo + tolB);
  auto keyed = [&](Colour c) {
    const int r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
    return r >= rLo && r <= rHi && g >= gLo && g <= gHi && b >= bLo && b <= bHi;
  };
  std::vector<Rect> rects;
  for (int row = 0; row < bitmap.Height(); ++row) {
    const Colour* p = bitmap.Row(row);
    int col = 0;
    while (col < bitmap.Width()) {
      while (col < bitmap.Width() && keyed(p[col])) ++col;
      const int start = col;
      while (col < bitmap.Width() && !keyed(p[col])) ++col;
      if (col > start) rects.push_back({start + x, row + y, col + x, row + y + 1});
    }
  }
  return rects;
}

}  // namespace skin
