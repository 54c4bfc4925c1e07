// Rise, transit and set: the grid texts, the textbook example, continuity of right ascension,
// bodies that do not rise or set, local time, and a year of tables at eastern and half-hour-zone
// sites checked against the pipeline's own altitudes and hour angles.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "engine/angles.h"
#include "engine/engine.h"
#include "test_support/source_path.h"
#include "test_support/test_files.h"

namespace engine {
namespace {

constexpr double kMinuteOfTime = 1;  // tolerances of event times, in minutes

void SetDate(CalculationInputs& inputs, int day, int month, int year) {
  inputs.DateTime.Year = year;
  inputs.DateTime.Month = month;
  inputs.DateTime.Day = day;
}

TEST(RiseTransitSetMathTest, InterpolationAndModulo) {
  // Exact for a parabola: y = n^2 + 2n + 3 sampled at n = -1, 0, 1.
  EXPECT_DOUBLE_EQ(Interpolate3(0.37, 2, 3, 6), 0.37 * 0.37 + 2 * 0.37 + 3);
  EXPECT_DOUBLE_EQ(FloatMod(25.5, 24), 1.5);
  EXPECT_DOUBLE_EQ(FloatMod(-1.5, 24), -1.5);  // towards zero
  EXPECT_EQ(FloatSign(0.0), 1.0);
  EXPECT_EQ(FloatSign(-0.1), -1.0);
}

// Textbook example: Venus at Boston (42.3333 N, 71.0833 W) on 20 March 1988, deltaT 56 s, from
// the book's own positions. Book: rise m = 0.51766, transit 0.81980, set 0.12130.
TBodySamples BostonVenusSamples() {
  TBodySamples s;
  s.RA = {40.68021 / 15, 41.73129 / 15, 42.78204 / 15};
  s.Dec = {18.04761, 18.44092, 18.82742};
  s.Theta0 = 177.74208 / 15;
  s.StandardAltitude = -0.5667;
  return s;
}

TEST(RiseTransitSetTest, TextbookVenusAtBostonFromTheBooksPositions) {
  const TRiseTransitSet r = ComputeRiseTransitSet(BostonVenusSamples(), 42.3333, 71.0833, 56);
  ASSERT_TRUE(r.HasRise && r.HasTransit && r.HasSet);
  EXPECT_NEAR(r.CosH0, -0.3178735, 1e-6);
  EXPECT_NEAR(r.RiseTime, 24 * 0.51766, 5e-4);
  EXPECT_NEAR(r.TransitTime, 24 * 0.81980, 5e-4);
  EXPECT_NEAR(r.SetTime, 24 * 0.12130, 5e-4);
}

// The same day through the engine's own positions: within 2 minutes of the book's 12h25, 19h41
// and 2h55 UT.
TEST(RiseTransitSetTest, TextbookVenusAtBostonThroughTheTable) {
  CalculationInputs inputs;
  SetDate(inputs, 20, 3, 1988);
  inputs.TimeSettings = {-5, 0, 56};
  inputs.Observer.Latitude = 42.3333;
  inputs.Observer.Longitude = 71.0833;
  const TRiseTransitSetTable table = ComputeRiseTransitSetTable(inputs, false);
  const TRiseTransitSetRow& venus = table.Rows[biVenus];
  const double twoMinutes = 2.0 / 60;
  EXPECT_NEAR(venus.Events.RiseTime, 12 + 25.0 / 60, twoMinutes);
  EXPECT_NEAR(venus.Events.TransitTime, 19 + 41.0 / 60, twoMinutes);
  EXPECT_NEAR(venus.Events.SetTime, 2 + 55.0 / 60, twoMinutes);
  // Their texts: calculator_core_tests (RiseTransitSetCellsTest).
  EXPECT_EQ(table.Date, core::EncodeDate(1988, 3, 20));
}

// Right ascensions that pass through 0 h, forward or backward (retrograde), give the same times
// as the same motion twelve hours away from 0 h.
TEST(RiseTransitSetTest, RightAscensionIsMadeContinuousThroughZeroHours) {
  struct Case {
    std::array<double, 3> ra;
  };
  for (const Case& c : {Case{{23.9, 0.0, 0.1}}, Case{{23.95, 23.99, 0.05}}, Case{{0.1, 0.0, 23.9}},
                        Case{{0.05, 23.97, 23.9}}}) {
    TBodySamples across = BostonVenusSamples();
    across.RA = c.ra;
    TBodySamples away = across;
    for (double& ra : away.RA) ra = ra >= 12 ? ra - 12 : ra + 12;
    away.Theta0 = across.Theta0 + 12;
    const TRiseTransitSet a = ComputeRiseTransitSet(across, 42.3333, 71.0833, 56);
    const TRiseTransitSet b = ComputeRiseTransitSet(away, 42.3333, 71.0833, 56);
    SCOPED_TRACE(c.ra[0]);
    ASSERT_TRUE(a.HasTransit && b.HasTransit && a.HasRise && a.HasSet);
    EXPECT_NEAR(a.TransitTime, b.TransitTime, 1e-9);
    EXPECT_NEAR(a.RiseTime, b.RiseTime, 1e-9);
    EXPECT_NEAR(a.SetTime, b.SetTime, 1e-9);
  }
}

// A body moving east by an hour of right ascension a day (as the Moon does) whose transit falls
// just after midnight of the next day: the step moves it past 24 h, and the day has no transit.
TEST(RiseTransitSetTest, ATransitMovedPastMidnightShowsNoTime) {
  TBodySamples s;
  s.RA = {22.88, 23.88, 0.88};
  s.Dec = {0, 0, 0};
  s.Theta0 = 0;
  s.StandardAltitude = -0.5667;
  const TRiseTransitSet r = ComputeRiseTransitSet(s, 40, 0, 0);
  EXPECT_FALSE(r.HasTransit);
  EXPECT_GE(r.TransitTime, 24.0);
  EXPECT_TRUE(r.HasRise);
  EXPECT_TRUE(r.HasSet);
}

// A body that stays above or below its standard altitude all day shows the hyphens for its rise
// and set, whatever the body computed before it showed; it still passes the meridian (the Sun at
// about 11 h UT at 15 degrees east). A site on a pole has no meridian: hyphens in every column.
TEST(RiseTransitSetTest, BodiesThatDoNotRiseOrSetShowHyphens) {
  struct Case {
    int day, month;
    double latitude;
  };
  for (const Case& c : {Case{21, 6, 80.0}, Case{21, 12, 80.0}, Case{21, 6, 90.0}}) {
    CalculationInputs inputs;
    SetDate(inputs, c.day, c.month, 2010);
    inputs.TimeSettings = {1, 0, 66};
    inputs.Observer.Latitude = c.latitude;
    inputs.Observer.Longitude = -15;
    SCOPED_TRACE(std::to_string(c.month) + " " + std::to_string(c.latitude));
    for (bool local : {false, true}) {
      const TRiseTransitSetTable table = ComputeRiseTransitSetTable(inputs, local);
      const TRiseTransitSetRow& sun = table.Rows[biSun];
      for (int column : {0, 2}) {
        EXPECT_FALSE(sun.HasEvent[column]);
        EXPECT_EQ(sun.Shown[column], 0.0);
      }
      if (c.latitude != 90.0) {
        ASSERT_TRUE(sun.HasEvent[1]);
        EXPECT_NEAR(sun.Shown[1], (local ? 12.0 : 11.0), 0.2);
      } else {
        for (const TRiseTransitSetRow& row : table.Rows) {
          for (bool has : row.HasEvent) EXPECT_FALSE(has);
        }
      }
    }
  }
}

// The body code of a grid row's body (TBodyIndex).
int RiseSetCode(int body) { return body == biSun ? 7 : body == biMoon ? 6 : body - biMercury + 1; }

// The instant (a date-time of universal time) of a row's event.
double EventInstant(const TRiseTransitSetTable& table, int body, int column) {
  return table.Start + table.Rows[body].Shown[column] / 24;
}

// Local time: the events of the local date, from its 0 h to its 24 h, each the event the table of
// its own day of universal time finds, shown in local time; no event of another date.
TEST(RiseTransitSetTest, LocalTimeShowsTheEventsOfTheLocalDate) {
  CalculationInputs inputs;
  SetDate(inputs, 5, 8, 2015);
  inputs.Observer.Latitude = 28.6139;
  inputs.Observer.Longitude = -77.2090;
  struct Zone {
    int hours, minutes;
  };
  for (const Zone z : {Zone{5, 30}, Zone{2, 0}, Zone{-4, 30}, Zone{-10, 0}, Zone{13, 0}}) {
    inputs.TimeSettings = {z.hours, z.minutes, 68};
    const double zone = z.hours + z.minutes / 60.0;
    const TRiseTransitSetTable local = ComputeRiseTransitSetTable(inputs, true);
    EXPECT_DOUBLE_EQ(local.Start, core::EncodeDate(2015, 8, 5) - zone / 24);
    // The tables of the days of universal time the local date touches.
    std::vector<TRiseTransitSetTable> utDays;
    for (double day = std::floor(local.Start); day < local.Start + 1; day += 1) {
      CalculationInputs utInputs = inputs;
      int year, month, dayOfMonth;
      core::DecodeDate(day, year, month, dayOfMonth);
      SetDate(utInputs, dayOfMonth, month, year);
      utDays.push_back(ComputeRiseTransitSetTable(utInputs, false));
    }
    for (int body = 0; body < kBodyCount; ++body) {
      for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(std::to_string(z.hours) + ":" + std::to_string(z.minutes) + " body " +
                     std::to_string(body) + " column " + std::to_string(column));
        // The first event of the kind the days of universal time have in the local day.
        double expected = 1e9;
        for (const TRiseTransitSetTable& ut : utDays) {
          if (!ut.Rows[body].HasEvent[column]) continue;
          const double instant = EventInstant(ut, body, column);
          if (instant >= local.Start && instant < local.Start + 1) {
            expected = std::min(expected, instant);
          }
        }
        ASSERT_EQ(local.Rows[body].HasEvent[column], expected < 1e9);
        if (expected >= 1e9) continue;
        const double shown = local.Rows[body].Shown[column];
        EXPECT_NEAR(EventInstant(local, body, column), expected, 1.0 / 86400);
        EXPECT_GE(shown, 0.0);
        EXPECT_LT(shown, 24.0);
      }
    }
  }
}

// The events of a reference field: times separated by ';', none when empty.
std::vector<double> ReferenceTimes(const std::string& field) {
  std::vector<double> times;
  size_t begin = 0;
  while (begin < field.size()) {
    size_t end = field.find(';', begin);
    if (end == std::string::npos) end = field.size();
    times.push_back(std::stod(field.substr(begin, end - begin)));
    begin = end + 1;
  }
  return times;
}

// Minutes from `hours` to the nearest of `times`.
double MinutesToNearest(double hours, const std::vector<double>& times) {
  double best = 1e9;
  for (double t : times) best = std::min(best, std::fabs(hours - t) * 60);
  return best;
}

// The pipeline's view of the sky at an instant of universal time (whole seconds).
struct SkyAt {
  double altitude[kBodyCount];
  double hourAngle[kBodyCount];
  double moonParallax;
};

SkyAt ComputeSkyAt(double universalTime, const TObserverSite& site, int deltaT) {
  const core::DateParts p = core::DecodeDateTime(universalTime);
  CalculationInputs inputs;
  inputs.DateTime = {p.year, p.month, p.day, p.hour, p.minute, p.second};
  inputs.TimeSettings = {0, 0, deltaT};
  inputs.Observer = site;
  TEngineState state;
  Calculate(inputs, state, nullptr);
  SkyAt sky{};
  for (int body = 0; body < kBodyCount; ++body) {
    double ra = 0;
    if (body == biSun) {
      ra = state.Sun.RA;
    } else if (body == biMoon) {
      ra = state.Moon.RA;
    } else {
      ra = state.Planets[body - biMercury].RA;
    }
    sky.altitude[body] = state.BodyAltitude[body];
    sky.hourAngle[body] = ReduceInto180(state.Current.SiderealTime * 15 - site.Longitude - ra * 15);
  }
  sky.moonParallax = state.Moon.Parallax;
  return sky;
}

// Minutes from `time` (a date-time value) to the nearest instant where value(t) crosses zero,
// found by a secant through time -/+ 4 minutes.
template <typename Value>
double MinutesToCrossing(double time, Value value) {
  const double step = 4.0 / 1440;
  const double a = value(time - step);
  const double b = value(time + step);
  if (a == b) return 1e9;
  const double root = (time - step) - a * (2 * step) / (b - a);
  return (root - time) * 1440;
}

// Hours for a failure message.
std::string HoursText(double hours) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4fh", hours);
  return text;
}

