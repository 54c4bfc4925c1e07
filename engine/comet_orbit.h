#pragma once
// A comet's own orbit: its place on the conic, the precession and obliquity that refer the Sun of
// a date to the equator of the elements (J2000), and its place seen from the Earth with light time.

#include <array>
#include <optional>

#include "core/astronomical_constants.h"

namespace engine {

// Precession angles zeta, z and theta from the J2000 equator to that of a date.
//
// Given: a Julian day.
// Returned: zeta, z and theta in degrees.
// Notes: T in tropical centuries of 36524.2199 days from 2451544.533; zero at that epoch.
// Reference: polynomials of the form of the IAU 1976 precession (J. H. Lieske et al., Astron.
// Astrophys. 58, 1 (1977)) with the program's own rounded coefficients; checked against the
// published general precession over a century (within 2 arcseconds).
struct PrecessionAngles {
  double Zeta = 0, Z = 0, Theta = 0;
};
PrecessionAngles PrecessionAnglesAt(double julianDay);
constexpr double kPrecessionZetaPerCentury = 2306.2181;  // arcseconds

// The mean obliquity of a date (the Sun's true longitude is referred to the mean equinox of its
// date); the elements refer to the J2000 ecliptic (astro::kJ2000Obliquity, constants.h).
//
// Given: a Julian day of dynamical time.
// Returned: the mean obliquity in degrees.
// Reference: the IAU 1976 expression in Julian centuries from J2000.0 (J. Meeus, Astronomical
// Algorithms (1998), (22.2)).
double MeanObliquityAt(double julianDay);

// A point of a conic: the true anomaly and the distance from the Sun.
struct ConicPoint {
  double TrueAnomaly = 0;  // radians
  double Radius = 0;       // AU
};

// The body `t` days after perihelion on the conic of perihelion distance q and eccentricity e.
//
// Given: q in AU, e (0 for a circle, 1 for a parabola, above 1 for a hyperbola), t in days
// (negative before the perihelion).
// Returned: the true anomaly in radians (negative before the perihelion) and the distance from
// the Sun in AU.
// Notes: Kepler's equation in universal variables (Stumpff functions): one equation for the
// ellipse, the parabola and the hyperbola, exact as e passes through 1, where the separate forms
// lose their digits. An ellipse's t is first brought within half a period of its perihelion.
// Reference: R. R. Bate, D. D. Mueller, J. E. White, Fundamentals of Astrodynamics (1971),
// chapter 4. Checked against the conic's own equation r = q (1 + e) / (1 + e cos v) for every
// eccentricity and against the parabola as e passes through 1.
ConicPoint PointOnConic(double q, double e, double t);

// The elements that enter the table, read from the window's boxes.
struct CometOrbit {
  double Q = 1;     // AU
  double Peri = 0;  // argument of perihelion, degrees
  double Node = 0;  // degrees
  double Incl = 0;  // degrees
  double MagH = 0;  // absolute magnitude
  double MagK = 0;  // coefficient of log10 r
  double E = 1;     // eccentricity: below 1 an ellipse, 1 a parabola, above 1 a hyperbola
};

// What one day of the table takes from the calculation of that day: the Sun's true longitude
// (mean equinox of the date) and distance, and the instant; the table also sets the Sun as seen
// from the Earth by a full theory of the Earth (EarthToSun, e.g. calculator::EarthToSunJ2000),
// which is then taken instead of the longitude and distance.
struct CometDaySun {
  CometDaySun() = default;
  CometDaySun(double longitude, double distance, double julianDay,
              std::optional<std::array<double, 3>> earthToSun = std::nullopt)
      : Longitude(longitude), Distance(distance), JulianDay(julianDay), EarthToSun(earthToSun) {}
  double Longitude = 0;  // degrees
  double Distance = 0;   // AU
  double JulianDay = 0;
  std::optional<std::array<double, 3>> EarthToSun;  // AU, J2000 equator
};

struct CometPosition {
  double RA = 0;           // hours, 0 <= RA < 24
  double Dec = 0;          // degrees
  double Delta = 0;        // geocentric distance, AU
  double R = 0;            // heliocentric distance, AU
  double TrueAnomaly = 0;  // degrees
  double Elongation = 0;   // degrees
  double Phase = 0;        // degrees
  double Magnitude = 0;
};

// The comet `t` days after perihelion (negative before), on its conic, as seen from the Earth at
// that instant: right ascension and declination referred to the J2000 equator, like the elements
// (the Sun of the date is turned back to J2000), the comet taken where it was when the light left
// it (light time).
//
// Given: the orbit (elements on the J2000 ecliptic), the Sun of the day and t in days from the
// perihelion.
// Returned: the apparent place (J2000 equator), the distances, the true anomaly, the elongation,
// the phase angle and the magnitude H + 5 log10 Delta + K log10 r.
// Notes: three light-time steps bring the time well below a millisecond even for a sungrazer.
// Reference: J. Meeus, Astronomical Algorithms (1998), chapters 33 and 34 (Gauss vectors of the
// equatorial orbit, the geocentric place with light time).
CometPosition CometPositionAt(const CometOrbit& orbit, const CometDaySun& sun, double t);

}  // namespace engine
