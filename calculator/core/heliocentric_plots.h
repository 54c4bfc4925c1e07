#pragma once
// The two plots of the planets around the Sun seen from the ecliptic's north pole: the inner one
// (Mercury to Mars) and the outer one (all six). Drawn through `TPlotCanvas`, so the windows paint
// with GDI and the tests record the calls.

#include <array>
#include <cstdint>
#include <string>

#include "engine/records.h"

namespace calculator {

constexpr int kPlotWidth = 281;
constexpr int kPlotHeight = 257;

// Pixel offsets from the Sun, x to the right and y downward, by engine::THelioBody, written from
// the records by WriteHeliocentricPlotPoints (calculator/core/result_writer.h).
struct THelioPlotData {
  std::array<std::int32_t, engine::kHelioBodyCount> BodyX{};
  std::array<std::int32_t, engine::kHelioBodyCount> BodyY{};
  std::array<std::int32_t, engine::kHelioBodyCount> OrbitX1{};
  std::array<std::int32_t, engine::kHelioBodyCount> OrbitX2{};
  std::array<std::int32_t, engine::kHelioBodyCount> OrbitY1{};
  std::array<std::int32_t, engine::kHelioBodyCount> OrbitY2{};
};

using TPlotColour = std::uint32_t;  // 0xRRGGBB

constexpr TPlotColour kSunColour = 0xFFFF00;
constexpr TPlotColour kMercuryColour = 0x808080;
constexpr TPlotColour kVenusColour = 0xA6CAF0;
constexpr TPlotColour kEarthColour = 0x0000FF;
constexpr TPlotColour kMarsColour = 0xFF0000;
constexpr TPlotColour kJupiterColour = 0x808000;
constexpr TPlotColour kSaturnColour = 0xFF00FF;
constexpr TPlotColour kAxesColour = 0xFFFFFF;
constexpr TPlotColour kOrbitFillColour = 0x010000;
constexpr TPlotColour kPlotBackground = 0x000000;

// The colour of a body in the plots and their legend, by engine::THelioBody.
TPlotColour HelioBodyColour(int body);

struct TPlotFont {
  std::string Face;  // empty: the canvas's own
  int Height = 0;    // character height in pixels; 0: the canvas's own
  bool Bold = false;
  bool operator==(const TPlotFont&) const = default;
};

class TPlotCanvas {
 public:
  virtual ~TPlotCanvas() = default;
  virtual void SetPen(TPlotColour colour) = 0;
  virtual void SetBrush(TPlotColour colour) = 0;
  virtual void SetFontColour(TPlotColour colour) = 0;
  // Outlined with the pen and filled with the brush, right and bottom excluded.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void Text(int x, int y, const std::string& text) = 0;
  // The font of the texts that follow; a canvas that draws no letters may ignore it.
  virtual void SetFont(const TPlotFont& font) { (void)font; }
  // Width of a text in the current font; without letters to measure, an average of 6 pixels.
  virtual int TextWidth(const std::string& text) { return 6 * static_cast<int>(text.size()); }
};

struct TPlotOptions {
  bool ShowOrbits = true;  // "Afficher les orbites."
  bool ShowAxes = false;   // "Afficher les axes."
};

// Window coordinates of an offset from the Sun (both boxes have the same size).
int PlotX(int v);
int PlotY(int v);

// One plot on a black canvas of kPlotWidth x kPlotHeight.
void DrawInnerPlot(const THelioPlotData& plot, const TPlotOptions& options, TPlotCanvas& canvas);
void DrawOuterPlot(const THelioPlotData& plot, const TPlotOptions& options, TPlotCanvas& canvas);
// Both, the inner plot first.
struct TCalculatorState;
void DrawHeliocentricPlots(const TCalculatorState& state, const TPlotOptions& options,
                           TPlotCanvas& innerCanvas, TPlotCanvas& outerCanvas);

}  // namespace calculator
