#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/error.h"

using namespace core;

TEST(NumberText, RoundToTiesToEven) {
  struct Case {
    double value;
    int digits;
    double expected;
  } cases[] = {
      {2.5, 0, 2.0},     {3.5, 0, 4.0},     {-2.5, 0, -2.0},     {1.2345, -2, 1.23},
      {0.125, -2, 0.12}, {0.375, -2, 0.38}, {1234.5, 1, 1230.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundTo(c.value, c.digits), c.expected) << c.value;
}

TEST(NumberText, GeneralFormat) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {RoundTo(-0.004, -2), "0"},  // never "-0"
      {35.0, "35"},
      {35.5, "35.5"},
      {-12.25, "-12.25"},
      {2454101.45758102, "2454101.45758102"},
      {2454101.457581018, "2454101.45758102"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {0.00001, "1E-5"},
      {0.000012345, "1.2345E-5"},
      {0.0001, "0.0001"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},
      {1.5e20, "1.5E20"},
      {999999999999999.9, "1E15"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(NumberText, ParseNumbers) {
  double d = 0;
  EXPECT_TRUE(TryStrToFloat(" 35.5 ", d));
  EXPECT_DOUBLE_EQ(d, 35.5);
  EXPECT_TRUE(TryStrToFloat("-1e3", d));
  EXPECT_DOUBLE_EQ(d, -1000);
  for (const char* bad : {"", "abc", "1,5", "inf", "nan", "0x10", "1e", "."})
    EXPECT_FALSE(TryStrToFloat(bad, d)) << bad;

  struct Case {
    const char* text;
    bool ok;
    int value;
  } ints[] = {{"42", true, 42},         {" -7 ", true, -7},       {"0x1F", true, 31},
              {"$ff", true, 255},       {"0XFFFFFFFF", true, -1}, {"2147483647", true, 2147483647},
              {"2147483648", false, 0}, {"12a", false, 0},        {"", false, 0},
              {"1.5", false, 0},        {"0x", false, 0}};
  for (const Case& c : ints) {
    int v = 0;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(NumberText, Sexagesimal) {
  EXPECT_NEAR(DmsToDeg(48, 52, 54), 48.881666666, 1e-8);
  EXPECT_NEAR(DmsToDeg(-2, 25, 58), -2.432777777, 1e-8);
  EXPECT_NEAR(DmsToDeg(0, 30, 0), 0.5, 1e-12);  // a "-0" degree cannot be told apart
  try {
    DmsToDeg(1, 61, 0);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Domain check failure in JclMath");
  }
  EXPECT_THROW(DmsToDeg(1, 0, -1), Error);
  EXPECT_NO_THROW(DmsToDeg(1, 60, 60));

  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {48.881666666666, 3, "48\xC2\xB0 52' 54.000\""},
      {-0.5, 3, "-0\xC2\xB0 30' 0.000\""},  // between -1 and 0 the sign stays
      {-23.4392911, 3, "-23\xC2\xB0 26' 21.448\""},
      {10.99999999, 3, "11\xC2\xB0 0' 0.000\""},  // 59.99996 s carries
      {0.0, 3, "0\xC2\xB0 0' 0.000\""},
      {1.5, 0, "1\xC2\xB0 30' 0\""},
  };
  for (const Case& c : cases) EXPECT_EQ(DegToDmsStr(c.value, c.decimals), c.text) << c.value;
}

TEST(NumberText, HoursAndPaddedTexts) {
  EXPECT_EQ(HoursToHmsStr(2.0 + 5.0 / 60 + 7.5 / 3600), "2h5min7s");
  EXPECT_EQ(HoursToHmsStr(0.0), "0h0min0s");
  EXPECT_EQ(HoursToHmsStr(23.999999), "23h59min59s");  // truncated, never 24h
  EXPECT_EQ(FormatPaddedDms(2, 25, 58),
            "02\xC2\xB0"
            "25'58\"");
  EXPECT_EQ(FormatPaddedDms(48, 5, 0),
            "48\xC2\xB0"
            "05'00\"");
  EXPECT_EQ(FormatPaddedDms(123, 10, 9),
            "123\xC2\xB0"
            "10'09\"");
}

TEST(NumberText, ExtractField) {
  struct Case {
    const char* line;
    const char* sep;
    int n;
    const char* field;
  } cases[] = {
      {"a;b;c", ";", 0, "a"},
      {"a;b;c", ";", 2, "c"},
      {"a;b;c", ";", 5, ""},
      {"a;;b", ";", 1, ""},
      {"a;;b", ";", 2, "b"},
      {"", ";", 0, ""},
      {"x|y", "|", 1, "y"},
      {"a<>b<>c", "<>", 1, "b"},
      {"France: Paris;48;52;0;N;2;20;0;E", ";", 8, "E"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractField(c.line, c.sep, c.n), c.field) << c.line << c.n;
}

// Absurd values reach no integer conversion: a NaN or infinity reads as the general text, a
// finite value beyond every integer type keeps all its digits.
TEST(NumberText, NonFiniteAndHugeValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    const char* general;
    const char* dms;
    const char* hms;
  } cases[] = {
      {nan, "NAN", "NAN", "NAN"},
      {-nan, "NAN", "NAN", "NAN"},
      {inf, "INF", "INF", "INF"},
      {-inf, "-INF", "-INF", "-INF"},
      {1e20, "1E20", "100000000000000000000\xC2\xB0 0' 0.000\"", "100000000000000000000h0min0s"},
      {-1e19, "-1E19", "-10000000000000000000\xC2\xB0 0' 0.000\"", "-10000000000000000000h0min0s"},
      {9223372036854775808.0, "9.22337203685478E18", "9223372036854775808\xC2\xB0 0' 0.000\"",
       "9223372036854775808h0min0s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToStr(c.value), c.general) << c.value;
    EXPECT_EQ(DegToDmsStr(c.value, 3), c.dms) << c.value;
    EXPECT_EQ(HoursToHmsStr(c.value), c.hms) << c.value;
    const double rounded = RoundTo(c.value, -2);
    EXPECT_TRUE(rounded == c.value || (std::isnan(rounded) && std::isnan(c.value))) << c.value;
  }
  // The largest doubles keep every digit of their whole part.
  struct Huge {
    double value;
    const char* leading;
    size_t wholeDigits;
  } huge[] = {{std::numeric_limits<double>::max(), "17976931348623157", 309},
              {-1e300, "-10000000000000000525", 301}};
  for (const Huge& h : huge) {
    const std::string sign = h.value < 0 ? "-" : "";
    const std::string dms = DegToDmsStr(h.value, 3);
    EXPECT_EQ(dms.rfind(h.leading, 0), 0u) << dms;
    EXPECT_EQ(dms.substr(sign.size() + h.wholeDigits), "\xC2\xB0 0' 0.000\"") << dms;
    const std::string hms = HoursToHmsStr(h.value);
    EXPECT_EQ(hms.rfind(h.leading, 0), 0u) << hms;
    EXPECT_EQ(hms.substr(sign.size() + h.wholeDigits), "h0min0s") << hms;
  }
  EXPECT_EQ(HoursToHmsStr(-0.5), "0h30min0s");  // no "-0h"
}
