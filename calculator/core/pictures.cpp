#include "calculator/core/pictures.h"

#include <algorithm>
#include <cmath>

namespace calculator {

namespace {

struct Rgb {
  double r, g, b;
};

std::uint32_t Pack(Rgb c) {
  auto ch = [](double v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
  };
  return (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}
Rgb Unpack(std::uint32_t p) {
  return {((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A small deterministic generator, so that every build draws the same sky.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 16777216.0;
  }

 private:
  std::uint32_t state_;
};

class Canvas {
 public:
  Canvas(int w, int h) {
    pic_.Width = w;
    pic_.Height = h;
    pic_.Pixels.assign(static_cast<size_t>(w) * h, 0);
  }
  int W() const { return pic_.Width; }
  int H() const { return pic_.Height; }
  Rgb Get(int x, int y) const { return Unpack(pic_.At(x, y)); }
  void Put(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < W() && y < H())
      pic_.Pixels[static_cast<size_t>(y) * W() + x] = Pack(c);
  }
  void Blend(int x, int y, Rgb c, double alpha) {
    if (x < 0 || y < 0 || x >= W() || y >= H() || alpha <= 0) return;
    Put(x, y, Mix(Get(x, y), c, std::min(alpha, 1.0)));
  }
  TPixelPicture Take() { return std::move(pic_); }

  // Night sky: a vertical gradient with a faint glow at the horizon.
  void Sky(Rgb top, Rgb bottom) {
    for (int y = 0; y < H(); ++y) {
      const double t = H() > 1 ? static_cast<double>(y) / (H() - 1) : 0;
      for (int x = 0; x < W(); ++x) Put(x, y, Mix(top, bottom, t * t));
    }
  }
  void Stars(std::uint32_t seed, int count) {
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
      const int x = static_cast<int>(rnd.Next() * W());
      const int y = static_cast<int>(rnd.Next() * H());
      const double bright = 0.35 + 0.65 * rnd.Next() * rnd.Next();
      const Rgb tint = Mix(Rgb{0.75, 0.85, 1.0}, Rgb{1.0, 0.9, 0.75}, rnd.Next());
      Blend(x, y, tint, bright);
      if (bright > 0.8) {  // the brightest get a small cross
        Blend(x - 1, y, tint, bright * 0.4);
        Blend(x + 1, y, tint, bright * 0.4);
        Blend(x, y - 1, tint, bright * 0.4);
        Blend(x, y + 1, tint, bright * 0.4);
      }
    }
  }
  // A lit sphere with latitude bands; light from (lx, ly, lz).
  void Planet(double cx, double cy, double radius, Rgb base, Rgb band, double bands, double lx,
              double ly, double lz, double tilt = 0) {
    const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    lx /= ln, ly /= ln, lz /= ln;
    const double ct = std::cos(tilt), st = std::sin(tilt);
    for (int y = static_cast<int>(cy - radius - 1); y <= cy + radius + 1; ++y) {
      for (int x = static_cast<int>(cx - radius - 1); x <= cx + radius + 1; ++x) {
        const double dx = (x + 0.5 - cx) / radius, dy = (y + 0.5 - cy) / radius;
        const double r2 = dx * dx + dy * dy;
        if (r2 > 1.0) continue;
        const double dz = std::sqrt(1.0 - r2);
        const double lambert = std::max(0.0, dx * lx - dy * ly + dz * lz);
        const double lat = -dy * ct + dx * st;  // rotated for a tilted axis
        const double stripe = 0.5 + 0.5 * std::sin(lat * bands * 3.14159);
        const Rgb surface = Mix(base, band, stripe * 0.6);
        const double light = 0.06 + 0.94 * std::pow(lambert, 0.8);
        const double edge = std::clamp((1.0 - std::sqrt(r2)) * radius, 0.0, 1.0);  // soft limb
        Blend(x, y, Rgb{surface.r * light, surface.g * light, surface.b * light}, edge);
      }
    }
  }
  // A flat ring seen at an angle: the part in front of the planet is drawn after it.
  void Rings(double cx, double cy, double inner, double outer, double squash, Rgb color,
             bool frontHalf, double tilt) {
    const double ct = std::cos(tilt), st = std::sin(tilt);
    for (int y = static_cast<int>(cy - outer - 2); y <= cy + outer + 2; ++y) {
      for (int x = static_cast<int>(cx - outer - 2); x <= cx + outer + 2; ++x) {
        const double px = x + 0.5 - cx, py = y + 0.5 - cy;
        const double u = px * ct + py * st, v = (-px * st + py * ct) / squash;
        const double r = std::sqrt(u * u + v * v);
        if (r < inner || r > outer) continue;
        if ((v > 0) != frontHalf) continue;
        const double shade = 0.55 + 0.45 * std::sin((r - inner) / (outer - inner) * 9.0);
        Blend(x, y, Rgb{color.r * shade, color.g * shade, color.b * shade}, 0.85);
      }
    }
  }
  // A crescent: a lit disc with a dark disc over it.
  void Crescent(double cx, double cy, double radius, double offset, Rgb color) {
    for (int y = static_cast<int>(cy - radius - 1); y <= cy + radius + 1; ++y)
      for (int x = static_cast<int>(cx - radius - 1); x <= cx + radius + 1; ++x) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        const double inLit = radius - std::sqrt(dx * dx + dy * dy);
        const double ox = dx - offset;
        const double inShadow = radius - std::sqrt(ox * ox + dy * dy);
        const double a = std::clamp(inLit, 0.0, 1.0) * (1.0 - std::clamp(inShadow, 0.0, 1.0));
        Blend(x, y, color, a);
      }
  }
  void Glow(double cx, double cy, double radius, Rgb color, double strength) {
    for (int y = static_cast<int>(cy - radius); y <= cy + radius; ++y)
      for (int x = static_cast<int>(cx - radius); x <= cx + radius; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
        if (d < 1) Blend(x, y, color, strength * (1 - d) * (1 - d));
      }
  }
  void Horizon(double baseY, Rgb color, std::uint32_t seed) {
    Random rnd(seed);
    double h = baseY;
    for (int x = 0; x < W(); ++x) {
      h += (rnd.Next() - 0.5) * 1.6;
      h = std::clamp(h, baseY - 6, baseY + 4);
      for (int y = static_cast<int>(h); y < H(); ++y) Put(x, y, color);
    }
  }

 private:
  TPixelPicture pic_;
};

const Rgb kDeepSky{0.01, 0.02, 0.08};
const Rgb kLowSky{0.08, 0.10, 0.28};

}  // namespace

TPixelPicture RenderSplashPicture() {
  Canvas c(kSplashWidth, kSplashHeight);
  c.Sky(kDeepSky, kLowSky);
  c.Stars(7, 140);
  c.Glow(262, 40, 36, Rgb{0.9, 0.8, 0.5}, 0.25);
  c.Rings(262, 40, 25, 38, 0.32, Rgb{0.85, 0.78, 0.6}, false, -0.35);
  c.Planet(262, 40, 20, Rgb{0.88, 0.76, 0.52}, Rgb{0.70, 0.55, 0.35}, 6, -0.6, 0.3, 0.75, -0.35);
  c.Rings(262, 40, 25, 38, 0.32, Rgb{0.85, 0.78, 0.6}, true, -0.35);
  return c.Take();
}

TPixelPicture RenderAboutPicture() {
  Canvas c(kAboutWidth, kAboutHeight);
  c.Sky(kDeepSky, Rgb{0.12, 0.10, 0.30});
  c.Stars(11, 320);
  c.Glow(232, 62, 60, Rgb{0.6, 0.7, 1.0}, 0.15);
  c.Planet(232, 62, 40, Rgb{0.82, 0.82, 0.80}, Rgb{0.70, 0.70, 0.68}, 1.2, 0.8, 0.2, 0.5);
  c.Planet(70, 120, 12, Rgb{0.85, 0.45, 0.25}, Rgb{0.7, 0.35, 0.2}, 1, 0.5, 0.4, 0.7);
  c.Horizon(165, Rgb{0.01, 0.01, 0.03}, 5);
  return c.Take();
}

TPixelPicture RenderDecorPicture(int width, int height) {
  Canvas c(std::max(width, 1), std::max(height, 1));
  c.Sky(kDeepSky, kLowSky);
  c.Stars(23, c.W() * c.H() / 120 + 10);
  const double w = c.W(), h = c.H();
  const double r = std::min(w * 0.22, h * 0.09);
  c.Rings(w * 0.55, h * 0.22, r * 1.25, r * 1.9, 0.3, Rgb{0.85, 0.78, 0.6}, false, -0.3);
  c.Planet(w * 0.55, h * 0.22, r, Rgb{0.88, 0.76, 0.52}, Rgb{0.7, 0.55, 0.35}, 6, -0.5, 0.3, 0.8,
           -0.3);
  c.Rings(w * 0.55, h * 0.22, r * 1.25, r * 1.9, 0.3, Rgb{0.85, 0.78, 0.6}, true, -0.3);
  c.Planet(w * 0.4, h * 0.55, r * 1.3, Rgb{0.85, 0.72, 0.6}, Rgb{0.62, 0.45, 0.33}, 9, 0.6, 0.2,
           0.7);
  c.Crescent(w * 0.6, h * 0.82, r * 0.9, r * 0.45, Rgb{0.92, 0.92, 0.85});
  return c.Take();
}

TPixelPicture RenderOrientationPicture(bool northUp) {
  const int n = kOrientationPictureSize;
  Canvas c(n, n);
  c.Sky(kDeepSky, kDeepSky);
  // Drawn north up; south up is the same picture upside down.
  const double cx = n / 2.0, cy = n / 2.0 + 4, r = n * 0.3;
  c.Planet(cx, cy, r, Rgb{0.8, 0.45, 0.3}, Rgb{0.65, 0.35, 0.25}, 1.5, 0.4, 0.0, 0.9);
  c.Glow(cx, cy - r * 0.8, r * 0.45, Rgb{1, 1, 1}, 1.4);  // the north polar cap
  // An arrow beyond the north pole: a head widening downwards, then the shaft.
  for (int row = 0; row < 9; ++row) {
    const int half = row < 4 ? row : 0;
    for (int k = -half; k <= half; ++k) c.Put(static_cast<int>(cx) + k, 2 + row, Rgb{1, 1, 0.6});
  }
  TPixelPicture p = c.Take();
  if (!northUp)
    for (int y = 0; y < n / 2; ++y)
      for (int x = 0; x < n; ++x)
        std::swap(p.Pixels[static_cast<size_t>(y) * n + x],
                  p.Pixels[static_cast<size_t>(n - 1 - y) * n + x]);
  return p;
}

}  // namespace calculator
