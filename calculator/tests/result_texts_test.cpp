#include "calculator/core/result_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "calculator/core/calculation.h"
#include "core/date_time.h"
#include "engine/records.h"
#include "engine/rise_transit_set.h"

namespace calculator {
namespace {

using namespace engine;

const char* const kDeg = "\xC2\xB0";

std::string Show(ResultLabel label, double value, const TResultPrefixes& lang = {}) {
  ResultTexts texts;
  texts.Write(label, value);
  return texts.Text(label, lang, FrenchMonthNames());
}

TEST(ResultTextsTest, NumberTexts) {
  struct Case {
    ResultLabel label;
    double value;
    std::string expected;
  };
  const Case cases[] = {
      // Halves go to the even neighbour.
      {ResultLabel::phase_lune, 2.5, std::string(" 2") + kDeg},
      {ResultLabel::phase_lune, 3.5, std::string(" 4") + kDeg},
      {ResultLabel::frac_illum_venus, 0.125, " 0.12"},
      {ResultLabel::frac_illum_venus, 0.375, " 0.38"},
      // Never "-0".
      {ResultLabel::alt_sun, -0.004, std::string(" 0") + kDeg},
      {ResultLabel::alt_sun, -0.005, std::string(" 0") + kDeg},
      {ResultLabel::alt_sun, -0.006, std::string(" -0.01") + kDeg},
      {ResultLabel::alt_moon, 45, std::string(" 45") + kDeg},
      {ResultLabel::fracillum_lune, 100, " 100%"},
      {ResultLabel::dist_lune, 374353, " (Km) : 374353"},
      {ResultLabel::dist_sun, 0.98331633, " (UA) : 0.9833"},
      {ResultLabel::appsaturne, 19.578, "19.58"},
      {ResultLabel::longisol, 359.996, std::string("Longitude App. : 360") + kDeg},
      // Negative angles between -1 and 0 keep their sign; seconds that round to 60 carry.
      {ResultLabel::dec_sun, -0.5, std::string("DEC : -0") + kDeg + " 30' 0.000\""},
      {ResultLabel::dec_lune, -(10 + 59.0 / 60 + 59.99996 / 3600),
       std::string("DEC : -11") + kDeg + " 0' 0.000\""},
      {ResultLabel::Latitude_venus, -0.0000001, std::string("Latitude : 0") + kDeg + " 0' 0.000\""},
      // The Sun's and the Moon's RA prefix has two blanks, the planets' one.
      {ResultLabel::ra_sun, 18.734789795938752, "RA  : 18h44min5s"},
      {ResultLabel::ra_sat, 9.8152343784605982, "RA : 9h48min54s"},
      {ResultLabel::mc2_venus, 12.25, std::string(" II (Atm.UV) : 12.2") + kDeg},
      {ResultLabel::StatusJulianDay, 2454101.4575810186, " 2454101.45758102"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(c.label, c.value), c.expected) << LabelName(c.label);
}

TEST(ResultTextsTest, TranslatedPrefixes) {
  TResultPrefixes lang;
  lang.Altitude = "Hauteur :";
  lang.Distance = "Distance";
  lang.Diameter = "Diam\xC3\xA8tre :";
  lang.Magnitude = "Magnitude :";
  lang.Meridian = "MC";
  EXPECT_EQ(Show(ResultLabel::alt_jupiter, 12.346, lang), std::string("Hauteur : 12.35") + kDeg);
  EXPECT_EQ(Show(ResultLabel::dist_mars, 2.38351916, lang), "Distance (UA) : 2.3835");
  EXPECT_EQ(Show(ResultLabel::diam_jupi, 31.949, lang), "Diam\xC3\xA8tre : 31.95\"");
  EXPECT_EQ(Show(ResultLabel::magn_venus, -3.9126, lang), "Magnitude : -3.91");
  EXPECT_EQ(Show(ResultLabel::mc_mars, 359.96, lang), std::string("MC : 360") + kDeg);
}

TEST(ResultTextsTest, UnwrittenLabelsHaveNoText) {
  ResultTexts texts;
  EXPECT_FALSE(texts.IsWritten(ResultLabel::alt_sun));
  EXPECT_EQ(texts.Text(ResultLabel::alt_sun, {}, FrenchMonthNames()), "");
  texts.Write(ResultLabel::alt_sun, 0);
  EXPECT_TRUE(texts.IsWritten(ResultLabel::alt_sun));
}

TEST(ResultTextsTest, LabelNamesAreUniqueAndFoundAgain) {
  std::set<std::string> names;
  for (int i = 0; i < kResultLabelCount; ++i) {
    const auto label = static_cast<ResultLabel>(i);
    const std::string name(LabelName(label));
    EXPECT_TRUE(names.insert(name).second) << name;
    ResultLabel found;
    ASSERT_TRUE(FindLabel(name, found)) << name;
    EXPECT_EQ(found, label);
  }
  ResultLabel found;
  EXPECT_FALSE(FindLabel("alt_pluton", found));
  EXPECT_EQ(LabelName(PlanetResultLabel(piMars, PlanetLabel::Illumination)), "frac_illume_mars");
  EXPECT_EQ(LabelName(PlanetResultLabel(piSaturn, PlanetLabel::DiameterField)), "appsaturne");
  EXPECT_EQ(LabelName(PlanetResultLabel(piMercury, PlanetLabel::Longitude)), "Longi_mercure");
}

TEST(MonthNamesTest, FrenchByDefault) {
  const TCalculatorInputs inputs;
  const MonthNames& months = inputs.Months;
  EXPECT_EQ(months[0], "janvier");
  EXPECT_EQ(months[1], "f\xC3\xA9vrier");
  EXPECT_EQ(months[7], "ao\xC3\xBBt");
  EXPECT_EQ(months[11],
            "d\xC3\xA9"
            "cembre");
}

TEST(FormatPhaseDateTest, TimeCommaTwoBlanksAndTheMonthName) {
  const double date = core::EncodeDateTime(2006, 12, 20, 14, 1, 47);
  EXPECT_EQ(FormatPhaseDate(date, FrenchMonthNames()),
            "14:01,  20 d\xC3\xA9"
            "cembre 2006");
  MonthNames english = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
  EXPECT_EQ(FormatPhaseDate(core::EncodeDateTime(1000, 3, 5, 0, 9, 0), english),
            "00:09,  5 March 1000");
  // The time is cut to the minute, not rounded.
  EXPECT_EQ(FormatPhaseDate(core::EncodeDateTime(2044, 1, 2, 23, 59, 59), english),
            "23:59,  2 January 2044");
}

// The longitude labels show the angle within one turn; the record keeps the value.
TEST(ResultTextsTest, LongitudesShowTheAngleWithinOneTurn) {
  struct Case {
    ResultLabel label;
    double value;
    std::string expected;
  };
  const Case cases[] = {
      {ResultLabel::Longi_mercure, 424.5, std::string("Longitude : 64") + kDeg + " 30' 0.000\""},
      {ResultLabel::longi_sat, 367.25, std::string("Longitude : 7") + kDeg + " 15' 0.000\""},
      {ResultLabel::longi_jupi, -10.5, std::string("Longitude : 349") + kDeg + " 30' 0.000\""},
      {ResultLabel::Longi_mars, 720, std::string("Longitude : 0") + kDeg + " 0' 0.000\""},
      {ResultLabel::longi_venus, 359.5, std::string("Longitude : 359") + kDeg + " 30' 0.000\""},
      // Rounding to the shown thousandth of a second reaches a whole turn: 0°, not 360°.
      {ResultLabel::longi_venus, 719.99999999, std::string("Longitude : 0") + kDeg + " 0' 0.000\""},
      {ResultLabel::lambda_lune, 1000.75, std::string("Longitude : 280") + kDeg + " 45' 0.000\""},
  };
  for (const Case& c : cases) {
    ResultTexts texts;
    texts.Write(c.label, c.value);
    EXPECT_EQ(texts.Text(c.label, {}, FrenchMonthNames()), c.expected) << LabelName(c.label);
    EXPECT_EQ(texts.Value(c.label), c.value) << LabelName(c.label);
  }
}

// No label, whatever its kind, turns a NaN, an infinity or a value beyond the integer types into
// an integer: each text is the number itself (or the hyphens of the grid).
TEST(ResultTextsTest, NonFiniteAndHugeValuesInEveryLabel) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {nan, inf, -inf, 1e19, -1e300, std::numeric_limits<double>::max()};
  for (const double value : values) {
    for (int i = 0; i < kResultLabelCount; ++i) {
      const auto label = static_cast<ResultLabel>(i);
      const std::string text = Show(label, value);
      ASSERT_FALSE(text.empty()) << LabelName(label);
      // The integer conversions that overflow give INT64_MIN or INT_MIN.
      EXPECT_EQ(text.find("-9223372036854775808"), std::string::npos) << LabelName(label);
      EXPECT_EQ(text.find("-2147483648"), std::string::npos) << LabelName(label);
      if (!std::isfinite(value)) {  // an infinite longitude has no angle: NAN
        EXPECT_TRUE(text.find("NAN") != std::string::npos || text.find("INF") != std::string::npos)
            << LabelName(label) << ": " << text;
      }
    }
    EXPECT_EQ(FormatHoursMinutes(value), kNoEventText) << value;
  }
  struct Case {
    ResultLabel label;
    double value;
    std::string expected;
  };
  const Case cases[] = {
      {ResultLabel::val_full, nan, "NAN"},
      {ResultLabel::val_full, 1e19, "1E19"},
      {ResultLabel::val_nextnew, -693594, "-693594"},  // the day before 1 January of year 1
      {ResultLabel::val_nextnew, 2958466, "2958466"},  // 1 January 10000
      {ResultLabel::dec_sun, -inf, "DEC : -INF"},
      {ResultLabel::ra_sat, 1e19, "RA : 10000000000000000000h0min0s"},
      {ResultLabel::dec_mars, 1e19,
       std::string("DEC : 10000000000000000000") + kDeg + " 0' 0.000\""},
      {ResultLabel::longi_sat, nan, "Longitude : NAN"},
      {ResultLabel::alt_sun, nan, std::string(" NAN") + kDeg},
      {ResultLabel::StatusJulianDay, -inf, " -INF"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(c.label, c.value), c.expected) << LabelName(c.label);
  EXPECT_EQ(FormatPhaseDate(core::EncodeDate(9999, 12, 31) + 0.5, FrenchMonthNames()),
            "12:00,  31 d\xC3\xA9"
            "cembre 9999");
}

TEST(FormatHoursMinutesTest, Examples) {
  struct Case {
    double hours;
    const char* text;
  };
  const Case cases[] = {
      {9.999, "09h59m"},    // 59.94 minutes, 56.4 seconds
      {9.9999, "10h00m"},   // 59.994 minutes carry into the hour
      {1.51666, "01h31m"},  // 59.98 seconds carry into the minute
      {0.5, "00h30m"},     {6.0833333, "06h05m"}, {23.99, "23h59m"},
      {0, "00h00m"},       {-1.5, "01h30m"},  // the sign is not shown
  };
  for (const Case& c : cases) EXPECT_EQ(FormatHoursMinutes(c.hours), c.text) << c.hours;
  EXPECT_EQ(FormatHoursMinutes(std::nan("")), kNoEventText);
}

// "HHhMMm" with HH from 00 to 24 (24h00m for the last half second of a day) and MM below 60.
bool IsTimeOfDayText(const std::string& text) {
  if (text.size() != 6 || text[2] != 'h' || text[5] != 'm') return false;
  for (int i : {0, 1, 3, 4}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const int hours = (text[0] - '0') * 10 + (text[1] - '0');
  const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
  return minutes < 60 && (hours < 24 || (hours == 24 && minutes == 0));
}

// The grid's cells of the engine's tables: the shown hours, the hyphens where there is no event.
TEST(RiseTransitSetCellsTest, TextsOfTheEnginesTables) {
  // The textbook Venus at Boston, 20 March 1988 (book: 12h25, 19h41, 2h55 UT).
  engine::CalculationInputs inputs;
  inputs.DateTime = {1988, 3, 20, 0, 0, 0};
  inputs.TimeSettings = {-5, 0, 56};
  inputs.Observer.Latitude = 42.3333;
  inputs.Observer.Longitude = 71.0833;
  const std::array<std::string, 3> venus =
      RiseTransitSetCells(engine::ComputeRiseTransitSetTable(inputs, false).Rows[biVenus]);
  EXPECT_EQ(venus[0], "12h25m");
  EXPECT_EQ(venus[1], "19h40m");  // 19h40m31s: the minutes are not rounded
  EXPECT_EQ(venus[2], "02h54m");

  // The midnight Sun and the polar night at 80 degrees north, and a site on the pole.
  struct Case {
    int month;
    double latitude;
  };
  for (const Case& c : {Case{6, 80.0}, Case{12, 80.0}, Case{6, 90.0}}) {
    inputs.DateTime = {2010, c.month, 21, 0, 0, 0};
    inputs.TimeSettings = {1, 0, 66};
    inputs.Observer.Latitude = c.latitude;
    inputs.Observer.Longitude = -15;
    for (bool local : {false, true}) {
      SCOPED_TRACE(std::to_string(c.month) + " " + std::to_string(c.latitude) + " " +
                   std::to_string(local));
      const engine::TRiseTransitSetTable table = engine::ComputeRiseTransitSetTable(inputs, local);
      const std::array<std::string, 3> sun = RiseTransitSetCells(table.Rows[biSun]);
      EXPECT_EQ(sun[0], kNoEventText);
      EXPECT_EQ(sun[2], kNoEventText);
      for (const engine::TRiseTransitSetRow& row : table.Rows) {
        const std::array<std::string, 3> cells = RiseTransitSetCells(row);
        for (int column = 0; column < 3; ++column) {
          const std::string& cell = cells[static_cast<size_t>(column)];
          if (c.latitude == 90.0) {
            EXPECT_EQ(cell, kNoEventText);
          } else {
            EXPECT_EQ(cell, row.HasEvent[column] ? FormatHoursMinutes(row.Shown[column])
                                                 : std::string(kNoEventText));
          }
          EXPECT_TRUE(cell == kNoEventText || IsTimeOfDayText(cell)) << cell;
        }
      }
    }
  }
}

// Every hour of the day a table shows, 0 <= hours < 24, reads as a time of day.
TEST(RiseTransitSetCellsTest, EveryShownHourIsATimeOfDay) {
  for (double hours = 0; hours < 24; hours += 0.37 / 60) {
    EXPECT_TRUE(IsTimeOfDayText(FormatHoursMinutes(hours))) << hours;
  }
  EXPECT_TRUE(IsTimeOfDayText(FormatHoursMinutes(std::nextafter(24.0, 0.0))));
}

}  // namespace
}  // namespace calculator
