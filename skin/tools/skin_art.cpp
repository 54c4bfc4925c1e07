#include "skin/tools/skin_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "skin/core/bmp.h"
#include "skin/core/image_ops.h"
#include "skin/tools/noctilane_ini.h"

namespace skin {
namespace {

// ------------------------------------------------------------------ painting helpers

Colour Mix(Colour a, Colour b, double t) {
  auto ch = [&](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return Rgb(ch(RedOf(a), RedOf(b)), ch(GreenOf(a), GreenOf(b)), ch(BlueOf(a), BlueOf(b)));
}

void VGradient(Image& img, Rect r, Colour top, Colour bottom) {
  const int h = r.Height();
  for (int y = r.Top; y < r.Bottom; ++y)
    img.FillRect({r.Left, y, r.Right, y + 1},
                 Mix(top, bottom, h > 1 ? double(y - r.Top) / (h - 1) : 0));
}

void HGradient(Image& img, Rect r, Colour left, Colour right) {
  const int w = r.Width();
  for (int x = r.Left; x < r.Right; ++x)
    img.FillRect({x, r.Top, x + 1, r.Bottom},
                 Mix(left, right, w > 1 ? double(x - r.Left) / (w - 1) : 0));
}

enum Corner : unsigned { kTL = 1, kTR = 2, kBL = 4, kBR = 8, kAll = 15 };

// Whether the centre of pixel (x, y) lies inside r with the flagged corners rounded.
bool InRounded(Rect r, double rad, unsigned corners, int x, int y) {
  const double px = x + 0.5, py = y + 0.5;
  if (px < r.Left || py < r.Top || px > r.Right || py > r.Bottom) return false;
  if (rad <= 0) return true;
  const bool left = px<r.Left + rad, right = px> r.Right - rad;
  const bool top = py<r.Top + rad, bottom = py> r.Bottom - rad;
  double cx, cy;
  if (left && top && (corners & kTL)) {
    cx = r.Left + rad;
    cy = r.Top + rad;
  } else if (right && top && (corners & kTR)) {
    cx = r.Right - rad;
    cy = r.Top + rad;
  } else if (left && bottom && (corners & kBL)) {
    cx = r.Left + rad;
    cy = r.Bottom - rad;
  } else if (right && bottom && (corners & kBR)) {
    cx = r.Right - rad;
    cy = r.Bottom - rad;
  } else {
    return true;
  }
  const double dx = px - cx, dy = py - cy;
  return dx * dx + dy * dy <= rad * rad;
}

Rect Inset(Rect r, int d) { return {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d}; }

struct BoxStyle {
  Colour fillTop, fillBottom;
  Colour border;
  Colour highlight = kMagenta;  // a line inside the border; magenta for none
  int radius = 3;
  unsigned corners = kAll;
  bool cut = true;  // outside the shape becomes magenta
};

// A rounded box with a one-pixel border, an optional highlight ring and a vertical gradient.
void Box(Image& img, Rect r, const BoxStyle& s) {
  const Rect visible = Intersect(r, {0, 0, img.Width(), img.Height()});
  for (int y = visible.Top; y < visible.Bottom; ++y)
    for (int x = visible.Left; x < visible.Right; ++x) {
      if (!InRounded(r, s.radius, s.corners, x, y)) {
        if (s.cut) img.SetPixel(x, y, kMagenta);
        continue;
      }
      Colour c;
      if (!InRounded(Inset(r, 1), s.radius - 1, s.corners, x, y)) {
        c = s.border;
      } else if (s.highlight != kMagenta &&
                 !InRounded(Inset(r, 2), s.radius - 2, s.corners, x, y) && y < r.Bottom - 2) {
        c = s.highlight;
      } else {
        const int h = std::max(r.Height() - 3, 1);
        c = Mix(s.fillTop, s.fillBottom, std::clamp(double(y - r.Top - 1) / h, 0.0, 1.0));
      }
      img.SetPixel(x, y, c);
    }
}

void Put(Image& img, int x, int y, Colour c) {
  if (img.Contains(x, y)) img.SetPixel(x, y, c);
}

// A filled triangle arrow of `size` rows pointing in direction 0 up, 1 down, 2 left, 3 right,
// its base centred on (cx, cy).
void Arrow(Image& img, int cx, int cy, int size, int dir, Colour c) {
  for (int i = 0; i < size; ++i) {
    const int half = i;  // row i (from the tip) is 2i + 1 wide
    const int along = dir == 0 || dir == 2 ? i - size / 2 : size / 2 - i;
    for (int k = -half; k <= half; ++k) {
      if (dir <= 1)
        Put(img, cx + k, cy + along, c);
      else
        Put(img, cx + along, cy + k, c);
    }
  }
}

void ThickLine(Image& img, int x0, int y0, int x1, int y1, int thickness, Colour c) {
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= steps; ++i) {
    const int x = x0 + (steps ? (x1 - x0) * i / steps : 0);
    const int y = y0 + (steps ? (y1 - y0) * i / steps : 0);
    for (int t = 0; t < thickness; ++t) Put(img, x + t, y, c);
  }
}

void Outline(Image& img, Rect r, int top, Colour c) {
  for (int x = r.Left; x < r.Right; ++x) {
    for (int t = 0; t < top; ++t) Put(img, x, r.Top + t, c);
    Put(img, x, r.Bottom - 1, c);
  }
  for (int y = r.Top; y < r.Bottom; ++y) {
    Put(img, r.Left, y, c);
    Put(img, r.Right - 1, y, c);
  }
}

// Deterministic star positions for the caption.
uint32_t NextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// A strip of `frames` frames of fw x fh side by side, each drawn by `paint`(frame, origin).
Image Strip(int frames, int fw, int fh, const std::function<void(Image&, int, Rect)>& paint) {
  Image img(frames * fw, fh, kMagenta);
  for (int f = 1; f <= frames; ++f) paint(img, f, RectOfSize((f - 1) * fw, 0, fw, fh));
  return img;
}

// ------------------------------------------------------------------ palette

constexpr Colour kOutline = Rgb(12, 16, 38);
constexpr Colour kInnerLine = Rgb(10, 13, 30);
constexpr Colour kAccent = Rgb(92, 140, 230);
constexpr Colour kAccentSoft = Rgb(150, 185, 245);
constexpr Colour kAccentDeep = Rgb(44, 84, 170);
constexpr Colour kFace = Rgb(230, 233, 241);
constexpr Colour kFaceLight = Rgb(248, 249, 252);
constexpr Colour kFaceDark = Rgb(214, 219, 231);
constexpr Colour kEdge = Rgb(132, 142, 170);
constexpr Colour kEdgeSoft = Rgb(190, 196, 212);
constexpr Colour kInk = Rgb(24, 30, 52);
constexpr Colour kInkSoft = Rgb(60, 70, 100);
constexpr Colour kDisabledInk = Rgb(160, 166, 182);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kMenu = Rgb(247, 248, 252);

// The night colours of the window frame, active and inactive.
struct FramePalette {
  Colour outline, highlight, captionTop, captionBottom, body, bodyLight, inner, star;
};
constexpr FramePalette kActive = {kOutline,        Rgb(84, 108, 176), Rgb(44, 60, 118),
                                  Rgb(22, 30, 66), Rgb(26, 35, 74),   Rgb(52, 68, 124),
                                  kInnerLine,      Rgb(190, 205, 245)};
constexpr FramePalette kInactive = {Rgb(46, 50, 66),  Rgb(128, 134, 156), Rgb(98, 104, 128),
                                    Rgb(76, 81, 102), Rgb(80, 85, 106),   Rgb(110, 116, 138),
                                    Rgb(44, 48, 62),  Rgb(150, 156, 176)};

constexpr int kCaptionHeight = 26;
constexpr int kBorder = 5;

Colour CaptionRow(const FramePalette& p, int y) {
  if (y == 0) return p.outline;
  if (y == 1) return p.highlight;
  return Mix(p.captionTop, p.captionBottom, double(y - 2) / (kCaptionHeight - 3));
}

// ------------------------------------------------------------------ window frame

// Top border: two caption frames one above the other; a fixed left end (40), a tiled starry
// middle (64) and a fixed right end (80).
Image TopBorder() {
  const int w = 40 + 64 + 80;
  Image img(w, 2 * kCaptionHeight);
  for (int f = 0; f < 2; ++f) {
    const FramePalette& p = f == 0 ? kActive : kInactive;
    const int oy = f * kCaptionHeight;
    for (int y = 0; y < kCaptionHeight; ++y)
      img.FillRect({0, oy + y, w, oy + y + 1}, CaptionRow(p, y));
    uint32_t seed = 20000;
    for (int i = 0; i < 26; ++i) {
      const int x = int(NextRandom(seed) % unsigned(w));
      const int y = 4 + int(NextRandom(seed) % unsigned(kCaptionHeight - 8));
      const double strength = 0.25 + 0.1 * (NextRandom(seed) % 4);
      img.SetPixel(x, oy + y, Mix(img.Pixel(x, oy + y), p.star, strength));
      if (i % 9 == 0 && x + 1 < w) {  // a few brighter ones with a faint glow
        img.SetPixel(x, oy + y, Mix(img.Pixel(x, oy + y), p.star, 0.75));
        img.SetPixel(x + 1, oy + y, Mix(img.Pixel(x + 1, oy + y), p.star, 0.25));
        img.SetPixel(x, oy + y + 1, Mix(img.Pixel(x, oy + y + 1), p.star, 0.25));
      }
    }
  }
  return img;
}

// Left border: two frames side by side, 5 wide: the caption part (26 rows) with the rounded
// top corner, an 8-row middle that is stretched, and a 5-row bottom with a small rounded corner.
Image LeftBorder() {
  const int h = kCaptionHeight + 8 + kBorder;
  Image img(2 * kBorder, h);
  for (int f = 0; f < 2; ++f) {
    const FramePalette& p = f == 0 ? kActive : kInactive;
    const int ox = f * kBorder;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < kBorder; ++x) {
        // Rows 0..25 continue the caption; below, the frame body with an outer outline on the
        // left, an inner line next to the client area, and at the bottom the bottom border's
        // rows (inner, light, body, body, outline) meeting it.
        const int fromBottom = h - 1 - y;
        Colour c;
        if (y < kCaptionHeight)
          c = x == 0 || y == 0  ? p.outline
              : x == 1 && y > 1 ? Mix(CaptionRow(p, y), p.highlight, 0.5)
                                : CaptionRow(p, y);
        else if (x == 0 || fromBottom == 0)
          c = p.outline;
        else if (fromBottom >= 4)
          c = x == 4 ? p.inner : x == 1 ? p.bodyLight : p.body;
        else
          c = x == 1 || fromBottom == 3 ? p.bodyLight : p.body;
        img.SetPixel(ox + x, y, c);
      }
    // Rounded corners: radius 5 at the top, 3 at the bottom; the outline follows the curve.
    const Rect whole{ox, 0, ox + 2 * kBorder + 4, h};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < kBorder; ++x) {
        const bool topPart = y < kBorder;
        const double rad = topPart ? 5 : 3;
        if (!InRounded(whole, rad, topPart ? kTL : kBL, ox + x, y))
          img.SetPixel(ox + x, y, kMagenta);
        else if (!InRounded(Inset(whole, 1), rad - 1, topPart ? kTL : kBL, ox + x, y) &&
                 (topPart || y >= h - 3))
          img.SetPixel(ox + x, y, p.outline);
      }
  }
  return img;
}

