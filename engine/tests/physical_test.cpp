// Central meridians, pole angles, the Earth's planetocentric declination, Saturn's rings and the
// Galilean satellites: the textbook example, an independent reference (PyEphem, written once by
// make_physical_reference.py) and the reductions of the meridians.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/astronomical_constants.h"
#include "core/number_text.h"
#include "engine/angles.h"
#include "engine/engine.h"
#include "test_support/source_path.h"
#include "test_support/test_files.h"

namespace engine {
namespace {

// Day, month, year first, as the main window shows them.
void SetDateTime(CalculationInputs& inputs, int day, int month, int year, int hour, int minute,
                 int second) {
  inputs.DateTime = {year, month, day, hour, minute, second};
}

// Signed difference a - b of two angles, in (-180, 180].
double AngleDifference(double a, double b) { return -ReduceInto180(b - a); }

TEST(OwnJulianDayTest, ZoneMovesTheInstantBackAndDeltaTForward) {
  const CivilDateTime noon{2007, 1, 1, 12, 0, 0};
  const double base = 2454102.0;  // 2007-01-01 12:00
  struct Case {
    TTimeSettings time;
    double expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, base},
      {{1, 30, 0}, base - 1.5 / 24},
      {{0, 0, 65}, base + 65.0 / 86400},
      {{-5, 0, 65}, base + 5.0 / 24 + 65.0 / 86400},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(OwnJulianDay(noon, c.time), c.expected, 1e-9)
        << c.time.TimeZoneHours << "h" << c.time.TimeZoneMinutes << " " << c.time.DeltaT;
  }
}

// Textbook example: 16 December 1992 at 0 h dynamical time. Book: DE = -2.48 degrees;
// satellites (unturned) Io (-3.44, +0.21), Europa (+7.44, +0.25), Ganymede (+1.24, +0.65),
// Callisto (+7.08, +1.10) in Jupiter's radii.
TEST(JupiterTest, TextbookExampleOfDecember1992) {
  TJupiterGeometry geometry;
  double earthDec = 0;
  ComputeJupiterGeometry(2448972.50068, geometry, earthDec);
  EXPECT_NEAR(earthDec, -2.48, 0.05);

  std::array<TScenePosition, kGalileanSatelliteCount> offsets{};
  ComputeGalileanOffsets(geometry, earthDec, offsets);
  const double book[4][2] = {{-3.44, 0.21}, {7.44, 0.25}, {1.24, 0.65}, {7.08, 1.10}};
  for (int k = 0; k < kGalileanSatelliteCount; ++k) {
    EXPECT_NEAR(offsets[k].X, book[k][0], 0.03) << k;
    EXPECT_NEAR(offsets[k].Y, book[k][1], 0.03) << k;
  }
}

TEST(JupiterTest, WithNoEarthDeclinationAndNoPoleAngleTheSatellitesLieOnTheEquator) {
  TJupiterGeometry geometry;
  double earthDec = 0;
  ComputeJupiterGeometry(2455197.5, geometry, earthDec);
  std::array<TScenePosition, kGalileanSatelliteCount> offsets{};
  ComputeGalileanOffsets(geometry, 0.0, offsets);
  const double radii[4][2] = {{5.88, 5.94}, {9.31, 9.49}, {14.97, 15.02}, {26.17, 26.57}};
  for (int k = 0; k < kGalileanSatelliteCount; ++k) {
    const TScenePosition turned = TurnByPoleAngle(offsets[k], 0.0);
    EXPECT_EQ(turned.Y, 0.0) << k;
    EXPECT_EQ(turned.X, offsets[k].X) << k;
    // x = r sin u, z = r cos u with r within the satellite's range.
    const double r = std::hypot(turned.X, turned.Z);
    EXPECT_GE(r, radii[k][0]) << k;
    EXPECT_LE(r, radii[k][1]) << k;
  }
}

struct ShownMeridians {
  double values[10];
};

// Every central meridian of a calculation, in the order of the labels mc1_mercure .. mc3_sat.
ShownMeridians MeridiansAt(int day, int month, int year, int hour, int minute) {
  CalculationInputs inputs;
  SetDateTime(inputs, day, month, year, hour, minute, 0);
  inputs.TimeSettings = {0, 0, 60};
  TEngineState state;
  Calculate(inputs, state, nullptr);
  const auto& p = state.Physical;
  return {{p[piMercury].CM[1], p[piVenus].CM[1], p[piVenus].CM[2], p[piMars].CM[1],
           p[piJupiter].CM[1], p[piJupiter].CM[2], p[piJupiter].CM[3], p[piSaturn].CM[1],
           p[piSaturn].CM[2], p[piSaturn].CM[3]}};
}

// Each meridian lies in [0, 360) and advances at its rotation rate, before 2000 as after it: a
// mirrored value would move backwards, an unreduced one would leave the range.
TEST(MeridianTest, EveryMeridianIsReducedAndTurnsForwardAroundTheYear2000) {
  // Degrees per hour: Mercury, Venus I (the shown value turns forward), Venus II, Mars, Jupiter I,
  // II, III, Saturn I, II, III.
  const double rates[10] = {6.1385025 / 24, 1.4813688 / 24,  85.7142857 / 24, 350.89200025 / 24,
                            877.9 / 24,     870.27 / 24,     870.536 / 24,    844.3 / 24,
                            812.0 / 24,     810.7939024 / 24};
  struct Instant {
    int day, month, year, hour;
  };
  const Instant instants[] = {{15, 6, 1940, 3},   {31, 12, 1949, 22}, {1, 7, 1992, 12},
                              {31, 12, 1999, 22}, {1, 1, 2000, 0},    {2, 1, 2000, 12},
                              {15, 5, 2001, 6},   {1, 3, 2150, 18}};
  for (const Instant& at : instants) {
    const ShownMeridians now = MeridiansAt(at.day, at.month, at.year, at.hour, 0);
    const ShownMeridians later = MeridiansAt(at.day, at.month, at.year, at.hour + 1, 0);
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(std::to_string(at.year) + "-" + std::to_string(at.month) + "-" +
                   std::to_string(at.day) + " meridian " + std::to_string(i));
      EXPECT_GE(now.values[i], 0.0);
      EXPECT_LT(now.values[i], 360.0);
      // The offset K drifts by up to 0.07 degree an hour; a mirrored meridian would be off by
      // twice the rate (at least 0.12 degree).
      EXPECT_NEAR(AngleDifference(later.values[i], now.values[i]), rates[i], 0.1);
    }
  }
}

