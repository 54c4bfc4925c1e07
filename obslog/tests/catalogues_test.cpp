#include "obslog/core/catalogues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/text.h"
#include "obslog/core/report_columns.h"

#include "obslog/tests/test_support.h"
#include "test_support/test_folder.h"

namespace obslog {
namespace {

TEST(Catalogues, LineMappingPerCatalogue) {
  const std::string messier =
      "M 31;Galaxie d'Andromède;NGC 224;;Andromède;Galaxie spirale;"
      "00h42m44s;+41°16'09\";3.4;190'x60'";
  const CatalogueValues m = MapCatalogueLine(Catalogue::Messier, messier);
  EXPECT_EQ(CatalogueItem(Catalogue::Messier, messier), "M 31");
  EXPECT_EQ(m.objet_obs, "M 31, Galaxie d'Andromède");
  EXPECT_EQ(m.constell, "Andromède");
  EXPECT_EQ(m.type, "Galaxie spirale");
  EXPECT_EQ(m.AD, "00h42m44s");
  EXPECT_EQ(m.DEC, "+41°16'09\"");
  EXPECT_EQ(m.magnitude, "3.4");
  EXPECT_EQ(m.dimensions, "190'x60'");

  const std::string caldwell = "14;C 14;Persée;AO;4.3;02h20m;+57°08';60';NGC 869 / NGC 884";
  const CatalogueValues c = MapCatalogueLine(Catalogue::Caldwell, caldwell);
  EXPECT_EQ(CatalogueItem(Catalogue::Caldwell, caldwell), "C 14  NGC 869 / NGC 884");
  EXPECT_EQ(c.objet_obs, "C 14  NGC 869 / NGC 884");
  EXPECT_EQ(c.constell, "Persée");
  EXPECT_EQ(c.type, "Amas ouvert");
  EXPECT_EQ(c.magnitude, "4.3");
  EXPECT_EQ(c.AD, "02h20m");
  EXPECT_EQ(c.DEC, "+57°08'");
  EXPECT_EQ(c.dimensions, "60'");

  const std::string own = "HR 7417;Cygne;Etoile double;3.1;19h30m43s;+27°57'35\";0.6;Albiréo";
  const CatalogueValues o = MapCatalogueLine(Catalogue::Own, own);
  EXPECT_EQ(CatalogueItem(Catalogue::Own, own), "HR 7417  Albiréo");
  EXPECT_EQ(o.objet_obs, "HR 7417  Albiréo");
  EXPECT_EQ(o.type, "Etoile double");
  EXPECT_EQ(o.magnitude, "3.1");
  EXPECT_EQ(o.dimensions, "0.6");
}

TEST(Catalogues, ShortLinesAndNoChoiceGiveEmptyValues) {
  const CatalogueValues none = MapCatalogueLine(Catalogue::Messier, "");
  EXPECT_EQ(none.objet_obs, ", ");
  EXPECT_EQ(none.type, "");
  EXPECT_EQ(none.AD + none.DEC + none.constell + none.magnitude + none.dimensions, "");
  const CatalogueValues shortLine = MapCatalogueLine(Catalogue::Own, "X 1;Lyre");
  EXPECT_EQ(shortLine.objet_obs, "X 1  ");
  EXPECT_EQ(shortLine.constell, "Lyre");
  EXPECT_EQ(shortLine.dimensions, "");
}

TEST(Catalogues, CaldwellTypeCodes) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"AO", "Amas ouvert"},
      {"AG", "Amas globulaire"},
      {"GS", "Galaxie spirale"},
      {"GE", "Galaxie elliptique"},
      {"GI", "Galaxie irrégulière"},
      {"DN", "Dark Nebula"},
      {"RSN", "Supernovae rémanent"},
      {"NP", "Nébuleuse planétaire"},
      {"ND", "Nébuleuse diffuse"},
      {"nd", std::nullopt},
      {"", std::nullopt},
      {"ND ", std::nullopt},
  };
  for (const auto& [code, type] : cases) EXPECT_EQ(CaldwellType(code), type) << code;
  // An unknown code leaves the report's type as it was.
  EXPECT_FALSE(MapCatalogueLine(Catalogue::Caldwell, "1;C 1;Céphée;xx").type);
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

OwnObject Object(std::string number, std::string constell = "", std::string name = "") {
  OwnObject o;
  o.number = std::move(number);
  o.constell = std::move(constell);
  o.name = std::move(name);
  return o;
}

