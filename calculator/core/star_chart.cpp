#include "calculator/core/star_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "engine/coordinates.h"

namespace calculator {
namespace {

constexpr double kDecSpan = 2 * kStarChartMaxDec;

class TCanvas {
 public:
  explicit TCanvas(TRgbPicture& p) : p_(p) {}

  // Blends `colour` over the pixel with opacity `alpha` (0..1); outside the picture nothing.
  void Blend(int x, int y, std::uint32_t colour, double alpha) {
    if (x < 0 || y < 0 || x >= p_.Width || y >= p_.Height || alpha <= 0) return;
    alpha = std::min(alpha, 1.0);
    std::uint8_t* px = &p_.Rgb[(static_cast<std::size_t>(y) * p_.Width + x) * 3];
    const std::array<int, 3> c{static_cast<int>((colour >> 16) & 0xFF),
                               static_cast<int>((colour >> 8) & 0xFF),
                               static_cast<int>(colour & 0xFF)};
    for (int i = 0; i < 3; ++i)
      px[i] = static_cast<std::uint8_t>(std::lround(px[i] * (1 - alpha) + c[i] * alpha));
  }

  // An antialiased line about one pixel wide: a point spread over its four neighbours every
  // quarter pixel.
  void Line(double x1, double y1, double x2, double y2, std::uint32_t colour, double opacity) {
    const double length = std::hypot(x2 - x1, y2 - y1);
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 4)));
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const double x = x1 + (x2 - x1) * t - 0.5, y = y1 + (y2 - y1) * t - 0.5;
      const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
      const double fx = x - ix, fy = y - iy;
      // A quarter of the weight per step: four steps cross each pixel.
      const double a = opacity * 0.45;
      Blend(ix, iy, colour, a * (1 - fx) * (1 - fy));
      Blend(ix + 1, iy, colour, a * fx * (1 - fy));
      Blend(ix, iy + 1, colour, a * (1 - fx) * fy);
      Blend(ix + 1, iy + 1, colour, a * fx * fy);
    }
  }

  // A disc of radius r with a soft edge.
  void Disc(double cx, double cy, double r, std::uint32_t colour, double opacity) {
    const int x0 = static_cast<int>(std::floor(cx - r - 1)), x1 = static_cast<int>(cx + r + 1);
    const int y0 = static_cast<int>(std::floor(cy - r - 1)), y1 = static_cast<int>(cy + r + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        Blend(x, y, colour, opacity * std::clamp(r + 0.5 - d, 0.0, 1.0));
      }
  }

 private:
  TRgbPicture& p_;
};

// Glyphs of 3 x 5 pixels for the grid's labels, one row a number of three bits (left bit first).
struct TGlyph {
  char C;
  std::array<std::uint8_t, 5> Rows;
};
constexpr TGlyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'h', {4, 4, 7, 5, 5}}, {'+', {0, 2, 7, 2, 0}},
    {'-', {0, 0, 7, 0, 0}}, {'d', {2, 5, 2, 0, 0}},  // 'd' is the degree sign
};
constexpr int kGlyphScale = 2;
constexpr int kGlyphAdvance = 4 * kGlyphScale;

int TextWidth(const std::string& text) {
  return static_cast<int>(text.size()) * kGlyphAdvance - kGlyphScale;
}

// A label on the sky's own colour, one pixel round it, so that stars and lines under it do not
// break up its letters.
void Text(TCanvas& canvas, int left, int top, const std::string& text, std::uint32_t colour) {
  for (int y = top - 1; y <= top + 5 * kGlyphScale; ++y)
    for (int x = left - 1; x <= left + TextWidth(text); ++x) canvas.Blend(x, y, kChartSkyColour, 1);
  for (char c : text) {
    for (const TGlyph& g : kGlyphs) {
      if (g.C != c) continue;
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g.Rows[row] & (4 >> col))
            for (int dy = 0; dy < kGlyphScale; ++dy)
              for (int dx = 0; dx < kGlyphScale; ++dx)
                canvas.Blend(left + col * kGlyphScale + dx, top + row * kGlyphScale + dy, colour,
                             1);
    }
    left += kGlyphAdvance;
  }
}

// A segment between two places of the sky; one that crosses right ascension 0 is drawn on both
// edges of the chart.
void SkySegment(TCanvas& canvas, double ra1, double dec1, double ra2, double dec2, double w,
                double h, std::uint32_t colour, double opacity) {
  if (ra2 - ra1 > 12) ra2 -= 24;
  if (ra1 - ra2 > 12) ra2 += 24;
  for (double shift : {0.0, 24.0, -24.0}) {
    const TChartPosition a = StarChartPoint(ra1 + shift, dec1, w, h);
    const TChartPosition b = StarChartPoint(ra2 + shift, dec2, w, h);
    if (std::max(a.X, b.X) < -2 || std::min(a.X, b.X) > w + 2) continue;
    canvas.Line(a.X, a.Y, b.X, b.Y, colour, opacity);
  }
}

std::string Trimmed(const std::string& line) {
  const auto hash = line.find('#');
  std::string s = line.substr(0, hash);
  s.erase(0, s.find_first_not_of(" \t\r"));
  return s;
}

}  // namespace

TChartPosition StarChartPoint(double raHours, double decDegrees, double width, double height) {
  return {(24 - raHours) / 24 * width, (kStarChartMaxDec - decDegrees) / kDecSpan * height};
}