Image RightBorder() {
  Image img = LeftBorder();
  // Mirror each frame in place: the outline goes to the outer (right) side.
  Image out(img.Width(), img.Height());
  for (int f = 0; f < 2; ++f)
    for (int y = 0; y < img.Height(); ++y)
      for (int x = 0; x < kBorder; ++x)
        out.SetPixel(f * kBorder + x, y, img.Pixel(f * kBorder + kBorder - 1 - x, y));
  return out;
}

// Bottom border: two 5-row frames one above the other.
Image BottomBorder() {
  const int w = 16;
  Image img(w, 2 * kBorder);
  for (int f = 0; f < 2; ++f) {
    const FramePalette& p = f == 0 ? kActive : kInactive;
    const Colour rows[kBorder] = {p.inner, p.bodyLight, p.body, p.body, p.outline};
    for (int y = 0; y < kBorder; ++y)
      img.FillRect({0, f * kBorder + y, w, f * kBorder + y + 1}, rows[y]);
  }
  return img;
}

// Two stacked frames of a soft capsule behind the caption text.
Image TextBack() {
  const int w = 24;
  Image img(w, 2 * kCaptionHeight, kMagenta);
  for (int f = 0; f < 2; ++f) {
    const FramePalette& p = f == 0 ? kActive : kInactive;
    const Rect pill{0, f * kCaptionHeight + 5, w, f * kCaptionHeight + 21};
    Box(img, pill,
        {Mix(p.captionTop, kOutline, 0.45), Mix(p.captionBottom, kOutline, 0.35),
         Mix(p.captionTop, p.highlight, 0.3), kMagenta, 8, kAll, true});
  }
  return img;
}

