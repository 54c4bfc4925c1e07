#include "core/language_file.h"

#include <gtest/gtest.h>

#include "test_support/test_folder.h"

namespace core {
namespace {

using nltest::TestFolder;

TEST(LanguageFileTest, BothProgramsFindTheirFilesOfTheSevenLanguages) {
  struct Case {
    const char* name;
    const char* noctilane;
    const char* pellary;
    int stored;
  };
  const Case cases[] = {
      {"francais", "LANG/language_fr.ini", "LANG/language_cr_fr.ini", 1},
      {"anglais", "LANG/language_uk.ini", "LANG/language_cr_uk.ini", 2},
      {"allemand", "LANG/language_de.ini", "LANG/language_cr_de.ini", 4},
      {"espanol", "LANG/language_es.ini", "LANG/language_cr_es.ini", 3},
      {"italien", "LANG/language_it.ini", "LANG/language_cr_it.ini", 0},
      {"ukrainien", "LANG/language_ua.ini", "LANG/language_cr_ua.ini", 0},
      {"russe", "LANG/language_ru.ini", "LANG/language_cr_ru.ini", 0},
  };
  ASSERT_EQ(std::size(cases), SharedLanguages().size());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const TLanguage* language = FindSharedLanguage(c.name);
    ASSERT_EQ(language, &SharedLanguages()[i]) << c.name;  // in the menus' order
    EXPECT_EQ(LanguageFilePath(kNoctilaneLanguageStem, *language), c.noctilane);
    EXPECT_EQ(LanguageFilePath(kPellaryLanguageStem, *language), c.pellary);
    EXPECT_EQ(language->StoredNumber, c.stored) << c.name;
    if (c.stored != 0) {
      EXPECT_EQ(SharedLanguageOfStoredNumber(c.stored), language);
    }
  }
  EXPECT_EQ(FindSharedLanguage("english"), nullptr);
  for (int n : {0, 5, -1}) EXPECT_EQ(SharedLanguageOfStoredNumber(n), nullptr) << n;
}

// A NUL ends a text, in both programs alike (a window's text ends there; drawn with its length
// it would show a glyph), and the blanks before it go too.
TEST(LanguageFileTest, ANulEndsTheText) {
  TestFolder dir;
  using namespace std::string_literals;
  dir.Write("LANG/language_de.ini",
            "[main]\r\ng1=Herbst \0Winter\r\ng2=So\0mmer\r\ng3=Fr\xFChling\r\n"s);
  const LanguageFile german = LanguageFile::Open(dir.File("LANG/language_de.ini"));
  EXPECT_EQ(german.Text("main", "g1", "Automne"), "Herbst");
  EXPECT_EQ(german.Text("main", "g2", "Eté"), "So");
  EXPECT_EQ(german.Text("main", "g3", "Printemps"), "Fr\xC3\xBChling");  // the line after
  EXPECT_EQ(german.Text("main", "g4", std::string_view("Hiver\0x", 7)), "Hiver");
}

// Windows-1252 and UTF-8 after a byte-order mark read alike; blanks around values and defaults
// go; a key the file lacks, and every key without a file, gives the French default.
TEST(LanguageFileTest, TextsFromTheFileOrTheFrenchDefault) {
  TestFolder dir;
  dir.Write("LANG/language_de.ini", "[main]\r\ng1=  Fr\xFChling  \r\ng2=\r\n");
  dir.Write("LANG/language_ru.ini",
            "\xEF\xBB\xBF[main]\r\ng1=\xD0\x92\xD0\xB5\xD1\x81\xD0\xBD\xD0\xB0\r\n");
  const LanguageFile german = LanguageFile::Open(dir.File("LANG/language_de.ini"));
  const LanguageFile russian = LanguageFile::Open(dir.File("LANG/language_ru.ini"));
  const LanguageFile missing = LanguageFile::Open(dir.File("LANG/language_it.ini"));
  const LanguageFile none;
  EXPECT_EQ(german.Text("main", "g1", "Printemps"), "Fr\xC3\xBChling");
  EXPECT_EQ(german.Text("MAIN", "G1", "Printemps"), "Fr\xC3\xBChling");  // without regard to case
  EXPECT_EQ(german.Text("main", "g2", "Vide"), "");                      // present but empty
  EXPECT_EQ(german.Text("main", "g3", " \xC3\x89t\xC3\xA9 "), "\xC3\x89t\xC3\xA9");
  EXPECT_EQ(russian.Text("main", "g1", "Printemps"), "\xD0\x92\xD0\xB5\xD1\x81\xD0\xBD\xD0\xB0");
  EXPECT_EQ(missing.Text("main", "g1", "Printemps "), "Printemps");
  EXPECT_EQ(none.Text("main", "g1", "Printemps"), "Printemps");
  EXPECT_FALSE(none.HasFile());
}

}  // namespace
}  // namespace core
