#pragma once
// The two coordinate steps that the Sun, the Moon, the planets and Saturn's ring pole share: the
// ecliptic to equatorial conversion and the position angle of the bright limb.

#include "engine/angles.h"

namespace engine {

struct TEquatorial {
  double RightAscension;  // degrees, as atan2 gives it: -180..180
  double Declination;     // degrees
};

// Ecliptic longitude and latitude to equatorial coordinates, all in degrees, for the obliquity
// `epsilon`.
inline TEquatorial EclipticToEquatorial(double longitude, double latitude, double epsilon) {
  return {Atan2D(SinD(longitude) * CosD(epsilon) - TanD(latitude) * SinD(epsilon), CosD(longitude)),
          AsinD(SinD(latitude) * CosD(epsilon) + CosD(latitude) * SinD(epsilon) * SinD(longitude))};
}

// A right ascension in degrees (-180..180) as hours in 0..24.
inline double RightAscensionHours(double degrees) {
  return degrees < 0 ? (degrees + 360) / 15 : degrees / 15;
}

// Position angle of a body's bright limb, in 0..360 degrees (from the north through the east),
// from the Sun's and the body's right ascensions and declinations, all in degrees.
inline double BrightLimbAngle(double sunRA, double sunDec, double ra, double dec) {
  double limb = Atan2D(CosD(sunDec) * SinD(sunRA - ra),
                       SinD(sunDec) * CosD(dec) - CosD(sunDec) * SinD(dec) * CosD(sunRA - ra));
  if (limb < 0) limb += 360;
  return limb;
}

}  // namespace engine
