#include "calculator/core/main_window_texts.h"

#include <gtest/gtest.h>

#include "calculator/core/help_texts.h"

namespace calculator {
namespace {

TEST(MainWindowTexts, StatusBarDateAndClock) {
  EXPECT_EQ(StatusDateText("Date: ", 5, 3, 2007), "Date: 5/3/2007");
  EXPECT_EQ(StatusDateText("", 5, 3, 2007), "5/3/2007");
  EXPECT_EQ(StatusDateText("Datum: ", 31, 12, 2024), "Datum: 31/12/2024");
  EXPECT_EQ(StatusClockText("Heure:", 7, 5, 9), "Heure: 07:05:09");
  EXPECT_EQ(StatusClockText("", 23, 59, 0), " 23:59:00");
}

TEST(MainWindowTexts, ObservatoryAngles) {
  struct Case {
    double degrees;
    const char* text;
  };
  const Case cases[] = {
      {48 + 52 / 60.0 + 54 / 3600.0, "48°52'54\""},
      {-(2 + 25 / 60.0 + 58 / 3600.0), "-2°25'58\""},  // east is negative
      {-0.5, "-0°30'0\""},                             // keeps its sign below one degree
      {0.5, "0°30'0\""},
      {0, "0°0'0\""},
      {-0.00001, "0°0'0\""},  // rounds to nothing: no sign
      {70 + 40 / 60.0, "70°40'0\""},
      {10 + 59 / 60.0 + 59.6 / 3600.0, "11°0'0\""},  // 59.6" carries instead of showing 60"
  };
  for (const Case& c : cases) EXPECT_EQ(ObservatoryAngleText(c.degrees), c.text) << c.degrees;
}

TEST(MainWindowTexts, TimeZone) {
  struct Case {
    int hours, minutes;
    const char* text;
  };
  const Case cases[] = {
      {1, 0, " UT+1h"},     {-5, 0, " UT-5h"},    {-3, 0, " UT-3h"},    {0, 0, " UT+0h"},
      {-12, 0, " UT-12h"},  {5, 30, " UT+5h30"},  // the minutes were left out: " UT+5h"
      {-4, 30, " UT-3h30"},                       // the zone is hours + minutes / 60
      {0, 30, " UT+0h30"},  {-1, 30, " UT-0h30"}, {12, 5, " UT+12h05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeZoneText(c.hours, c.minutes), c.text) << c.hours << " " << c.minutes;
  }
}

TEST(SettingsHelp, PagesInBothLanguages) {
  for (int page = 0; page < kSettingsPageCount; ++page) {
    EXPECT_FALSE(SettingsHelpText(page, true).empty());
    EXPECT_FALSE(SettingsHelpText(page, false).empty());
  }
  EXPECT_EQ(SettingsHelpText(4, true), "");
  const std::string fr0 = SettingsHelpText(0, true);
  EXPECT_EQ(fr0.rfind("Cette section vous permet de définir\r\nvotre lieu", 0), 0u);
  EXPECT_NE(fr0.find("l'altitude. \r\n\r\nVous pouvez aussi utiliser la liste déroulante \"Choisir "
                     "une Ville :\"\r\n"),
            std::string::npos);
  EXPECT_NE(SettingsHelpText(0, false).find("drop-down list \u201CCities : \u201D \r\n"),
            std::string::npos);
  EXPECT_EQ(SettingsHelpText(3, false),
            "This section makes it possible to configure some OpenGL/Glscene parameters\u2026");
}

}  // namespace
}  // namespace calculator
