#include "obslog/core/catalogues.h"

#include <gtest/gtest.h>

#include <filesystem>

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

OwnObject Object(std::string number, std::string constell = "", std::string name = "") {
  OwnObject o;
  o.number = std::move(number);
  o.constell = std::move(constell);
  o.name = std::move(name);
  return o;
}

TEST(Catalogues, AddingToTheOwnCatalogue) {
  OwnObject onlyNumber = Object("HD 1");
  EXPECT_EQ(ValidateOwnObject(onlyNumber), "");
  FillMissingWithQuestionMarks(onlyNumber);
  EXPECT_EQ(FormatOwnObject(onlyNumber), "HD 1;?;?;?;?;?;?;?");
  EXPECT_EQ(CatalogueItem(Catalogue::Own, FormatOwnObject(onlyNumber)), "HD 1  ?");

  EXPECT_EQ(ValidateOwnObject(Object("")), "Veuillez remplir tous les Champs");
  EXPECT_NE(ValidateOwnObject(Object("A;B")), "");
  EXPECT_NE(ValidateOwnObject(Object("A", "", "x\ny")), "");
  EXPECT_NE(ValidateOwnObject(Object("Сириус")), "");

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

}  // namespace
}  // namespace obslog
