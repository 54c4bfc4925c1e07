#include "calculator/core/star_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/core/calculation.h"
#include "calculator/core/ecliptic_chart.h"

namespace calculator {
namespace {

// Lines in the layout of the Yale bright-star file (declination, right ascension in hours,
// magnitude, name), J2000.
constexpr const char* kStars =
    "# Dec RA Mag Name\n"
    " 11.9672 10.1395  1.35 \"32Alp Leo\" 3982\n"   // Regulus, 0.46 deg from the ecliptic
    "-11.1614 13.4199  0.98 \"67Alp Vir\" 5056\n"   // Spica
    " 16.5092  4.5987  0.85 \"87Alp Tau\" 1457\n"   // Aldebaran
    "-57.2367  1.6286  0.46 \"   Alp Eri\"  472\n"  // Achernar, near the bottom edge
    " 89.2642  2.5303  2.02 \" 1Alp UMi\"  424\n"   // Polaris, above the chart
    "  5.0000  3.0000  6.20 \"faint\"\n"            // fainter than the chart shows
    "  twelve  3.0000  2.00 \"unreadable\"\n"
    " 12.0000 25.5000  2.00 \"hour out of range\"\n"
    "\n";

std::vector<TStar> FixtureStars(int& skipped) {
  std::istringstream in(kStars);
  return ReadStarCatalogue(in, kStarChartFaintest, skipped);
}

bool IsEclipticColour(const std::uint8_t* p) { return p[0] > p[2] + 60 && p[1] > p[2] + 20; }
// The ecliptic's height at column x, from its points every hundredth of a degree.
double EclipticY(double x, double w, double h) {
  double bestY = 0, bestDistance = 1e9;
  for (int i = 0; i < 36000; ++i) {
    double ra = 0, dec = 0;
    EclipticPoint(i * 0.01, ra, dec);
    const TChartPosition p = StarChartPoint(ra, dec, w, h);
    if (std::abs(p.X - x) < bestDistance) {
      bestDistance = std::abs(p.X - x);
      bestY = p.Y;
    }
  }
  return bestY;
}

bool IsStarWhite(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

TEST(StarChartTest, MappingOfRightAscensionAndDeclination) {
  struct Case {
    double ra, dec, x, y;
  } const cases[] = {
      {0, 0, 993, 188.5},     // right ascension 0 at the right edge, the equator halfway down
      {24, 60, 0, 0},         // 24 h at the left edge, +60 at the top
      {12, -60, 496.5, 377},  // -60 at the bottom
      {6, 30, 744.75, 94.25}, {10.1395, 11.9672, 573.5, 151.0},  // Regulus
  };
  for (const Case& c : cases) {
    const TChartPosition p = StarChartPoint(c.ra, c.dec, kEclipticChartWidth, kEclipticChartHeight);
    EXPECT_NEAR(p.X, c.x, 0.1) << c.ra;
    EXPECT_NEAR(p.Y, c.y, 0.1) << c.dec;
  }
  // The ecliptic's four cardinal points.
  struct Ecl {
    double longitude, ra, dec;
  } const points[] = {{0, 0, 0}, {90, 6, 23.4392911}, {180, 12, 0}, {270, 18, -23.4392911}};
  for (const Ecl& e : points) {
    double ra = 0, dec = 0;
    EclipticPoint(e.longitude, ra, dec);
    EXPECT_NEAR(std::remainder(ra - e.ra, 24), 0, 1e-9) << e.longitude;
    EXPECT_NEAR(dec, e.dec, 1e-9) << e.longitude;
  }
}

TEST(StarChartTest, ReadsTheCatalogueAndItsFigures) {
  int skipped = 0;
  const std::vector<TStar> stars = FixtureStars(skipped);
  EXPECT_EQ(skipped, 2);        // the unreadable line and the hour out of range
  ASSERT_EQ(stars.size(), 5u);  // the faint one left out
  EXPECT_DOUBLE_EQ(stars[0].RaHours, 10.1395);
  EXPECT_DOUBLE_EQ(stars[0].DecDegrees, 11.9672);
  EXPECT_DOUBLE_EQ(stars[0].Magnitude, 1.35);

  std::istringstream figures(
      "# outlines\n"
      " 42.3187  2.0649  41.4019  1.6134 # And Gamma1-57,And Upsilo-50\n"
      " 41.4019  1.6134 # half a line\n");
  const std::vector<TSkyLine> lines = ReadSkyLines(figures, skipped);
  EXPECT_EQ(skipped, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].Dec1, 42.3187);
  EXPECT_DOUBLE_EQ(lines[0].Ra2, 1.6134);
}

TEST(StarChartTest, BrightStarsStandAtTheirPlacesAndRegulusOnTheEcliptic) {
  int skipped = 0;
  const TRgbPicture picture = DrawStarChart(FixtureStars(skipped), {});
  ASSERT_EQ(picture.Width, kStarChartWidth);
  ASSERT_EQ(picture.Height, kStarChartHeight);
  const double w = picture.Width, h = picture.Height;
  struct Named {
    const char* name;
    double ra, dec;
  } const bright[] = {{"Regulus", 10.1395, 11.9672},
                      {"Spica", 13.4199, -11.1614},
                      {"Aldebaran", 4.5987, 16.5092},
                      {"Achernar", 1.6286, -57.2367}};
  for (const Named& s : bright) {
    const TChartPosition p = StarChartPoint(s.ra, s.dec, w, h);
    EXPECT_TRUE(IsStarWhite(picture.At(static_cast<int>(p.X), static_cast<int>(p.Y)))) << s.name;
  }
  // Right ascension grows to the left: Spica (13.4 h) in the left half, Aldebaran (4.6 h) in the
  // right.
  EXPECT_LT(StarChartPoint(13.4199, 0, w, h).X, w / 2);
  EXPECT_GT(StarChartPoint(4.5987, 0, w, h).X, w / 2);

  // Regulus lies 0.46 degree north of the ecliptic (1.4 pixels): the line passes just under the
  // star, and it is drawn where it should be in the columns beside the star's disc.
  const TChartPosition regulus = StarChartPoint(10.1395, 11.9672, w, h);
  EXPECT_NEAR(EclipticY(regulus.X, w, h) - regulus.Y, 1.4, 0.3);
  for (int dx : {-7, 7}) {
    const int x = static_cast<int>(regulus.X) + dx;
    int found = -1;
    for (int y = 0; y < picture.Height && found < 0; ++y)
      if (IsEclipticColour(picture.At(x, y))) found = y;
    ASSERT_GE(found, 0) << "no ecliptic in column " << x;
    EXPECT_NEAR(found + 0.5, EclipticY(x + 0.5, w, h), 1.5) << "column " << x;
  }
  // Nothing of Polaris (above +60) on the picture: the top rows are sky and grid only.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < picture.Width; ++x) ASSERT_FALSE(IsStarWhite(picture.At(x, y)));
}

TEST(StarChartTest, AFigureAcrossHourZeroIsDrawnAtBothEdgesNotAcrossTheChart) {
  const std::vector<TSkyLine> figures = {{23.8, 30, 0.2, 30}};
  const TRgbPicture picture = DrawStarChart({}, figures);
  const int y = static_cast<int>(StarChartPoint(0, 30, picture.Width, picture.Height).Y);
  auto isFigure = [&](int x) {
    const std::uint8_t* p = picture.At(x, y);
    return p[1] > 80 && p[1] > p[0] + 30;  // the figures' green
  };
  EXPECT_TRUE(isFigure(2));
  EXPECT_TRUE(isFigure(picture.Width - 3));
  EXPECT_FALSE(isFigure(picture.Width / 2 + 10));
}

// The grid's labels are drawn over the stars: a bright star on a label leaves its letters whole
// and the room between them dark.
TEST(StarChartTest, LabelsStayReadableOverBrightStars) {
  const TRgbPicture bare = DrawStarChart({}, {});
  auto colourAt = [](const TRgbPicture& p, int x, int y) {
    const std::uint8_t* px = p.At(x, y);
    return static_cast<std::uint32_t>(px[0] << 16 | px[1] << 8 | px[2]);
  };
  // The label pixels of the bare chart, and bright stars on every ninth of them, which spreads
  // them over the hour labels along the bottom and the degree labels at the left.
  std::vector<std::pair<int, int>> letters;
  for (int y = 0; y < bare.Height; ++y)
    for (int x = 0; x < bare.Width; ++x)
      if (colourAt(bare, x, y) == kChartLabelColour) letters.emplace_back(x, y);
  ASSERT_GT(letters.size(), 400u);
  std::vector<TStar> stars;
  for (size_t i = 0; i < letters.size(); i += 9) {
    const double x = letters[i].first + 0.5, y = letters[i].second + 0.5;
    stars.push_back({24 - x / bare.Width * 24, kStarChartMaxDec - y / bare.Height * 120, -1});
  }
  const TRgbPicture starry = DrawStarChart(stars, {});
  int hiddenLetters = 0, litGaps = 0;
  for (const auto& [x, y] : letters)
    if (colourAt(starry, x, y) != kChartLabelColour) ++hiddenLetters;
  // The pixels between the letters of "12h" stay the sky's colour.
  const TChartPosition twelve = StarChartPoint(12, 0, bare.Width, bare.Height);
  for (int y = bare.Height - 13; y < bare.Height - 3; ++y)
    for (int x = static_cast<int>(twelve.X) - 25; x < static_cast<int>(twelve.X) - 3; ++x)
      if (colourAt(bare, x, y) != kChartLabelColour && colourAt(starry, x, y) != kChartSkyColour)
        ++litGaps;
  EXPECT_EQ(hiddenLetters, 0);
  EXPECT_EQ(litGaps, 0);
  // The stars themselves are drawn: one away from the labels is white.
  const TRgbPicture one = DrawStarChart({{6, 0, -1}}, {});
  const TChartPosition p = StarChartPoint(6, 0, one.Width, one.Height);
  EXPECT_EQ(colourAt(one, static_cast<int>(p.X), static_cast<int>(p.Y)), 0xFFFFFFu);
}

// After a real calculation each series' point stands where its body is, in its colour; the
// Sun's (latitude 0) on the ecliptic line of the picture.
TEST(EclipticChartTest, PointsOfACalculation) {
  struct TRecorder : TPlotCanvas {
    struct Op {
      int x1, y1, x2, y2;
      TPlotColour brush;
    };
    std::vector<Op> ellipses;
    TPlotColour brush = 0;
    void SetPen(TPlotColour) override {}
    void SetBrush(TPlotColour c) override { brush = c; }
    void SetFontColour(TPlotColour) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int a, int b, int c, int d) override { ellipses.push_back({a, b, c, d, brush}); }
    void Line(int, int, int, int) override {}
    void Text(int, int, const std::string&) override {}
  } canvas;
  TCalculatorInputs inputs;
  inputs.Fields.SetValue(DateTimeField::annee, 2007);
  inputs.Fields.SetValue(DateTimeField::mois, 3);
  inputs.Fields.SetValue(DateTimeField::jour, 5);
  calculator::TCalculatorState state;
  Calculate(inputs, state, nullptr);
  DrawEclipticPoints(EclipticChartPoints(state), kEclipticChartWidth, kEclipticChartHeight, canvas);
  ASSERT_EQ(canvas.ellipses.size(), 6u);
  const int planets[] = {
      -1, engine::piMercury, engine::piVenus, engine::piMars, engine::piJupiter, engine::piSaturn};
  for (int i = 0; i < 6; ++i) {
    const auto& e = canvas.ellipses[i];
    const TEclipticSeries& series = kEclipticSeries[i];
    SCOPED_TRACE(series.Label);
    EXPECT_EQ(series.Planet, planets[i]);
    EXPECT_EQ(e.brush, series.Colour);
    EXPECT_EQ(e.x2 - e.x1, 2 * series.PointerSize + 1);
    const double ra = i == 0 ? state.Sun.RA : state.Planets[planets[i]].RA;
    const double dec = i == 0 ? state.Sun.Dec : state.Planets[planets[i]].Dec;
    EXPECT_NEAR((e.x1 + e.x2 - 1) / 2.0, (24 - ra) / 24 * kEclipticChartWidth, 0.6);
    EXPECT_NEAR((e.y1 + e.y2 - 1) / 2.0, (60 - dec) / 120 * kEclipticChartHeight, 0.6);
  }
  EXPECT_EQ(kEclipticSeries[0].PointerSize, 8);
  // Early March: the Sun in Aquarius, about 23 h of right ascension and -6 degrees.
  EXPECT_NEAR(state.Sun.RA, 23.0, 0.2);
  EXPECT_NEAR(state.Sun.Dec, -6.2, 0.5);
  // The Sun on the picture's ecliptic: its place scaled to the picture hits the line.
  const TRgbPicture picture = DrawStarChart({}, {});
  const TChartPosition sun =
      StarChartPoint(state.Sun.RA, state.Sun.Dec, picture.Width, picture.Height);
  int found = -1;
  for (int y = 0; y < picture.Height && found < 0; ++y)
    if (IsEclipticColour(picture.At(static_cast<int>(sun.X), y))) found = y;
  EXPECT_NEAR(found, sun.Y, 2);
}

}  // namespace
}  // namespace calculator