// Menu bar: two stacked frames, stretched between 2-pixel ends.
Image MenuBarPicture() {
  const int w = 24, h = 20;
  Image img(w, 2 * h);
  for (int f = 0; f < 2; ++f) {
    const FramePalette& p = f == 0 ? kActive : kInactive;
    const Rect r{0, f * h, w, f * h + h};
    VGradient(img, r, Mix(p.body, p.highlight, 0.28), p.body);
    img.FillRect({0, r.Top, w, r.Top + 1}, Mix(p.body, p.highlight, 0.5));
    img.FillRect({0, r.Bottom - 1, w, r.Bottom}, p.inner);
  }
  return img;
}

enum class CaptionGlyph { Close, Maximize, Restore, Minimize };

void DrawCaptionGlyph(Image& img, Rect r, CaptionGlyph g, Colour c, int shift) {
  const int x = r.Left + 5 + shift, y = r.Top + 5 + shift;
  switch (g) {
    case CaptionGlyph::Close:
      ThickLine(img, x, y, x + 6, y + 7, 2, c);
      ThickLine(img, x + 6, y, x, y + 7, 2, c);
      break;
    case CaptionGlyph::Maximize:
      Outline(img, {x, y, x + 8, y + 8}, 2, c);
      break;
    case CaptionGlyph::Restore:
      Outline(img, {x + 2, y, x + 8, y + 6}, 2, c);
      img.FillRect({x + 1, y + 3, x + 6, y + 8}, img.Pixel(r.Left + 9, r.Top + 16));
      Outline(img, {x, y + 3, x + 6, y + 9}, 2, c);
      break;
    case CaptionGlyph::Minimize:
      img.FillRect({x, y + 6, x + 8, y + 8}, c);
      break;
  }
}

// A caption button: four 18 x 18 frames: normal, pressed, hot, inactive.
Image CaptionButton(CaptionGlyph g) {
  const bool close = g == CaptionGlyph::Close;
  return Strip(4, 18, 18, [&](Image& img, int f, Rect r) {
    BoxStyle s;
    s.radius = 4;
    Colour ink = Rgb(232, 238, 252);
    int shift = 0;
    switch (f) {
      case 1:
        s.fillTop = Rgb(62, 82, 144);
        s.fillBottom = Rgb(42, 58, 110);
        s.border = Rgb(98, 124, 194);
        break;
      case 2:
        s.fillTop = Rgb(26, 36, 78);
        s.fillBottom = Rgb(38, 52, 100);
        s.border = Rgb(78, 98, 168);
        ink = Rgb(200, 210, 236);
        shift = 1;
        break;
      case 3:
        s.fillTop = close ? Rgb(226, 86, 94) : Rgb(96, 136, 226);
        s.fillBottom = close ? Rgb(178, 46, 58) : Rgb(60, 98, 192);
        s.border = close ? Rgb(246, 150, 150) : kAccentSoft;
        ink = kWhite;
        break;
      default:
        s.fillTop = Rgb(112, 118, 142);
        s.fillBottom = Rgb(90, 96, 118);
        s.border = Rgb(132, 138, 160);
        ink = Rgb(196, 200, 214);
        break;
    }
    Box(img, r, s);
    DrawCaptionGlyph(img, r, g, ink, shift);
  });
}

