#include "core/shared_settings.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(SharedSettingsTest, StoredLanguageAsEitherProgramReadsIt) {
  struct Case {
    const char* file;
    int language;
  };
  const Case cases[] = {
      {"", slFrench},  // no key: French
      {"[OPTIONS]\r\nLANGUE=2\r\n", slEnglish},
      {"[options]\r\nlangue= 4 \r\n", slGerman},      // without regard to case, trimmed
      {"[OPTIONS]\r\nLANGUE=anglais\r\n", slFrench},  // not an integer
      {"[OPTIONS]\r\nLANGUE=7\r\n", 7},               // read as it stands
      {"[DATE]\r\nLANGUE=3\r\n", slFrench},           // another section's key
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadStoredLanguage(IniFile::FromText(c.file)), c.language) << c.file;
}

// Only French, English, Spanish and German are written; choosing another language keeps the
// stored one, and the other program's keys stay as they were.
TEST(SharedSettingsTest, OnlyTheFourNumberedLanguagesAreWritten) {
  const std::string original = "[OPTIONS]\r\nSCALE_PICK=1\r\nLANGUE=3\r\n[TEXTURES]\r\nAPP=-1\r\n";
  for (int language : {slFrench, slEnglish, slSpanish, slGerman}) {
    IniFile file = IniFile::FromText(original);
    WriteStoredLanguage(file, language);
    EXPECT_EQ(ReadStoredLanguage(file), language);
    EXPECT_EQ(file.ReadString("OPTIONS", "SCALE_PICK", ""), "1");
    EXPECT_EQ(file.ReadString("TEXTURES", "APP", ""), "-1");
  }
  for (int other : {0, 5, 7, -1}) {
    IniFile file = IniFile::FromText(original);
    WriteStoredLanguage(file, other);
    EXPECT_FALSE(file.Modified()) << other;
    EXPECT_EQ(file.ToText(), IniFile::FromText(original).ToText()) << other;
  }
}

}  // namespace
}  // namespace core
