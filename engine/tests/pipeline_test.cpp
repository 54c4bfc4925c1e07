#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/astronomical_constants.h"
#include "core/date_time.h"
#include "core/error.h"
#include "engine/angles.h"
#include "engine/engine.h"

namespace engine {
namespace {

// Day, month, year first, as the main window shows them.
void SetDateTime(CalculationInputs& inputs, int day, int month, int year, int hour, int minute,
                 int second) {
  inputs.DateTime = {year, month, day, hour, minute, second};
}

// Greenwich mean sidereal time in hours from an independent expression (IAU 1982, in degrees
// from J2000.0), for a universal-time Julian day.
double ReferenceSiderealHours(double jdUt) {
  const double t = (jdUt - 2451545.0) / 36525.0;
  const double degrees = 280.46061837 + 360.98564736629 * (jdUt - 2451545.0) + 0.000387933 * t * t -
                         t * t * t / 38710000.0;
  return ReduceInto360(degrees) / 15.0;
}

double HoursApart(double a, double b) {
  double d = std::fmod(a - b, 24.0);
  if (d > 12) d -= 24;
  if (d < -12) d += 24;
  return std::fabs(d);
}

TEST(PipelineTest, InstantAndJulianDayOfTheWorkedExample) {
  CalculationInputs inputs;
  SetDateTime(inputs, 1, 1, 2007, 1, 0, 0);
  inputs.TimeSettings = {2, 0, 65};
  TEngineState state;
  Calculate(inputs, state, nullptr);

  // Dynamical time: 23:00 UT plus deltaT.
  const core::DateParts instant = core::DecodeDateTime(state.Current.Instant);
  EXPECT_EQ(instant.year, 2006);
  EXPECT_EQ(instant.month, 12);
  EXPECT_EQ(instant.day, 31);
  EXPECT_EQ(instant.hour, 23);
  EXPECT_EQ(instant.minute, 1);
  EXPECT_EQ(instant.second, 5);
  EXPECT_DOUBLE_EQ(state.Current.JD, core::DateTimeToJulianDate(state.Current.Instant));
}

// Each epoch's T comes from its own routine, so what the Sun and the Moon compute does not depend
// on which routine ran last.
TEST(PipelineTest, EachEpochsCenturiesComeFromTheirOwnRoutine) {
  CalculationInputs inputs;
  SetDateTime(inputs, 1, 1, 2007, 1, 0, 0);
  TEngineState state;
  Calculate(inputs, state, nullptr);
  const double jd = state.Current.JD;
  const double t1900 = (jd - 2415020) / 36525, t2000 = (jd - 2451545) / 36525;
  const double moonLongitude = state.Moon.Longitude, sunLongitude = state.Sun.Longitude;
  auto expectEpochs = [&](const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(astro::JulianCenturiesFrom1900(state.Current.JD), t1900);
    EXPECT_EQ(astro::JulianCenturiesFromJ2000(state.Current.JD), t2000);
    EXPECT_EQ(state.Moon.Longitude, moonLongitude);
    EXPECT_EQ(state.Sun.Longitude, sunLongitude);
  };
  expectEpochs("the calculation");
  // The Sun and the Moon run again after the planets, as a caller of a single routine may.
  ComputeSun(state);
  expectEpochs("the Sun");
  ComputeMoon(inputs, state);
  expectEpochs("the Moon");
}

TEST(PipelineTest, SiderealTimeFollowsTheUniversalTimeOfTheEntry) {
  struct Case {
    const char* what;
    int day, month, year, hour, minute, second;
    TTimeSettings time;
    int utDay, utMonth, utYear;  // the universal-time date, whose 0 h is the sidereal base
  };
  const Case cases[] = {
      {"whole-hour zone", 1, 1, 2007, 1, 0, 0, {2, 0, 65}, 31, 12, 2006},
      {"half-hour zone and seconds", 15, 6, 2010, 12, 34, 56, {5, 30, 66}, 15, 6, 2010},
      {"textbook instant 19:21 UT", 10, 4, 1987, 19, 21, 0, {0, 0, 55}, 10, 4, 1987},
      {"western zone crossing midnight", 1, 3, 2000, 20, 0, 0, {-8, 0, 64}, 2, 3, 2000},
      {"before 1900", 1, 3, 1850, 3, 0, 59, {-8, 0, 7}, 1, 3, 1850},
      {"year 1000", 1, 1, 1000, 0, 30, 0, {1, 30, 0}, 31, 12, 999},
  };
  for (const Case& c : cases) {
    CalculationInputs inputs;
    SetDateTime(inputs, c.day, c.month, c.year, c.hour, c.minute, c.second);
    inputs.TimeSettings = c.time;
    TEngineState state;
    Calculate(inputs, state, nullptr);

    const double local = core::EncodeDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
    const double ut = local - c.time.TimeZoneHours / 24.0 - c.time.TimeZoneMinutes / 1440.0;
    // One second of time; the two sidereal expressions differ by a fraction of that.
    EXPECT_LT(HoursApart(state.Current.SiderealTime,
                         ReferenceSiderealHours(core::DateTimeToJulianDate(ut))) *
                  3600,
              1.0)
        << c.what;
    const double base = core::JulianDayNumber(c.utYear, c.utMonth, c.utDay) - 0.5;
    EXPECT_DOUBLE_EQ(state.Current.SiderealBaseJD, base) << c.what;
    EXPECT_DOUBLE_EQ(state.Current.SiderealBaseInstant, base - 2415018.5) << c.what;
    // deltaT moves the instant to dynamical time (UT + deltaT), not the sidereal time.
    EXPECT_NEAR(state.Current.Instant, ut + c.time.DeltaT / 86400.0, 1e-9) << c.what;
  }
}

TEST(PipelineTest, AnImpossibleDateIsRefusedAndTheRecordsStay) {
  CalculationInputs inputs;
  SetDateTime(inputs, 1, 1, 2007, 1, 0, 0);
  TEngineState state;
  Calculate(inputs, state, nullptr);
  const double jd = state.Current.JD;
  for (const CivilDateTime bad :
       {CivilDateTime{2007, 4, 31, 21, 30, 0}, CivilDateTime{2007, 2, 29, 0, 0, 0},
        CivilDateTime{2007, 5, 1, 24, 0, 0}}) {
    inputs.DateTime = bad;
    try {
      Calculate(inputs, state, nullptr);
      FAIL() << bad.Day << "/" << bad.Month << " " << bad.Hour << " h accepted";
    } catch (const core::Error& e) {
      EXPECT_STREQ(e.what(), "Invalid date");
    }
    EXPECT_EQ(state.Current.JD, jd);
  }
}

TEST(ComputeAltitudeTest, Geometry) {
  struct Case {
    double siderealTime, ra, dec, longitude, latitude, expected;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 45, 45},     // on the meridian at the equator
      {6, 0, 0, 0, 0, 0},       // six hours from the meridian on the horizon
      {0, 0, 0, -90, 0, 0},     // 90 degrees east: hour angle 90
      {2, 2, 60, 0, 60, 90},    // at the zenith
      {0, 12, 10, 0, 50, -30},  // lower culmination: 10 - (90 - 50) - ... = -30
      {-5, 19, 20, 0, 20, 90},  // a negative sidereal time (before 1900) only turns the sky
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ComputeAltitude(c.siderealTime, c.ra, c.dec, c.longitude, c.latitude), c.expected,
                1e-9)
        << c.siderealTime << " " << c.ra << " " << c.dec;
  }
}

