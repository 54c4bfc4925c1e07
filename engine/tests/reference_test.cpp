// The engine against independent reference values (PyEphem, written once by make_reference.py),
// 1950-2050, with the tolerances the low-precision method itself allows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/angles.h"
#include "engine/engine.h"
#include "test_support/source_path.h"
#include "test_support/test_files.h"

namespace engine {
namespace {

std::filesystem::path DataPath(const std::string& name) {
  return nltest::SourcePath("engine/tests/" + name);
}

// Angle between two directions, in arcseconds.
double SeparationArcsec(double ra1Hours, double dec1, double ra2Hours, double dec2) {
  const double c =
      SinD(dec1) * SinD(dec2) + CosD(dec1) * CosD(dec2) * CosD((ra1Hours - ra2Hours) * 15);
  return AcosD(c) * 3600;
}

// The units of the tolerances: separations are measured in arcseconds, distances in AU (the
// Moon's in km), phase times in minutes.
constexpr double kArcsecond = 1;
constexpr double kAu = 1;
constexpr double kKilometre = 1;
constexpr double kMinute = 1;

struct BodyTolerance {
  double separation;
  double distance;
};
// A phase instant or date, against PyEphem's.
constexpr double kPhaseTimeTolerance = 1 * kMinute;
// The Moon from civil fields with deltaT.
constexpr double kCivilMoonTolerance = 60 * kArcsecond;

TEST(PyEphemTest, PositionsOfTheSevenBodiesAgreeWithinTheMethodsAccuracy) {
  const std::map<std::string, BodyTolerance> tolerances = {
      {"sun", {60 * kArcsecond, 1e-4 * kAu}},      {"moon", {60 * kArcsecond, 100 * kKilometre}},
      {"mercury", {150 * kArcsecond, 5e-4 * kAu}}, {"venus", {150 * kArcsecond, 5e-4 * kAu}},
      {"mars", {420 * kArcsecond, 2e-3 * kAu}},    {"jupiter", {1020 * kArcsecond, 0.01 * kAu}},
      {"saturn", {2160 * kArcsecond, 0.05 * kAu}}};
  const auto rows = nltest::ReadCsv(DataPath("reference_positions.csv"));
  ASSERT_EQ(rows.size(), 280u);

  std::map<std::string, double> worst;
  CalculationInputs inputs;
  TEngineState state;
  double computedJd = 0;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 5u);
    const std::string& body = row[0];
    const double jd = std::stod(row[1]);
    if (jd != computedJd) {
      state.Current.JD = jd;
      state.Current.Instant = jd - 2415018.5;
      ComputeSun(state);
      ComputeMoon(inputs, state);
      ComputePlanets(inputs, state);
      computedJd = jd;
    }
    double ra, dec, distance;
    if (body == "sun") {
      ra = state.Sun.RA, dec = state.Sun.Dec, distance = state.Sun.Distance;
    } else if (body == "moon") {
      ra = state.Moon.RA, dec = state.Moon.Dec, distance = state.Moon.Distance;
    } else {
      static const std::map<std::string, int> kIndex = {
          {"mercury", 0}, {"venus", 1}, {"mars", 2}, {"jupiter", 3}, {"saturn", 4}};
      const TPlanetEphemeris& p = state.Planets[kIndex.at(body)];
      ra = p.RA, dec = p.Dec, distance = p.Distance;
    }
    const BodyTolerance& tolerance = tolerances.at(body);
    const double separation = SeparationArcsec(ra, dec, std::stod(row[2]), std::stod(row[3]));
    EXPECT_LE(separation, tolerance.separation) << body << " at JD " << row[1];
    EXPECT_NEAR(distance, std::stod(row[4]), tolerance.distance) << body << " at JD " << row[1];
    worst[body] = std::max(worst[body], separation);
  }
  for (const auto& [body, arcsec] : worst) {
    RecordProperty("worst_arcsec_" + body, std::to_string(arcsec));
  }
}

TEST(PyEphemTest, PhaseTimesAgreeWithinAMinute) {
  const auto rows = nltest::ReadCsv(DataPath("reference_phases.csv"));
  ASSERT_EQ(rows.size(), 60u);
  double worstMinutes = 0;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    const auto kind = static_cast<std::int8_t>(std::stoi(row[0]));
    const TDateTime after = JDToDateTime(std::stod(row[1]));
    const double expected = std::stod(row[2]);
    const double found = DateTimeToJD(PhaseAtOrAfter(kind, after));
    const double minutes = std::fabs(found - expected) * 1440;
    EXPECT_LE(minutes, kPhaseTimeTolerance) << "kind " << row[0] << " after JD " << row[1];
    worstMinutes = std::max(worstMinutes, minutes);
  }
  RecordProperty("worst_phase_minutes", std::to_string(worstMinutes));
}

// Whole calculations from the civil fields, as a user types them: local date-time, zone and
// deltaT 69 s. The theories take dynamical time, UT + deltaT; the phase dates come back in the
// civil time of the entry (reference_civil_moon.csv, written by make_reference.py).
TEST(PyEphemTest, MoonAndPhaseDatesFromCivilTimeWithDeltaT) {
  const auto rows = nltest::ReadCsvNumbers(DataPath("reference_civil_moon.csv"));
  ASSERT_EQ(rows.size(), 12u);
  double worstArcsec = 0, worstMinutes = 0;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 16u);
    CalculationInputs inputs;
    inputs.DateTime = {static_cast<int>(row[0]), static_cast<int>(row[1]),
                       static_cast<int>(row[2]), static_cast<int>(row[3]),
                       static_cast<int>(row[4]), static_cast<int>(row[5])};
    inputs.TimeSettings = {static_cast<int>(row[6]), static_cast<int>(row[7]),
                           static_cast<int>(row[8])};
    TEngineState state;
    Calculate(inputs, state, nullptr);
    SCOPED_TRACE(testing::Message() << row[0] << "-" << row[1] << "-" << row[2] << " " << row[3]
                                    << ":" << row[4] << " zone " << row[6] << ":" << row[7]);
    const double arcsec = SeparationArcsec(state.Moon.RA, state.Moon.Dec, row[9], row[10]);
    EXPECT_LE(arcsec, kCivilMoonTolerance);
    worstArcsec = std::max(worstArcsec, arcsec);
    const TPhaseDates& p = state.PhaseDates;
    const double dates[5] = {p.LastNewMoon, p.FirstQuarter, p.FullMoon, p.LastQuarter,
                             p.NextNewMoon};
    for (int k = 0; k < 5; ++k) {
      const double minutes = std::fabs(DateTimeToJD(dates[k]) - row[11 + k]) * 1440;
      EXPECT_LE(minutes, kPhaseTimeTolerance) << "phase " << k;
      worstMinutes = std::max(worstMinutes, minutes);
    }
  }
  std::printf("civil instants, deltaT 69 s: Moon worst %.1f\", phase dates worst %.2f min\n",
              worstArcsec, worstMinutes);
}

}  // namespace
}  // namespace engine