// The controls of a maximized MDI child in the menu bar: minimize, restore and close, each four
// 16 x 14 frames (normal, pressed, inactive, hot).
Image MdiControls() {
  const CaptionGlyph glyphs[3] = {CaptionGlyph::Minimize, CaptionGlyph::Restore,
                                  CaptionGlyph::Close};
  Image img(12 * 16, 14, kMagenta);
  for (int b = 0; b < 3; ++b)
    for (int f = 0; f < 4; ++f) {
      const Rect r = RectOfSize((b * 4 + f) * 16, 0, 16, 14);
      const bool pressed = f == 1, hot = f == 3;
      Box(img, r,
          {pressed ? Rgb(26, 36, 78)
           : hot   ? Rgb(96, 136, 226)
                   : Rgb(52, 70, 126),
           pressed ? Rgb(38, 52, 100)
           : hot   ? Rgb(60, 98, 192)
                   : Rgb(36, 50, 98),
           f == 2 ? Rgb(110, 116, 138) : Rgb(98, 124, 194), kMagenta, 3});
      const Colour ink = f == 2 ? Rgb(180, 186, 204) : Rgb(232, 238, 252);
      const int x = r.Left + 4, y = r.Top + 3;
      switch (glyphs[b]) {
        case CaptionGlyph::Minimize:
          img.FillRect({x, y + 6, x + 8, y + 8}, ink);
          break;
        case CaptionGlyph::Restore:
          Outline(img, {x + 2, y, x + 8, y + 5}, 2, ink);
          Outline(img, {x, y + 3, x + 6, y + 8}, 2, ink);
          break;
        default:
          ThickLine(img, x + 1, y, x + 6, y + 7, 2, ink);
          ThickLine(img, x + 6, y, x + 1, y + 7, 2, ink);
          break;
      }
    }
  return img;
}

// ------------------------------------------------------------------ controls

// Push button: five 24 x 22 frames: normal, pressed, disabled, hot or focused, default.
Image PushButton() {
  return Strip(5, 24, 22, [](Image& img, int f, Rect r) {
    BoxStyle s;
    s.radius = 4;
    switch (f) {
      case 1:
        s = {kFaceLight, kFaceDark, kEdge, kWhite, 4};
        break;
      case 2:
        s = {Rgb(196, 206, 226), Rgb(222, 228, 240), Rgb(78, 100, 160), kMagenta, 4};
        break;
      case 3:
        s = {Rgb(240, 241, 245), Rgb(236, 238, 243), kEdgeSoft, kMagenta, 4};
        break;
      default:
        s = {Rgb(246, 250, 255), Rgb(214, 226, 248), kAccent, Rgb(226, 236, 255), 4};
        break;
    }
    Box(img, r, s);
  });
}

// Check box glyphs: twelve 13 x 13 frames: empty, ticked, mixed; each normal, hot, pressed,
// disabled.
Image CheckStrip() {
  return Strip(12, 13, 13, [](Image& img, int f, Rect r) {
    const int state = (f - 1) % 4;  // 0 normal, 1 hot, 2 pressed, 3 disabled
    const int kind = (f - 1) / 4;   // 0 empty, 1 ticked, 2 mixed
    const Colour border = state == 1 ? kAccent : state == 3 ? kEdgeSoft : Rgb(112, 122, 152);
    const Colour top = state == 2 ? Rgb(206, 214, 232) : state == 3 ? Rgb(242, 243, 246) : kWhite;
    const Colour bottom = state == 2   ? Rgb(226, 232, 244)
                          : state == 3 ? Rgb(238, 239, 243)
                                       : Rgb(232, 236, 246);
    Box(img, r, {top, bottom, border, kMagenta, 2});
    const Colour ink = state == 3 ? kDisabledInk : Rgb(30, 66, 170);
    if (kind == 1) {
      const int x = r.Left, y = r.Top;
      ThickLine(img, x + 3, y + 6, x + 5, y + 8, 2, ink);
      ThickLine(img, x + 5, y + 8, x + 9, y + 3, 2, ink);
    } else if (kind == 2) {
      img.FillRect(Inset(r, 4), ink);
    }
  });
}

// Radio glyphs: eight 13 x 13 frames: unchecked, checked; each normal, hot, pressed, disabled.
Image RadioStrip() {
  return Strip(8, 13, 13, [](Image& img, int f, Rect r) {
    const int state = (f - 1) % 4;
    const bool checked = f > 4;
    const Colour border = state == 1 ? kAccent : state == 3 ? kEdgeSoft : Rgb(112, 122, 152);
    const Colour top = state == 2 ? Rgb(206, 214, 232) : state == 3 ? Rgb(242, 243, 246) : kWhite;
    Box(img, r, {top, state == 3 ? top : Rgb(232, 236, 246), border, kMagenta, 6});
    if (checked) {
      const Colour ink = state == 3 ? kDisabledInk : Rgb(30, 66, 170);
      for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
          const double dx = x + 0.5 - 6.5, dy = y + 0.5 - 6.5;
          if (dx * dx + dy * dy <= 2.6 * 2.6) img.SetPixel(r.Left + x, r.Top + y, ink);
        }
    }
  });
}

// Progress: the empty track and the filled part, 24 x 14 each.
Image ProgressPicture() {
  return Strip(2, 24, 14, [](Image& img, int f, Rect r) {
    if (f == 1)
      Box(img, r, {Rgb(210, 215, 228), Rgb(242, 244, 249), Rgb(150, 158, 182), kMagenta, 4});
    else
      Box(img, r, {Rgb(128, 170, 246), Rgb(52, 98, 200), kAccentDeep, Rgb(170, 200, 252), 4});
  });
}

Image ProgressChunk() {
  Image img(8, 10, kMagenta);
  VGradient(img, {0, 0, 6, 10}, Rgb(128, 170, 246), Rgb(52, 98, 200));
  return img;
}

