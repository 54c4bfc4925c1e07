#pragma once
// The astronomical constants of every computation (the engine, the satellite theories, the comet
// table and the globe views), and the Julian centuries counted from the theories' epochs.
//
// Given: a Julian day in dynamical time.
// Returned: the Julian centuries of 36525 days from the epoch, negative before it.
// Notes: the older theories (the Moon's series, the planets' mean elements, the sidereal-time
// polynomial) count from 1900 January 0.5 (JD 2415020.0); the Sun and the physical ephemerides
// from J2000.0 (JD 2451545.0).
// Reference: J. Meeus, Astronomical Algorithms (1998), chapters 12, 22, 25 and 31.

#include <numbers>

namespace astro {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

constexpr double kJulianDay1900 = 2415020.0;   // 1900 January 0.5
constexpr double kJulianDayJ2000 = 2451545.0;  // 2000 January 1.5
constexpr double kDaysPerJulianCentury = 36525.0;
// The mean obliquity of the ecliptic at J2000.0, degrees (IAU 1976: 84381.448 arcseconds).
constexpr double kJ2000Obliquity = 23.4392911;
// Light time per astronomical unit, in days (IAU 2009: 499.004783836 s).
constexpr double kLightTimeDaysPerAu = 499.004783836 / 86400.0;

inline double JulianCenturiesFrom1900(double julianDay) {
  return (julianDay - kJulianDay1900) / kDaysPerJulianCentury;
}
inline double JulianCenturiesFromJ2000(double julianDay) {
  return (julianDay - kJulianDayJ2000) / kDaysPerJulianCentury;
}

}  // namespace astro