TEST(ComputeAltitudeTest, BodyAtTheZenithNeverGivesNaN) {
  // Rounding can make the sine's argument exceed 1 by an ulp at the zenith.
  for (double latitude = -89.95; latitude < 90; latitude += 0.0731) {
    const double altitude = ComputeAltitude(3.7, 3.7, latitude, 0, latitude);
    ASSERT_FALSE(std::isnan(altitude)) << latitude;
    EXPECT_NEAR(altitude, 90, 1e-5) << latitude;
  }
}

// What the satellite library sees of a calculation: when it is called and what the records
// hold then.
struct SatxyWitness {
  const TEngineState* state = nullptr;
  int calls = 0;
  double jdSeen = 0;
  bool altitudeWrittenBeforeSatellites = true;
  double saturnMeridianSeen = 0;
};
SatxyWitness gWitness;

int WitnessSatxyfm(double julianDay, int, double*, double*) {
  if (gWitness.calls++ == 0) {
    gWitness.jdSeen = julianDay;
    gWitness.altitudeWrittenBeforeSatellites = !std::isnan(gWitness.state->BodyAltitude[biSun]);
    gWitness.saturnMeridianSeen = gWitness.state->Physical[piSaturn].CM[1];
  }
  return 0;
}

TEST(PipelineTest, LaterStepsRunAtTheirPlaceInTheOrder) {
  for (bool jupiterPage : {false, true}) {
    SCOPED_TRACE(jupiterPage);
    CalculationInputs inputs;
    SetDateTime(inputs, 1, 1, 2007, 1, 0, 0);
    inputs.JupiterPageActive = jupiterPage;
    TEngineState state;
    state.BodyAltitude[biSun] = std::nan("");
    state.Satellites.Galilean[0].X = 99;  // left as it is while the Jupiter page is hidden
    gWitness = SatxyWitness{};
    gWitness.state = &state;
    Calculate(inputs, state, WitnessSatxyfm);

    // Each planet's physical ephemeris from that planet's own place of this calculation.
    std::array<TPlanetWork, kPlanetCount> place{};
    for (int p = 0; p < kPlanetCount; ++p) {
      place[p] = ComputePlanetPlace(p, state.Current.JD, state.Sun);
    }
    const CivilDateTime& local = inputs.DateTime;
    const TTimeSettings& time = inputs.TimeSettings;
    EXPECT_DOUBLE_EQ(state.Physical[piMercury].CM[1],
                     ComputeMercuryMeridian(local, time, place[piMercury]));
    double surface = 0, cloudLayer = 0;
    ComputeVenusMeridians(local, time, place[piVenus], surface, cloudLayer);
    EXPECT_DOUBLE_EQ(state.Physical[piVenus].CM[1], surface);
    EXPECT_DOUBLE_EQ(state.Physical[piVenus].CM[2], cloudLayer);
    TPhysicalEphemeris mars{};
    ComputeMarsMeridian(local, state.Current.JD, place[piMars], mars);
    EXPECT_DOUBLE_EQ(state.Physical[piMars].CM[1], mars.CM[1]);
    TPhysicalEphemeris jupiter{};
    TJupiterGeometry geometry{};
    ComputeJupiterMeridians(local, time, state.Current.JD, place[piJupiter], jupiter, geometry);
    EXPECT_DOUBLE_EQ(state.Physical[piJupiter].CM[2], jupiter.CM[2]);
    TPhysicalEphemeris saturn{};
    ComputeSaturnMeridians(local, time, state.Sun.Obliquity, place[piSaturn], saturn);
    EXPECT_DOUBLE_EQ(state.Physical[piSaturn].CM[1], saturn.CM[1]);
    EXPECT_DOUBLE_EQ(state.Physical[piSaturn].EarthDec, saturn.EarthDec);
    // The pole angles from every planet's place of this calculation.
    TEngineState poles = state;
    ComputePolePositionAngles(poles);
    EXPECT_DOUBLE_EQ(state.Physical[piJupiter].PoleAngle, poles.Physical[piJupiter].PoleAngle);
    EXPECT_DOUBLE_EQ(state.Physical[piMercury].PoleAngle, poles.Physical[piMercury].PoleAngle);
    // The Galilean satellites only while the Jupiter page is shown.
    if (jupiterPage) {
      TSatelliteScene galilean{};
      PlaceGalileanSatellites(geometry, jupiter.EarthDec, poles.Physical[piJupiter].PoleAngle,
                              galilean);
      EXPECT_DOUBLE_EQ(state.Satellites.Galilean[0].X, galilean.Galilean[0].X);
    } else {
      EXPECT_EQ(state.Satellites.Galilean[0].X, 99);
    }

    // The satellites of Mars and Saturn after the planets, before the altitudes, at Current.JD.
    EXPECT_EQ(gWitness.calls, 4);
    EXPECT_DOUBLE_EQ(gWitness.jdSeen, state.Current.JD);
    EXPECT_FALSE(gWitness.altitudeWrittenBeforeSatellites);  // the altitudes come last
    EXPECT_DOUBLE_EQ(gWitness.saturnMeridianSeen, state.Physical[piSaturn].CM[1]);
    EXPECT_TRUE(state.Satellites.MarsPlaced);
  }
}

