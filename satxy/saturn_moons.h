// The eight major satellites of Saturn from the analytic theory of the standard textbook of
// astronomical algorithms (chapter "Positions of the satellites of Saturn", after Dourneau and
// Harper & Taylor): mean longitudes, orbital radii, inclinations and nodes referred to the
// ecliptic and equinox B1950, distances in Saturn radii.
#pragma once

#include "satxy/geometry.h"

namespace satxy {

constexpr int kSaturnMoonCount = 8;  // Mimas, Enceladus, Tethys, Dione, Rhea, Titan, Hyperion,
                                     // Iapetus

// Length of the theory's distance unit, the Saturn radius, in km.
extern const double kSaturnTheoryRadiusKm;

// Saturn-centred position of moon k (0 Mimas ... 7 Iapetus) at jdTT, in Saturn radii, referred
// to the mean ecliptic and equinox B1950.
Vec3 SaturnMoonPositionB1950Ecliptic(int moon, double jdTT);

// The same in km, referred to the mean equator and equinox J2000.
Vec3 SaturnMoonPositionJ2000(int moon, double jdTT);

// Unit vector of Saturn's north pole as the theory places it (B1950 ecliptic frame turned to
// the J2000 equator).
Vec3 SaturnTheoryPoleJ2000();

}  // namespace satxy