// Tabs: five 28 x 22 frames: other tab, current tab, hot tab, and two more of the first.
Image TabsPicture() {
  return Strip(5, 28, 22, [](Image& img, int f, Rect r) {
    BoxStyle s{Rgb(226, 230, 240), Rgb(210, 216, 230), kEdge, kMagenta, 5, kTL | kTR};
    if (f == 2) s = {kWhite, kFace, kEdge, kMagenta, 5, kTL | kTR};
    if (f == 3) s = {Rgb(238, 243, 252), Rgb(218, 226, 242), kAccentSoft, kMagenta, 5, kTL | kTR};
    Box(img, {r.Left, r.Top, r.Right, r.Bottom + 1}, s);  // open at the bottom
    if (f == 2) {
      // The current tab carries an accent on its top edge and opens into the page.
      for (int x = r.Left + 2; x < r.Right - 2; ++x) {
        img.SetPixel(x, r.Top + 1, kAccent);
        img.SetPixel(x, r.Top + 2, kAccent);
      }
      for (int x = r.Left + 1; x < r.Right - 1; ++x) img.SetPixel(x, r.Bottom - 1, kFace);
    } else {
      for (int x = r.Left; x < r.Right; ++x) img.SetPixel(x, r.Bottom - 1, kEdge);
    }
  });
}

// The page border around a tab control's pages (margins 4, 5, 4, 4; the centre is not drawn).
Image TabBorder() {
  Image img(16, 16, kFace);
  Outline(img, {0, 0, 16, 16}, 1, kEdge);
  for (int i = 1; i < 15; ++i) {
    img.SetPixel(i, 1, kWhite);
    img.SetPixel(1, i, kWhite);
    img.SetPixel(i, 14, kEdgeSoft);
    img.SetPixel(14, i, kEdgeSoft);
  }
  return img;
}

// Status-bar panels: lowered, raised, none (12 x 12).
Image StatusBarEdges() {
  return Strip(3, 12, 12, [](Image& img, int f, Rect r) {
    img.FillRect(r, kFace);
    if (f == 3) return;
    const Colour tl = f == 1 ? Rgb(160, 168, 190) : kWhite;
    const Colour br = f == 1 ? kWhite : Rgb(160, 168, 190);
    for (int i = 0; i < 12; ++i) {
      img.SetPixel(r.Left + i, r.Top, tl);
      img.SetPixel(r.Left, r.Top + i, tl);
      img.SetPixel(r.Left + i, r.Bottom - 1, br);
      img.SetPixel(r.Right - 1, r.Top + i, br);
    }
  });
}

// Combo-box drop button: four 17 x 21 frames (normal, pressed, disabled, hot), rounded on the
// right, a separator on the left.
Image ComboButtonPicture() {
  return Strip(4, 17, 21, [](Image& img, int f, Rect r) {
    BoxStyle s{kFaceLight, kFaceDark, kEdge, kMagenta, 3, kTR | kBR};
    if (f == 2)
      s = {Rgb(196, 206, 226), Rgb(222, 228, 240), Rgb(78, 100, 160), kMagenta, 3, kTR | kBR};
    if (f == 3) s = {Rgb(242, 243, 246), Rgb(238, 239, 243), kEdgeSoft, kMagenta, 3, kTR | kBR};
    if (f == 4) s = {Rgb(246, 250, 255), Rgb(214, 226, 248), kAccent, kMagenta, 3, kTR | kBR};
    Box(img, r, s);
  });
}

// Edit frame of a combo box: four 20 x 21 frames (normal, focused, disabled, hot).
Image SunkEdgePicture() {
  return Strip(4, 20, 21, [](Image& img, int f, Rect r) {
    const Colour border = f == 2 ? kAccent : f == 3 ? kEdgeSoft : f == 4 ? kAccentSoft : kEdge;
    const Colour fill = f == 3 ? Rgb(240, 241, 245) : kWhite;
    Box(img, r, {fill, fill, border, kMagenta, 3});
  });
}

// Glyphs on magenta: four combo arrows (normal, pressed, disabled, hot) and a size grip.
Image ExtraImagesPicture() {
  return Strip(5, 12, 12, [](Image& img, int f, Rect r) {
    if (f <= 4) {
      const Colour ink = f == 1 ? kInkSoft : f == 2 ? kInk : f == 3 ? kDisabledInk : kAccentDeep;
      Arrow(img, r.Left + 6, r.Top + 6, 4, 1, ink);
      return;
    }
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x)
        if (x + y >= 11 && x % 3 == 1 && y % 3 == 1) {
          img.SetPixel(r.Left + x, r.Top + y, Rgb(140, 148, 172));
          img.SetPixel(r.Left + x + 1, r.Top + y + 1, kWhite);
        }
  });
}

// Drop-down menu items: five 32 x 20 frames: normal, separator source, disabled, selected, and
// a copy of the selected one.
Image MenuItemPicture() {
  return Strip(5, 32, 20, [](Image& img, int f, Rect r) {
    img.FillRect(r, kMenu);
    if (f == 2) {
      for (int x = r.Left + 3; x < r.Right - 3; ++x) {
        img.SetPixel(x, r.Top + 14, Rgb(200, 205, 220));
        img.SetPixel(x, r.Top + 15, kWhite);
      }
      // Outside the line the separator lets the popup show.
      img.FillRect({r.Left, r.Top, r.Right, r.Top + 14}, kMagenta);
      img.FillRect({r.Left, r.Top + 16, r.Right, r.Bottom}, kMagenta);
      img.FillRect({r.Left, r.Top + 14, r.Left + 3, r.Top + 16}, kMagenta);
      img.FillRect({r.Right - 3, r.Top + 14, r.Right, r.Top + 16}, kMagenta);
    } else if (f >= 4) {
      Box(img, Inset(r, 1),
          {Rgb(76, 118, 208), Rgb(48, 86, 176), Rgb(40, 72, 150), Rgb(104, 142, 224), 3});
      for (int x = r.Left; x < r.Right; ++x) {
        img.SetPixel(x, r.Top, kMagenta);
        img.SetPixel(x, r.Bottom - 1, kMagenta);
      }
      for (int y = r.Top; y < r.Bottom; ++y) {
        img.SetPixel(r.Left, y, kMagenta);
        img.SetPixel(r.Right - 1, y, kMagenta);
      }
    }
  });
}

