#include "obslog/core/like_filter.h"

#include "core/text.h"

namespace obslog {

namespace {

constexpr char32_t kAny = 0xFFFFFFFF;
constexpr char32_t kOne = 0xFFFFFFFE;

inline char32_t Fold(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  return core::FoldCaseChar(cp);
}

inline char32_t Next(std::string_view text, size_t& pos) {
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  if (c < 0x80) {
    ++pos;
    return c;
  }
  return core::NextCodePoint(text, pos);
}

}  // namespace

LikePattern::LikePattern(std::string_view utf8Pattern, bool caseInsensitive)
    : caseInsensitive_(caseInsensitive) {
  size_t pos = 0;
  while (pos < utf8Pattern.size()) {
    const char32_t cp = Next(utf8Pattern, pos);
    if (cp == '%') {
      // A run of "%" is one wildcard.
      if (tokens_.empty() || tokens_.back() != kAny) tokens_.push_back(kAny);
    } else if (cp == '_') {
      tokens_.push_back(kOne);
    } else {
      tokens_.push_back(caseInsensitive ? Fold(cp) : cp);
    }
  }
}

bool LikePattern::Matches(std::string_view text) const {
  const size_t n = tokens_.size();
  size_t ti = 0, pi = 0;
  // Where to resume after the last "%": the token after it and the text position it covers to.
  size_t starPi = SIZE_MAX, starTi = 0;
  while (ti < text.size()) {
    if (pi < n && tokens_[pi] == kAny) {
      starPi = ++pi;
      starTi = ti;
      continue;
    }
    if (pi < n) {
      size_t next = ti;
      char32_t cp = Next(text, next);
      if (caseInsensitive_) cp = Fold(cp);
      if (tokens_[pi] == kOne || tokens_[pi] == cp) {
        ti = next;
        ++pi;
        continue;
      }
    }
    if (starPi == SIZE_MAX) return false;
    // Let the last "%" cover one more character and try again from there.
    Next(text, starTi);
    ti = starTi;
    pi = starPi;
  }
  while (pi < n && tokens_[pi] == kAny) ++pi;
  return pi == n;
}

bool ParseLikeFilter(std::string_view text, LikeFilterExpression& out, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = std::string("Filtre incorrect (") + why + ") : " + std::string(text);
    return false;
  };
  // The keyword, in any case, between blanks.
  size_t kw = std::string_view::npos;
  for (size_t i = 0; i + 6 <= text.size(); ++i) {
    if ((text[i] == ' ' || text[i] == '\t') &&
        core::SameTextNoCase(text.substr(i + 1, 4), "LIKE") &&
        (text[i + 5] == ' ' || text[i + 5] == '\t')) {
      kw = i;
      break;
    }
  }
  if (kw == std::string_view::npos) return fail("LIKE attendu");
  const std::string field = core::Trim(text.substr(0, kw));
  if (field.empty()) return fail("nom de champ attendu");
  size_t pos = kw + 6;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  if (pos >= text.size() || text[pos] != '\'') return fail("motif entre apostrophes attendu");
  ++pos;
  std::string pattern;
  bool closed = false;
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c == '\'') {
      if (pos < text.size() && text[pos] == '\'') {
        pattern.push_back('\'');
        ++pos;
        continue;
      }
      closed = true;
      break;
    }
    pattern.push_back(c);
  }
  if (!closed) return fail("apostrophe fermante manquante");
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  if (pos != text.size()) return fail("texte après le motif");
  out.field = field;
  out.pattern = std::move(pattern);
  return true;
}

std::string MakeContainsFilter(std::string_view field, std::string_view text) {
  std::string s(field);
  s += " LIKE '%";
  for (char c : text) {
    if (c == '\'') s.push_back('\'');
    s.push_back(c);
  }
  s += "%'";
  return s;
}

}  // namespace obslog
