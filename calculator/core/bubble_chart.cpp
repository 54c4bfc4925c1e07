#include "calculator/core/bubble_chart.h"

#include <algorithm>
#include <cmath>

#include "engine/records.h"

namespace calculator {

const TBubbleChart kBubbleCharts[5] = {
    {"Chart4", "Mercure", engine::piMercury, 0x8080FF},
    {"Chart3", "Vénus", engine::piVenus, 0x0080FF},
    {"Chart2", "Mars", engine::piMars, 0xFF0000},
    {"Chart5", "Jupiter", engine::piJupiter, 0xFFFF80},
    {"Chart7", "Saturne", engine::piSaturn, 0xFF8040},
};

double BubbleScale(int width, int height) {
  const int plotHeight = height - kBubbleTitleHeight;
  return std::min(width, plotHeight) / kBubbleAxisSpan;
}

void DrawBubbleChart(const TBubbleChart& chart, const std::string& title, double diameter,
                     int width, int height, TPlotCanvas& canvas) {
  // Silver at the top to white at the bottom, one line per row.
  for (int y = 0; y < height; ++y) {
    const int level = 192 + (255 - 192) * y / std::max(1, height - 1);
    const TPlotColour c = static_cast<TPlotColour>(level * 0x010101);
    canvas.SetPen(c);
    canvas.Line(0, y, width, y);
  }
  canvas.SetFontColour(0x000000);
  canvas.SetFont(kBubbleTitleFont);
  canvas.Text((width - canvas.TextWidth(title)) / 2, 2, title);
  const double scale = BubbleScale(width, height);
  const int cx = width / 2;
  const int cy = kBubbleTitleHeight + (height - kBubbleTitleHeight) / 2;
  const int r = static_cast<int>(std::lround(std::max(0.0, diameter) * scale));
  canvas.SetPen(chart.Colour);
  canvas.SetBrush(chart.Colour);
  canvas.Ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
}

}  // namespace calculator
