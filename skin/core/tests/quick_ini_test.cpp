#include "skin/core/quick_ini.h"

#include <gtest/gtest.h>

namespace skin {
namespace {

TEST(QuickIni, ReadStringCases) {
  TQuickIni ini;
  ini.LoadFromText(
      "; a comment\r\n"
      "[Personality]\r\n"
      "  TopHeight =  16  \r\n"
      "Top=c:\\skins\\Top.bmp\n"
      "   ; indented comment\r"
      "Formula = a=b=c\r\n"
      "\r\n"
      "Empty=\r\n"
      "Empty=later\r\n"
      "NoEquals\r\n"
      "[ Button1 ]\r\n"
      "Action=3\r\n"
      "[personality]\r\n"
      "TopHeight=99\r\n"
      "OnlyInSecond=1\r\n"
      "[Tail]\r\n"
      "Key=before\0Key2=after\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"Personality", "TopHeight", "16"},  // blanks around key, "=" and value
      {"PERSONALITY", "topheight", "16"},  // any letter case
      {"Personality", "Top", "c:\\skins\\Top.bmp"},
      {"Personality", "Formula", "a=b=c"},     // everything after the first "="
      {"Personality", "Empty", "def"},         // first occurrence empty: the default
      {"Personality", "OnlyInSecond", "def"},  // only the first section is searched
      {"Personality", "Missing", "def"},
      {"Personality", "NoEquals", "def"},
      {"Button1", "Action", "3"},  // blanks inside the brackets
      {"Nowhere", "Key", "def"},
      {"Tail", "Key", "before"},  // a NUL ends the text
      {"Tail", "Key2", "def"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), c.expected) << c.section << "/" << c.key;
  EXPECT_EQ(ini.ReadSections(),
            (std::vector<std::string>{"Personality", "Button1", "personality", "Tail"}));
}

TEST(QuickIni, ReadIntegerCases) {
  struct Case {
    const char* value;
    int expected;
  } cases[] = {
      {"42", 42},
      {"-17", -17},
      {"+5", 5},
      {"0x1F", 31},
      {"0X1f", 31},
      {"$1F", 31},
      {"-$10", -16},
      {"12ab", -99},
      {"0x", -99},
      {"$", -99},
      {"", -99},
      {"abc", -99},
      {"2147483647", 2147483647},
      {"-2147483648", int(0x80000000u)},
      {"2147483648", -99},
      {"$FFFFFFFF", -1},
      {"$100000000", -99},
      {"$000000FF", 255},
      {"1 2", -99},
  };
  for (const Case& c : cases) {
    TQuickIni ini;
    ini.LoadFromText(std::string("[S]\nK=") + c.value + "\n");
    EXPECT_EQ(ini.ReadInteger("S", "K", -99), c.expected) << c.value;
  }
}

TEST(QuickIni, ReloadReplacesContentAndEmptyTextGivesDefaults) {
  TQuickIni ini;
  ini.LoadFromText("[A]\nx=1\n");
  ini.LoadFromText("[B]\ny=2\n");
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 0);
  EXPECT_EQ(ini.ReadInteger("B", "y", 0), 2);
  ini.LoadFromText("");
  EXPECT_TRUE(ini.Empty());
  EXPECT_EQ(ini.ReadString("B", "y", "d"), "d");
  EXPECT_TRUE(ini.ReadSections().empty());
}

TEST(QuickIni, LongDescriptionsKeepTheLookupRules) {
  std::string text = "k=before any section\n";
  for (int i = 0; i < 30000; ++i)
    text += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\nK = again\n";
  text += "[ s7 ]\nk=later copy\nnew=only here\n[Empty]\nk=\nk=hidden\n";
  TQuickIni ini;
  ini.LoadFromText(text);
  EXPECT_EQ(ini.ReadString("S0", "k", "-"), "0");
  EXPECT_EQ(ini.ReadString("s29999", "K", "-"), "29999");
  EXPECT_EQ(ini.ReadString(" S7 ", "k", "-"), "7");   // the first section of a name
  EXPECT_EQ(ini.ReadString("S7", "new", "-"), "-");   // a repeat is never read
  EXPECT_EQ(ini.ReadString("Empty", "k", "-"), "-");  // the first line of a key decides
  EXPECT_EQ(ini.ReadString("S30000", "k", "-"), "-");
  EXPECT_EQ(ini.ReadSections().size(), 30002u);
  EXPECT_EQ(ini.ReadSections()[30000], "s7");
}

}  // namespace
}  // namespace skin