// The popup frame: its outer 3 pixels are painted around every drop-down.
Image MenuBackgroundPicture() {
  Image img(12, 12, kMenu);
  Outline(img, {0, 0, 12, 12}, 1, Rgb(44, 58, 108));
  Outline(img, {1, 1, 11, 11}, 1, Rgb(214, 222, 240));
  return img;
}

// A scroll arrow button, 17 x 17, on magenta.
void ScrollArrow(Image& img, Rect r, int dir, int state) {
  BoxStyle s{kFaceLight, kFaceDark, Rgb(160, 168, 192), kMagenta, 3};
  Colour ink = kInkSoft;
  if (state == 1) {
    s = {Rgb(190, 200, 224), Rgb(214, 222, 238), Rgb(92, 110, 164), kMagenta, 3};
    ink = kInk;
  } else if (state == 2) {
    s = {Rgb(242, 243, 246), Rgb(238, 239, 243), kEdgeSoft, kMagenta, 3};
    ink = kDisabledInk;
  } else if (state == 3) {
    s = {Rgb(246, 250, 255), Rgb(214, 226, 248), kAccent, kMagenta, 3};
    ink = kAccentDeep;
  }
  Box(img, r, s);
  Arrow(img, r.Left + 8 + (state == 1), r.Top + 8 + (state == 1), 4, dir, ink);
}

// The cross-section of a thumb: grips are drawn over its middle, so they share its colours.
struct ThumbColours {
  Colour top, bottom, border;
};
ThumbColours ThumbState(int frame) {  // 1 normal, 2 pressed, 3 hot
  if (frame == 2) return {Rgb(120, 146, 204), Rgb(96, 122, 186), Rgb(58, 80, 140)};
  if (frame == 3) return {Rgb(184, 206, 250), Rgb(146, 176, 236), Rgb(74, 112, 196)};
  return {Rgb(200, 208, 226), Rgb(168, 178, 204), Rgb(110, 122, 156)};
}

// Fills r with the thumb body across `vertical` (true: the gradient runs left to right).
void ThumbBody(Image& img, Rect r, int frame, bool vertical, bool rounded) {
  const ThumbColours c = ThumbState(frame);
  if (rounded) {
    Box(img, r, {c.top, c.bottom, c.border, kMagenta, 5});
    if (vertical) {
      // Re-shade left to right for a vertical thumb.
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left + 1; x < r.Right - 1; ++x)
          if (img.Pixel(x, y) != kMagenta && img.Pixel(x, y) != c.border)
            img.SetPixel(x, y, Mix(c.top, c.bottom, double(x - r.Left) / (r.Width() - 1)));
    }
    return;
  }
  if (vertical)
    HGradient(img, r, c.top, c.bottom);
  else
    VGradient(img, r, c.top, c.bottom);
  for (int i = 0; i < (vertical ? r.Height() : r.Width()); ++i) {
    if (vertical) {
      img.SetPixel(r.Left, r.Top + i, c.border);
      img.SetPixel(r.Right - 1, r.Top + i, c.border);
    } else {
      img.SetPixel(r.Left + i, r.Top, c.border);
      img.SetPixel(r.Left + i, r.Bottom - 1, c.border);
    }
  }
}

// Scroll bar strip: 23 frames of 17 x 17: left, right, up and down arrows (normal, pressed,
// disabled, hot each), horizontal grips (normal, pressed, hot), vertical grips, one spare.
Image ScrollbarPicture() {
  return Strip(23, 17, 17, [](Image& img, int f, Rect r) {
    if (f <= 16) {
      const int group = (f - 1) / 4;
      const int dir = group == 0 ? 2 : group == 1 ? 3 : group == 2 ? 0 : 1;
      ScrollArrow(img, r, dir, (f - 1) % 4);
      return;
    }
    if (f <= 22) {
      const bool vertical = f >= 20;
      const int state = (f - 17) % 3 + 1;
      ThumbBody(img, r, state, vertical, false);
      const Colour ridge = Mix(ThumbState(state).border, kWhite, 0.15);
      for (int k = -1; k <= 1; ++k) {
        const int at = 8 + 3 * k;
        for (int i = 5; i < 12; ++i) {
          if (vertical) {
            img.SetPixel(r.Left + i, r.Top + at, ridge);
            img.SetPixel(r.Left + i, r.Top + at + 1, Mix(ThumbState(state).top, kWhite, 0.6));
          } else {
            img.SetPixel(r.Left + at, r.Top + i, ridge);
            img.SetPixel(r.Left + at + 1, r.Top + i, Mix(ThumbState(state).top, kWhite, 0.6));
          }
        }
      }
    }
  });
}

// Scroll track: four frames (enabled, -, disabled, -), 16 long and 17 across.
Image ScrollTrack(bool vertical) {
  const int fw = vertical ? 17 : 16, fh = vertical ? 16 : 17;
  return Strip(4, fw, fh, [vertical](Image& img, int f, Rect r) {
    const bool disabled = f == 3;
    const Colour a = disabled ? Rgb(236, 237, 241) : Rgb(206, 212, 226);
    const Colour b = disabled ? Rgb(242, 243, 246) : Rgb(238, 241, 247);
    if (vertical)
      HGradient(img, r, a, b);
    else
      VGradient(img, r, a, b);
  });
}

