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
  struct Title {
    int x;
    std::string text;
    TPlotFont font;
  };
  std::vector<Title> texts;
  int lines = 0;
  TPlotColour brush = 0;
  TPlotFont font;
  void SetPen(TPlotColour) override {}
  void SetBrush(TPlotColour c) override { brush = c; }
  void SetFontColour(TPlotColour) override {}
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int a, int b, int c, int d) override { ellipses.push_back({a, b, c, d, brush}); }
  void Line(int, int, int, int) override { ++lines; }
  void Text(int x, int, const std::string& t) override { texts.push_back({x, t, font}); }
  void SetFont(const TPlotFont& f) override { font = f; }
  // Wide letters, so that a title centred by a guess lands elsewhere.
  int TextWidth(const std::string& t) override { return 9 * static_cast<int>(t.size()); }
};

TEST(BubbleChartTest, OneScaleForTheFivePlanets) {
  struct Case {
    int chart;
    double diameter;
    std::string title;  // as a language file set it
  };
  // Typical sizes: Mercury 7", Venus 25", Mars 12", Jupiter 44", Saturn 19".
  const Case cases[] = {{0, 7, "Mercury"},
                        {1, 25, "Венера"},
                        {2, 12, "Mars"},
                        {3, 44, "Júpiter"},
                        {4, 19, "Saturne"}};
  const double scale = BubbleScale(kBubbleChartWidth, kBubbleChartHeight);
  for (const Case& c : cases) {
    const TBubbleChart& chart = kBubbleCharts[c.chart];
    SCOPED_TRACE(chart.Title);
    TEllipseRecorder canvas;
    DrawBubbleChart(chart, c.title, c.diameter, kBubbleChartWidth, kBubbleChartHeight, canvas);
    ASSERT_EQ(canvas.ellipses.size(), 1u);
    const auto& e = canvas.ellipses[0];
    EXPECT_EQ(e.brush, chart.Colour);
    // Radius in pixels = diameter in axis units; round; centred under the title.
    EXPECT_NEAR((e.x2 - e.x1 - 1) / 2.0, c.diameter * scale, 0.5);
    EXPECT_EQ(e.x2 - e.x1, e.y2 - e.y1);
    EXPECT_NEAR((e.x1 + e.x2) / 2.0, kBubbleChartWidth / 2.0, 1);
    // The title of the language, in bold Arial, centred by its measured width.
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].text, c.title);
    EXPECT_EQ(canvas.texts[0].font, (TPlotFont{"Arial", 11, true}));
    EXPECT_EQ(canvas.texts[0].x, (kBubbleChartWidth - 9 * static_cast<int>(c.title.size())) / 2);
    EXPECT_EQ(canvas.lines, kBubbleChartHeight);  // the gradient, row by row
  }
  // The largest bubble (50") still fits the plot area below the title.
  EXPECT_LE(50 * scale * 2, kBubbleChartHeight - kBubbleTitleHeight);
}

}  // namespace
}  // namespace calculator
