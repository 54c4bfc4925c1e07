#include "satxy/satxy.h"

#include "satxy/frames.h"
#include "satxy/mars_moons.h"
#include "satxy/saturn_moons.h"
#include "satxy/vsop87.h"

namespace satxy {
namespace {

Vec3 HeliocentricEquatorJ2000(Planet planet, double jdTT) {
  static const Mat3 eclipticToEquator = EclipticToEquatorial(MeanObliquity(astro::kJulianDayJ2000));
  return eclipticToEquator * HeliocentricEclipticJ2000(planet, jdTT);
}

// Planet-centred satellite position (km, J2000 equator).
Vec3 SatellitePosition(int body, int moon, double jdTT) {
  return body == kBodyMars ? MarsMoonPositionJ2000(moon, jdTT)
                           : SaturnMoonPositionJ2000(moon, jdTT);
}

}  // namespace

int SatelliteCount(int body) {
  switch (body) {
    case kBodyMars:
      return kMarsMoonCount;
    case kBodySaturn:
      return kSaturnMoonCount;
    default:
      return 0;
  }
}

PlanetView ViewPlanet(int body, double jdTT) {
  const Planet planet = body == kBodyMars ? Planet::Mars : Planet::Saturn;
  const Vec3 earth = HeliocentricEquatorJ2000(Planet::Earth, jdTT);
  PlanetView view;
  for (int i = 0; i < 3; ++i) {
    view.geocentric = HeliocentricEquatorJ2000(planet, jdTT - view.lightTimeDays) - earth;
    view.lightTimeDays = Norm(view.geocentric) * astro::kLightTimeDaysPerAu;
  }
  return view;
}

int ComputeSatelliteOffsets(double jdTT, int body, double* x, double* y, SkyAxes axes) {
  const int count = SatelliteCount(body);
  if (count == 0) {
    return kSatxyUnknownBody;
  }
  if (x == nullptr || y == nullptr || !std::isfinite(jdTT)) {
    return kSatxyBadArgument;
  }
  if (jdTT < kFirstJulianDay || jdTT > kLastJulianDay) {
    return kSatxyOutOfRange;
  }

  const PlanetView view = ViewPlanet(body, jdTT);
  const Mat3 toAxes =
      axes == SkyAxes::MeanEquatorOfDate ? PrecessionMatrix(astro::kJulianDayJ2000, jdTT) : Mat3{};
  const Vec3 planet = toAxes * view.geocentric;
  const double distance = Norm(planet);
  const Vec3 toward = (1.0 / distance) * planet;
  // Tangent-plane axes at the planet: east and north on the sky.
  const double horizontal = std::hypot(toward.x, toward.y);
  const Vec3 east{-toward.y / horizontal, toward.x / horizontal, 0.0};
  const Vec3 north{-toward.z * east.y, toward.z * east.x, horizontal};

  for (int k = 0; k < count; ++k) {
    // A satellite behind the planet is seen as it was a little earlier than the planet.
    double when = jdTT - view.lightTimeDays;
    Vec3 satellite = (1.0 / kAuKm) * (toAxes * SatellitePosition(body, k, when));
    when -= Dot(satellite, toward) * astro::kLightTimeDaysPerAu;
    satellite = (1.0 / kAuKm) * (toAxes * SatellitePosition(body, k, when));
    const double depth = distance + Dot(satellite, toward);
    x[k] = Dot(satellite, east) / depth * kRadToArcsec;
    y[k] = Dot(satellite, north) / depth * kRadToArcsec;
  }
  return kSatxyOk;
}

}  // namespace satxy
