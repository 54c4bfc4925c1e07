#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skin {

// The small reader of the skin description: sections and keys are found without regard to
// ASCII letter case, the first section of a name and the first line of a key count.
class TQuickIni {
 public:
  // Replaces the content with `text` (8-bit); a NUL byte ends the text early.
  void LoadFromStream(std::span<const uint8_t> text);
  void LoadFromText(std::string_view text);

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  // Decimal, "$" hexadecimal or "0x"/"0X" hexadecimal with an optional sign; anything else
  // (empty, trailing letters, out of range) gives the default.
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  // Section names in file order, duplicates kept, blanks inside the brackets dropped.
  std::vector<std::string> ReadSections() const;

  bool Empty() const { return lineCount_ == 0; }

 private:
  // The keys of one section, lower-cased, with the value of their first line (trimmed, possibly
  // empty).
  using KeyIndex = std::unordered_map<std::string, std::string>;
  const KeyIndex* FindSection(std::string_view section) const;

  size_t lineCount_ = 0;                   // retained lines
  std::vector<std::string> sectionNames_;  // between the brackets, trimmed, in file order
  // By lower-cased name, the first section of each name: a lookup costs the same however long
  // the description is.
  std::unordered_map<std::string, KeyIndex> sections_;
};

// The platform's integer reading: optional sign, then decimal digits or "$" and hexadecimal
// digits (up to 8, taken as 32-bit two's complement). False for anything else.
bool TryReadInteger(std::string_view s, int& value);

}  // namespace skin