struct Site {
  const char* name;
  double latitude, longitude;  // west positive
  int zoneHours, zoneMinutes;
};

// A year of tables, every day: each transit shown is where the pipeline's hour angle of the body
// passes 0, each rise or set where its altitude passes the standard altitude (on the day, or the
// day after or before for a time the method wraps into the day); each event of the local table is
// the event of its own day of universal time; every text is a time of the day or the hyphens.
TEST(RiseTransitSetYearTest, EasternAndHalfHourZoneSitesShowNoWrongTimes) {
  const Site sites[] = {{"Tokyo", 35.6895, -139.6917, 9, 0},
                        {"Delhi", 28.6139, -77.2090, 5, 30},
                        {"St John's", 47.5615, 52.7126, -4, 30}};
  const int deltaT = 67;
  // Minutes; the Moon moves fastest, and one correction step leaves it up to about 6 minutes
  // from the true crossing at mid-latitudes.
  const double tolerance[kBodyCount] = {1.0, 8.0, 2.0, 2.0, 2.0, 2.0, 2.0};
  for (const Site& site : sites) {
    TObserverSite observer;
    observer.Latitude = site.latitude;
    observer.Longitude = site.longitude;
    double worst[kBodyCount] = {};
    int transits = 0;
    const double first = core::EncodeDate(2012, 1, 1);
    auto inputsOf = [&](double date) {
      int year, month, day;
      core::DecodeDate(date, year, month, day);
      CalculationInputs inputs;
      SetDate(inputs, day, month, year);
      inputs.TimeSettings = {site.zoneHours, site.zoneMinutes, deltaT};
      inputs.Observer = observer;
      return inputs;
    };
    // The universal-time tables from the day before the first to the day after the last.
    std::vector<TRiseTransitSetTable> utTables;
    for (int dayIndex = -1; dayIndex <= 366; ++dayIndex) {
      utTables.push_back(ComputeRiseTransitSetTable(inputsOf(first + dayIndex), false));
    }
    for (int dayIndex = 0; dayIndex < 366; ++dayIndex) {
      int year, month, day;
      core::DecodeDate(first + dayIndex, year, month, day);
      const TRiseTransitSetTable& ut = utTables[dayIndex + 1];
      const TRiseTransitSetTable local =
          ComputeRiseTransitSetTable(inputsOf(first + dayIndex), true);
      for (int body = 0; body < kBodyCount; ++body) {
        const TRiseTransitSetRow& row = ut.Rows[body];
        for (int column = 0; column < 3; ++column) {
          SCOPED_TRACE(std::string(site.name) + " " + std::to_string(year) + "-" +
                       std::to_string(month) + "-" + std::to_string(day) + " body " +
                       std::to_string(body) + " column " + std::to_string(column));
          // A time of day where there is an event (its text: RiseTransitSetCellsTest).
          for (const TRiseTransitSetRow* r : {&row, &local.Rows[body]}) {
            const double shown = r->Shown[column];
            EXPECT_TRUE(r->HasEvent[column] ? shown >= 0 && shown < 24 : shown == 0) << shown;
          }
          if (local.Rows[body].HasEvent[column]) {
            // The event of its own day of universal time, or that day's second of the kind (a
            // planet's comes twice in a day once a year): the first one half an hour before it.
            const double instant = EventInstant(local, body, column);
            const TRiseTransitSetTable& own =
                utTables[static_cast<size_t>(std::floor(instant) - first + 1)];
            if (std::fabs(EventInstant(own, body, column) - instant) > 1.0 / 86400) {
              const TRiseTransitSet near = ComputeDayEvents(inputsOf(first + dayIndex),
                                                            instant - 0.5 / 24, RiseSetCode(body));
              const double nearHours[3] = {near.RiseTime, near.TransitTime, near.SetTime};
              EXPECT_NEAR(nearHours[column], 0.5, 1.0 / 3600);
            }
          }
          if (!row.HasEvent[column]) continue;
          const double hours = row.Shown[column];
          ASSERT_GE(hours, 0.0);
          ASSERT_LT(hours, 24.0);

          const double time = ut.Date + hours / 24;
          if (column == 1) {
            ++transits;
            const double error = MinutesToCrossing(
                time, [&](double t) { return ComputeSkyAt(t, observer, deltaT).hourAngle[body]; });
            EXPECT_LT(std::fabs(error), tolerance[body]);
            worst[body] = std::max(worst[body], std::fabs(error));
            continue;
          }
          double best = 1e9;
          for (double dayShift : {0.0, 1.0, -1.0}) {
            const double error = MinutesToCrossing(time + dayShift, [&](double t) {
              const SkyAt sky = ComputeSkyAt(t, observer, deltaT);
              return sky.altitude[body] - StandardAltitude(body == biSun    ? 7
                                                           : body == biMoon ? 6
                                                                            : 1,
                                                           sky.moonParallax);
            });
            best = std::min(best, std::fabs(error));
            if (best < tolerance[body]) break;
          }
          EXPECT_LT(best, tolerance[body]);
          worst[body] = std::max(worst[body], best);
        }
      }
    }
    EXPECT_GT(transits, 366 * 6);
    std::printf(
        "%s worst minutes: Sun %.2f Moon %.2f Mercury %.2f Venus %.2f Mars %.2f "
        "Jupiter %.2f Saturn %.2f\n",
        site.name, worst[0], worst[1], worst[2], worst[3], worst[4], worst[5], worst[6]);
  }
}

