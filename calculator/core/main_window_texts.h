#pragma once
// Texts the main window builds from values: the status-bar date and clock and the observatory
// panel of the rise/transit/set page.

#include <string>

namespace calculator {

// Status panel 1: prefix + "d/m/yyyy" (day and month without leading zero).
std::string StatusDateText(const std::string& prefix, int day, int month, int year);
// Status panel 2: prefix + " " + "hh:nn:ss".
std::string StatusClockText(const std::string& prefix, int hour, int minute, int second);

// An observatory angle as whole degrees, minutes and seconds rounded to the nearest second,
// without blanks: 48°52'54". The sign is the value's; unlike a sign carried by the whole degrees
// alone, it also shows for values between -1 and 0 (-0°30'0"), so that 30' east and 30' west do
// not read alike.
std::string ObservatoryAngleText(double degrees);
// " UT" + the signed zone + "h", with its minutes when it has some: " UT+1h", " UT-5h", " UT+0h",
// " UT+5h30". The zone is hours + minutes / 60 (-4 h and 30 min is 3 h 30 west: " UT-3h30").
std::string TimeZoneText(int hours, int minutes);

}  // namespace calculator
