#include "calculator/core/heliocentric_plots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "calculator/core/calculation.h"
#include "engine/planets.h"

namespace calculator {
namespace {

// Keeps every drawing call with the pen, brush and font colour in force.
struct TRecordingCanvas : TPlotCanvas {
  enum Kind { kRectangle, kEllipse, kLine, kText };
  struct Op {
    Kind kind;
    int x1, y1, x2, y2;
    TPlotColour pen, brush, font;
    std::string text;
  };
  std::vector<Op> ops;
  TPlotColour pen = 0, brush = 0xFFFFFF, font = 0;

  void SetPen(TPlotColour c) override { pen = c; }
  void SetBrush(TPlotColour c) override { brush = c; }
  void SetFontColour(TPlotColour c) override { font = c; }
  void Rectangle(int a, int b, int c, int d) override {
    ops.push_back({kRectangle, a, b, c, d, pen, brush, font, {}});
  }
  void Ellipse(int a, int b, int c, int d) override {
    ops.push_back({kEllipse, a, b, c, d, pen, brush, font, {}});
  }
  void Line(int a, int b, int c, int d) override {
    ops.push_back({kLine, a, b, c, d, pen, brush, font, {}});
  }
  void Text(int x, int y, const std::string& t) override {
    ops.push_back({kText, x, y, 0, 0, pen, brush, font, t});
  }

