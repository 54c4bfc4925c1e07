#include "satxy/vsop87.h"

namespace satxy {
namespace {

double EvaluateCoordinate(const VsopSeries (&powers)[4], double t) {
  double sum = 0.0;
  double tPower = 1.0;
  for (const VsopSeries& series : powers) {
    double part = 0.0;
    for (int i = 0; i < series.count; ++i) {
      const VsopTerm& term = series.terms[i];
      part += term.amplitude * std::cos(term.phase + term.frequency * t);
    }
    sum += part * tPower;
    tPower *= t;
  }
  return sum;
}

const VsopPlanet& Series(Planet planet) {
  switch (planet) {
    case Planet::Earth:
      return vsop87_data::kEarth;
    case Planet::Mars:
      return vsop87_data::kMars;
    case Planet::Saturn:
      break;
  }
  return vsop87_data::kSaturn;
}

}  // namespace

Vec3 HeliocentricEclipticJ2000(Planet planet, double jdTT) {
  const double t = (jdTT - astro::kJulianDayJ2000) / 365250.0;
  const VsopPlanet& series = Series(planet);
  return {EvaluateCoordinate(series.coordinates[0], t),
          EvaluateCoordinate(series.coordinates[1], t),
          EvaluateCoordinate(series.coordinates[2], t)};
}

}  // namespace satxy
