#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace obslog {

// A LIKE pattern: "%" any run of characters (none included; "%%" is one "%"), "_" exactly one
// character, anything else itself. Matching works on UTF-8 text, character by character, and
// allocates nothing.
class LikePattern {
 public:
  LikePattern() = default;
  LikePattern(std::string_view utf8Pattern, bool caseInsensitive);

  bool Matches(std::string_view utf8Text) const;
  bool Empty() const { return tokens_.empty(); }

 private:
  std::vector<char32_t> tokens_;  // folded characters, kAny or kOne
  bool caseInsensitive_ = true;
};

// The filter text the search builds: a field name, " LIKE " and a quoted pattern in which a
// single quote is doubled. False with a reason when the text is not of that form.
struct LikeFilterExpression {
  std::string field;
  std::string pattern;
};
bool ParseLikeFilter(std::string_view text, LikeFilterExpression& out, std::string* error);

// The filter text for a search of `text` anywhere in `field`.
std::string MakeContainsFilter(std::string_view field, std::string_view text);

}  // namespace obslog