  std::vector<Op> Ellipses() const {
    std::vector<Op> out;
    for (const Op& op : ops)
      if (op.kind == kEllipse) out.push_back(op);
    return out;
  }
  // The last circle drawn with this pen: a body's mark comes after its orbit.
  const Op* LastEllipseWithPen(TPlotColour colour) const {
    const Op* found = nullptr;
    for (const Op& op : ops)
      if (op.kind == kEllipse && op.pen == colour) found = &op;
    return found;
  }
};

constexpr int kCentreX = 140, kCentreY = 128;  // PlotX(0), PlotY(0) of a 281 x 257 box

TEST(HeliocentricPlotsTest, BeforeTheFirstCalculationEveryBodyCoversTheSun) {
  const calculator::TCalculatorState zero;
  TRecordingCanvas inner, outer;
  DrawHeliocentricPlots(zero, TPlotOptions{}, inner, outer);
  struct Case {
    TRecordingCanvas* canvas;
    int sunRadius;
    int bodies;
    std::vector<int> bodyRadii;
  };
  for (const Case& c : {Case{&inner, 7, 4, {4, 4, 4, 4}}, Case{&outer, 4, 6, {2, 2, 2, 2, 4, 4}}}) {
    const auto& ops = c.canvas->ops;
    ASSERT_FALSE(ops.empty());
    // The whole box black first.
    EXPECT_EQ(ops[0].kind, TRecordingCanvas::kRectangle);
    EXPECT_EQ(ops[0].brush, kPlotBackground);
    EXPECT_EQ(ops[0].x2, 281);
    EXPECT_EQ(ops[0].y2, 257);
    const std::vector<TRecordingCanvas::Op> ellipses = c.canvas->Ellipses();
    // Orbits (collapsed to the centre), then the Sun, then the bodies.
    ASSERT_EQ(ellipses.size(), static_cast<std::size_t>(c.bodies + 1 + c.bodies));
    const auto& sun = ellipses[c.bodies];
    EXPECT_EQ(sun.pen, kSunColour);
    EXPECT_EQ(sun.brush, kSunColour);
    EXPECT_EQ(sun.x1, kCentreX - c.sunRadius);
    EXPECT_EQ(sun.x2, kCentreX + c.sunRadius);
    for (int i = c.bodies + 1; i < static_cast<int>(ellipses.size()); ++i) {
      EXPECT_EQ((ellipses[i].x1 + ellipses[i].x2) / 2, kCentreX);
      EXPECT_EQ((ellipses[i].y1 + ellipses[i].y2) / 2, kCentreY);
      EXPECT_EQ(ellipses[i].x2 - ellipses[i].x1, 2 * c.bodyRadii[i - c.bodies - 1]);
    }
  }
  // Inner labels in the bodies' colours; the small outer bodies are filled and unlabelled.
  std::vector<std::string> labels;
  for (const auto& op : inner.ops)
    if (op.kind == TRecordingCanvas::kText) labels.push_back(op.text);
  EXPECT_EQ(labels, (std::vector<std::string>{"Me", "Ve", "Te", "Ma"}));
  EXPECT_EQ(outer.LastEllipseWithPen(kVenusColour)->brush, kVenusColour);
  EXPECT_EQ(outer.LastEllipseWithPen(kSaturnColour)->brush, kPlotBackground);
}

TEST(HeliocentricPlotsTest, OrbitsAndAxesOptions) {
  calculator::THelioPlotData plot;
  plot.OrbitX1 = {-27, -46, -64, -109, 0, 0};
  plot.OrbitX2 = {27, 46, 64, 109, 0, 0};
  plot.OrbitY1 = {20, 46, 64, 100, 0, 0};
  plot.OrbitY2 = {-20, -46, -64, -100, 0, 0};
  struct Case {
    TPlotOptions options;
    int orbitEllipses;
    int lines;
  };
  for (const Case& c : {Case{{true, false}, 4, 0}, Case{{false, false}, 0, 0},
                        Case{{false, true}, 0, 2}, Case{{true, true}, 4, 2}}) {
    SCOPED_TRACE(testing::Message() << c.options.ShowOrbits << c.options.ShowAxes);
    TRecordingCanvas canvas;
    DrawInnerPlot(plot, c.options, canvas);
    int orbits = 0, lines = 0;
    for (const auto& op : canvas.ops) {
      if (op.kind == TRecordingCanvas::kEllipse && op.brush == kOrbitFillColour) ++orbits;
      if (op.kind == TRecordingCanvas::kLine) ++lines;
    }
    EXPECT_EQ(orbits, c.orbitEllipses);
    EXPECT_EQ(lines, c.lines);
    if (c.options.ShowOrbits) {
      // Outermost first, so the inner orbits stay visible over the fill.
      const auto ellipses = canvas.Ellipses();
      EXPECT_EQ(ellipses[0].pen, kMarsColour);
      EXPECT_EQ(ellipses[0].x1, PlotX(-109));
      EXPECT_EQ(ellipses[0].y1, PlotY(100));
      EXPECT_EQ(ellipses[3].pen, kMercuryColour);
    }
  }
  TRecordingCanvas axes;
  DrawOuterPlot(plot, TPlotOptions{false, true}, axes);
  struct Label {
    const char* text;
    int x, y;
  };
  // Right, top, left and bottom.
  const Label labels[] = {{"90°", 142, 2}, {"180°", 2, 130}, {"270°", 142, 242}, {"0°", 266, 130}};
  for (const Label& l : labels) {
    bool found = false;
    for (const auto& op : axes.ops) {
      if (op.kind == TRecordingCanvas::kText && op.text == l.text) {
        found = true;
        EXPECT_EQ(op.x1, l.x) << l.text;
        EXPECT_EQ(op.y1, l.y) << l.text;
        EXPECT_EQ(op.font, kAxesColour);
      }
    }
    EXPECT_TRUE(found) << l.text;
  }
}

// The engine's plot entries drawn: Saturn about 9.5 AU out on the outer plot, placed at its true
// heliocentric longitude.
TEST(HeliocentricPlotsTest, SaturnAfterACalculationStandsAtItsHeliocentricPlace) {
  TCalculatorInputs inputs;
  inputs.Fields.SetValue(DateTimeField::annee, 2007);
  inputs.Fields.SetValue(DateTimeField::mois, 5);
  inputs.Fields.SetValue(DateTimeField::jour, 1);
  calculator::TCalculatorState state;
  Calculate(inputs, state, nullptr);
  const engine::TPlanetEphemeris& saturn = state.Planets[engine::piSaturn];
  ASSERT_NEAR(saturn.Radius, 9.5, 0.5);

  TRecordingCanvas inner, outer;
  DrawHeliocentricPlots(state, TPlotOptions{}, inner, outer);
  const auto* mark = outer.LastEllipseWithPen(kSaturnColour);
  ASSERT_NE(mark, nullptr);
  const double dx = (mark->x1 + mark->x2) / 2.0 - kCentreX;
  const double dy = (mark->y1 + mark->y2) / 2.0 - kCentreY;
  const double distance = std::hypot(dx, dy);
  EXPECT_NEAR(distance, saturn.Radius * 12, 1.5);
  EXPECT_NEAR(distance, 114, 6);
  double angle = std::atan2(-dy, dx) * 180 / std::numbers::pi;
  double expected = std::fmod(saturn.HelioLongitude, 360);
  double diff = std::remainder(angle - expected, 360);
  EXPECT_NEAR(diff, 0, 1.0);
  // The mean longitude (from Saturn's mean elements) lies elsewhere by more than the plot's
  // resolution.
  const double t = (state.Current.JD - 2415020.0) / 36525.0;
  const auto& l = engine::PlanetElements.MeanLongitude[engine::piSaturn];
  const double meanLongitude = l[0] + l[1] * t + l[2] * t * t + l[3] * t * t * t;
  EXPECT_GT(std::abs(std::remainder(meanLongitude - expected, 360)), 1.5);
}

}  // namespace
}  // namespace calculator