// Before 2000 Venus's raw meridian is positive; the shown value is still its negative, reduced,
// as it is (by the absolute value) for every later instant.
TEST(MeridianTest, VenusShowsTheNegativeOfItsRawMeridianBefore2000) {
  CalculationInputs inputs;
  SetDateTime(inputs, 20, 3, 1995, 6, 0, 0);
  TEngineState state;
  Calculate(inputs, state, nullptr);
  // Venus's place as its step computed it, for the direct call.
  TPlanetWork venus;
  venus.Index = piVenus;
  venus.RA = state.Planets[piVenus].RA;
  venus.Dec = state.Planets[piVenus].Dec;
  venus.Distance = state.Planets[piVenus].Distance;
  const double jde = OwnJulianDay(inputs.DateTime, inputs.TimeSettings);
  const double d = jde - astro::kLightTimeDaysPerAu * venus.Distance - 2451545;
  const double t = (jde - 2451545) / 36525;
  const double k = MeridianOffset(272.76, 67.16, venus.RA * 15, venus.Dec);
  const double raw = 160.2 - 1.4813688 * d - 3.47 * t - k;  // positive in 1995
  ASSERT_GT(raw, 0);
  double surface = 0, cloudLayer = 0;
  ComputeVenusMeridians(inputs.DateTime, inputs.TimeSettings, venus, surface, cloudLayer);
  EXPECT_NEAR(surface, ReduceInto360(-raw), 1e-9);
}

// For 1990-2030: Jupiter's central meridians within 1 degree, Saturn's ring tilt within 0.15
// degree; Saturn's magnitude (with its ring term) within 0.15 and the Galilean satellites within
// 0.15 radii across and 0.45 radii along the pole. Farther from 2000 the planets' mean elements
// lose accuracy (1960-2040: 1.2 and 0.25 degree). Every pole angle lies in [-180, 180].
// Units of the tolerances: angles in degrees, satellite offsets in Jupiter's equatorial radii.
constexpr double kDegree = 1;
constexpr double kJupiterRadius = 1;
constexpr double kMagnitude = 1;
constexpr double kMeridianToleranceNearEpoch = 1.0 * kDegree;
constexpr double kMeridianTolerance = 1.2 * kDegree;
constexpr double kRingTiltToleranceNearEpoch = 0.15 * kDegree;
constexpr double kRingTiltTolerance = 0.25 * kDegree;
constexpr double kSaturnMagnitudeTolerance = 0.15 * kMagnitude;
constexpr double kGalileanAcrossTolerance = 0.15 * kJupiterRadius;
constexpr double kGalileanAlongPoleTolerance = 0.45 * kJupiterRadius;
constexpr double kSystemThreeTolerance = 0.1 * kDegree;