void EclipticPoint(double longitude, double& raHours, double& decDegrees) {
  const engine::TEquatorial e = engine::EclipticToEquatorial(longitude, 0, kEclipticObliquity);
  raHours = engine::RightAscensionHours(e.RightAscension);
  if (raHours >= 24) raHours -= 24;
  decDegrees = e.Declination;
}

std::vector<TStar> ReadStarCatalogue(std::istream& in, double faintest, int& skipped) {
  std::vector<TStar> stars;
  skipped = 0;
  std::string line;
  while (std::getline(in, line)) {
    const std::string s = Trimmed(line);
    if (s.empty()) continue;
    std::istringstream fields(s);
    TStar star{};
    if (!(fields >> star.DecDegrees >> star.RaHours >> star.Magnitude) ||
        std::abs(star.DecDegrees) > 90 || star.RaHours < 0 || star.RaHours >= 24 ||
        !std::isfinite(star.Magnitude)) {
      ++skipped;
      continue;
    }
    if (star.Magnitude <= faintest) stars.push_back(star);
  }
  return stars;
}

std::vector<TSkyLine> ReadSkyLines(std::istream& in, int& skipped) {
  std::vector<TSkyLine> lines;
  skipped = 0;
  std::string line;
  while (std::getline(in, line)) {
    const std::string s = Trimmed(line);
    if (s.empty()) continue;
    std::istringstream fields(s);
    TSkyLine l{};
    if (!(fields >> l.Dec1 >> l.Ra1 >> l.Dec2 >> l.Ra2) || std::abs(l.Dec1) > 90 ||
        std::abs(l.Dec2) > 90 || l.Ra1 < 0 || l.Ra1 > 24 || l.Ra2 < 0 || l.Ra2 > 24) {
      ++skipped;
      continue;
    }
    lines.push_back(l);
  }
  return lines;
}

TRgbPicture DrawStarChart(const std::vector<TStar>& stars, const std::vector<TSkyLine>& figures,
                          int width, int height) {
  TRgbPicture picture{width, height,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
  for (std::size_t i = 0; i < picture.Rgb.size(); i += 3) {
    picture.Rgb[i] = (kChartSkyColour >> 16) & 0xFF;
    picture.Rgb[i + 1] = (kChartSkyColour >> 8) & 0xFF;
    picture.Rgb[i + 2] = kChartSkyColour & 0xFF;
  }
  TCanvas canvas(picture);
  const double w = width, h = height;

  // Grid: every hour of right ascension and every 15 degrees of declination.
  for (int hour = 1; hour < 24; ++hour) {
    const double x = StarChartPoint(hour, 0, w, h).X;
    canvas.Line(x, 0, x, h, kChartGridColour, 1);
  }
  for (int dec = -45; dec <= 45; dec += 15) {
    const double y = StarChartPoint(0, dec, w, h).Y;
    canvas.Line(0, y, w, y, dec == 0 ? kChartEquatorColour : kChartGridColour, 1);
  }

  for (const TSkyLine& l : figures)
    SkySegment(canvas, l.Ra1, l.Dec1, l.Ra2, l.Dec2, w, h, kChartFigureColour, 1);

  // The ecliptic, a quarter of a degree of longitude a segment.
  double ra0 = 0, dec0 = 0;
  EclipticPoint(0, ra0, dec0);
  for (int i = 1; i <= 1440; ++i) {
    double ra = 0, dec = 0;
    EclipticPoint(i * 0.25, ra, dec);
    SkySegment(canvas, ra0, dec0, ra, dec, w, h, kChartEclipticColour, 1);
    ra0 = ra;
    dec0 = dec;
  }

  // Then the stars, the faint ones first so that a bright one is never dimmed by a neighbour.
  std::vector<TStar> sorted = stars;
  std::sort(sorted.begin(), sorted.end(),
            [](const TStar& a, const TStar& b) { return a.Magnitude > b.Magnitude; });
  for (const TStar& s : sorted) {
    if (std::abs(s.DecDegrees) > kStarChartMaxDec + 1) continue;
    const TChartPosition p = StarChartPoint(s.RaHours, s.DecDegrees, w, h);
    const double brightness = std::clamp(kStarChartFaintest + 1 - s.Magnitude, 0.6, 6.0);
    const double radius = 0.45 + 0.42 * brightness;
    const double opacity = std::min(1.0, 0.55 + 0.15 * brightness);
    canvas.Disc(p.X, p.Y, radius, 0xFFFFFF, opacity);
    // A star on the right-ascension 0 line shows on both edges.
    if (p.X < radius + 1) canvas.Disc(p.X + w, p.Y, radius, 0xFFFFFF, opacity);
    if (p.X > w - radius - 1) canvas.Disc(p.X - w, p.Y, radius, 0xFFFFFF, opacity);
  }
  // Labels last, so that no star hides them: hours along the bottom (right of each line's foot),
  // degrees at the left.
  const int labelTop = height - 5 * kGlyphScale - 3;
  for (int hour = 0; hour < 24; ++hour) {
    const int x = hour == 0 ? width : static_cast<int>(StarChartPoint(hour, 0, w, h).X);
    const std::string text = std::to_string(hour) + "h";
    Text(canvas, x - TextWidth(text) - 3, labelTop, text, kChartLabelColour);
  }
  for (int dec = -45; dec <= 45; dec += 15) {
    const int y = static_cast<int>(StarChartPoint(0, dec, w, h).Y);
    const std::string text = (dec > 0 ? "+" : "") + std::to_string(dec) + "d";
    Text(canvas, 3, y - 5 * kGlyphScale - 2, text, kChartLabelColour);
  }
  return picture;
}

}  // namespace calculator
