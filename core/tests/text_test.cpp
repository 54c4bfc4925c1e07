#include "core/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
  EXPECT_EQ(CharCount("\xC3\xA9t\xC3\xA9"), 3u);
  EXPECT_EQ(CharPrefix("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
  EXPECT_EQ(Trim("  a b \t"), "a b");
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
