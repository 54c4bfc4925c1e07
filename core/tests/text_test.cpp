#include "core/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace core;

TEST(Text, Cp1252RoundTripsEveryByte) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  std::string back;
  ASSERT_TRUE(Utf8ToCp1252(utf8, back));
  EXPECT_EQ(back, all);
  EXPECT_EQ(Cp1252ToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");  // € é
}

TEST(Text, CharactersOutsideCp1252) {
  const std::string cyrillic = "\xD0\x9C\xD0\xB0\xD1\x80\xD1\x81";  // Марс
  std::string out = "unchanged";
  EXPECT_FALSE(Utf8ToCp1252(cyrillic, out));
  EXPECT_EQ(out, "unchanged");
  EXPECT_EQ(Utf8ToCp1252WithReferences("a" + cyrillic + "\xC3\xA9"),
            "a&#1052;&#1072;&#1088;&#1089;\xE9");
  EXPECT_FALSE(Utf8ToCp1252("\xC3", out));  // truncated sequence
}

TEST(Text, WideConversions) {
  const std::string s = "Noctilane \xC2\xB0 \xD0\x9C \xF0\x9F\x8C\x99";
  EXPECT_EQ(WideToUtf8(Utf8ToWide(s)), s);
  if (sizeof(wchar_t) == 2) {
    EXPECT_EQ(Utf8ToWide("\xF0\x9F\x8C\x99").size(), 2u);
  }
}

TEST(Text, CaseAndCounts) {
  EXPECT_EQ(UpperCase("\xC3\xA9t\xC3\xA9 m31"), "\xC3\x89T\xC3\x89 M31");
  EXPECT_EQ(LowerCase("\xC5\x92UVRE"), "\xC5\x93uvre");
  EXPECT_TRUE(SameTextNoCase("Options", "OPTIONS"));
  EXPECT_TRUE(SameTextNoCase("\xC3\xA9", "\xC3\x89"));
  EXPECT_FALSE(SameTextNoCase("abc", "abcd"));
  // Every script's letters, by Unicode's simple mappings, one character for one.
  EXPECT_EQ(UpperCase("łódź čechy hα ǆ"), "ŁÓDŹ ČECHY HΑ Ǆ");
  EXPECT_EQ(LowerCase("ŁÓDŹ ΣΟΦΊΑ ẞ Ǆ"), "łódź σοφία ß ǆ");
  EXPECT_EQ(UpperCase("ȿ"), "Ȿ");  // two bytes become three
  EXPECT_TRUE(SameTextNoCase("ΚΌΣΜΟΣ", "κόσμος"));
  EXPECT_TRUE(SameTextNoCase("Łódź", "ŁÓDŹ"));
  EXPECT_FALSE(SameTextNoCase("Łódź", "Lodz"));
  EXPECT_EQ(CharCount("\xC3\xA9t\xC3\xA9"), 3u);
  EXPECT_EQ(CharPrefix("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
  EXPECT_EQ(Trim("  a b \t"), "a b");
}

// The edges the callers of the shared text routines meet: empty and blank texts, control
// characters and NUL, bytes above 0x7F (Windows-1252 letters, UTF-8 sequences), and every line
// ending.
TEST(Text, TrimTakesBlanksAndControlCharactersOnly) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {" \t\r\n\v\f", ""},
      {"\x01\x1F a\x7F", "a\x7F"},  // DEL is no control character here
      {std::string("\0x\0", 3), "x"},
      {"\xA0\xC3\xA9 \xA0", "\xA0\xC3\xA9 \xA0"},  // NBSP and UTF-8 bytes stay
      {" a \t b ", "a \t b"},
  };
  for (const auto& c : cases) EXPECT_EQ(Trim(c.in), c.out) << c.in;
}

TEST(Text, AsciiCaseLeavesEveryOtherByte) {
  const struct {
    std::string in, lower, upper;
  } cases[] = {
      {"", "", ""},
      {"MdiClient", "mdiclient", "MDICLIENT"},
      {"@[`{ 09_", "@[`{ 09_", "@[`{ 09_"},     // the neighbours of the letter ranges
      {"\xC9t\xE9", "\xC9t\xE9", "\xC9T\xE9"},  // Windows-1252 accents are no ASCII letters
      {"\xC3\x89z", "\xC3\x89z", "\xC3\x89Z"},  // UTF-8 bytes are left alone
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LowerAscii(c.in), c.lower) << c.in;
    EXPECT_EQ(UpperAscii(c.in), c.upper) << c.in;
    EXPECT_TRUE(SameTextAscii(c.lower, c.upper)) << c.in;
  }
  EXPECT_FALSE(SameTextAscii("\xC9", "\xE9"));
  EXPECT_FALSE(SameTextAscii("abc", "abcd"));
  EXPECT_FALSE(SameTextAscii("a@", "a`"));
}

TEST(Text, Utf8OfCodePointsReplacesWhatIsNoCharacter) {
  const struct {
    char32_t cp;
    std::string utf8;
  } cases[] = {
      {0, std::string(1, '\0')},  // NUL is a character: Windows-1252 byte 0 passes
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xD7FF, "\xED\x9F\xBF"},
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0xE000, "\xEE\x80\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0x110000, "\xEF\xBF\xBD"},
      {0xFFFFFFFF, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    AppendUtf8(out, c.cp);
    EXPECT_EQ(out, "x" + c.utf8) << std::hex << uint32_t(c.cp);
    EXPECT_TRUE(IsValidUtf8(out)) << std::hex << uint32_t(c.cp);
  }
}

TEST(Text, LineSplittingAcceptsEveryEnding) {
  using Lines = std::vector<std::string>;
  const struct {
    std::string in;
    Lines lines;
  } cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\n\r\n", {"a", ""}},
      {"", {}},
      {"\r\n", {""}},
      {"\n\r", {"", ""}},  // LF CR is two endings
      {"a\r", {"a"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {" a \t\n\xE9\xC3\xA9", {" a \t", "\xE9\xC3\xA9"}},  // blanks and 8-bit bytes kept
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.in), c.lines) << c.in;
}

// Whatever the length, the place of the byte (inside or across the 16-byte blocks, or in the
// tail) and its value (bytes above 0x7F included), the same answer as std::memchr; the first of
// several wins, and nothing past the given length is looked at.
TEST(Text, FindByteAnswersAsMemchr) {
  for (const char c : {'<', '"', static_cast<char>(0xE9), static_cast<char>(0xFF), '\0'}) {
    for (size_t n = 0; n <= 40; ++n) {
      for (size_t at = 0; at <= n; ++at) {  // at == n: not there
        std::string text(n + 16, 'x');
        for (size_t i = n; i < text.size(); ++i) text[i] = c;  // past the end: must not count
        if (at < n) text[at] = c;
        if (at + 5 < n) text[at + 5] = c;
        const void* expected = std::memchr(text.data(), c, n);
        EXPECT_EQ(core::FindByte(text.data(), n, c), expected)
            << "byte " << int(static_cast<unsigned char>(c)) << ", length " << n << ", at " << at;
      }
    }
  }
  EXPECT_EQ(core::FindByte(nullptr, 0, '<'), nullptr);
}
