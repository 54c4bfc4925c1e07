// Heliocentric positions of the planets the satellite library needs, from truncated VSOP87A
// series (ecliptic and equinox J2000, AU).
#pragma once

#include "satxy/geometry.h"

namespace satxy {

struct VsopTerm {
  double amplitude;
  double phase;
  double frequency;
};

// The terms that multiply one power of the time.
struct VsopSeries {
  const VsopTerm* terms = nullptr;
  int count = 0;
};

struct VsopPlanet {
  VsopSeries coordinates[3][4];  // [x, y, z][power of t]
};

namespace vsop87_data {
extern const VsopPlanet kEarth;
extern const VsopPlanet kMars;
extern const VsopPlanet kSaturn;
}  // namespace vsop87_data

enum class Planet { Earth, Mars, Saturn };

// Heliocentric position at the instant jdTT (Julian day, Terrestrial Time), in AU, referred to
// the ecliptic and equinox J2000.
Vec3 HeliocentricEclipticJ2000(Planet planet, double jdTT);

}  // namespace satxy
