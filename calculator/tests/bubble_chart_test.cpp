#include "calculator/core/bubble_chart.h"

#include <gtest/gtest.h>

#include <vector>

namespace calculator {
namespace {

struct TEllipseRecorder : TPlotCanvas {
  struct Op {
    int x1, y1, x2, y2;
    TPlotColour brush;
  };
  std::vector<Op> ellipses;
  std::vector<std::string> texts;
  int lines = 0;
  TPlotColour brush = 0;
  void SetPen(TPlotColour) override {}
  void SetBrush(TPlotColour c) override { brush = c; }
  void SetFontColour(TPlotColour) override {}
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int a, int b, int c, int d) override { ellipses.push_back({a, b, c, d, brush}); }
  void Line(int, int, int, int) override { ++lines; }
  void Text(int, int, const std::string& t) override { texts.push_back(t); }
};

TEST(BubbleChartTest, OneScaleForTheFivePlanets) {
  struct Case {
    int chart;
    double diameter;
  };
  // Typical sizes: Mercury 7", Venus 25", Mars 12", Jupiter 44", Saturn 19".
  const Case cases[] = {{0, 7}, {1, 25}, {2, 12}, {3, 44}, {4, 19}};
  const double scale = BubbleScale(kBubbleChartWidth, kBubbleChartHeight);
  for (const Case& c : cases) {
    const TBubbleChart& chart = kBubbleCharts[c.chart];
    SCOPED_TRACE(chart.Title);
    TEllipseRecorder canvas;
    DrawBubbleChart(chart, c.diameter, kBubbleChartWidth, kBubbleChartHeight, canvas);
    ASSERT_EQ(canvas.ellipses.size(), 1u);
    const auto& e = canvas.ellipses[0];
    EXPECT_EQ(e.brush, chart.Colour);
    // Radius in pixels = diameter in axis units; round; centred under the title.
    EXPECT_NEAR((e.x2 - e.x1 - 1) / 2.0, c.diameter * scale, 0.5);
    EXPECT_EQ(e.x2 - e.x1, e.y2 - e.y1);
    EXPECT_NEAR((e.x1 + e.x2) / 2.0, kBubbleChartWidth / 2.0, 1);
    EXPECT_EQ(canvas.texts, std::vector<std::string>{chart.Title});
    EXPECT_EQ(canvas.lines, kBubbleChartHeight);  // the gradient, row by row
  }
  // The largest bubble (50") still fits the plot area below the title.
  EXPECT_LE(50 * scale * 2, kBubbleChartHeight - kBubbleTitleHeight);
}

}  // namespace
}  // namespace calculator
