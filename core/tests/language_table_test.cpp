#include "core/language_table.h"

#include <gtest/gtest.h>

#include <ostream>

namespace core {

// Readable failures when lists of texts differ.
void PrintTo(const TWindowText& t, std::ostream* os) {
  *os << t.Form << "." << t.Control << " (" << static_cast<int>(t.Property) << ", " << t.Index
      << ") \"" << t.Text << "\"";
}

namespace {

using P = TTextProperty;

struct TTexts {
  std::string Name, Unused = "kept";
};
using TUse = TKeyUse<TTexts>;

// One key of each kind of use: a stored text, uses that read it back in the same load, a title
// with a default of its own, a grid column, a memo line.
const TKeyTable<TTexts>& Table() {
  static const TKeyTable<TTexts> table = {
      {"s",
       "k1",
       "Soleil ",
       {TUse{{"F", "Tab", P::Caption}, "--> "},
        TUse{{}, {}, " :", TTextSource::Value, &TTexts::Name}}},
      {"s",
       "k2",
       "Angle",
       {TUse{{"F", "Box", P::Caption}, {}, " ", TTextSource::ValueThenField, &TTexts::Name},
        TUse{{"F", "Legend", P::Caption}, {}, {}, TTextSource::Field, &TTexts::Name},
        TUse{{"G", {}, P::Title}, {}, "...", TTextSource::Value, nullptr, "Titre"}}},
      {"t",
       "k3",
       "Lieu",
       {TUse{{"F", "Grid", P::ColumnTitle, 2}}, TUse{{"F", "Memo", P::MemoLine, 1}}}},
  };
  return table;
}

std::vector<TWindowText> Apply(const LanguageFile& file, TTexts& texts) {
  TWindowTextList list;
  ApplyKeyTable(Table(), file, texts, list);
  return list.Texts;
}

// A key missing from the file (or only in another section) gives its default, trimmed like a value;
// an empty value gives an empty text; the decorations go around either; a use reading a stored text
// sees this load's; a use with a default of its own falls back to that one.
TEST(LanguageTableModel, ValuesDefaultsAndDecorations) {
  struct Case {
    const char* file;
    std::vector<TWindowText> texts;
    const char* name;
  };
  const Case cases[] = {
      {nullptr,
       {{"F", "Tab", P::Caption, -1, "--> Soleil"},
        {"F", "Box", P::Caption, -1, "Angle Soleil :"},
        {"F", "Legend", P::Caption, -1, "Soleil :"},
        {"G", "", P::Title, -1, "Titre..."},
        {"F", "Grid", P::ColumnTitle, 2, "Lieu"},
        {"F", "Memo", P::MemoLine, 1, "Lieu"}},
       "Soleil :"},
      {"[s]\nk1=  Sun  \nk2=\n[x]\nk3=Place\n",
       {{"F", "Tab", P::Caption, -1, "--> Sun"},
        {"F", "Box", P::Caption, -1, " Sun :"},
        {"F", "Legend", P::Caption, -1, "Sun :"},
        {"G", "", P::Title, -1, "..."},
        {"F", "Grid", P::ColumnTitle, 2, "Lieu"},
        {"F", "Memo", P::MemoLine, 1, "Lieu"}},
       "Sun :"},
      {"[s]\nk2=Pole\n",
       {{"F", "Tab", P::Caption, -1, "--> Soleil"},
        {"F", "Box", P::Caption, -1, "Pole Soleil :"},
        {"F", "Legend", P::Caption, -1, "Soleil :"},
        {"G", "", P::Title, -1, "Pole..."},
        {"F", "Grid", P::ColumnTitle, 2, "Lieu"},
        {"F", "Memo", P::MemoLine, 1, "Lieu"}},
       "Soleil :"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    const LanguageFile file = c.file ? LanguageFile(IniFile::FromText(c.file)) : LanguageFile();
    TTexts texts{"from before", "kept"};
    EXPECT_EQ(Apply(file, texts), c.texts);
    EXPECT_EQ(texts.Name, c.name);
    EXPECT_EQ(texts.Unused, "kept");
  }
}

// The key/target check asks only about window targets and names each one it cannot find.
TEST(LanguageTableModel, MissingTargetsNameKeyWindowAndPlace) {
  std::vector<std::string> asked;
  const auto missing = MissingTargets(Table(), [&](const TTextTarget& t) {
    asked.push_back(std::string(t.Control));
    return t.Control == "Legend";
  });
  EXPECT_EQ(missing, (std::vector<std::string>{"k1 -> F.Tab", "k2 -> F.Box", "k2 -> G (title)",
                                               "k3 -> F.Grid column 2", "k3 -> F.Memo line 1"}));
  EXPECT_EQ(asked.size(), 6u);
}

}  // namespace
}  // namespace core
