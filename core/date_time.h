#pragma once
// Date-time values: days since 1899-12-30 00:00, the time of day as the fraction. The value is
// linear before 1899 too (floor is the day, value - floor the time of day), so shifting an instant
// by hours is plain arithmetic everywhere in 1000..9999.

namespace core {

using TDateTime = double;

constexpr double kJulianDayOfDateTimeZero = 2415018.5;  // 1899-12-30 00:00

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);            // 0 for a month outside 1..12
bool IsValidDate(int year, int month, int day);  // years 1..9999, proleptic Gregorian
bool IsValidTime(int hour, int minute, int second, int millisecond);
bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second,
                     int millisecond);

bool TryEncodeDate(int year, int month, int day, TDateTime& out);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& out);
// Throw core::Error for an invalid date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond = 0);

struct DateParts {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 0;  // 1 Sunday .. 7 Saturday
};
// Decodes to the nearest millisecond (23:59:59.9996 becomes 00:00:00 of the next day).
DateParts DecodeDateTime(TDateTime value);
void DecodeDate(TDateTime value, int& year, int& month, int& day);

// Linear shifts as the calculation uses them: (x*24 + n)/24 and likewise.
TDateTime IncHours(TDateTime value, double hours);
TDateTime IncMinutes(TDateTime value, double minutes);
TDateTime IncSeconds(TDateTime value, double seconds);

// Julian day of a date-time: the day number of year, month and day by the calendar formula,
// minus 32075.5, plus the time of day. Equal to value + 2415018.5.
double DateTimeToJulianDate(TDateTime value);
// Day number (JDN at noon) of a proleptic Gregorian date.
long long JulianDayNumber(int year, int month, int day);

// The present moment in local time, from the C library.
TDateTime Now();

}  // namespace core
