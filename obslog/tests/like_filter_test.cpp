#include <gtest/gtest.h>

#include "obslog/core/like_filter.h"

namespace obslog {
namespace {

TEST(LikePattern, Table) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  const Case cases[] = {
      {"%m%", "M31", true},
      {"%m%", "Messier 13", true},
      {"%m%", "NGC 7000", false},
      {"%a_b%", "axb", true},
      {"%a_b%", "ab", false},
      {"%é%", "ÉTÉ", true},
      {"%É%", "été", true},
      {"%œ%", "ŒUVRE", true},
      {"%ÿ%", "Ÿ", true},
      {"%киї%", "КИЇВ", true},
      {"%ґанок%", "ҐАНОК", true},
      // Polish, Czech, Greek and Latin Extended letters fold as Unicode says, not only those
      // of Windows-1252 and Cyrillic.
      {"%łódź%", "Łódź", true},
      {"%ŁÓDŹ%", "łódź", true},
      {"%żółć%", "ŻÓŁĆ GĘŚLĄ", true},
      {"%łódź%", "Lodz", false},  // a letter with a mark is not the bare letter
      {"%čechy hα%", "Čechy Hα", true},
      {"%ŘÍJEN%", "říjen 2024", true},
      {"%ůžěň%", "ŮŽĚŇ", true},
      {"%ΚΌΣΜΟΣ%", "κόσμος", true},  // the final sigma folds as the other
      {"%νεφέλωμα%", "ΝΕΦΈΛΩΜΑ ΩΡΊΩΝΟΣ", true},
      {"%ω%", "Ω", true},
      {"%ω%", "Ώ", false},
      {"%ǆ%", "ǅ", true},  // the title-case digraph
      {"%ŋ%", "Ŋ", true},
      {"%ǥ%", "Ǥ", true},
      {"%ắ%", "Ắ", true},  // Vietnamese, Latin Extended Additional
      {"%ß%", "ẞ", true},
      {"%ȿ%", "Ȿ", true},  // a lower case letter whose upper case is three bytes long
      {"%ⱥ%", "Ⱥ", true},  // and the other way round
      {"_", "Ⱥ", true},
      {"%𐐨%", "𐐀", true},  // Deseret, outside the 16-bit range
      {"%L'Isle%", "l'isle-sur-la-sorgue", true},
      {"M%", "M31", true},
      {"M%", "AM31", false},
      {"%31", "M31", true},
      {"%31", "M310", false},
      {"M31", "m31", true},
      {"M31", "M31 ", false},
      {"%%", "", true},
      {"%%x%%", "abxcd", true},
      {"_", "é", true},  // one character, two bytes
      {"__", "é", false},
      {"%", "", true},
      {"", "", true},
      {"", "a", false},
      {"%a%b%c%", "xaxxbxxxc", true},
      {"%a%b%c%", "xaxxcxxxb", false},
      {"%ab%", "aab", true},  // the search backs off after a partial match
      {"%100%%", "100%", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
    EXPECT_EQ(LikePattern(c.pattern, true).Matches(c.text), c.matches);
  }
  EXPECT_FALSE(LikePattern("%m%", false).Matches("M31"));
}

TEST(LikeFilter, ParsesTheSearchExpression) {
  LikeFilterExpression e;
  ASSERT_TRUE(ParseLikeFilter("lieu LIKE '%L''Isle%'", e, nullptr));
  EXPECT_EQ(e.field, "lieu");
  EXPECT_EQ(e.pattern, "%L'Isle%");
  ASSERT_TRUE(ParseLikeFilter("  objet_obs like '%m%'  ", e, nullptr));
  EXPECT_EQ(e.field, "objet_obs");
  EXPECT_EQ(MakeContainsFilter("lieu", "L'Isle"), "lieu LIKE '%L''Isle%'");
  std::string error;
  for (const char* bad :
       {"nom LIKE '%x", "nom LIKE %x%", "LIKE '%x%'", "nom = 'x'", "nom LIKE 'x' y"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseLikeFilter(bad, e, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace obslog
