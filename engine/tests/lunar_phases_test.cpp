#include "engine/lunar_phases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/date_time.h"
#include "engine/pipeline.h"

namespace engine {
namespace {

TEST(LunarPhasesTest, NormalizeDegrees) {
  struct Case {
    double x, expected;
  };
  const Case cases[] = {
      {-30, 330},  {540, 180}, {360, 0},          {0, 0},     {180, 180},  // 0.5 turn rounds to 0
      {-180, 180}, {900, 180}, {-720.25, 359.75}, {1e6, 280}, {359.5, 359.5},
  };
  for (const Case& c : cases) EXPECT_NEAR(NormalizeDegrees(c.x), c.expected, 1e-9) << c.x;
}

TEST(LunarPhasesTest, DateTimeAndJulianDayAreLinearForEveryDate) {
  EXPECT_DOUBLE_EQ(DateTimeToJD(36526.5), 2451545.0);
  EXPECT_DOUBLE_EQ(JDToDateTime(2451545.0), 36526.5);
  // Around the Gregorian reform and far before it the conversion stays linear (every date of the
  // program is proleptic Gregorian): 1582-10-14 00:00 is Julian day 2299159.5.
  const double reform = core::EncodeDate(1582, 10, 14);
  EXPECT_DOUBLE_EQ(reform, -115859);
  EXPECT_DOUBLE_EQ(DateTimeToJD(reform), 2299159.5);
  EXPECT_DOUBLE_EQ(DateTimeToJD(reform + 0.5), 2299160.0);
  const double year1000 = core::EncodeDate(1000, 1, 1);
  EXPECT_DOUBLE_EQ(DateTimeToJD(year1000), core::DateTimeToJulianDate(year1000));
  EXPECT_DOUBLE_EQ(JDToDateTime(DateTimeToJD(year1000)), year1000);
}

TEST(LunarPhasesTest, TextbookPhases) {
  // New moon of February 1977: JDE 2443192.65118. Last quarter of January 2044:
  // JDE 2467636.49186.
  const double newMoon = DateTimeToJD(PhaseTimeNear(mpNewMoon, core::EncodeDate(1977, 2, 15)));
  EXPECT_NEAR(newMoon, 2443192.65118, 2.0 / 86400);
  const double lastQuarter =
      DateTimeToJD(PhaseTimeNear(mpLastQuarter, core::EncodeDate(2044, 1, 3)));
  EXPECT_NEAR(lastQuarter, 2467636.49186, 5.0 / 86400);
}

TEST(LunarPhasesTest, MeanLunationNumber) {
  double k, jde, m, mPrime, f, omega, e;
  // 1977 February 15 lies in lunation -283 counted from January 2000.
  MeanLunationArgs(mpNewMoon, core::EncodeDate(1977, 2, 15), k, jde, m, mPrime, f, omega, e);
  EXPECT_EQ(k, -283);
  EXPECT_NEAR(jde, 2443192.94102, 1e-5);
  EXPECT_NEAR(e, 1.0005753, 1e-6);
  MeanLunationArgs(mpLastQuarter, core::EncodeDate(2044, 1, 3), k, jde, m, mPrime, f, omega, e);
  EXPECT_EQ(k, 544.75);
  MeanLunationArgs(7, core::EncodeDate(2044, 1, 3), k, jde, m, mPrime, f, omega, e);
  EXPECT_EQ(k, 545 + 0.75);  // an unknown kind still adds kind/4
}

TEST(LunarPhasesTest, SearchesReturnTheNearestPhaseOnTheirSide) {
  const double start = core::EncodeDate(2007, 1, 1);
  for (double date = start; date < start + 60; date += 0.77) {
    for (std::int8_t kind = 0; kind < 4; ++kind) {
      const double before = PhaseAtOrBefore(kind, date);
      const double after = PhaseAtOrAfter(kind, date);
      EXPECT_LE(before, date);
      EXPECT_GE(after, date);
      EXPECT_GT(after - before, 29.1) << static_cast<int>(kind) << " " << date;
      EXPECT_LT(after - before, 30.0) << static_cast<int>(kind) << " " << date;
    }
  }
  // A phase a moment after (before) the date is the one found. (The value of one phase
  // depends slightly on the probe date through E, so exact equality is not the test.)
  const double full = PhaseTimeNear(mpFullMoon, start);
  EXPECT_NEAR(PhaseAtOrBefore(mpFullMoon, full + 1e-6), full, 1e-7);
  EXPECT_NEAR(PhaseAtOrAfter(mpFullMoon, full - 1e-6), full, 1e-7);
}

TEST(LunarPhasesTest, BothSearchesEndForEveryYearOfTheProgram) {
  // Before the Gregorian reform a search used to step back for ever; now every year ends with
  // the phase of the right lunation.
  for (int year = 1000; year <= 9999; ++year) {
    const double date = core::EncodeDate(year, 1 + year % 12, 1 + year % 28) + (year % 7) / 7.0;
    for (std::int8_t kind = 0; kind < 4; ++kind) {
      const double before = PhaseAtOrBefore(kind, date);
      const double after = PhaseAtOrAfter(kind, date);
      ASSERT_LE(before, date) << year;
      ASSERT_GT(before, date - 30) << year;
      ASSERT_GE(after, date) << year;
      ASSERT_LT(after, date + 30) << year;
    }
  }
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Instants walked forward and backward through a few years in steps shorter and longer than a
// phase, and jumping between distant years and back.
std::vector<double> InstantWalks() {
  std::vector<double> dates;
  const double start = core::EncodeDate(1950, 3, 7) + 0.3;
  for (double d = start; d < start + 1500; d += 0.37) dates.push_back(d);
  for (double d = start + 1500; d > start; d -= 3.9) dates.push_back(d);
  std::uint32_t seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double year = 1000 + (seed >> 8) % 9000;
    dates.push_back(core::EncodeDate(static_cast<int>(year), 1, 1) + (seed % 36600) / 100.0);
    if (i % 3 == 0) dates.push_back(dates[dates.size() - 2] + 0.01);  // back beside the last one
  }
  return dates;
}

TEST(LunarPhasesTest, CachedSearchesGiveTheSamePhaseTimesAsFreshOnes) {
  LunationCache cache;
  for (const double date : InstantWalks()) {
    for (std::int8_t kind = 0; kind < 5; ++kind) {  // 4: the mean phase
      const double before = PhaseAtOrBefore(kind, date, &cache);
      const double after = PhaseAtOrAfter(kind, date, &cache);
      ASSERT_TRUE(SameBits(before, PhaseAtOrBefore(kind, date)))
          << static_cast<int>(kind) << " " << date;
      ASSERT_TRUE(SameBits(after, PhaseAtOrAfter(kind, date)))
          << static_cast<int>(kind) << " " << date;
    }
  }
}

// The searches as first written: every probe's phase evaluated.
double EveryProbeBefore(std::int8_t kind, double date) {
  double result = date + 28, probe = date + 28;
  for (int i = 0; result > date && i < 64; ++i, probe -= 28) result = PhaseTimeNear(kind, probe);
  return result;
}
double EveryProbeAfter(std::int8_t kind, double date) {
  double result = date - 28, probe = date - 28;
  for (int i = 0; result < date && i < 64; ++i, probe += 28) result = PhaseTimeNear(kind, probe);
  return result;
}

TEST(LunarPhasesTest, SearchesSkippingFarProbesGiveTheSamePhaseTimes) {
  std::vector<double> dates = InstantWalks();
  // Phases a moment either side of the date, and dates far outside the program's years.
  for (std::int8_t kind = 0; kind < 4; ++kind) {
    const double phase = PhaseTimeNear(kind, core::EncodeDate(1987, 5, 3));
    for (const double d : {-1e-3, -1e-9, 0.0, 1e-9, 1e-3}) dates.push_back(phase + d);
  }
  for (const double d : {-4e6, -1e7, 5e6, 3e7, 1e12, -1e15}) dates.push_back(d);
  LunationCache cache;
  for (const double date : dates) {
    for (std::int8_t kind = 0; kind < 5; ++kind) {
      const double before = EveryProbeBefore(kind, date);
      const double after = EveryProbeAfter(kind, date);
      ASSERT_TRUE(SameBits(PhaseAtOrBefore(kind, date), before))
          << static_cast<int>(kind) << " " << date;
      ASSERT_TRUE(SameBits(PhaseAtOrAfter(kind, date), after))
          << static_cast<int>(kind) << " " << date;
      ASSERT_TRUE(SameBits(PhaseAtOrBefore(kind, date, &cache), before))
          << static_cast<int>(kind) << " " << date;
      ASSERT_TRUE(SameBits(PhaseAtOrAfter(kind, date, &cache), after))
          << static_cast<int>(kind) << " " << date;
    }
  }
}

TEST(LunarPhasesTest, OneStateKeptAcrossCalculationsGivesTheSamePhaseDatesAsNewStates) {
  CalculationInputs inputs;
  inputs.TimeSettings = {5, 30, 65};
  TEngineState kept;
  for (const double date : InstantWalks()) {
    const core::DateParts p = core::DecodeDateTime(date);
    inputs.DateTime = {p.year, p.month, p.day, p.hour, p.minute, 0};
    CalculationInputs same = inputs;
    Calculate(inputs, kept, nullptr);
    TEngineState fresh;
    Calculate(same, fresh, nullptr);
    const TPhaseDates& a = kept.PhaseDates;
    const TPhaseDates& b = fresh.PhaseDates;
    ASSERT_TRUE(SameBits(a.LastNewMoon, b.LastNewMoon) &&
                SameBits(a.FirstQuarter, b.FirstQuarter) && SameBits(a.FullMoon, b.FullMoon) &&
                SameBits(a.LastQuarter, b.LastQuarter) && SameBits(a.NextNewMoon, b.NextNewMoon))
        << date;
  }
}

}  // namespace
}  // namespace engine
