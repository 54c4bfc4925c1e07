#include "obslog/core/report_search.h"

#include <gtest/gtest.h>

#include <set>

#include "core/text.h"
#include "obslog/core/report_columns.h"

namespace obslog {
namespace {

TEST(ReportSearch, EveryChoiceSearchesAColumnOfTheReport) {
  ASSERT_EQ(SearchChoices().size(), 28u);
  std::set<std::string> columns;
  for (const ColumnDef& c : ReportColumns()) columns.insert(c.name);
  std::set<std::string> texts;
  for (const SearchChoice& c : SearchChoices()) {
    EXPECT_TRUE(columns.count(c.field)) << c.field;
    texts.insert(c.text);
  }
  EXPECT_EQ(texts.size(), SearchChoices().size());
  EXPECT_EQ(std::string(SearchChoices()[0].text), "Nom");

  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"Pollution Lumineuse", "pollution_lumin"},
      {"MvLon", "mvlon"},
      {"F/D", "rapportouv"},
      {"Commentaires", "commentaires"},
      {"mvlon", std::nullopt},  // the shown text exactly
      {"", std::nullopt},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(SearchFieldFor(text), field) << text;
}

TEST(ReportSearch, DuplicateNameIsCutInCharacters) {
  EXPECT_EQ(DuplicateName("M42", 64), "Copie de : M42");
  // 64 accented letters are 128 bytes: the cut counts characters, never splits a letter.
  std::string name;
  for (int i = 0; i < 64; ++i) name += "é";
  const std::string copy = DuplicateName(name, 64);
  EXPECT_EQ(core::CharCount(copy), 64u);
  EXPECT_TRUE(core::IsValidUtf8(copy));
  EXPECT_EQ(copy.substr(0, 11), "Copie de : ");
}

}  // namespace
}  // namespace obslog
