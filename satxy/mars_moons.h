// Phobos and Deimos from mean orbital elements referred to their Laplace planes (Sinclair,
// Astron. Astrophys. 220, 321, 1989; the elements of the Explanatory Supplement to the
// Astronomical Almanac, 1992): mean longitude with Phobos's secular acceleration, the
// pericentres advancing and the nodes regressing on planes that themselves follow Mars's pole.
#pragma once

#include "satxy/geometry.h"

namespace satxy {

constexpr int kMarsMoonCount = 2;  // Phobos, Deimos

// Mars-centred position of moon 0 (Phobos) or 1 (Deimos) at jdTT, in km, referred to the
// mean equator and equinox J2000.
Vec3 MarsMoonPositionJ2000(int moon, double jdTT);

}  // namespace satxy
