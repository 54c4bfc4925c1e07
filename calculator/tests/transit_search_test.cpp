#include "calculator/core/transit_search.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/error.h"

namespace calculator {
namespace {

using F = DateTimeField;
using Lines = std::vector<std::string>;

int MinuteOfDay(const TCalculatorInputs& inputs) {
  return inputs.Fields.Value(F::HH) * 60 + inputs.Fields.Value(F::MM);
}

// A meridian scripted per minute of the day ("hh:mm" -> degrees); every other minute is far away.
TransitMeridianFunction Scripted(std::map<std::string, double> script) {
  return [script](const TCalculatorInputs& inputs, TransitPlanet, int) {
    char key[8];
    std::snprintf(key, sizeof key, "%02d:%02d", inputs.Fields.Value(F::HH),
                  inputs.Fields.Value(F::MM));
    const auto it = script.find(key);
    return it == script.end() ? 200.0 : it->second;
  };
}

TTransitRequest Request(TransitWindow window, int longitude) {
  TTransitRequest request;
  request.Window = window;
  request.Planet = TransitPlanet::Jupiter;
  request.System = 2;
  request.SystemText = "Système II";
  request.Longitude = longitude;
  request.Day = 5;
  request.Month = 3;
  request.Year = 2007;
  return request;
}

Lines Used(const Lines& memo) {
  Lines used = memo;
  while (!used.empty() && used.back().empty()) used.pop_back();
  return used;
}

TEST(TransitSearchTest, WritesEachWindowsHeaderAndLines) {
  const std::string stars(56, '*');
  struct Case {
    const char* what;
    TransitWindow window;
    bool french;
    Lines expected;
  };
  const Case kCases[] = {
      {"GRS",
       TransitWindow::GreatRedSpot,
       false,
       {stars, "GRS Transit  Jupiter system II", "Longitude =114°", stars, " ",
        "5/3/2007 >> 00h00min UT", "5/3/2007 >> 04h07min UT"}},
      {"meridian, French",
       TransitWindow::Meridian,
       true,
       {"Passage au Méridien :", "Planète : Jupiter  Système II  Longitude : 114°", "",
        "5/3/2007 >> 00h00m UT", "5/3/2007 >> 04h07m UT"}},
      {"meridian, English",
       TransitWindow::Meridian,
       false,
       {"Meridian Transit :", "Planets : Jupiter  Système II  Longitude : 114°", "",
        "5/3/2007 >> 00h00m UT", "5/3/2007 >> 04h07m UT"}},
  };
  for (const Case& c : kCases) {
    TTransitRequest request = Request(c.window, 114);
    request.French = c.french;
    TCalculatorInputs inputs;
    Lines memo;
    TransitSearch(request, inputs, memo, Scripted({{"00:00", 114.2}, {"04:07", 113.7}}));
    EXPECT_EQ(memo.size(), static_cast<size_t>(TransitMemoCapacity(c.window))) << c.what;
    EXPECT_EQ(Used(memo), c.expected) << c.what;
  }
}

TEST(TransitSearchTest, SaturnHeaderInBothLanguages) {
  TTransitRequest request = Request(TransitWindow::Meridian, 7);
  request.Planet = TransitPlanet::Saturn;
  request.SystemText = "Système III";
  TCalculatorInputs inputs;
  Lines memo;
  TransitSearch(request, inputs, memo, Scripted({}));
  EXPECT_EQ(memo[1], "Planète : Saturne  Système III  Longitude : 7°");
  request.French = false;
  TransitSearch(request, inputs, memo, Scripted({}));
  EXPECT_EQ(memo[1], "Planets : Saturn  Système III  Longitude : 7°");
  EXPECT_EQ(Used(memo).size(), 2u);  // no transit: the header only (its third line is empty)
}

TEST(TransitSearchTest, OneLinePerClockHour) {
  struct Case {
    const char* what;
    std::map<std::string, double> script;
    Lines transits;
  };
  const Case kCases[] = {
      {"13:59 and 14:00", {{"13:59", 50}, {"14:00", 50}}, {"13h59", "14h00"}},
      {"14:00 and 14:01", {{"14:00", 50}, {"14:01", 50}}, {"14h00"}},
      {"same hour, apart", {{"14:05", 50}, {"14:50", 50}}, {"14h05"}},
      {"three a day", {{"00:59", 50}, {"10:49", 50}, {"23:59", 50}}, {"00h59", "10h49", "23h59"}},
  };
  for (const Case& c : kCases) {
    TCalculatorInputs inputs;
    Lines memo;
    TransitSearch(Request(TransitWindow::Meridian, 50), inputs, memo, Scripted(c.script));
    Lines transits;
    for (size_t i = 3; i < memo.size() && !memo[i].empty(); ++i) {
      transits.push_back(memo[i].substr(memo[i].find(">> ") + 3, 5));
    }
    EXPECT_EQ(transits, c.transits) << c.what;
  }
}

TEST(TransitSearchTest, RoundsHalvesToEvenAndComparesModulo360) {
  struct Case {
    double meridian;
    int longitude;
    bool match;
  };
  const Case kCases[] = {
      {359.6, 360, true}, {359.6, 0, true},     {0.4, 360, true},
      {0.4, 0, true},     {100.5, 100, true},   {100.5, 101, false},
      {101.5, 102, true}, {113.49, 114, false}, {-0.4, 0, true},
  };
  for (const Case& c : kCases) {
    TCalculatorInputs inputs;
    Lines memo;
    TransitSearch(Request(TransitWindow::Meridian, c.longitude), inputs, memo,
                  Scripted({{"12:00", c.meridian}}));
    EXPECT_EQ(memo[3] == "5/3/2007 >> 12h00m UT", c.match)
        << c.meridian << " against " << c.longitude;
  }
}

TEST(TransitSearchTest, ComputesEachMinuteOfTheDayInUniversalTime) {
  TCalculatorInputs inputs;
  inputs.TimeSettings.TimeZoneHours = 2;
  inputs.TimeSettings.TimeZoneMinutes = 30;
  std::vector<int> minutes;
  std::vector<int> hours;
  bool zoneWasZero = true;
  Lines memo;
  TransitSearch(
      Request(TransitWindow::GreatRedSpot, 114), inputs, memo,
      [&](const TCalculatorInputs& seen, TransitPlanet, int) {
        zoneWasZero = zoneWasZero && seen.TimeSettings.TimeZoneHours == 0 &&
                      seen.TimeSettings.TimeZoneMinutes == 0;
        minutes.push_back(MinuteOfDay(seen));
        return 0.0;
      },
      [&](int hour) { hours.push_back(hour); });
  ASSERT_EQ(minutes.size(), 1440u);
  for (int i = 0; i < 1440; ++i) ASSERT_EQ(minutes[i], i);
  EXPECT_EQ(hours.front(), 0);
  EXPECT_EQ(hours.back(), 23);
  EXPECT_TRUE(zoneWasZero);
  EXPECT_EQ(inputs.TimeSettings.TimeZoneHours, 2);
  EXPECT_EQ(inputs.TimeSettings.TimeZoneMinutes, 30);
  // The fields end at 00:00:00 of the next day.
  EXPECT_EQ(CivilDateTimeOf(inputs.Fields).Day, 6);
  EXPECT_EQ(MinuteOfDay(inputs), 0);
}

TEST(TransitSearchTest, MemoHoldsOnlyItsLines) {
  // Six transits in six hours; the GRS memo has room for five after its header.
  std::map<std::string, double> script;
  for (int h = 1; h <= 6; ++h) script[(h < 10 ? "0" : "") + std::to_string(h) + ":30"] = 114;
  TCalculatorInputs inputs;
  Lines memo = Lines(20, "stale");
  TransitSearch(Request(TransitWindow::GreatRedSpot, 114), inputs, memo, Scripted(script));
  ASSERT_EQ(memo.size(), 10u);
  EXPECT_EQ(memo[5], "5/3/2007 >> 01h30min UT");
  EXPECT_EQ(memo[9], "5/3/2007 >> 05h30min UT");
}

TEST(TransitSearchTest, ImpossibleDateStopsWithTheErrorAndRestoresTheZone) {
  struct Case {
    std::string pattern;  // the loaded language's, empty before any load
    const char* message;
  };
  const Case cases[] = {
      {"", "Date impossible : 31/4/2007."},
      {"Invalid date: {date}.", "Invalid date: 31/4/2007."},
      {"{date}: Datum ungültig", "31/4/2007: Datum ungültig"},
  };
  for (const Case& c : cases) {
    TCalculatorInputs inputs;
    inputs.TimeSettings.TimeZoneHours = -5;
    inputs.TimeSettings.TimeZoneMinutes = 30;
    inputs.LanguageTexts.InvalidDateMessage = c.pattern;
    TTransitRequest request = Request(TransitWindow::Meridian, 100);
    request.Day = 31;
    request.Month = 4;
    Lines memo(12, "a line of the previous search");
    int minutesSearched = 0;
    try {
      TransitSearch(request, inputs, memo, EngineTransitMeridian(),
                    [&](int) { ++minutesSearched; });
      ADD_FAILURE() << "no error";
    } catch (const core::Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(minutesSearched, 0);
    EXPECT_EQ(inputs.TimeSettings.TimeZoneHours, -5);
    EXPECT_EQ(inputs.TimeSettings.TimeZoneMinutes, 30);
    // The memo is cleared and holds the header only; the fields keep the impossible day.
    ASSERT_EQ(memo.size(), 12u);
    EXPECT_EQ(memo[0], "Passage au Méridien :");
    for (size_t i = 3; i < memo.size(); ++i) EXPECT_EQ(memo[i], "") << i;
    EXPECT_EQ(inputs.Fields.Value(F::jour), 31);
    EXPECT_EQ(inputs.Fields.Value(F::mois), 4);
  }
}

TEST(TransitSearchTest, EngineMeridianDependsOnlyOnTheSearchedMinute) {
  TCalculatorInputs far;
  far.Fields.SetValue(F::annee, 2007);
  far.Fields.SetValue(F::mois, 9);
  far.Fields.SetValue(F::jour, 20);
  TCalculatorInputs day;
  day.Fields.SetValue(F::annee, 2007);
  day.Fields.SetValue(F::mois, 3);
  day.Fields.SetValue(F::jour, 5);
  day.Fields.SetValue(F::HH, 4);

  const TransitMeridianFunction fresh = EngineTransitMeridian();
  const TransitMeridianFunction used = EngineTransitMeridian();
  used(far, TransitPlanet::Jupiter, 2);  // a calculation half a year away first
  for (int system = 1; system <= 3; ++system) {
    EXPECT_DOUBLE_EQ(used(day, TransitPlanet::Jupiter, system),
                     fresh(day, TransitPlanet::Jupiter, system));
  }
}

TEST(TransitSearchTest, JupiterTransitsRecurEveryRotation) {
  TCalculatorInputs inputs;
  Lines memo;
  TransitSearch(Request(TransitWindow::GreatRedSpot, 114), inputs, memo, EngineTransitMeridian());
  std::vector<int> minutes;
  for (size_t i = 5; i < memo.size() && !memo[i].empty(); ++i) {
    const std::string time = memo[i].substr(memo[i].find(">> ") + 3);
    minutes.push_back(std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(3, 2)));
  }
  ASSERT_GE(minutes.size(), 2u);
  // System II turns in 9 h 55 min 40.6 s; matching spans a minute or two.
  for (size_t i = 1; i < minutes.size(); ++i) EXPECT_NEAR(minutes[i] - minutes[i - 1], 596, 2);
}

}  // namespace
}  // namespace calculator
