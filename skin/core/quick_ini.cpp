#include "skin/core/quick_ini.h"

#include <cstring>

#include "core/text.h"

namespace skin {

bool TryReadInteger(std::string_view s, int& value) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i >= s.size()) return false;
  uint64_t v = 0;
  if (s[i] == '$') {
    ++i;
    if (i >= s.size()) return false;
    int digits = 0;
    for (; i < s.size(); ++i) {
      const char c = s[i];
      int d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        return false;
      if (v == 0 && d == 0) continue;  // leading zeros
      if (++digits > 8) return false;
      v = v * 16 + unsigned(d);
    }
    uint32_t u = uint32_t(v);
    if (negative) u = 0u - u;
    value = int32_t(u);
    return true;
  }
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + unsigned(s[i] - '0');
    if (v > 0x80000000ull) return false;
  }
  if (!negative && v > 0x7FFFFFFFull) return false;
  value = negative ? int32_t(0u - uint32_t(v)) : int32_t(v);
  return true;
}

void TQuickIni::LoadFromStream(std::span<const uint8_t> text) {
  LoadFromText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

void TQuickIni::LoadFromText(std::string_view text) {
  lineCount_ = 0;
  sectionNames_.clear();
  sections_.clear();
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  // Keys before the first section belong to none; keys of a repeated section are never read.
  KeyIndex* current = nullptr;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t e = pos;
    while (e < text.size() && text[e] != '\r' && text[e] != '\n') ++e;
    const std::string line = core::Trim(text.substr(pos, e - pos));
    if (e < text.size()) {
      if (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ++e;
      ++e;
    }
    pos = e;
    if (line.empty() || line[0] == ';') continue;
    ++lineCount_;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      // Compared by the trimmed name between the brackets, the form ReadSections lists, so a
      // listed section can always be read.
      std::string name = core::Trim(std::string_view(line).substr(1, line.size() - 2));
      const auto [it, added] = sections_.try_emplace(core::LowerAscii(name));
      current = added ? &it->second : nullptr;
      sectionNames_.push_back(std::move(name));
      continue;
    }
    if (!current) continue;
    const size_t eq = line.find('=');
    // A line without "=" has an empty key; the first line of a key decides.
    std::string key =
        eq == std::string::npos ? std::string() : core::LowerAscii(core::Trim(line.substr(0, eq)));
    current->try_emplace(std::move(key),
                         eq == std::string::npos ? std::string() : core::Trim(line.substr(eq + 1)));
  }
}

const TQuickIni::KeyIndex* TQuickIni::FindSection(std::string_view section) const {
  const auto it = sections_.find(core::LowerAscii(core::Trim(section)));
  return it == sections_.end() ? nullptr : &it->second;
}

std::string TQuickIni::ReadString(std::string_view section, std::string_view key,
                                  std::string_view def) const {
  const KeyIndex* keys = FindSection(section);
  if (!keys) return std::string(def);
  const auto it = keys->find(core::LowerAscii(key));
  // The first line of the key decides, even when its value is empty.
  if (it == keys->end() || it->second.empty()) return std::string(def);
  return it->second;
}

int TQuickIni::ReadInteger(std::string_view section, std::string_view key, int def) const {
  std::string s = ReadString(section, key, "");
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.replace(0, 2, 1, '$');
  int v;
  return TryReadInteger(s, v) ? v : def;
}

std::vector<std::string> TQuickIni::ReadSections() const { return sectionNames_; }

}  // namespace skin
