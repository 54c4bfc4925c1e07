#pragma once
// Position angle of the Moon's axis of rotation as seen from the Earth's centre.
//
// Given: the longitude of the Moon's mean ascending node `node`, the obliquity of the ecliptic
// `obliquity`, the Moon's right ascension `ra` and the optical libration in latitude
// `librationLat`, all in degrees.
// Returned: the position angle of the Moon's north pole, degrees from the north through the east,
// in -180..180 (within about ±25 in practice).
// Notes: the physical libration (below 0.04 degrees here) is left out, and the nutation in
// longitude is its main term in the node alone; both change the angle by a few thousandths of a
// degree.
// Reference: J. Meeus, Astronomical Algorithms (1998), chapter 53, the position angle of the axis.

#include <cmath>

#include "engine/angles.h"

namespace engine {

inline double LunarAxisPositionAngle(double node, double obliquity, double ra,
                                     double librationLat) {
  constexpr double kInclination = 1.54242;  // of the lunar equator on the ecliptic
  const double nutationLon = -17.20 / 3600 * SinD(node);
  const double v = node + nutationLon;
  const double x = SinD(kInclination) * SinD(v);
  const double y =
      SinD(kInclination) * CosD(v) * CosD(obliquity) - CosD(kInclination) * SinD(obliquity);
  const double omega = Atan2D(x, y);
  return AsinD(std::sqrt(x * x + y * y) * CosD(ra - omega) / CosD(librationLat));
}

}  // namespace engine
