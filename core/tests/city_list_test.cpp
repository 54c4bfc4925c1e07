#include "core/city_list.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/error.h"
#include "core/number_text.h"
#include "test_support/test_folder.h"

namespace core {
namespace {

using nltest::TestFolder;

TEST(CityList, ExtractFieldSplitsBySeparator) {
  EXPECT_EQ(core::ExtractField("a;b;c", ";", 0), "a");
  EXPECT_EQ(core::ExtractField("a;b;c", ";", 2), "c");
  EXPECT_EQ(core::ExtractField("a;b;c", ";", 5), "");
  EXPECT_EQ(core::ExtractField("a;;b", ";", 1), "");
  EXPECT_EQ(core::ExtractField("a;;b", ";", 2), "b");
}

const char kList[] =
    "France: Paris;48;52;54;N;2;25;58;E\r\n"
    "Chile: Santiago;33;26;0;S;70;40;0;W\r\n"
    "Test;10;75;0;N;0;0;0;E\r\n"
    "Bad;1;x;0;N;0;0;0;E\r\n"
    "Fran\xE7"
    "ais: Besan\xE7on;47;14;0;N;6;1;0;E\r\n";

TEST(CityList, NamesInFileOrderAndLookupByLine) {
  TestFolder dir;
  dir.Write("DATABASE/city.csv", kList);
  const auto lines = ReadCityLines(dir.File("DATABASE/city.csv"));
  const auto names = CityNames(lines);
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names[0], "France: Paris");
  EXPECT_EQ(names[4], "Français: Besançon");  // read from Windows-1252

  std::string line = "unchanged";
  ASSERT_TRUE(ReadCityLine(dir.File("DATABASE/city.csv"), 1, line));
  EXPECT_EQ(line, "Chile: Santiago;33;26;0;S;70;40;0;W");
  EXPECT_FALSE(ReadCityLine(dir.File("DATABASE/city.csv"), 5, line));
  EXPECT_FALSE(ReadCityLine(dir.File("DATABASE/city.csv"), -1, line));
  EXPECT_FALSE(ReadCityLine(dir.File("DATABASE/missing.csv"), 0, line));
  EXPECT_EQ(line, "Chile: Santiago;33;26;0;S;70;40;0;W");
}

TEST(CityList, MissingListIsAnError) {
  TestFolder dir;
  try {
    ReadCityLines(dir.File("DATABASE/city.csv"));
    FAIL();
  } catch (const core::Error& e) {
    EXPECT_NE(std::string(e.what()).find("city.csv"), std::string::npos);
  }
}

// A field that is not a number stops there; the fields before it keep their new values.
TEST(CityList, NonIntegerFieldStopsTheChoice) {
  TSiteFields fields;
  fields.LatitudeSeconds = 99;
  EXPECT_THROW(ApplyCityLine("Bad;1;x;0;N;0;0;0;E", fields), core::Error);
  EXPECT_EQ(fields.LatitudeDegrees, 1);
  EXPECT_EQ(fields.LatitudeSeconds, 99);
  EXPECT_THROW(ApplyCityLine("Short;1", fields), core::Error);
}

TEST(CityList, AppendWritesOneWholeLine) {
  TestFolder dir;
  dir.Write("DATABASE/city.csv", "France: Paris;48;52;54;N;2;25;58;E\r\n");
  TCityEntry lyon{"Lyon", 45, 45, 0, "N", 4, 50, 0, "E"};
  EXPECT_EQ(FormatCityLine(lyon), "Lyon;45;45;0;N;4;50;0;E");
  AppendCity(dir.File("DATABASE/city.csv"), lyon);
  EXPECT_EQ(dir.Read("DATABASE/city.csv"),
            "France: Paris;48;52;54;N;2;25;58;E\r\nLyon;45;45;0;N;4;50;0;E\r\n");
  const auto names = CityNames(ReadCityLines(dir.File("DATABASE/city.csv")));
  EXPECT_EQ(names.back(), "Lyon");
}

// A list whose last line has no line break keeps that city whole.
TEST(CityList, AppendAfterALastLineWithoutBreak) {
  TestFolder dir;
  dir.Write("DATABASE/city.csv", "France: Paris;48;52;54;N;2;25;58;E");
  AppendCity(dir.File("DATABASE/city.csv"), {"Orl\xC3\xA9"
                                             "ans",
                                             47, 54, 0, "N", 1, 54, 0, "E"});
  EXPECT_EQ(dir.Read("DATABASE/city.csv"),
            "France: Paris;48;52;54;N;2;25;58;E\r\nOrl\xE9"
            "ans;47;54;0;N;1;54;0;E\r\n");
}

TEST(CityList, AppendRefusesWhatWouldCorruptTheList) {
  TestFolder dir;
  const std::string original = "France: Paris;48;52;54;N;2;25;58;E\r\n";
  dir.Write("DATABASE/city.csv", original);
  const TCityEntry refused[] = {
      {"", 1, 2, 3, "N", 4, 5, 6, "E"},
      {"Lyon;45", 45, 45, 0, "N", 4, 50, 0, "E"},
      {"Lyon\r\nParis", 45, 45, 0, "N", 4, 50, 0, "E"},
      {"Lyon\n", 45, 45, 0, "N", 4, 50, 0, "E"},
      {"Lyon", 45, 45, 0, "N;", 4, 50, 0, "E"},
      {"Москва", 55, 45, 0, "N", 37, 37, 0, "E"},
      // Off the globe: each number outside its range.
      {"Pôle+", 91, 0, 0, "N", 0, 0, 0, "E"},
      {"Est+", 0, 0, 0, "N", 181, 0, 0, "E"},
      {"Minute", 45, 60, 0, "N", 4, 50, 0, "E"},
      {"Seconde", 45, 45, 0, "N", 4, 50, 60, "E"},
      {"Négatif", -1, 0, 0, "N", 4, 50, 0, "E"},
  };
  for (const TCityEntry& city : refused) {
    EXPECT_FALSE(ValidateCityEntry(city).empty()) << city.Name;
    EXPECT_THROW(AppendCity(dir.File("DATABASE/city.csv"), city), core::Error) << city.Name;
  }
  EXPECT_EQ(ValidateCityEntry(refused[0]), "Veuillez remplir tous les Champs");
  EXPECT_EQ(dir.Read("DATABASE/city.csv"), original);
  // The limits themselves are places.
  EXPECT_EQ(ValidateCityEntry({"Pôle", 90, 59, 59, "S", 180, 59, 59, "W"}), "");
}

TEST(CityList, AppendToAMissingListWritesNothing) {
  TestFolder dir;
  EXPECT_THROW(AppendCity(dir.File("DATABASE/city.csv"), {"Lyon", 45, 45, 0, "N", 4, 50, 0, "E"}),
               core::Error);
  EXPECT_FALSE(std::ifstream(dir.File("DATABASE/city.csv")).good());
}

}  // namespace
}  // namespace core