// The instant and site of a row of the Moon's PyEphem tables: day, month, year (0 h UT, deltaT
// 69 s), latitude, longitude east positive.
CalculationInputs MoonReferenceInputs(const std::vector<std::string>& row) {
  CalculationInputs inputs;
  inputs.DateTime = {std::stoi(row[0]), std::stoi(row[1]), std::stoi(row[2]), 0, 0, 0};
  inputs.TimeSettings = {0, 0, 69};
  inputs.Observer.Latitude = std::stod(row[3]);
  inputs.Observer.Longitude = -std::stod(row[4]);  // west positive
  return inputs;
}

// The Moon's rise, transit and set against PyEphem (the upper limb at -34', no refraction; written
// once by make_reference.py into reference_moon_rise_set.csv) on days at sites from 55 S to 55 N,
// in universal time. One correction step left the Moon up to 12 minutes off; an event that does not
// happen on the day showed the next day's time.
TEST(RiseTransitSetTest, MoonEventsAgreeWithPyEphemWithinAMinute) {
  const auto rows = nltest::ReadCsv(nltest::SourcePath("engine/tests/reference_moon_rise_set.csv"));
  ASSERT_EQ(rows.size(), 60u);
  double worst = 0;
  int compared = 0;
  std::printf("date        latitude longitude   rise ours/PyEphem    transit             set\n");
  for (auto row : rows) {
    ASSERT_GE(row.size(), 5u);
    row.resize(8);  // an empty last field may be missing
    const CalculationInputs inputs = MoonReferenceInputs(row);
    const TRiseTransitSet moon = ComputeRiseTransitSetTable(inputs, false).Rows[biMoon].Events;
    const bool has[3] = {moon.HasRise, moon.HasTransit, moon.HasSet};
    const double ours[3] = {moon.RiseTime, moon.TransitTime, moon.SetTime};
    std::printf("%s-%s-%s %8s %9s", row[0].c_str(), row[1].c_str(), row[2].c_str(), row[3].c_str(),
                row[4].c_str());
    for (int k = 0; k < 3; ++k) {
      const std::string& expected = row[5 + k];
      std::printf("  %s / %s", has[k] ? HoursText(ours[k]).c_str() : "  --  ",
                  expected.empty() ? "  --  " : HoursText(std::stod(expected)).c_str());
      SCOPED_TRACE(row[0] + "-" + row[1] + "-" + row[2] + " at " + row[3] + ", " + row[4] +
                   " event " + std::to_string(k));
      if (expected.empty()) {
        // None on that day (the next one comes after midnight): not the next day's time.
        EXPECT_FALSE(has[k]);
        continue;
      }
      EXPECT_TRUE(has[k]);
      if (!has[k]) continue;
      double minutes = std::fabs(ours[k] - std::stod(expected)) * 60;
      minutes = std::min(minutes, 1440 - minutes);
      EXPECT_LE(minutes, 1.0);
      worst = std::max(worst, minutes);
      ++compared;
    }
    std::printf("\n");
  }
  std::printf("Moon rise/transit/set: worst %.2f min over %d events\n", worst, compared);
}