Image ScrollThumb(bool vertical) {
  const int fw = vertical ? 17 : 24, fh = vertical ? 24 : 17;
  return Strip(3, fw, fh,
               [vertical](Image& img, int f, Rect r) { ThumbBody(img, r, f, vertical, true); });
}

// Up-down buttons: eight frames, the first four for the up (left) button and the next four
// for the down (right) one, each normal, pressed, disabled, hot. Flat fills, so the glyph
// strip can carry the same colour behind its arrows.
Colour UpDownFill(int state) {
  return state == 2   ? Rgb(200, 208, 226)
         : state == 3 ? Rgb(242, 243, 247)
         : state == 4 ? Rgb(220, 232, 252)
                      : Rgb(232, 235, 243);
}
Image UpDownPicture(bool vertical) {
  const int fw = vertical ? 16 : 11, fh = vertical ? 11 : 16;
  return Strip(8, fw, fh, [](Image& img, int f, Rect r) {
    const int state = (f - 1) % 4 + 1;
    img.FillRect(r, UpDownFill(state));
    const Colour border = state == 3 ? kEdgeSoft : state == 4 ? kAccent : Rgb(150, 158, 182);
    Outline(img, r, 1, border);
  });
}
Image UpDownGlyphs(bool vertical) {
  const int fw = vertical ? 9 : 6, fh = vertical ? 6 : 9;
  return Strip(8, fw, fh, [vertical, fw, fh](Image& img, int f, Rect r) {
    const int state = (f - 1) % 4 + 1;
    img.FillRect(r, UpDownFill(state));
    const Colour ink = state == 3 ? kDisabledInk : state == 4 ? kAccentDeep : kInk;
    const int dir = vertical ? (f <= 4 ? 0 : 1) : (f <= 4 ? 2 : 3);
    Arrow(img, r.Left + fw / 2, r.Top + fh / 2, 4, dir, ink);
  });
}

// Track-bar thumbs: five frames of a pointer; frame 2 is the one drawn.
Image TrackThumb(int dir) {  // 0 up, 1 down, 2 left, 3 right
  const bool horizontal = dir <= 1;
  const int fw = horizontal ? 11 : 19, fh = horizontal ? 19 : 11;
  Image img = Strip(5, fw, fh, [horizontal](Image& img, int f, Rect r) {
    const ThumbColours c = ThumbState(f == 3 ? 3 : f == 4 ? 2 : 1);
    // Pointing down (horizontal bars) or right (vertical bars).
    for (int y = 0; y < r.Height(); ++y)
      for (int x = 0; x < r.Width(); ++x) {
        const int along = horizontal ? y : x, across = horizontal ? x : y;
        const int len = horizontal ? r.Height() : r.Width();
        const int half = (horizontal ? r.Width() : r.Height()) / 2;
        const int tip = len - half - 1;
        bool inside = true, edge = across == 0 || across == 2 * half || along == 0;
        if (along > tip) {
          const int d = along - tip;
          inside = std::abs(across - half) <= half - d;
          edge = std::abs(across - half) == half - d;
        }
        const Colour fill = Mix(c.top, c.bottom, double(across) / (2 * half));
        img.SetPixel(r.Left + x, r.Top + y, !inside ? kMagenta : edge ? c.border : fill);
      }
  });
  if (dir == 0) FlipBitmap(img);
  if (dir == 2) MirrorBitmap(img);
  return img;
}

Image GroupBoxEdge() {
  return Strip(2, 12, 12, [](Image& img, int f, Rect r) {
    Box(img, r, {kFace, kFace, f == 1 ? Rgb(150, 158, 182) : kEdgeSoft, kMagenta, 3});
  });
}

Image FacePanel(int frames, int w, int h) {
  return Strip(frames, w, h, [](Image& img, int f, Rect r) {
    const Colour top = f == 2 ? Rgb(206, 214, 232) : f == 4 ? Rgb(246, 250, 255) : kFaceLight;
    const Colour bottom = f == 2 ? Rgb(226, 232, 244) : f == 4 ? Rgb(214, 226, 248) : kFaceDark;
    VGradient(img, r, top, bottom);
    Outline(img, r, 1, f == 4 ? kAccentSoft : kEdgeSoft);
  });
}

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

std::string NoctilaneIni() { return kNoctilaneIniText; }

