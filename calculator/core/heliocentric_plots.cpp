#include "calculator/core/heliocentric_plots.h"

#include <array>
#include <cmath>

#include "calculator/core/calculator_state.h"

namespace calculator {
namespace {

struct TBodyMark {
  int Body;
  int Radius;
  bool Filled;  // brush of the body's colour, else black
  const char* Label;
};

constexpr std::array<TBodyMark, 4> kInnerMarks = {{
    {engine::hbMercury, 4, false, "Me"},
    {engine::hbVenus, 4, false, "Ve"},
    {engine::hbEarth, 4, false, "Te"},
    {engine::hbMars, 4, false, "Ma"},
}};

constexpr std::array<TBodyMark, 6> kOuterMarks = {{
    {engine::hbMercury, 2, true, nullptr},
    {engine::hbVenus, 2, true, nullptr},
    {engine::hbEarth, 2, true, nullptr},
    {engine::hbMars, 2, true, nullptr},
    {engine::hbJupiter, 4, false, "Jup"},
    {engine::hbSaturn, 4, false, "Sat"},
}};

template <std::size_t N>
void DrawPlot(const THelioPlotData& plot, const TPlotOptions& options,
              const std::array<TBodyMark, N>& marks, int sunRadius, TPlotCanvas& canvas) {
  canvas.SetPen(kPlotBackground);
  canvas.SetBrush(kPlotBackground);
  canvas.Rectangle(0, 0, kPlotWidth, kPlotHeight);

  if (options.ShowOrbits) {
    canvas.SetBrush(kOrbitFillColour);
    // Outermost first, so each orbit's fill leaves the smaller ones visible.
    for (std::size_t i = N; i-- > 0;) {
      const int b = marks[i].Body;
      canvas.SetPen(HelioBodyColour(b));
      canvas.Ellipse(PlotX(plot.OrbitX1[b]), PlotY(plot.OrbitY1[b]), PlotX(plot.OrbitX2[b]),
                     PlotY(plot.OrbitY2[b]));
    }
  }

  if (options.ShowAxes) {
    canvas.SetBrush(kPlotBackground);
    canvas.SetPen(kAxesColour);
    canvas.SetFontColour(kAxesColour);
    canvas.Line(PlotX(0), 0, PlotX(0), kPlotHeight);
    canvas.Line(0, PlotY(0), kPlotWidth, PlotY(0));
    canvas.Text(PlotX(2), 2, "90°");
    canvas.Text(2, PlotY(2), "180°");
    canvas.Text(PlotX(2), 242, "270°");
    canvas.Text(266, PlotY(2), "0°");
  }

  canvas.SetPen(kSunColour);
  canvas.SetBrush(kSunColour);
  canvas.Ellipse(PlotX(-sunRadius), PlotY(sunRadius), PlotX(sunRadius), PlotY(-sunRadius));

  for (const TBodyMark& mark : marks) {
    const TPlotColour colour = HelioBodyColour(mark.Body);
    const int x = plot.BodyX[mark.Body];
    const int y = plot.BodyY[mark.Body];
    const int r = mark.Radius;
    canvas.SetPen(colour);
    canvas.SetBrush(mark.Filled ? colour : kPlotBackground);
    canvas.Ellipse(PlotX(x - r), PlotY(y + r), PlotX(x + r), PlotY(y - r));
    if (mark.Label != nullptr) {
      canvas.SetFontColour(colour);
      canvas.Text(PlotX(x + 2), PlotY(y + 2), mark.Label);
    }
  }
}

}  // namespace

TPlotColour HelioBodyColour(int body) {
  constexpr std::array<TPlotColour, engine::kHelioBodyCount> kColours = {
      kMercuryColour, kVenusColour, kEarthColour, kMarsColour, kJupiterColour, kSaturnColour};
  return kColours[body];
}

int PlotX(int v) { return static_cast<int>(std::trunc(v + kPlotWidth / 2.0)); }
int PlotY(int v) { return static_cast<int>(std::trunc(v + kPlotHeight / 2.0)); }

void DrawInnerPlot(const THelioPlotData& plot, const TPlotOptions& options, TPlotCanvas& canvas) {
  DrawPlot(plot, options, kInnerMarks, 7, canvas);
}

void DrawOuterPlot(const THelioPlotData& plot, const TPlotOptions& options, TPlotCanvas& canvas) {
  DrawPlot(plot, options, kOuterMarks, 4, canvas);
}

void DrawHeliocentricPlots(const TCalculatorState& state, const TPlotOptions& options,
                           TPlotCanvas& innerCanvas, TPlotCanvas& outerCanvas) {
  DrawInnerPlot(state.InnerPlot, options, innerCanvas);
  DrawOuterPlot(state.OuterPlot, options, outerCanvas);
}

}  // namespace calculator
