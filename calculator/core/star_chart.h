#pragma once
// The ecliptic chart's background: the sky between declinations -60 and +60 over the whole circle
// of right ascension (growing to the left, as on the sky), with the stars of a catalogue, the
// constellation figures, the ecliptic, the equator and a grid of hours and degrees. Drawn by a
// build-time tool into a picture; the window stretches the picture over its chart, whose points
// use the same mapping (`StarChartPoint`), so a planet lands on the stars it is among.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "core/astronomical_constants.h"

namespace calculator {

// The picture's size as designed; the chart (993 x 377) stretches it over its whole area.
constexpr int kStarChartWidth = 965;
constexpr int kStarChartHeight = 354;
constexpr double kStarChartMaxDec = 60;     // degrees, top edge (the bottom is -60)
constexpr double kStarChartFaintest = 5.0;  // magnitude of the faintest star drawn
constexpr double kEclipticObliquity = astro::kJ2000Obliquity;  // J2000, degrees

struct TChartPosition {
  double X;  // pixels from the left edge
  double Y;  // pixels from the top edge
};

// Where a right ascension (hours) and declination (degrees) fall on a chart of width x height:
// right ascension 24 at the left edge and 0 at the right, declination +60 at the top, -60 at the
// bottom.
TChartPosition StarChartPoint(double raHours, double decDegrees, double width, double height);

// The equatorial place of ecliptic longitude `longitude` (degrees, latitude 0): right ascension
// in hours 0..24, declination in degrees.
void EclipticPoint(double longitude, double& raHours, double& decDegrees);

struct TStar {
  double RaHours;
  double DecDegrees;
  double Magnitude;
};

struct TSkyLine {
  double Ra1, Dec1;  // hours, degrees
  double Ra2, Dec2;
};

// Star lines "dec ra magnitude [name and numbers]" (declination in degrees, right ascension in
// hours); '#' starts a comment, empty lines are skipped. Stars fainter than `faintest` are left
// out. A line that cannot be read is counted in `skipped` and left out.
std::vector<TStar> ReadStarCatalogue(std::istream& in, double faintest, int& skipped);
// Figure lines "dec1 ra1 dec2 ra2 [# comment]" (degrees, hours).
std::vector<TSkyLine> ReadSkyLines(std::istream& in, int& skipped);

struct TRgbPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgb;  // rows top first, 3 bytes a pixel
  const std::uint8_t* At(int x, int y) const {
    return &Rgb[(static_cast<std::size_t>(y) * Width + x) * 3];
  }
};

// Colours of the chart, for the picture and its tests.
constexpr std::uint32_t kChartSkyColour = 0x060A1C;
constexpr std::uint32_t kChartGridColour = 0x1E2A4C;
constexpr std::uint32_t kChartEquatorColour = 0x3C5A8C;
constexpr std::uint32_t kChartEclipticColour = 0xD8A030;
constexpr std::uint32_t kChartFigureColour = 0x2E6E5A;
constexpr std::uint32_t kChartLabelColour = 0x8090B8;

TRgbPicture DrawStarChart(const std::vector<TStar>& stars, const std::vector<TSkyLine>& figures,
                          int width = kStarChartWidth, int height = kStarChartHeight);

}  // namespace calculator
