#include "calculator/core/settings_file.h"

#include <gtest/gtest.h>

#include <set>

#include "core/error.h"
#include "test_support/test_folder.h"

namespace calculator {
namespace {

using nltest::TestFolder;

TEST(SettingsFile, KeyTableHasThirtyFourDistinctKeys) {
  std::set<std::string> seen;
  for (const TSettingKey& k : SettingKeys())
    seen.insert(std::string(k.Section) + "/" + std::string(k.Key));
  EXPECT_EQ(seen.size(), 34u);
}

TEST(SettingsFile, MissingFileGivesEveryDefault) {
  TestFolder dir;
  const TNoctilaneSettings s = LoadSettingsFile(dir.File("Noctilane.INI"));
  EXPECT_EQ(s, TNoctilaneSettings{});
  EXPECT_EQ(s.Site.LatitudeDegrees, 48);
  EXPECT_EQ(s.Site.LongitudeHemisphere, "E");
  EXPECT_EQ(s.City, "France: Paris");
  EXPECT_EQ(s.DeltaT, 65);
  EXPECT_EQ(s.GRSLongitude, 114);
  EXPECT_TRUE(s.SkinActive);
  EXPECT_TRUE(s.NorthUp);
  EXPECT_FALSE(s.SouthUp);
  EXPECT_EQ(s.Language, slFrench);
  EXPECT_EQ(s.Maps[miSaturn], "TEXTURES\\saturn.jpg");
}

// A new file holds the sections and keys in the order of the key table, with the written forms
// of each kind (flags 1/0, the skin switch -1/0, decimals in general form).
TEST(SettingsFile, NewFileHasTheKeysInOrder) {
  TestFolder dir;
  TNoctilaneSettings s;
  s.Altitude = 35.5;
  s.ShowRingShadow = false;
  SaveSettingsFile(dir.File("Noctilane.INI"), s);
  const std::string expected =
      "[OBSERVATOIRE]\r\nLATITUDE_deg=48\r\nLATITUDE_min=52\r\nLATITUDE_sec=54\r\nLATITUDE_I=N\r\n"
      "LONGITUDE_deg=2\r\nLONGITUDE_min=25\r\nLONGITUDE_sec=58\r\nLONGITUDE_I=E\r\nALTITUDE=35."
      "5\r\n"
      "VILLE=France: Paris\r\n"
      "[DATE]\r\nTU_HEURE=1\r\nTU_MIN=0\r\nTU_TE=65\r\n"
      "[JUPITER]\r\nGTR=114\r\nAFF_SAT=1\r\nAFF_OMB=1\r\n"
      "[SATURNE]\r\nAFF_OMB=0\r\nSAT=1\r\n"
      "[TEXTURES]\r\nAPP=-1\r\n"
      "[OPENGL]\r\nDOUBLEBUFFER=1\r\nSTENCILBUFFER=1\r\nS=0\r\nN=1\r\n"
      "[OPTIONS]\r\nLANGUE=1\r\n"
      "[MAP]\r\nMOON=TEXTURES\\moon.jpg\r\nMERCURY=TEXTURES\\mercury.jpg\r\nVENUS=TEXTURES\\venus."
      "jpg\r\n"
      "MARS=TEXTURES\\mars.jpg\r\nJUPITER=TEXTURES\\jupiter.jpg\r\nSATURN=TEXTURES\\saturn.jpg\r\n"
      "[MOON]\r\nLIBRATION=1\r\n[MERCURY]\r\nP=1\r\n[VENUS]\r\nP=1\r\n[MARS]\r\nSAT=1\r\n";
  EXPECT_EQ(dir.Read("Noctilane.INI"), expected);
}

TEST(SettingsFile, RoundTripKeepsEveryValue) {
  TestFolder dir;
  TNoctilaneSettings s;
  s.Site.LatitudeDegrees = -33;
  s.Site.LatitudeMinutes = 26;
  s.Site.LatitudeSeconds = 0;
  s.Site.LatitudeHemisphere = "S";
  s.Site.LongitudeDegrees = 70;
  s.Site.LongitudeMinutes = 40;
  s.Site.LongitudeSeconds = 1;
  s.Site.LongitudeHemisphere = "W";
  s.Altitude = 520.25;
  s.City = "Chile: Santiago";
  s.TimeZoneHours = -4;
  s.TimeZoneMinutes = 30;
  s.DeltaT = 69;
  s.GRSLongitude = 60;
  s.ShowJupiterMoons = false;
  s.ShowJupiterMoonShadows = false;
  s.ShowRingShadow = false;
  s.SkinActive = false;
  s.DoubleBuffer = false;
  s.StencilBuffer = false;
  s.SouthUp = true;
  s.NorthUp = false;
  s.Language = slGerman;
  s.Maps[miMars] = "C:\\Cartes\\mars été.jpg";
  s.ShowLibration = false;
  s.ShowMercuryPoleAngle = false;
  s.ShowVenusPoleAngle = false;
  s.ShowMarsMoons = false;
  s.ShowSaturnMoons = false;
  SaveSettingsFile(dir.File("Noctilane.INI"), s);
  EXPECT_EQ(LoadSettingsFile(dir.File("Noctilane.INI")), s);
  // The accented map name is stored as one Windows-1252 byte.
  EXPECT_NE(dir.Read("Noctilane.INI").find("mars \xE9t\xE9.jpg"), std::string::npos);
}

// Pellary keeps its own keys in the same file; Noctilane's save changes its keys in place and
// leaves everything else as it was.
TEST(SettingsFile, SaveKeepsPellaryKeysAndChangesValuesInPlace) {
  TestFolder dir;
  dir.Write("Noctilane.INI",
            "[TEXTURES]\r\nAPP_PELLARY=0\r\napp=0\r\n\r\n[OPTIONS]\r\nSCALE_PICK=2\r\nLANGUE=3\r\n"
            "SCALE_CE=1\r\n; a comment\r\n");
  TNoctilaneSettings s = LoadSettingsFile(dir.File("Noctilane.INI"));
  EXPECT_FALSE(s.SkinActive);
  EXPECT_EQ(s.Language, slSpanish);
  s.SkinActive = true;
  s.Language = slEnglish;
  SaveSettingsFile(dir.File("Noctilane.INI"), s);
  const std::string text = dir.Read("Noctilane.INI");
  EXPECT_EQ(text.rfind("[TEXTURES]\r\nAPP_PELLARY=0\r\napp=-1\r\n\r\n[OPTIONS]\r\nSCALE_PICK=2\r\n"
                       "LANGUE=2\r\nSCALE_CE=1\r\n; a comment\r\n",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("[OBSERVATOIRE]\r\nLATITUDE_deg=48"), std::string::npos);
}

// LANGUE is written only for French, English, Spanish and German; the other languages leave the
// stored number alone.
TEST(SettingsFile, LanguageWrittenOnlyForTheFourStoredLanguages) {
  for (int language : {0, 5, 6, 7}) {
    TestFolder dir;
    dir.Write("Noctilane.INI", "[OPTIONS]\r\nLANGUE=3\r\n");
    TNoctilaneSettings s;
    s.Language = language;
    SaveSettingsFile(dir.File("Noctilane.INI"), s);
    EXPECT_EQ(LoadSettingsFile(dir.File("Noctilane.INI")).Language, 3) << language;
  }
  TestFolder dir;
  TNoctilaneSettings s;
  s.Language = 0;
  SaveSettingsFile(dir.File("Noctilane.INI"), s);
  EXPECT_EQ(dir.Read("Noctilane.INI").find("LANGUE"), std::string::npos);
}

TEST(SettingsFile, UnreadableValuesTakeTheirDefaults) {
  const core::IniFile file = core::IniFile::FromText(
      "[observatoire]\nlatitude_DEG=abc\nLatitude_Min=\nLATITUDE_i=S\nALTITUDE=1,5\n"
      "[DATE]\nTU_HEURE=0x2\nTU_TE=  70  \n"
      "[JUPITER]\nAFF_SAT=yes\nAFF_OMB=0\nGTR=\"120\"\n"
      "[OPENGL]\nN=2\n"
      "[OPTIONS]\nLANGUE=7\n"
      "[MAP]\nMOON=\n");
  const TNoctilaneSettings s = ReadSettings(file);
  EXPECT_EQ(s.Site.LatitudeDegrees, 48);      // not an integer
  EXPECT_EQ(s.Site.LatitudeMinutes, 52);      // empty
  EXPECT_EQ(s.Site.LatitudeHemisphere, "S");  // read under any letter case
  EXPECT_EQ(s.Altitude, 0);                   // "," is no decimal separator here
  EXPECT_EQ(s.TimeZoneHours, 2);              // hexadecimal
  EXPECT_EQ(s.DeltaT, 70);                    // blanks around
  EXPECT_TRUE(s.ShowJupiterMoons);            // a flag that is not a number
  EXPECT_FALSE(s.ShowJupiterMoonShadows);
  EXPECT_EQ(s.GRSLongitude, 120);  // quotation marks removed
  EXPECT_TRUE(s.NorthUp);          // non-zero is true
  EXPECT_EQ(s.Language, 7);        // kept as stored; the windows apply only 1..4
  EXPECT_EQ(s.Maps[miMoon], "");   // a present empty text stays empty
  EXPECT_EQ(s.Maps[miMars], "TEXTURES\\mars.jpg");
}

TEST(SettingsFile, SkinSwitchTruthValues) {
  struct Case {
    const char* text;
    std::optional<bool> expected;
  };
  const Case cases[] = {{"-1", true},          {"0", false},           {"1", true},
                        {"True", true},        {"false", false},       {"TRUE", true},
                        {" 0.0 ", false},      {"2.5", true},          {"", std::nullopt},
                        {"oui", std::nullopt}, {"Truee", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseTruthValue(c.text), c.expected) << c.text;
}

// A skin switch that is no truth value takes its default and the keys after it are still read,
// so the next save keeps the user's later values.
TEST(SettingsFile, BadSkinSwitchDoesNotStopTheReading) {
  TestFolder dir;
  dir.Write("Noctilane.INI",
            "[TEXTURES]\r\nAPP=peut-etre\r\n[OPENGL]\r\nDOUBLEBUFFER=0\r\n[OPTIONS]\r\nLANGUE=2\r\n"
            "[MAP]\r\nMOON=C:\\mine.jpg\r\n[SATURNE]\r\nSAT=0\r\n");
  TSettingsReadReport report;
  TNoctilaneSettings s = LoadSettingsFile(dir.File("Noctilane.INI"), &report);
  EXPECT_TRUE(report.BadSkinSwitch);
  EXPECT_TRUE(s.SkinActive);
  EXPECT_FALSE(s.DoubleBuffer);
  EXPECT_EQ(s.Language, slEnglish);
  EXPECT_EQ(s.Maps[miMoon], "C:\\mine.jpg");
  EXPECT_FALSE(s.ShowSaturnMoons);
  SaveSettingsFile(dir.File("Noctilane.INI"), s);
  s = LoadSettingsFile(dir.File("Noctilane.INI"), &report);
  EXPECT_FALSE(report.BadSkinSwitch);
  EXPECT_EQ(s.Maps[miMoon], "C:\\mine.jpg");
  EXPECT_FALSE(s.DoubleBuffer);
}

TEST(SettingsFile, SaveRefusesWhatTheFileCannotHold) {
  TestFolder dir;
  dir.Write("Noctilane.INI", "[TEXTURES]\r\nAPP_PELLARY=1\r\n");
  TNoctilaneSettings s;
  s.City = "Россия: Москва";
  EXPECT_THROW(SaveSettingsFile(dir.File("Noctilane.INI"), s), core::Error);
  EXPECT_EQ(dir.Read("Noctilane.INI"), "[TEXTURES]\r\nAPP_PELLARY=1\r\n");
}

}  // namespace
}  // namespace calculator
