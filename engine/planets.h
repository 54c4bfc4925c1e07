#pragma once
// Mercury to Saturn from mean orbital elements (polynomials in centuries from 1900 January 0.5)
// and Kepler's equation; no perturbations, aberration, nutation or light time.

#include "engine/hooks.h"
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

// The five planets in TPlanetIndex order; for each, its place is computed and ShowPlanetResults
// runs. Reads Current.JD and Sun (Longitude, Distance, Obliquity, RA, Dec). Allocates nothing.
void ComputePlanets(const CalculationInputs& inputs, TEngineState& state, const EngineHooks& hooks);

// The step of the planet `planet` (its place, planet.Index): the record Planets[p], and the
// physical-ephemeris and satellite hooks at their place, given that place. Writes no label and
// no plot point (Noctilane makes those from the records).
void ShowPlanetResults(const CalculationInputs& inputs, const TPlanetWork& planet,
                       TEngineState& state, const EngineHooks& hooks);

}  // namespace engine