// The Moon's events on 61 days of universal time at sites up to 70 degrees north and south against
// PyEphem (its positions scanned for the upper limb at -34', no refraction; written once by
// make_rise_set_reference.py into reference_moon_high_latitude.csv): every event PyEphem finds in
// the day is shown within a minute of one it finds (on a day with two of a kind, the first), and
// none is shown that it does not find. Where the upper limb moves by less than an arcminute a
// minute (a pass that only grazes the horizon), the time the Moon's own position error of 1' moves
// the crossing is allowed instead. The correction from the 0 h declination showed rises on days the
// Moon never came up and hyphens for real events beyond 60 degrees.
TEST(RiseTransitSetTest, MoonEventsAtHighLatitudesAgreeWithPyEphem) {
  const auto rows =
      nltest::ReadCsv(nltest::SourcePath("engine/tests/reference_moon_high_latitude.csv"));
  ASSERT_EQ(rows.size(), 610u);
  constexpr double kTolerance = 1 * kMinuteOfTime;
  constexpr double kMoonPositionError = 1;  // arcminutes
  double worst = 0, worstAny = 0;
  int compared = 0, absent = 0, grazing = 0;
  for (auto row : rows) {
    ASSERT_GE(row.size(), 5u);
    row.resize(8);  // an empty last field may be missing
    const CalculationInputs inputs = MoonReferenceInputs(row);
    const TRiseTransitSetRow moon = ComputeRiseTransitSetTable(inputs, false).Rows[biMoon];
    const char* names[3] = {"rise", "transit", "set"};
    for (int k = 0; k < 3; ++k) {
      const std::vector<double> expected = ReferenceTimes(row[5 + k]);
      const bool has = moon.HasEvent[k];
      const std::string place =
          row[0] + "-" + row[1] + "-" + row[2] + " at " + row[3] + ", " + row[4] + " " + names[k] +
          ": ours " + (has ? HoursText(moon.Shown[k]) : "none") + ", PyEphem " + row[5 + k];
      if (expected.empty()) {
        EXPECT_FALSE(has) << place;
        ++absent;
        continue;
      }
      EXPECT_TRUE(has) << place;
      if (!has) continue;
      // A pass that only grazes the horizon moves the limb slowly: there the time the limb takes to
      // move by the Moon's own error (1') is allowed, if longer than a minute.
      double allowed = kTolerance;
      if (k != 1) {
        const double at = ComputeRiseTransitSetTable(inputs, false).Start + moon.Shown[k] / 24;
        const double step = 1.0 / 1440;
        const double rate =
            std::fabs(ComputeSkyAt(at + step, inputs.Observer, 69).altitude[biMoon] -
                      ComputeSkyAt(at - step, inputs.Observer, 69).altitude[biMoon]) *
            60 / 2;  // arcminutes per minute
        allowed = std::max(kTolerance, kMoonPositionError / rate);
        if (allowed > kTolerance) ++grazing;
      }
      const double minutes = MinutesToNearest(moon.Shown[k], expected);
      EXPECT_LE(minutes, allowed) << place;
      EXPECT_NEAR(moon.Shown[k], expected.front(), allowed / 60) << place << " (the first)";
      if (allowed == kTolerance) worst = std::max(worst, minutes);
      worstAny = std::max(worstAny, minutes);
      ++compared;
    }
  }
  std::printf(
      "Moon up to 70 degrees: worst %.2f min over %d events (%.2f min with the %d grazing ones), "
      "%d days without one\n",
      worst, compared, worstAny, grazing, absent);
}