TEST(PyEphemPhysicalTest, AgreesWithPyEphemWithinTheMethodsAccuracy) {
  const auto rows =
      nltest::ReadCsvNumbers(nltest::SourcePath("engine/tests/reference_physical.csv"));
  ASSERT_EQ(rows.size(), 48u);
  double worst[5] = {};
  for (const auto& row : rows) {
    const bool nearEpoch = row[0] >= 1990 && row[0] <= 2030;
    const double meridianTolerance = nearEpoch ? kMeridianToleranceNearEpoch : kMeridianTolerance;
    const double tiltTolerance = nearEpoch ? kRingTiltToleranceNearEpoch : kRingTiltTolerance;
    CalculationInputs inputs;
    SetDateTime(inputs, static_cast<int>(row[2]), static_cast<int>(row[1]),
                static_cast<int>(row[0]), static_cast<int>(row[3]), static_cast<int>(row[4]),
                static_cast<int>(row[5]));
    inputs.TimeSettings = {0, 0, static_cast<int>(row[6])};
    inputs.JupiterPageActive = true;
    TEngineState state;
    Calculate(inputs, state, nullptr);
    SCOPED_TRACE(std::to_string(static_cast<int>(row[0])) + "-" +
                 std::to_string(static_cast<int>(row[1])) + "-" +
                 std::to_string(static_cast<int>(row[2])));

    const TPhysicalEphemeris& jupiter = state.Physical[piJupiter];
    const TPhysicalEphemeris& saturn = state.Physical[piSaturn];
    const double cm1 = std::fabs(AngleDifference(jupiter.CM[1], row[7]));
    const double cm2 = std::fabs(AngleDifference(jupiter.CM[2], row[8]));
    const double tilt = std::fabs(saturn.EarthDec - row[9]);
    const double magnitude = std::fabs(state.Planets[piSaturn].Magnitude - row[10]);
    EXPECT_LT(cm1, meridianTolerance);
    EXPECT_LT(cm2, meridianTolerance);
    EXPECT_LT(tilt, tiltTolerance);
    EXPECT_LT(magnitude, kSaturnMagnitudeTolerance);
    if (nearEpoch) {
      worst[0] = std::max(worst[0], cm1);
      worst[1] = std::max(worst[1], cm2);
      worst[2] = std::max(worst[2], tilt);
    }
    worst[3] = std::max(worst[3], magnitude);

    // The reference's x points east and y south: both reversed.
    for (int k = 0; k < kGalileanSatelliteCount; ++k) {
      const TScenePosition& moon = state.Satellites.Galilean[k];
      EXPECT_NEAR(moon.X, -row[11 + 2 * k], kGalileanAcrossTolerance) << k;
      EXPECT_NEAR(moon.Y, -row[12 + 2 * k], kGalileanAlongPoleTolerance) << k;
      worst[4] = std::max(worst[4], std::fabs(moon.X + row[11 + 2 * k]));
    }
    for (const TPhysicalEphemeris& p : state.Physical) {
      EXPECT_GE(p.PoleAngle, -180.0);
      EXPECT_LE(p.PoleAngle, 180.0);
    }
  }
  std::printf(
      "worst 1990-2030: CM I %.3f, CM II %.3f, ring tilt %.3f, Saturn magnitude %.3f, Galilean x "
      "%.3f\n",
      worst[0], worst[1], worst[2], worst[3], worst[4]);
}

