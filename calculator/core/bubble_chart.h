#pragma once
// The apparent-diameter bubble charts: a title, a silver-to-white background and one bubble at
// the centre whose radius is the diameter in arcseconds on axes fixed from -50 to 50, so the five
// charts share one scale. Drawn through `TPlotCanvas`.

#include <string>

#include "calculator/core/heliocentric_plots.h"

namespace calculator {

constexpr int kBubbleChartWidth = 169;
constexpr int kBubbleChartHeight = 137;
constexpr int kBubbleTitleHeight = 18;
constexpr double kBubbleAxisSpan = 100;  // -50 .. 50
// The title's font: bold Arial, 8 points on a 96-dpi screen.
inline const TPlotFont kBubbleTitleFont{"Arial", 11, true};

struct TBubbleChart {
  const char* Chart;   // component name
  const char* Title;   // the planet's name as built in (a language file replaces it)
  int Planet;          // engine::TPlanetIndex
  TPlotColour Colour;  // the bubble's
};
// Mercury, Venus, Mars, Jupiter, Saturn.
extern const TBubbleChart kBubbleCharts[5];

// Pixels per axis unit of a chart's plot area (one scale for both axes, so bubbles are round).
double BubbleScale(int width, int height);

// `title` is the chart's title in the current language, centred at the top.
void DrawBubbleChart(const TBubbleChart& chart, const std::string& title, double diameter,
                     int width, int height, TPlotCanvas& canvas);

}  // namespace calculator