// Without the satellite library the calculation goes on: the satellites of Mars and Saturn are
// marked not placed.
TEST(PipelineTest, WithoutTheSatelliteLibraryTheirSatellitesAreNotPlaced) {
  CalculationInputs inputs;
  SetDateTime(inputs, 1, 1, 2007, 1, 0, 0);
  TEngineState state;
  state.Satellites.MarsPlaced = state.Satellites.SaturnPlaced = true;
  Calculate(inputs, state, nullptr);
  EXPECT_FALSE(state.Satellites.MarsPlaced);
  EXPECT_FALSE(state.Satellites.SaturnPlaced);
  EXPECT_FALSE(state.Satellites.OutsideLibraryYears);
  EXPECT_FALSE(std::isnan(state.BodyAltitude[biSun]));
}

TEST(PipelineTest, AltitudesOfTheSevenBodies) {
  CalculationInputs inputs;
  SetDateTime(inputs, 21, 6, 2012, 23, 15, 0);
  inputs.TimeSettings = {2, 0, 67};
  inputs.Observer.Latitude = 48.8817;
  inputs.Observer.Longitude = -2.4328;
  TEngineState state;
  Calculate(inputs, state, nullptr);

  const std::array<std::pair<double, double>, kBodyCount> positions = {{
      {state.Sun.RA, state.Sun.Dec},
      {state.Moon.RA, state.Moon.Dec},
      {state.Planets[0].RA, state.Planets[0].Dec},
      {state.Planets[1].RA, state.Planets[1].Dec},
      {state.Planets[2].RA, state.Planets[2].Dec},
      {state.Planets[3].RA, state.Planets[3].Dec},
      {state.Planets[4].RA, state.Planets[4].Dec},
  }};
  for (int b = 0; b < kBodyCount; ++b) {
    EXPECT_DOUBLE_EQ(state.BodyAltitude[b],
                     ComputeAltitude(state.Current.SiderealTime, positions[b].first,
                                     positions[b].second, -2.4328, 48.8817))
        << b;
  }
  // Paris at 21:15 UT on midsummer day (PyEphem, no refraction: Sun -9.63, Moon -3.04 seen
  // from the site, about -2.09 from the Earth's centre; Saturn 28.91); the entered instant is
  // 67 s earlier than that.
  EXPECT_NEAR(state.BodyAltitude[biSun], -9.63, 0.3);
  EXPECT_NEAR(state.BodyAltitude[biMoon], -2.09, 0.3);
  EXPECT_NEAR(state.BodyAltitude[biSaturn], 28.91, 0.6);
}

}  // namespace
}  // namespace engine