TEST(Catalogues, AddingToTheOwnCatalogue) {
  using Kind = OwnObjectRefusal::Kind;
  OwnObject onlyNumber = Object("HD 1");
  EXPECT_FALSE(CheckOwnObject(onlyNumber));
  FillMissingWithQuestionMarks(onlyNumber);
  EXPECT_EQ(FormatOwnObject(onlyNumber), "HD 1;?;?;?;?;?;?;?");
  EXPECT_EQ(CatalogueItem(Catalogue::Own, FormatOwnObject(onlyNumber)), "HD 1  ?");

  EXPECT_EQ(CheckOwnObject(Object("")).kind, Kind::MissingNumber);
  EXPECT_EQ(OwnObjectRefusalMessage(CheckOwnObject(Object("")), FrenchTexts(), ""),
            "Veuillez remplir tous les Champs");
  EXPECT_EQ(CheckOwnObject(Object("A;B")).kind, Kind::Separator);
  EXPECT_EQ(CheckOwnObject(Object("A", "", "x\ny")).kind, Kind::Separator);
  // Any script: the file takes what Windows-1252 lacks in UTF-8.
  EXPECT_FALSE(CheckOwnObject(Object("Сириус", "Лебідь", "Туманність")));

  const nltest::TestFolder dirFolder;
  const std::string dir = dirFolder.Path();
  const std::string path = dir + "/autres.csv";
  std::string error;
  // A missing file is created by the first addition.
  ASSERT_TRUE(AppendOwnObject(path, Object("A 1", "Lyre"), &error)) << error;
  EXPECT_EQ(test::ReadBytes(path), "A 1;Lyre;;;;;;\r\n");
  // A last line without its break stays whole.
  ASSERT_TRUE(core::ReplaceFileAtomically(path, "A 1;Lyre;;;;;;", &error));
  ASSERT_TRUE(AppendOwnObject(path, Object("Véga"), &error)) << error;
  EXPECT_EQ(test::ReadBytes(path), "A 1;Lyre;;;;;;\r\nV\xE9ga;;;;;;;\r\n");
  // A refused object writes nothing.
  EXPECT_FALSE(AppendOwnObject(path, Object("B;2"), &error));
  EXPECT_EQ(test::ReadBytes(path), "A 1;Lyre;;;;;;\r\nV\xE9ga;;;;;;;\r\n");
  std::filesystem::remove_all(dir);
}

// The file stays 8-bit while every character fits, byte for byte; the first object that needs
// more makes the whole file UTF-8 after its mark, and every line reads back as it was.
TEST(Catalogues, TheOwnCatalogueTakesEveryScript) {
  const nltest::TestFolder dirFolder;
  const std::string path = dirFolder.Path() + "/autres.csv";
  // A French file as the program always wrote it, an LF line and no final break among it.
  const std::string french =
      "HR 7417;Cygne;Etoile double;3.1;19h30m43s;+27\xB0"
      "57'35\";0.6;Albir\xE9o\r\nM 57;Lyre\nNGC 7000;Cygne";
  std::string error;
  ASSERT_TRUE(core::ReplaceFileAtomically(path, french, &error));
  ASSERT_TRUE(AppendOwnObject(path, Object("Œil", "Céphée", "Nébuleuse"), &error)) << error;
  EXPECT_EQ(test::ReadBytes(path), french +
                                       "\r\n\x8C"
                                       "il;C\xE9ph\xE9"
                                       "e;;;;;;N\xE9"
                                       "buleuse\r\n");

  std::vector<std::string> before;
  ASSERT_TRUE(ReadCatalogueLines(path, before, &error)) << error;
  OwnObject swan = Object("Sh2-101", "Лебідь", "Тюльпан");
  swan.type = "Туманність";
  ASSERT_TRUE(AppendOwnObject(path, swan, &error)) << error;
  const std::string bytes = test::ReadBytes(path);
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  std::vector<std::string> after;
  ASSERT_TRUE(ReadCatalogueLines(path, after, &error)) << error;
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
  EXPECT_EQ(after.back(), "Sh2-101;Лебідь;Туманність;;;;;Тюльпан");
  EXPECT_EQ(after[0], "HR 7417;Cygne;Etoile double;3.1;19h30m43s;+27°57'35\";0.6;Albiréo");
  const CatalogueValues picked = MapCatalogueLine(Catalogue::Own, after.back());
  EXPECT_EQ(picked.constell, "Лебідь");
  EXPECT_EQ(picked.type, "Туманність");
  EXPECT_EQ(picked.objet_obs, "Sh2-101  Тюльпан");
  // A later French object is one more UTF-8 line.
  ASSERT_TRUE(AppendOwnObject(path, Object("Véga"), &error)) << error;
  EXPECT_EQ(test::ReadBytes(path), bytes + "Véga;;;;;;;\r\n");
}

