#pragma once
// The ecliptic chart of TForm6: one point a body (the Sun and the five planets) at its right
// ascension and declination over the star chart's picture, drawn through `TPlotCanvas`.

#include <array>

#include "calculator/core/heliocentric_plots.h"
#include "calculator/core/star_chart.h"
#include "engine/records.h"

namespace calculator {

constexpr int kEclipticChartWidth = 993;
constexpr int kEclipticChartHeight = 377;
// The name of the background picture in the program's TEXTURES folder.
constexpr const char* kEclipticChartPicture = "ecliptic_chart.jpg";

struct TEclipticSeries {
  const char* Series;  // component name
  const char* Label;   // the legend's name
  int Planet;          // engine::TPlanetIndex, or -1 for the Sun
  TPlotColour Colour;
  int PointerSize;  // the circle's radius in pixels
};
// Series1 the Sun, Series2 Mercury, Series3 Venus, Series5 Mars, Series6 Jupiter, Series7 Saturn.
extern const TEclipticSeries kEclipticSeries[6];

struct TSkyPlace {
  double RaHours = 0;
  double DecDegrees = 0;
};
// The series' points, in the order of kEclipticSeries; kept by the window between calculations.
using TEclipticPoints = std::array<TSkyPlace, 6>;

// The six bodies' places after a calculation.
TEclipticPoints EclipticChartPoints(const engine::TEngineState& state);

// The six points on a chart of width x height, the Sun first (so a planet near the Sun stays
// visible over it).
void DrawEclipticPoints(const TEclipticPoints& points, int width, int height, TPlotCanvas& canvas);

}  // namespace calculator