// Jupiter's System III against the IAU rotation (W = 284.95 + 870.5360000 d, light time
// included) and pole, for Jupiter's astrometric place (reference_system3.csv, written by
// make_physical_reference.py). A rate of 870.536642 put CM III 6 degrees ahead in 2027.
TEST(IauRotationTest, JupiterSystemThreeFollowsTheIauRotation) {
  const auto rows =
      nltest::ReadCsvNumbers(nltest::SourcePath("engine/tests/reference_system3.csv"));
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& row : rows) {
    CalculationInputs inputs;
    SetDateTime(inputs, static_cast<int>(row[2]), static_cast<int>(row[1]),
                static_cast<int>(row[0]), static_cast<int>(row[3]), static_cast<int>(row[4]),
                static_cast<int>(row[5]));
    inputs.TimeSettings = {0, 0, static_cast<int>(row[6])};
    TEngineState state;
    Calculate(inputs, state, nullptr);
    const double cm3 = state.Physical[piJupiter].CM[3];
    std::printf("%d-%02d-%02d %02d:%02d UT: CM III %.2f, IAU %.2f\n", static_cast<int>(row[0]),
                static_cast<int>(row[1]), static_cast<int>(row[2]), static_cast<int>(row[3]),
                static_cast<int>(row[4]), cm3, row[7]);
    EXPECT_LT(std::fabs(AngleDifference(cm3, row[7])), kSystemThreeTolerance) << "year " << row[0];
  }
}

// The Galilean satellites are turned by the pole angle of the same calculation, whatever the
// previous calculation was.
TEST(GalileanTest, TurnedByThePoleAngleOfTheSameCalculation) {
  CalculationInputs inputs;
  inputs.JupiterPageActive = true;

  TEngineState fresh;
  SetDateTime(inputs, 10, 10, 2011, 22, 0, 0);
  Calculate(inputs, fresh, nullptr);

  TEngineState reused;
  SetDateTime(inputs, 1, 4, 2005, 3, 0, 0);  // Jupiter on the other side of the sky
  Calculate(inputs, reused, nullptr);
  SetDateTime(inputs, 10, 10, 2011, 22, 0, 0);
  Calculate(inputs, reused, nullptr);

  for (int k = 0; k < kGalileanSatelliteCount; ++k) {
    EXPECT_EQ(reused.Satellites.Galilean[k].X, fresh.Satellites.Galilean[k].X) << k;
    EXPECT_EQ(reused.Satellites.Galilean[k].Y, fresh.Satellites.Galilean[k].Y) << k;
    const TScenePosition turned =
        TurnByPoleAngle(fresh.Satellites.GalileanUnturned[k], fresh.Physical[piJupiter].PoleAngle);
    EXPECT_DOUBLE_EQ(fresh.Satellites.Galilean[k].X, turned.X) << k;
    EXPECT_DOUBLE_EQ(fresh.Satellites.Galilean[k].Y, turned.Y) << k;
  }
}

TEST(GalileanTest, KeptWhileTheJupiterPageIsNotShown) {
  CalculationInputs inputs;
  TEngineState state;
  inputs.JupiterPageActive = true;
  SetDateTime(inputs, 10, 10, 2011, 22, 0, 0);
  Calculate(inputs, state, nullptr);
  const TSatelliteScene before = state.Satellites;
  inputs.JupiterPageActive = false;
  SetDateTime(inputs, 11, 10, 2011, 22, 0, 0);
  Calculate(inputs, state, nullptr);
  for (int k = 0; k < kGalileanSatelliteCount; ++k) {
    EXPECT_EQ(state.Satellites.Galilean[k].X, before.Galilean[k].X);
    EXPECT_EQ(state.Satellites.Galilean[k].Y, before.Galilean[k].Y);
  }
}

// The Mars pole moves with the year field only: the same instant seen through a different year
// field moves the meridian by the change of K alone (well below a degree for one year).
TEST(MarsTest, PoleFollowsTheYearField) {
  const double jd = 2455197.5;
  TPlanetWork mars;
  mars.Index = piMars;
  mars.RA = 6.5;
  mars.Dec = 24;
  mars.Distance = 0.7;
  TPhysicalEphemeris physical;
  ComputeMarsMeridian({2009, 12, 31, 23, 59, 59}, jd, mars, physical);
  const double before = physical.CM[1];
  const double poleBefore = physical.PoleAngle;
  ComputeMarsMeridian({2010, 1, 1, 0, 0, 0}, jd, mars, physical);
  EXPECT_NE(physical.CM[1], before);
  EXPECT_NEAR(physical.CM[1], before, 0.05);
  EXPECT_NE(physical.PoleAngle, poleBefore);
}

}  // namespace
}  // namespace engine
