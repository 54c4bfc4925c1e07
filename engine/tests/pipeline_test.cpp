#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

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
  Calculate(inputs, state, EngineHooks{});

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

// Each epoch's T has a field of its own, so what a reader finds there does not depend on which
// routine ran last.
TEST(PipelineTest, EachEpochsCenturiesKeepTheirOwnField) {
  CalculationInputs inputs;
  SetDateTime(inputs, 1, 1, 2007, 1, 0, 0);
  TEngineState state;
  Calculate(inputs, state, EngineHooks{});
  const double jd = state.Current.JD;
  const double t1900 = (jd - 2415020) / 36525, t2000 = (jd - 2451545) / 36525;
  auto expectEpochs = [&](const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(state.Moon.Centuries, t1900);
    EXPECT_EQ(state.Sun.CenturiesJ2000, t2000);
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
    Calculate(inputs, state, EngineHooks{});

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
  Calculate(inputs, state, EngineHooks{});
  const double jd = state.Current.JD;
  for (const CivilDateTime bad :
       {CivilDateTime{2007, 4, 31, 21, 30, 0}, CivilDateTime{2007, 2, 29, 0, 0, 0},
        CivilDateTime{2007, 5, 1, 24, 0, 0}}) {
    inputs.DateTime = bad;
    try {
      Calculate(inputs, state, EngineHooks{});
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

// Records every hook call with the planet whose place it was given.
class RecordingHooks : public PhysicalEphemerisHooks, public SatelliteHooks {
 public:
  std::vector<std::string> calls;
  double jdSeen = 0;

  void Note(const char* name, const TPlanetWork& planet) {
    calls.push_back(std::string(name) + ":" + std::to_string(planet.Index));
  }
  double ComputeMercuryMeridian(const CalculationInputs&, const TPlanetWork& planet,
                                TEngineState&) override {
    Note("Mercury", planet);
    return 123.456;
  }
  void ComputeVenusMeridians(const CalculationInputs&, const TPlanetWork& planet, TEngineState&,
                             double& a, double& b) override {
    Note("Venus", planet);
    a = 11.04;
    b = 350.06;
  }
  void ComputeMarsMeridian(const CalculationInputs&, const TPlanetWork& planet,
                           TEngineState&) override {
    Note("Mars", planet);
  }
  void ComputeJupiterMeridians(const CalculationInputs&, const TPlanetWork& planet,
                               TEngineState& s) override {
    Note("Jupiter", planet);
    s.Physical[piJupiter].CM[1] = 100.25;
    s.Physical[piJupiter].CM[2] = 200.75;
  }
  void ComputeSaturnMeridians(const CalculationInputs&, const TPlanetWork& planet,
                              TEngineState& s) override {
    Note("Saturn", planet);
    s.Physical[piSaturn].EarthDec = ringTilt;
  }
  void ComputePolePositionAngles(const CalculationInputs&, const TPlanetWork& planet,
                                 TEngineState&) override {
    Note("Poles", planet);
  }
  void PlaceGalileanSatellites(const CalculationInputs&, const TPlanetWork& planet,
                               TEngineState&) override {
    Note("Galilean", planet);
  }
  void PlaceMarsSaturnSatellites(const CalculationInputs&, TEngineState& s, double jd) override {
    calls.push_back("MarsSaturnSatellites");
    jdSeen = jd;
    altitudeWrittenBeforeSatellites = !std::isnan(s.BodyAltitude[biSun]);
  }

  double ringTilt = 0;
  bool altitudeWrittenBeforeSatellites = true;
};

TEST(PipelineTest, LaterStepsRunAtTheirPlaceInTheOrder) {
  for (bool jupiterPage : {false, true}) {
    CalculationInputs inputs;
    SetDateTime(inputs, 1, 1, 2007, 1, 0, 0);
    inputs.JupiterPageActive = jupiterPage;
    TEngineState state;
    state.BodyAltitude[biSun] = std::nan("");
    RecordingHooks hooks;
    Calculate(inputs, state, EngineHooks{&hooks, &hooks});

    std::vector<std::string> expected = {"Mercury:0", "Poles:0", "Venus:1",  "Poles:1",
                                         "Mars:2",    "Poles:2", "Jupiter:3"};
    if (jupiterPage) expected.push_back("Galilean:3");
    for (const char* rest : {"Poles:3", "Saturn:4", "Poles:4", "MarsSaturnSatellites"}) {
      expected.push_back(rest);
    }
    EXPECT_EQ(hooks.calls, expected);
    EXPECT_DOUBLE_EQ(hooks.jdSeen, state.Current.JD);
    EXPECT_FALSE(hooks.altitudeWrittenBeforeSatellites);  // the altitudes come last

    // The meridians the hooks give land in the records (their texts: result_writer_test).
    EXPECT_DOUBLE_EQ(state.Physical[piMercury].CM[1], 123.456);
    EXPECT_DOUBLE_EQ(state.Physical[piVenus].CM[1], 11.04);
    EXPECT_DOUBLE_EQ(state.Physical[piVenus].CM[2], 350.06);
  }
}

TEST(PipelineTest, AltitudesOfTheSevenBodies) {
  CalculationInputs inputs;
  SetDateTime(inputs, 21, 6, 2012, 23, 15, 0);
  inputs.TimeSettings = {2, 0, 67};
  inputs.Observer.Latitude = 48.8817;
  inputs.Observer.Longitude = -2.4328;
  TEngineState state;
  Calculate(inputs, state, EngineHooks{});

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
