#include "core/language_table.h"

namespace core {

void TWindowTextList::SetText(const TTextTarget& target, const std::string& text) {
  Texts.push_back(
      {std::string(target.Form), std::string(target.Control), target.Property, target.Index, text});
}

std::string DescribeTarget(std::string_view key, const TTextTarget& target) {
  std::string text = std::string(key) + " -> " + std::string(target.Form);
  if (target.Property == TTextProperty::Title) return text + " (title)";
  text += "." + std::string(target.Control);
  if (target.Property == TTextProperty::ColumnTitle)
    text += " column " + std::to_string(target.Index);
  else if (target.Property == TTextProperty::MemoLine)
    text += " line " + std::to_string(target.Index);
  return text;
}

}  // namespace core