// Every body's events of a local date in zones from -10 h to +13 h (and +5 h 30) against PyEphem
// (reference_local_day_events.csv, hours from 0 h local; events within half an hour of either end
// of the day listed too): every event PyEphem finds in the date, away from its ends by more than
// the tolerance, is shown; each event shown is one PyEphem finds. The universal-time day's events
// shifted by the zone and wrapped showed the next day's transit and set.
TEST(RiseTransitSetTest, LocalDateEventsAgreeWithPyEphem) {
  const auto rows =
      nltest::ReadCsv(nltest::SourcePath("engine/tests/reference_local_day_events.csv"));
  ASSERT_EQ(rows.size(), 25u * 4 * kBodyCount);
  // By TBodyIndex: Saturn's place is the least accurate of the engine's.
  const double tolerance[kBodyCount] = {1 * kMinuteOfTime, 1 * kMinuteOfTime, 1 * kMinuteOfTime,
                                        1 * kMinuteOfTime, 1 * kMinuteOfTime, 1 * kMinuteOfTime,
                                        2 * kMinuteOfTime};
  const std::map<std::string, int> bodies = {
      {"sun", biSun},   {"moon", biMoon},       {"mercury", biMercury}, {"venus", biVenus},
      {"mars", biMars}, {"jupiter", biJupiter}, {"saturn", biSaturn}};
  double worst[kBodyCount] = {};
  int compared = 0;
  for (auto row : rows) {
    ASSERT_GE(row.size(), 8u);
    row.resize(11);
    CalculationInputs inputs;
    inputs.DateTime = {std::stoi(row[0]), std::stoi(row[1]), std::stoi(row[2]), 12, 0, 0};
    inputs.TimeSettings = {std::stoi(row[3]), std::stoi(row[4]), 69};
    inputs.Observer.Latitude = std::stod(row[5]);
    inputs.Observer.Longitude = -std::stod(row[6]);
    const int body = bodies.at(row[7]);
    const TRiseTransitSetRow shown = ComputeRiseTransitSetTable(inputs, true).Rows[body];
    const double tol = tolerance[body];
    for (int k = 0; k < 3; ++k) {
      const std::vector<double> expected = ReferenceTimes(row[8 + k]);
      const std::string place = row[0] + "-" + row[1] + "-" + row[2] + " zone " + row[3] + ":" +
                                row[4] + " " + row[7] + " column " + std::to_string(k) + ": ours " +
                                (shown.HasEvent[k] ? HoursText(shown.Shown[k]) : "none") +
                                ", PyEphem " + row[8 + k];
      bool inside = false;
      for (double t : expected) inside = inside || (t >= tol / 60 && t < 24 - tol / 60);
      if (inside) {
        EXPECT_TRUE(shown.HasEvent[k]) << place;
      }
      if (!shown.HasEvent[k]) continue;
      const double minutes = MinutesToNearest(shown.Shown[k], expected);
      EXPECT_LE(minutes, tol) << place;
      worst[body] = std::max(worst[body], minutes);
      ++compared;
    }
  }
  std::printf(
      "Local dates: %d events, worst minutes: Sun %.2f Moon %.2f Mercury %.2f Venus %.2f Mars "
      "%.2f Jupiter %.2f Saturn %.2f\n",
      compared, worst[0], worst[1], worst[2], worst[3], worst[4], worst[5], worst[6]);
}

}  // namespace
}  // namespace engine