// Each value an own object gives a report fits its column, the number and the name (with two
// blanks) together in objet_obs: the longest that fits is taken, one character more refused.
TEST(Catalogues, AnOwnObjectLongerThanItsReportColumnIsRefused) {
  using Kind = OwnObjectRefusal::Kind;
  const std::string tulip = "Tulip Nebula, faint emission nebula near Eta Cygni and the Cygnus X-1";
  ASSERT_GT(core::CharCount(tulip), 64u);
  struct Case {
    OwnObject object;
    Kind kind;
    const char* column;
  };
  auto with = [](std::string OwnObject::*member, std::string text) {
    OwnObject o = Object("X");
    o.*member = std::move(text);
    return o;
  };
  const Case cases[] = {
      {Object("Sh2-101", "", tulip), Kind::TooLong, "objet_obs"},
      {Object("Sh2-101", "Cygnus (the Swan constellation)"), Kind::TooLong, "constell"},
      {Object(std::string(30, 'N'), "", std::string(32, 'n')), Kind::None, ""},
      {Object(std::string(30, 'N'), "", std::string(33, 'n')), Kind::TooLong, "objet_obs"},
      {Object("Х", "Лебідь", Repeat("ж", 61)), Kind::None, ""},
      {Object("Хі", "Лебідь", Repeat("ж", 61)), Kind::TooLong, "objet_obs"},
      {Object("X", std::string(24, 'c')), Kind::None, ""},
      {with(&OwnObject::type, std::string(65, 't')), Kind::TooLong, "type"},
      {with(&OwnObject::magnitude, std::string(65, '9')), Kind::TooLong, "magnitude"},
      {with(&OwnObject::ra, std::string(25, 'h')), Kind::TooLong, "AD"},
      {with(&OwnObject::dec, std::string(25, 'd')), Kind::TooLong, "DEC"},
      {with(&OwnObject::size, std::string(65, 's')), Kind::TooLong, "dimensions"},
      {with(&OwnObject::dec, std::string(24, 'd')), Kind::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatOwnObject(c.object));
    const OwnObjectRefusal refusal = CheckOwnObject(c.object);
    EXPECT_EQ(refusal.kind, c.kind);
    EXPECT_EQ(refusal.column, c.column);
  }
  const OwnObjectRefusal swan =
      CheckOwnObject(Object("Sh2-101", "Cygnus (the Swan constellation)"));
  EXPECT_EQ(OwnObjectRefusalMessage(swan, FrenchTexts(), "Constellation"),
            "« Cygnus (the Swan constellation) » est trop long pour le champ « Constellation » : "
            "24 caractères au plus.");
  // Nothing of a refused object reaches the file.
  const nltest::TestFolder dirFolder;
  const std::string path = dirFolder.Path() + "/autres.csv";
  std::string error;
  EXPECT_FALSE(AppendOwnObject(path, Object("Sh2-101", "", tulip), &error));
  EXPECT_NE(error.find("objet_obs"), std::string::npos) << error;
  EXPECT_FALSE(core::FileExists(path));
}

// What a pick writes, checked as the report holds it: characters, not bytes.
TEST(Catalogues, OverlongValuesAreFoundByCharacters) {
  EXPECT_FALSE(FindOverlongValue(
      {{"constell", std::string(24, 'x')}, {"commentaires", std::string(5000, 'c')}}));
  EXPECT_FALSE(FindOverlongValue({{"constell", "Лебідь Лебідь Лебідь Леб"}}));  // 24 characters
  const auto over = FindOverlongValue(
      {{"AD", "19h30m"}, {"objet_obs", std::string(65, 'o')}, {"constell", std::string(25, 'c')}});
  ASSERT_TRUE(over);
  EXPECT_EQ(over->column, "objet_obs");
  EXPECT_EQ(over->width, 64);
  EXPECT_EQ(over->text, std::string(65, 'o'));
}

}  // namespace
}  // namespace obslog
