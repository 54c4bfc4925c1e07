#pragma once
// The main window's search choices and the name of a duplicated report.
#include <optional>
#include <string>
#include <vector>

namespace obslog {

struct SearchChoice {
  const char* text;   // shown in the choice box, in list order
  const char* field;  // the column searched
};
const std::vector<SearchChoice>& SearchChoices();  // 28, "Nom" first
// The column of a shown choice text (exact, case-sensitive), or none.
std::optional<std::string> SearchFieldFor(const std::string& shownText);

// "Copie de : " + the old name, cut to `widthChars` characters (not bytes).
std::string DuplicateName(const std::string& name, size_t widthChars);

}  // namespace obslog
