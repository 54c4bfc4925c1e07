#include "core/link_file.h"

#include <gtest/gtest.h>

#include "test_support/test_folder.h"

namespace core {
namespace {

LinkFileData SampleData() {
  LinkFileData d;
  d.Day = 5;
  d.Month = 3;
  d.Year = 2007;
  d.Hour = 9;
  d.Minute = 5;
  d.City = "Saint-Étienne";
  d.Site = {48, 52, 54, "N", 2, 25, 58, "E"};
  d.Altitude = 35.5;
  for (int i = 0; i < 7; ++i) d.Bodies[i] = {2.0853 + i, -5.70281, 12.0 + i * 0.454};
  return d;
}

TEST(LinkFileTest, TwentySevenKeysInOrderWithTheirTexts) {
  const auto entries = LinkFileEntries(SampleData());
  ASSERT_EQ(entries.size(), 27u);
  const char* expected[][3] = {
      {"DATE", "DATE", "5/3/2007"},
      {"DATE", "HEURE", "09h05"},
      {"OBS", "LIEU", "Saint-Étienne"},
      {"OBS", "LONGITUDE", "02°25'58\"E"},
      {"OBS", "LATITUDE", "48°52'54\"N"},
      {"OBS", "ALTITUDE", "35.5"},
      {"SOLEIL", "RA", "2h5min7s"},
      {"SOLEIL", "DEC", "-5° 42' 10.116\""},
      {"SOLEIL", "ALT", "12°"},
      {"LUNE", "RA", "3h5min7s"},
      {"LUNE", "DEC", "-5° 42' 10.116\""},
      {"LUNE", "ALT", "12.45°"},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(entries[i].Section, expected[i][0]) << i;
    EXPECT_EQ(entries[i].Key, expected[i][1]) << i;
    EXPECT_EQ(entries[i].Value, expected[i][2]) << i;
  }
  const char* sections[] = {"SOLEIL", "LUNE", "MERCURE", "VENUS", "MARS", "JUPITER", "SATURNE"};
  for (int b = 0; b < 7; ++b)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(entries[6 + b * 3 + k].Section, sections[b]);
}

TEST(LinkFileTest, HemispheresAndPaddedTimes) {
  struct Case {
    int hour, minute;
    std::string latHemisphere, lonHemisphere;
    const char *heure, *latitude, *longitude;
  };
  const Case cases[] = {
      {9, 5, "N", "E", "09h05", "48°52'54\"N", "02°25'58\"E"},
      {23, 0, "S", "W", "23h00", "48°52'54\"S", "02°25'58\"W"},
      {0, 59, "s", "w", "00h59", "48°52'54\"S", "02°25'58\"W"},
  };
  for (const Case& c : cases) {
    LinkFileData d = SampleData();
    d.Hour = c.hour;
    d.Minute = c.minute;
    d.Site.LatitudeHemisphere = c.latHemisphere;
    d.Site.LongitudeHemisphere = c.lonHemisphere;
    const auto e = LinkFileEntries(d);
    EXPECT_EQ(e[1].Value, c.heure);
    EXPECT_EQ(e[3].Value, c.longitude);
    EXPECT_EQ(e[4].Value, c.latitude);
  }
}

TEST(LinkFileTest, WritesWindows1252AndReplacesKeysInPlace) {
  nltest::TestFolder folder;
  folder.Write("DATABASE/linkpellary.INI",
               "; kept\r\n[OBS]\r\nLIEU=Ancien\r\nAUTRE=garde\r\n[PERSO]\r\nX=1\r\n");
  const std::string path = folder.File("DATABASE/linkpellary.INI");
  std::string error;
  ASSERT_TRUE(WriteLinkFile(path, SampleData(), &error)) << error;
  const std::string bytes = folder.Read("DATABASE/linkpellary.INI");
  EXPECT_EQ(bytes.rfind("; kept\r\n[OBS]\r\nLIEU=Saint-\xC9tienne\r\nAUTRE=garde\r\n", 0), 0u)
      << bytes;
  EXPECT_NE(bytes.find("[PERSO]\r\nX=1\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("LONGITUDE=02\xB0"
                       "25'58\"E\r\n"),
            std::string::npos);
  EXPECT_EQ(bytes.find("\xC2\xB0"), std::string::npos);  // no UTF-8 degree sign
  // A second hand-over replaces the values, adds nothing.
  LinkFileData later = SampleData();
  later.Day = 6;
  ASSERT_TRUE(WriteLinkFile(path, later, &error));
  const std::string again = folder.Read("DATABASE/linkpellary.INI");
  EXPECT_EQ(again.size(), bytes.size());
  EXPECT_NE(again.find("DATE=6/3/2007\r\n"), std::string::npos);
}

TEST(LinkFileTest, NewFileHasTheSectionsInOrderAndAFailureIsReported) {
  nltest::TestFolder folder;
  folder.Write("DATABASE/.keep", "");
  std::string error;
  ASSERT_TRUE(WriteLinkFile(folder.File("DATABASE/linkpellary.INI"), SampleData(), &error));
  const std::string bytes = folder.Read("DATABASE/linkpellary.INI");
  EXPECT_EQ(bytes.rfind("[DATE]\r\nDATE=5/3/2007\r\nHEURE=09h05\r\n", 0), 0u) << bytes;
  size_t last = 0;
  for (const char* s : {"[OBS]", "[SOLEIL]", "[LUNE]", "[MERCURE]", "[VENUS]", "[MARS]",
                        "[JUPITER]", "[SATURNE]"}) {
    const size_t at = bytes.find(s);
    ASSERT_NE(at, std::string::npos) << s;
    EXPECT_GT(at, last) << s;
    last = at;
  }
  const std::string missing = folder.File("NOFOLDER/linkpellary.INI");
  EXPECT_FALSE(WriteLinkFile(missing, SampleData(), &error));
  EXPECT_EQ(error, "Impossible d'écrire dans " + missing);
}

}  // namespace
}  // namespace core
