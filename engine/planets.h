#pragma once
// Mercury to Saturn from mean orbital elements (polynomials in centuries from 1900 January 0.5)
// and Kepler's equation; no perturbations, aberration, nutation or light time.

#include "engine/inputs.h"
#include "engine/records.h"

namespace engine {

// The mean elements: c0 + c1*T + c2*T^2 + c3*T^3 per planet (TPlanetIndex) and power of T;
// angles in degrees, the semi-major axis in AU. The mean anomaly has no T^3 term.
struct TPlanetElementTable {
  double MeanLongitude[kPlanetCount][4];
  double SemiMajorAxis[kPlanetCount];
  double Eccentricity[kPlanetCount][4];
  double Inclination[kPlanetCount][4];
  double Perihelion[kPlanetCount][4];
  double Node[kPlanetCount][4];
  double MeanAnomaly[kPlanetCount][3];
};
extern const TPlanetElementTable PlanetElements;

struct KeplerSolution {
  double EccentricAnomaly;  // degrees, congruent to the solution for the unreduced M
  int Iterations;
};
constexpr int kMaxKeplerIterations = 100;
// E = M + e*sin E in degrees, iterated from E = M until two values differ by at most 1e-12 degree.
// M is first reduced into (-360, 360): before 1900 it reaches a million degrees, where the
// spacing of doubles is coarser than the stop test and the loop would never end.
KeplerSolution SolveKepler(double meanAnomaly, double eccentricity);

// The geocentric place of planet p (TPlanetIndex) at julianDay from its mean elements: the
// elements, the heliocentric and the geocentric place (ecliptic, then RA in hours and Dec with
// the Sun's obliquity). Reads sun.Longitude, Distance and Obliquity.
TPlanetWork ComputePlanetPlace(int p, double julianDay, const TSunEphemeris& sun);

// The five planets in TPlanetIndex order; for each, its place is computed and ShowPlanetResults
// runs. Reads Current.JD and Sun (Longitude, Distance, Obliquity, RA, Dec). Allocates nothing.
void ComputePlanets(const CalculationInputs& inputs, TEngineState& state);

// The step of the planet `planet` (its place, planet.Index): the record Planets[p], the
// physical ephemerides (physical.h) given that place, and Jupiter's Galilean satellites while
// inputs.JupiterPageActive. Writes no label and no plot point (Noctilane makes those from the
// records).
void ShowPlanetResults(const CalculationInputs& inputs, const TPlanetWork& planet,
                       TEngineState& state);

// The phase and constant terms of planet p's magnitude (added to 5 log10(r delta)) for the
// phase angle i in degrees; Saturn's take the tilt of its rings towards the Earth (degrees).
double MagnitudePhaseTerm(int planet, double i, double saturnRingTilt);

}  // namespace engine
