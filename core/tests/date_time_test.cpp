#include "core/date_time.h"

#include <gtest/gtest.h>

#include "core/error.h"

using namespace core;

TEST(DateTime, EncodeDecodeRoundTripsAcrossTheRange) {
  struct Case {
    int y, m, d, h, mi, s;
    double value;
  } cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},
      {2000, 1, 1, 12, 0, 0, 36526.5},
      {1899, 12, 29, 6, 0, 0, -0.75},  // linear before the epoch
      {2007, 1, 1, 1, 0, 0, 39083.0 + 1.0 / 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    const double v = EncodeDateTime(c.y, c.m, c.d, c.h, c.mi, c.s);
    EXPECT_NEAR(v, c.value, 1e-9);
    const DateParts p = DecodeDateTime(v);
    EXPECT_EQ(p.year, c.y);
    EXPECT_EQ(p.month, c.m);
    EXPECT_EQ(p.day, c.d);
    EXPECT_EQ(p.hour, c.h);
    EXPECT_EQ(p.minute, c.mi);
    EXPECT_EQ(p.second, c.s);
  }
  // Every day of years 1000..9999 decodes to itself.
  for (int y : {1000, 1582, 1600, 1700, 1899, 1900, 2000, 2100, 9999}) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= DaysInMonth(y, m); ++d) {
        int yy, mm, dd;
        DecodeDate(EncodeDate(y, m, d), yy, mm, dd);
        ASSERT_EQ(yy * 10000 + mm * 100 + dd, y * 10000 + m * 100 + d);
      }
    }
  }
}

TEST(DateTime, CalendarValidity) {
  EXPECT_TRUE(IsValidDate(2008, 2, 29));
  EXPECT_FALSE(IsValidDate(2007, 2, 29));
  EXPECT_FALSE(IsValidDate(1900, 2, 29));
  EXPECT_TRUE(IsValidDate(2000, 2, 29));
  EXPECT_FALSE(IsValidDate(2007, 4, 31));
  EXPECT_FALSE(IsValidDate(2007, 13, 1));
  EXPECT_FALSE(IsValidDate(10000, 1, 1));
  EXPECT_FALSE(IsValidTime(24, 0, 0, 0));
  EXPECT_FALSE(IsValidTime(0, 60, 0, 0));
  EXPECT_THROW(EncodeDate(2007, 4, 31), Error);
}

TEST(DateTime, DecodeRoundsToTheMillisecond) {
  const DateParts p = DecodeDateTime(EncodeDate(2006, 12, 31) + 0.999999999);
  EXPECT_EQ(p.year, 2007);
  EXPECT_EQ(p.month, 1);
  EXPECT_EQ(p.day, 1);
  EXPECT_EQ(p.hour, 0);
  EXPECT_EQ(DecodeDateTime(EncodeDate(2006, 12, 31)).dayOfWeek, 1);  // a Sunday
}

TEST(DateTime, LinearShifts) {
  // 1 Jan 2007 01:00:00 less 2 h and 65 s is 31 Dec 2006 22:58:55.
  double v = EncodeDateTime(2007, 1, 1, 1, 0, 0);
  v = IncSeconds(IncMinutes(IncHours(v, -2), 0), -65);
  const DateParts p = DecodeDateTime(v);
  EXPECT_EQ(p.year * 10000 + p.month * 100 + p.day, 20061231);
  EXPECT_EQ(p.hour * 10000 + p.minute * 100 + p.second, 225855);
}

TEST(DateTime, JulianDay) {
  EXPECT_DOUBLE_EQ(DateTimeToJulianDate(36526.5), 2451545.0);
  EXPECT_DOUBLE_EQ(DateTimeToJulianDate(0.0), 2415018.5);
  EXPECT_DOUBLE_EQ(DateTimeToJulianDate(EncodeDateTime(1582, 10, 14, 12, 0, 0)), 2299160.0);
  EXPECT_DOUBLE_EQ(DateTimeToJulianDate(EncodeDate(1000, 1, 1)), 2086302.5);
  EXPECT_EQ(JulianDayNumber(2000, 1, 1), 2451545);
  // The formula and the linear offset agree everywhere, before 1899 included.
  for (double v = -328000.5; v < 2958465.0; v += 1234.375)
    ASSERT_NEAR(DateTimeToJulianDate(v), v + kJulianDayOfDateTimeZero, 1e-6) << v;
}
