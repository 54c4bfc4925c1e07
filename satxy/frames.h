// Reference-frame changes between the ecliptic and equator frames the satellite theories use.
#pragma once

#include "satxy/geometry.h"

namespace satxy {

// Mean obliquity of the ecliptic at jdTT (IAU 1976), radians.
double MeanObliquity(double jdTT);

// Turns ecliptic rectangular coordinates into equatorial ones for the same epoch.
Mat3 EclipticToEquatorial(double obliquity);

// Turns equatorial coordinates referred to the mean equator and equinox of jdFrom into the
// mean equator and equinox of jdTo (IAU 1976 precession).
Mat3 PrecessionMatrix(double jdFrom, double jdTo);

}  // namespace satxy