std::vector<SkinEntry> BuildNoctilaneSkin() {
  std::map<std::string, Image> pictures = {
      {"top.bmp", TopBorder()},
      {"left.bmp", LeftBorder()},
      {"right.bmp", RightBorder()},
      {"bottom.bmp", BottomBorder()},
      {"menubar.bmp", MenuBarPicture()},
      {"textback.bmp", TextBack()},
      {"close.bmp", CaptionButton(CaptionGlyph::Close)},
      {"maximize.bmp", CaptionButton(CaptionGlyph::Maximize)},
      {"restore.bmp", CaptionButton(CaptionGlyph::Restore)},
      {"minimize.bmp", CaptionButton(CaptionGlyph::Minimize)},
      {"mdicontrols.bmp", MdiControls()},
      {"button.bmp", PushButton()},
      {"check.bmp", CheckStrip()},
      {"radio.bmp", RadioStrip()},
      {"progress.bmp", ProgressPicture()},
      {"chunk.bmp", ProgressChunk()},
      {"groupboxedge.bmp", GroupBoxEdge()},
      {"groupbox.bmp", FacePanel(1, 12, 12)},
      {"tabs.bmp", TabsPicture()},
      {"tabborder.bmp", TabBorder()},
      {"statusbar.bmp", StatusBarEdges()},
      {"toolbars.bmp", FacePanel(5, 16, 16)},
      {"combobutton.bmp", ComboButtonPicture()},
      {"sunkedge.bmp", SunkEdgePicture()},
      {"extraimages.bmp", ExtraImagesPicture()},
      {"headerbar.bmp", FacePanel(5, 16, 18)},
      {"menuitem.bmp", MenuItemPicture()},
      {"menubackground.bmp", MenuBackgroundPicture()},
      {"scrollbar.bmp", ScrollbarPicture()},
      {"horzscroll.bmp", ScrollTrack(false)},
      {"vertscroll.bmp", ScrollTrack(true)},
      {"horzthumb.bmp", ScrollThumb(false)},
      {"vertthumb.bmp", ScrollThumb(true)},
      {"thumbhorz.bmp", TrackThumb(1)},
      {"thumbvert.bmp", TrackThumb(3)},
      {"thumbleft.bmp", TrackThumb(2)},
      {"thumbright.bmp", TrackThumb(3)},
      {"thumbup.bmp", TrackThumb(0)},
      {"thumbdown.bmp", TrackThumb(1)},
      {"updownhorz.bmp", UpDownPicture(false)},
      {"updownhorzglyph.bmp", UpDownGlyphs(false)},
      {"updownvert.bmp", UpDownPicture(true)},
      {"updownvertglyph.bmp", UpDownGlyphs(true)},
  };
  std::vector<SkinEntry> entries;
  for (auto& [name, picture] : pictures) entries.push_back({name, WriteBmp24(picture)});
  entries.push_back({"noctilane.ini", Text(NoctilaneIni())});
  std::sort(entries.begin(), entries.end(),
            [](const SkinEntry& a, const SkinEntry& b) { return a.Name < b.Name; });
  return entries;
}

// ------------------------------------------------------------------ fixture

Colour FixtureColour(int element, int frame) {
  return Rgb(10 + 20 * element, 40 * frame, 200 - 10 * element);
}

std::vector<SkinEntry> BuildFixtureSkin() {
  auto flat = [](int element, int frames, int fw, int fh, bool stacked) {
    Image img(stacked ? fw : frames * fw, stacked ? frames * fh : fh);
    for (int f = 1; f <= frames; ++f)
      img.FillRect(
          stacked ? RectOfSize(0, (f - 1) * fh, fw, fh) : RectOfSize((f - 1) * fw, 0, fw, fh),
          FixtureColour(element, f));
    return WriteBmp24(img);
  };
  std::vector<SkinEntry> e = {
      {"top.bmp", flat(1, 2, 200, 29, true)},
      {"bottom.bmp", flat(2, 2, 200, 5, true)},
      {"left.bmp", flat(3, 2, 5, 40, false)},
      {"right.bmp", flat(4, 2, 5, 40, false)},
      {"close.bmp", flat(5, 6, 21, 21, false)},  // 126 x 21
      {"max.bmp", flat(6, 6, 21, 21, false)},
      {"restore.bmp", flat(7, 6, 21, 21, false)},
      {"min.bmp", flat(8, 6, 21, 21, false)},
      {"check.bmp", flat(9, 5, 13, 13, false)},  // 65 x 13
      {"progress.bmp", flat(10, 2, 20, 12, false)},
      {"toolbars.bmp", flat(11, 5, 10, 10, false)},
      {"button.bmp", flat(12, 5, 20, 20, false)},
  };
  const std::string ini =
      "[TitlebarSkin]\r\nSkinName=Fixture\r\n"
      "[Personality]\r\n"
      "Top=top.bmp\r\nTopFrame=2\r\nTopTopHeight=16\r\nTopBotHeight=119\r\n"
      "Bottom=bottom.bmp\r\nBottomFrame=2\r\n"
      "Left=left.bmp\r\nLeftFrame=2\r\nLeftTopHeight=29\r\nLeftBotHeight=5\r\n"
      "Right=right.bmp\r\nRightFrame=2\r\nRightTopHeight=29\r\nRightBotHeight=5\r\n"
      "[Button1]\r\nAction=0\r\nAlign=1\r\nXcoord=25\r\nYcoord=4\r\nButtonImage=close.bmp\r\n"
      "[Button2]\r\nAction=1\r\nAlign=1\r\nXcoord=47\r\nYcoord=4\r\nVisibility=6\r\n"
      "Visibility1=2\r\nButtonImage=max.bmp\r\n"
      "[Button3]\r\nAction=1\r\nAlign=1\r\nXcoord=47\r\nYcoord=4\r\nVisibility=6\r\n"
      "Visibility1=1\r\nButtonImage=restore.bmp\r\n"
      "[Button4]\r\nAction=2\r\nAlign=1\r\nXcoord=69\r\nYcoord=4\r\nVisibility=8\r\n"
      "ButtonImage=min.bmp\r\n"
      "[Button5]\r\nAction=3\r\nAlign=0\r\nXcoord=4\r\nYcoord=6\r\n"
      "[Buttons]\r\nBitmap=button.bmp\r\nCheckButton=check.bmp\r\n"
      "[Progress]\r\nBitmap=progress.bmp\r\nTile=2\r\n"
      "[ToolBars]\r\nImage=toolbars.bmp\r\nFrameCount=3\r\n";
  e.push_back({"fixture.ini", Text(ini)});
  return e;
}

}  // namespace skin
