#include "calculator/core/ecliptic_chart.h"

#include <cmath>

namespace calculator {

const TEclipticSeries kEclipticSeries[6] = {
    {"Series1", "Soleil", -1, 0xFFFF00, 8},
    {"Series2", "Mercure", engine::piMercury, 0x0000FF, 4},
    {"Series3", "Vénus", engine::piVenus, 0x00FFFF, 4},
    {"Series5", "Mars", engine::piMars, 0xFF0000, 4},
    {"Series6", "Jupiter", engine::piJupiter, 0x800000, 4},
    {"Series7", "Saturne", engine::piSaturn, 0xFF00FF, 4},
};

TEclipticPoints EclipticChartPoints(const engine::TEngineState& state) {
  TEclipticPoints points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const int planet = kEclipticSeries[i].Planet;
    points[i] = planet < 0 ? TSkyPlace{state.Sun.RA, state.Sun.Dec}
                           : TSkyPlace{state.Planets[planet].RA, state.Planets[planet].Dec};
  }
  return points;
}

void DrawEclipticPoints(const TEclipticPoints& points, int width, int height, TPlotCanvas& canvas) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TEclipticSeries& series = kEclipticSeries[i];
    const TChartPosition p = StarChartPoint(points[i].RaHours, points[i].DecDegrees, width, height);
    const int x = static_cast<int>(std::lround(p.X)), y = static_cast<int>(std::lround(p.Y));
    const int r = series.PointerSize;
    canvas.SetPen(0x000000);
    canvas.SetBrush(series.Colour);
    canvas.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
  }
}

}  // namespace calculator
