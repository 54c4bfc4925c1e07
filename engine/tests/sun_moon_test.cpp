#include <gtest/gtest.h>

#include <cmath>

#include "core/astronomical_constants.h"
#include "engine/angles.h"
#include "engine/engine.h"
#include "test_support/units.h"

namespace engine {
namespace {

// The inputs as the window starts with them (one object: GCC 12 warns about a temporary's
// strings being used uninitialised where it inlines their destructor).
const CalculationInputs& DefaultInputs() {
  static const CalculationInputs inputs;
  return inputs;
}

TEngineState StateAt(double jd) {
  TEngineState state;
  state.Current.JD = jd;
  state.Current.Instant = jd - 2415018.5;
  return state;
}

using nltest::kArcsecondInDegrees;

TEST(ComputeSunTest, AtJ2000) {
  TEngineState state = StateAt(2451545.0);
  ComputeSun(state);
  EXPECT_DOUBLE_EQ(state.Sun.MeanLongitude, 280.46645);
  EXPECT_NEAR(state.Sun.Obliquity, 23.452294 + 0.00256 * CosD(125.04), 1e-12);
  EXPECT_NEAR(state.Sun.Obliquity, 23.4508241806783, 1e-12);
  EXPECT_EQ(astro::JulianCenturiesFromJ2000(state.Current.JD), 0);
}

TEST(ComputeSunTest, TextbookExampleOf13October1992) {
  // 1992 October 13.0 TD; the book's values, its obliquity being the modern one (23.43999).
  TEngineState state = StateAt(2448908.5);
  ComputeSun(state);
  const TSunEphemeris& sun = state.Sun;
  EXPECT_NEAR(sun.MeanLongitude, 201.80720, 5e-5);
  EXPECT_NEAR(sun.MeanAnomaly, 278.99397 - 360, 5e-5);  // before J2000 it stays negative
  EXPECT_NEAR(sun.EquationOfCenter, -1.89732, 5e-5);
  EXPECT_NEAR(sun.Longitude, 199.90988, 5e-5);
  EXPECT_NEAR(sun.Distance, 0.99766, 5e-6);
  EXPECT_NEAR(sun.ApparentLongitude, 199.90895, 5e-5);
  EXPECT_NEAR(sun.RA, 13 + 13 / 60.0 + 31.4 / 3600, 30 * kArcsecondInDegrees / 15);
  EXPECT_NEAR(sun.Dec, -(7 + 47 / 60.0 + 6 / 3600.0), 30 * kArcsecondInDegrees);
  EXPECT_DOUBLE_EQ(astro::JulianCenturiesFromJ2000(state.Current.JD),
                   (2448908.5 - 2451545) / 36525);
}

TEST(ComputeMoonTest, TextbookExampleOf12April1992) {
  // 1992 April 12.0 TD. The book's modern series give 133.162655, -3.229126, 368409.7 km;
  // the program's older series agree to a few arcseconds.
  TEngineState state = StateAt(2448724.5);
  ComputeSun(state);
  ComputeMoon(DefaultInputs(), state);
  const TMoonEphemeris& moon = state.Moon;
  EXPECT_NEAR(moon.Longitude, 133.162655, 10 * kArcsecondInDegrees);
  EXPECT_NEAR(moon.Latitude, -3.229126, 10 * kArcsecondInDegrees);
  EXPECT_NEAR(moon.Distance, 368409.7, 30);
  EXPECT_EQ(moon.Distance, std::trunc(moon.Distance));
  EXPECT_NEAR(moon.Parallax, 0.991990, 1e-4);
  // Illuminated fraction 0.6786 in the book; libration -1.25, +4.20 (PyEphem).
  EXPECT_NEAR(moon.Illumination, 0.6786, 0.005);
  EXPECT_NEAR(moon.LibrationLon, -1.25, 0.1);
  EXPECT_NEAR(moon.LibrationLat, 4.20, 0.1);
  EXPECT_NEAR(moon.Illumination, (1 + CosD(moon.PhaseAngle)) / 2, 1e-15);
  // Waxing gibbous in the evening sky: the bright limb faces the Sun, to the west (about 250).
  EXPECT_GT(moon.LimbAngle, 200);
  EXPECT_LT(moon.LimbAngle, 300);
}

TEST(ComputeMoonTest, LongitudeIsNotReducedAfterTheSeries) {
  // Before 1900 the mean longitude is negative after its reduction towards zero.
  for (double jd = 2396758.5; jd < 2396758.5 + 60; jd += 1.3) {  // 1850
    TEngineState state = StateAt(jd);
    ComputeSun(state);
    ComputeMoon(DefaultInputs(), state);
    EXPECT_GT(state.Moon.Longitude, -370);
    EXPECT_LT(state.Moon.Longitude, 10);
    EXPECT_GT(state.Moon.LibrationLon, -360);
    EXPECT_LT(state.Moon.LibrationLon, 360);
  }
}

TEST(ComputeMoonTest, ZoneHoursCountAsMinutesForTheLastNewMoon) {
  // A new moon one minute after the instant counts as the last one when the zone is 2 h
  // (2 minutes), and not without a zone. The dates come out in the zone's civil time.
  const TDateTime newMoon = PhaseTimeNear(mpNewMoon, 39071.5);  // 2006-12-20, dynamical time
  for (int zoneHours : {0, 2}) {
    const TDateTime civilNewMoon = newMoon + zoneHours / 24.0;
    TEngineState state = StateAt(DateTimeToJD(newMoon - 1.0 / 1440));
    CalculationInputs inputs;
    inputs.TimeSettings.TimeZoneHours = zoneHours;
    ComputeSun(state);
    ComputeMoon(inputs, state);
    if (zoneHours == 2) {
      EXPECT_NEAR(state.PhaseDates.LastNewMoon, civilNewMoon, 1e-6);
      EXPECT_GT(state.PhaseDates.NextNewMoon, civilNewMoon + 29);
    } else {
      EXPECT_LT(state.PhaseDates.LastNewMoon, civilNewMoon - 29);
      EXPECT_NEAR(state.PhaseDates.NextNewMoon, civilNewMoon, 1e-6);
    }
    const TPhaseDates& p = state.PhaseDates;
    EXPECT_LT(p.LastNewMoon, p.FirstQuarter);
    EXPECT_LT(p.FirstQuarter, p.FullMoon);
    EXPECT_LT(p.FullMoon, p.LastQuarter);
    EXPECT_LT(p.LastQuarter - p.LastNewMoon, 29.6);
  }
}

}  // namespace
}  // namespace engine
