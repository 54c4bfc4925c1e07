#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/date_time.h"
#include "core/number_text.h"
#include "engine/angles.h"
#include "engine/engine.h"
#include "test_support/allocation_count.h"
#include "test_support/units.h"

namespace engine {
namespace {

// The inputs as the window starts with them (one object: GCC 12 warns about a temporary's
// strings being used uninitialised where it inlines their destructor).
const CalculationInputs& DefaultInputs() {
  static const CalculationInputs inputs;
  return inputs;
}

using nltest::kArcsecondInDegrees;

TEngineState StateAt(double jd) {
  TEngineState state;
  state.Current.JD = jd;
  state.Current.Instant = jd - 2415018.5;
  ComputeSun(state);
  return state;
}

TEST(ComputePlanetsTest, ElementsAtTheEpochAreTheConstantTerms) {
  const TEngineState state = StateAt(2415020.0);
  std::array<TPlanetWork, kPlanetCount> work{};
  for (int p = 0; p < kPlanetCount; ++p) work[p] = ComputePlanetPlace(p, 2415020.0, state.Sun);
  EXPECT_DOUBLE_EQ(work[piMercury].MeanLongitude, 178.179078);
  EXPECT_DOUBLE_EQ(work[piMercury].MeanAnomaly, 102.27938);
  EXPECT_DOUBLE_EQ(work[piMercury].Eccentricity, 0.20561421);
  for (int p = 0; p < kPlanetCount; ++p) {
    EXPECT_EQ(work[p].Index, p);
    EXPECT_DOUBLE_EQ(work[p].SemiMajorAxis, PlanetElements.SemiMajorAxis[p]);
    EXPECT_DOUBLE_EQ(work[p].Node, PlanetElements.Node[p][0]);
    EXPECT_DOUBLE_EQ(work[p].Perihelion, PlanetElements.Perihelion[p][0]);
  }
  // Saturn, the last, with its own elements.
  EXPECT_EQ(work[piSaturn].Index, piSaturn);
  EXPECT_DOUBLE_EQ(work[piSaturn].MeanLongitude, 266.564377);
}

TEST(ComputePlanetsTest, TextbookVenusOf20December1992) {
  // 1992 December 20.0 TD: RA 21h04m41.45s, Dec -18 53' 16.8", distance 0.910947 AU (the book
  // uses a full planetary theory; mean elements stay within a few tens of arcseconds here).
  TEngineState state = StateAt(2448976.5);
  ComputePlanets(DefaultInputs(), state);
  const TPlanetEphemeris& venus = state.Planets[piVenus];
  EXPECT_NEAR(venus.RA, 21 + 4 / 60.0 + 41.45 / 3600, 150 * kArcsecondInDegrees / 15);
  EXPECT_NEAR(venus.Dec, -(18 + 53 / 60.0 + 16.8 / 3600), 150 * kArcsecondInDegrees);
  EXPECT_NEAR(venus.Distance, 0.910947, 1e-4);
}

TEST(SolveKeplerTest, StopsAtOnceWhereSinMIsZero) {
  for (double m : {0.0, 180.0}) {
    const KeplerSolution s = SolveKepler(m, 0.2056);
    EXPECT_EQ(s.EccentricAnomaly, m);
    EXPECT_EQ(s.Iterations, 1);
  }
}

TEST(SolveKeplerTest, EndsForEveryYearOfTheProgram) {
  // Before 1900 the mean anomaly is not reduced and reaches a million degrees, where an
  // unreduced iteration in doubles never meets its stop test.
  const TPlanetElementTable& el = PlanetElements;
  int worst = 0;
  for (int year = 1000; year <= 9999; ++year) {
    const double jd = core::DateTimeToJulianDate(core::EncodeDate(year, 1, 1)) + (year % 37) * 9.7;
    const double t = (jd - 2415020) / 36525;
    for (int p = 0; p < kPlanetCount; ++p) {
      const double m =
          el.MeanAnomaly[p][0] + el.MeanAnomaly[p][1] * t + el.MeanAnomaly[p][2] * t * t;
      const double e = el.Eccentricity[p][0] + el.Eccentricity[p][1] * t +
                       el.Eccentricity[p][2] * t * t + el.Eccentricity[p][3] * t * t * t;
      const KeplerSolution s = SolveKepler(m, e);
      ASSERT_LT(s.Iterations, kMaxKeplerIterations) << year << " planet " << p;
      worst = std::max(worst, s.Iterations);
      // E - e*sin E is M, up to whole turns.
      const double residual =
          std::remainder(s.EccentricAnomaly - e * kRadToDeg * SinD(s.EccentricAnomaly) - m, 360.0);
      ASSERT_NEAR(residual, 0, 1e-8) << year << " planet " << p;
    }
  }
  EXPECT_LE(worst, 40);
}

TEST(ComputePlanetsTest, FullLoopEndsBeforeNineteenHundred) {
  for (int year = 1000; year < 1900; year += 7) {
    TEngineState state = StateAt(core::DateTimeToJulianDate(core::EncodeDate(year, 3, 1)));
    ComputePlanets(DefaultInputs(), state);
    for (const TPlanetEphemeris& p : state.Planets) {
      ASSERT_TRUE(std::isfinite(p.RA) && std::isfinite(p.Dec) && p.Distance > 0) << year;
      ASSERT_GE(p.RA, 0);
      ASSERT_LT(p.RA, 24);
    }
  }
}

TEST(ComputePlanetsTest, AllocatesNothing) {
  // The transit searches run the planet loop once a minute of the searched day.
  TEngineState state = StateAt(2454101.4575810186);
  CalculationInputs inputs;
  inputs.JupiterPageActive = true;  // the Galilean satellites too
  const long long before = nltest::AllocationCount();
  for (int i = 0; i < 100; ++i) {
    state.Current.JD += 1.0 / 1440;
    ComputePlanets(inputs, state);
  }
  EXPECT_EQ(nltest::AllocationCount() - before, 0);
}

// A planet placed by hand, for the steps that depend only on its geometry: the state around it
// and its place.
struct HandPlacedPlanet {
  TEngineState state;
  TPlanetWork place;
};
HandPlacedPlanet HandPlaced(int planet, double r, double delta, double sunDistance) {
  HandPlacedPlanet placed;
  TEngineState& state = placed.state;
  state.Sun.Distance = sunDistance;
  state.Sun.RA = 6;
  state.Sun.Dec = 23.4;
  TPlanetWork& w = placed.place;
  w.Index = planet;
  w.Radius = r;
  w.Distance = delta;
  w.MeanLongitude = 70;
  w.HelioLongitude = 90;
  w.RA = 6;
  w.Dec = 23.4;
  return placed;
}

TEST(ShowPlanetResultsTest, PhaseAngleAndMagnitudeStayWhenCosPhaseIsOne) {
  // r = 2, delta = 1, R = 1: exactly in opposition, cos(phase) = 1.
  HandPlacedPlanet placed = HandPlaced(piMars, 2, 1, 1);
  TEngineState& state = placed.state;
  state.Planets[piMars].PhaseAngle = 7;
  state.Planets[piMars].Magnitude = 3;
  ShowPlanetResults(DefaultInputs(), placed.place, state);
  EXPECT_EQ(state.Planets[piMars].CosPhase, 1);
  EXPECT_EQ(state.Planets[piMars].Illumination, 1);
  EXPECT_EQ(state.Planets[piMars].PhaseAngle, 7);
  EXPECT_EQ(state.Planets[piMars].Magnitude, 3);
  // Otherwise both follow the geometry.
  placed = HandPlaced(piMars, 1.5, 1, 1);
  ShowPlanetResults(DefaultInputs(), placed.place, state);
  const double i = AcosD((1.5 * 1.5 + 1 - 1) / (2 * 1.5));
  EXPECT_DOUBLE_EQ(state.Planets[piMars].PhaseAngle, i);
  EXPECT_DOUBLE_EQ(state.Planets[piMars].Magnitude, 5 * std::log10(1.5) - 1.52 + 0.016 * i);
}

TEST(ShowPlanetResultsTest, ApparentDiameters) {
  struct Case {
    int planet;
    double delta;
    double expected;
  };
  const Case cases[] = {
      // 206369 arcseconds per radian; Saturn from 165.46" at 1 AU.
      {piJupiter, 5, 142984 / (5 * 149597870.0) * 206369},
      {piMercury, 0.6, 4878 / (0.6 * 149597870.0) * 206369},
      {piSaturn, 8.5, 165.46 / 8.5},
  };
  for (const Case& c : cases) {
    HandPlacedPlanet placed = HandPlaced(c.planet, 5, c.delta, 1);
    TEngineState& state = placed.state;
    ShowPlanetResults(DefaultInputs(), placed.place, state);
    EXPECT_DOUBLE_EQ(state.Planets[c.planet].Diameter, core::RoundTo(c.expected, -2));
    EXPECT_DOUBLE_EQ(state.Planets[c.planet].DiameterUnrounded, c.expected);
  }
}

TEST(ShowPlanetResultsTest, SaturnsRingsBrightenItWhicheverFaceIsSeen) {
  const double i = 5.5;  // the phase angle
  const double magnitudes[2] = {MagnitudePhaseTerm(piSaturn, i, -20),
                                MagnitudePhaseTerm(piSaturn, i, 20)};
  EXPECT_DOUBLE_EQ(magnitudes[0], magnitudes[1]);
  const double sinB = SinD(20);
  EXPECT_NEAR(magnitudes[0] - MagnitudePhaseTerm(piSaturn, i, 0), -2.60 * sinB + 1.25 * sinB * sinB,
              1e-12);
  // The step takes the ring tilt of Saturn's own physical ephemeris.
  HandPlacedPlanet placed = HandPlaced(piSaturn, 9.5, 9, 1);
  ShowPlanetResults(DefaultInputs(), placed.place, placed.state);
  const TPlanetEphemeris& saturn = placed.state.Planets[piSaturn];
  EXPECT_DOUBLE_EQ(
      saturn.Magnitude,
      5 * std::log10(9.5 * 9) + MagnitudePhaseTerm(piSaturn, saturn.PhaseAngle,
                                                   placed.state.Physical[piSaturn].EarthDec));
}

}  // namespace
}  // namespace engine
