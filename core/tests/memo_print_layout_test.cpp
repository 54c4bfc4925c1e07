#include "core/memo_print_layout.h"

#include <gtest/gtest.h>

#include "core/text.h"

namespace core {
namespace {

// Every character is 10 pixels wide, a tab expands to the next multiple of 60.
int FakeWidth(const std::string& text) {
  int x = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = NextCodePoint(text, pos);
    x = cp == U'\t' ? (x / 60 + 1) * 60 : x + 10;
  }
  return x;
}

MemoPrintMetrics Metrics(int pageWidth, int linesPerPage) {
  return {FakeWidth, pageWidth, linesPerPage};
}

using Pages = std::vector<std::vector<std::string>>;

TEST(MemoPrintLayout, CutsByCharactersAndPaginates) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    int pageWidth, linesPerPage;
    Pages expected;
  } cases[] = {
      {"no lines", {}, 120, 3, {}},
      {"empty line is a blank", {""}, 120, 3, {{" "}}},
      // 100 usable pixels: ten characters a line.
      {"long line continues",
       {"abcdefghijKLMNOPQRSTuv"},
       120,
       10,
       {{"abcdefghij", "KLMNOPQRST", "uv"}}},
      {"tabs count", {"ab\tcdefgh"}, 120, 10, {{"ab\tcdef", "gh"}}},
      {"accented letters are one character", {"ééééééééééé"}, 120, 10, {{"éééééééééé", "é"}}},
      {"exactly one page gives no blank page", {"1", "2", "3"}, 120, 3, {{"1", "2", "3"}}},
      {"fourth line on a second page", {"1", "2", "3", "4"}, 120, 3, {{"1", "2", "3"}, {"4"}}},
      // A page narrower than one character still prints one character a line.
      {"character wider than the page", {"abc"}, 15, 10, {{"a", "b", "c"}}},
      {"no room for lines still prints", {"a", "b"}, 120, 0, {{"a"}, {"b"}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LayoutMemoForPrinting(c.lines, Metrics(c.pageWidth, c.linesPerPage)), c.expected)
        << c.what;
}

}  // namespace
}  // namespace core
