#include "core/date_time.h"

#include <cmath>
#include <ctime>

#include "core/error.h"

namespace core {

namespace {
constexpr int kCumulative[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

// Days from 0001-01-01 to 1899-12-30.
constexpr long long kDateDelta = 693593;

long long DaysFromCivilOne(int year, int month, int day) {
  const int y = year - 1;
  return static_cast<long long>(y) * 365 + y / 4 - y / 100 + y / 400 +
         kCumulative[IsLeapYear(year) ? 1 : 0][month - 1] + day - 1;
}
}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const int leap = IsLeapYear(year) ? 1 : 0;
  return kCumulative[leap][month] - kCumulative[leap][month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second, int millisecond) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
         millisecond >= 0 && millisecond < 1000;
}

bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second,
                     int millisecond) {
  return IsValidDate(year, month, day) && IsValidTime(hour, minute, second, millisecond);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
  if (!IsValidDate(year, month, day)) return false;
  out = static_cast<double>(DaysFromCivilOne(year, month, day) - kDateDelta);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& out) {
  if (!IsValidTime(hour, minute, second, millisecond)) return false;
  out = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / 86400000.0;
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime d;
  if (!TryEncodeDate(year, month, day, d)) throw Error("Invalid argument to date encode");
  return d;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  TDateTime t;
  if (!TryEncodeTime(hour, minute, second, millisecond, t))
    throw Error("Invalid argument to time encode");
  return t;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond) {
  return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, millisecond);
}

DateParts DecodeDateTime(TDateTime value) {
  DateParts p;
  // Whole milliseconds since 1899-12-30, rounded, so 0.9999999 of a day is the next midnight.
  const long long totalMs = std::llround(value * 86400000.0);
  long long days = totalMs / 86400000;
  long long ms = totalMs % 86400000;
  if (ms < 0) {
    ms += 86400000;
    --days;
  }
  p.hour = static_cast<int>(ms / 3600000);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.millisecond = static_cast<int>(ms % 1000);

  // Civil date from the day count (days since 0001-01-01 = days + kDateDelta).
  long long n = days + kDateDelta;
  p.dayOfWeek = static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;  // 1899-12-30 was a Saturday
  int year = 1;
  const long long n400 = n >= 0 ? n / 146097 : (n - 146096) / 146097;
  n -= n400 * 146097;
  year += static_cast<int>(n400 * 400);
  long long n100 = n / 36524;
  if (n100 == 4) n100 = 3;
  n -= n100 * 36524;
  long long n4 = n / 1461;
  n -= n4 * 1461;
  long long n1 = n / 365;
  if (n1 == 4) n1 = 3;
  n -= n1 * 365;
  year += static_cast<int>(n100 * 100 + n4 * 4 + n1);
  const int leap = IsLeapYear(year) ? 1 : 0;
  int month = 1;
  while (month < 12 && n >= kCumulative[leap][month]) ++month;
  p.year = year;
  p.month = month;
  p.day = static_cast<int>(n - kCumulative[leap][month - 1]) + 1;
  return p;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  const DateParts p = DecodeDateTime(value);
  year = p.year;
  month = p.month;
  day = p.day;
}

TDateTime IncHours(TDateTime value, double hours) { return (value * 24.0 + hours) / 24.0; }
TDateTime IncMinutes(TDateTime value, double minutes) {
  return (value * 1440.0 + minutes) / 1440.0;
}
TDateTime IncSeconds(TDateTime value, double seconds) {
  return (value * 86400.0 + seconds) / 86400.0;
}

long long JulianDayNumber(int year, int month, int day) {
  // Fliegel and Van Flandern; integer division truncating towards zero as in the original.
  const long long y = year, m = month, d = day;
  const long long a = (m - 14) / 12;
  return (1461 * (y + 4800 + a)) / 4 + (367 * (m - 2 - 12 * a)) / 12 -
         (3 * ((y + 4900 + a) / 100)) / 4 + d - 32075;
}

double DateTimeToJulianDate(TDateTime value) {
  const double day = std::floor(value);
  const DateParts p = DecodeDateTime(day);
  return static_cast<double>(JulianDayNumber(p.year, p.month, p.day)) - 0.5 + (value - day);
}

TDateTime Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, 0);
}

}  // namespace core
