#pragma once
// A comet's own orbit: its place on the conic, and the precession and obliquity that refer the
// Sun of a date to the equator of the elements (J2000).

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

}  // namespace engine
