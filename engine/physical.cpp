#include "engine/physical.h"

#include <cmath>

#include "core/astronomical_constants.h"
#include "core/date_time.h"
#include "engine/angles.h"
#include "engine/coordinates.h"

namespace engine {

namespace {

struct OwnInstant {
  double T;  // centuries from J2000.0, not corrected for light time
  double d;  // days from J2000.0, corrected for light time
};

OwnInstant OwnInstantFor(const CivilDateTime& local, const TTimeSettings& time, double distance) {
  const double jde = OwnJulianDay(local, time);
  return {astro::JulianCenturiesFromJ2000(jde),
          jde - astro::kLightTimeDaysPerAu * distance - astro::kJulianDayJ2000};
}

double RaDegrees(const TPlanetWork& planet) { return planet.RA * 15.0; }

}  // namespace

double OwnJulianDay(const CivilDateTime& local, const TTimeSettings& time) {
  const double value = core::EncodeDateTime(local.Year, local.Month, local.Day, local.Hour,
                                            local.Minute, local.Second);
  return core::DateTimeToJulianDate(value) - time.TimeZoneHours / 24.0 -
         time.TimeZoneMinutes / 1440.0 + time.DeltaT / 86400.0;
}

double MeridianOffset(double poleRA, double poleDec, double ra, double dec) {
  return Atan2D(SinD(poleDec) * CosD(dec) * CosD(poleRA - ra) - CosD(poleDec) * SinD(dec),
                CosD(dec) * SinD(poleRA - ra));
}

double PolePositionAngle(double poleRA, double poleDec, double raHours, double dec) {
  const double ra = raHours * 15.0;
  return Atan2D(CosD(poleDec) * SinD(poleRA - ra),
                SinD(poleDec) * CosD(dec) - CosD(poleDec) * SinD(dec) * CosD(poleRA - ra));
}

double JupiterPoleAngle(double julianDay, double raHours, double dec) {
  const double t = astro::JulianCenturiesFromJ2000(julianDay);
  return PolePositionAngle(268.05 - 0.009 * t, 64.49 + 0.003 * t, raHours, dec);
}

double ComputeMercuryMeridian(const CivilDateTime& local, const TTimeSettings& time,
                              const TPlanetWork& planet) {
  const OwnInstant at = OwnInstantFor(local, time, planet.Distance);
  const double k =
      MeridianOffset(281.01 - 0.033 * at.T, 61.45 - 0.005 * at.T, RaDegrees(planet), planet.Dec);
  return ReduceInto360(330.4 + 6.1385025 * at.d - 3.47 * at.T - k);
}

void ComputeVenusMeridians(const CivilDateTime& local, const TTimeSettings& time,
                           const TPlanetWork& planet, double& surface, double& cloudLayer) {
  const OwnInstant at = OwnInstantFor(local, time, planet.Distance);
  const double k = MeridianOffset(272.76, 67.16, RaDegrees(planet), planet.Dec);
  // Venus turns backwards: the raw values decrease, and the meridian shown is their negative
  // (for every instant after the first days of 2000 the raw value is negative already).
  surface = ReduceInto360(-(160.2 - 1.4813688 * at.d - 3.47 * at.T - k));
  cloudLayer = ReduceInto360(-(160.5 - 85.7142857 * at.d - 3.47 * at.T - k));
}

void ComputeMarsMeridian(const CivilDateTime& local, double julianDay, const TPlanetWork& planet,
                         TPhysicalEphemeris& mars) {
  const double jd = julianDay;
  const double years = local.Year - 1905;
  const double poleRA = 316.55 + 0.00675 * years;
  const double poleDec = 52.85 + 0.003479 * years;
  const double w = ReduceTowardsZero(
      12.65 + 350.89200025 * (jd - astro::kLightTimeDaysPerAu * planet.Distance - 2433282.5));
  mars.CM[1] = ReduceInto360(w - MeridianOffset(poleRA, poleDec, RaDegrees(planet), planet.Dec));
  mars.PoleAngle = PolePositionAngle(poleRA, poleDec, planet.RA, planet.Dec);

  const double t = astro::JulianCenturiesFromJ2000(jd);
  const double poleLongitude = 352.9065 + 1.1733 * t;
  const double poleLatitude = 63.2818 - 0.00394 * t;
  const double beta = planet.GeoLatitude;
  mars.EarthDec =
      AsinD(-SinD(poleLatitude) * SinD(beta) -
            CosD(poleLatitude) * CosD(beta) * CosD(poleLongitude - planet.GeoLongitude));
}

void ComputeJupiterGeometry(double julianDay, TJupiterGeometry& geometry, double& earthDec) {
  const double d = julianDay - astro::kJulianDayJ2000;
  const double v = 172.74 + 0.00111588 * d;
  const double m = ReduceTowardsZero(357.529 + 0.9856003 * d);
  const double n = ReduceTowardsZero(20.02 + 0.0830853 * d + 0.329 * SinD(v));
  const double j = ReduceTowardsZero(66.115 + 0.9025179 * d - 0.329 * SinD(v));
  const double a = 1.915 * SinD(m) + 0.02 * SinD(2 * m);
  const double b = 5.555 * SinD(n) + 0.168 * SinD(2 * n);
  const double k = j + a - b;
  const double bigR = 1.00014 - 0.01671 * CosD(m) - 0.00014 * CosD(2 * m);
  const double r = 5.20872 - 0.25208 * CosD(n) - 0.00611 * CosD(2 * n);
  const double delta = std::sqrt(r * r + bigR * bigR - 2 * r * bigR * CosD(k));
  const double psi = AsinD(bigR * SinD(k) / delta);
  const double lambda = ReduceTowardsZero(34.35 + 0.083091 * d + 0.329 * SinD(v) + b);
  const double ds = 3.12 * SinD(lambda + 42.8);
  earthDec =
      ds - 2.22 * SinD(psi) * CosD(lambda + 22) - 1.3 * (r - delta) / delta * SinD(lambda - 100.5);
  geometry.Days = d;
  geometry.Distance = delta;
  geometry.Psi = psi;
  geometry.EquationB = b;
}

void ComputeJupiterMeridians(const CivilDateTime& local, const TTimeSettings& time,
                             double julianDay, const TPlanetWork& planet,
                             TPhysicalEphemeris& jupiter, TJupiterGeometry& geometry) {
  ComputeJupiterGeometry(julianDay, geometry, jupiter.EarthDec);

  const OwnInstant at = OwnInstantFor(local, time, planet.Distance);
  const double k =
      MeridianOffset(268.05 - 0.009 * at.T, 64.49 + 0.003 * at.T, RaDegrees(planet), planet.Dec);
  const double common = 1.29262 * at.T - k;
  jupiter.CM[1] = ReduceInto360(67.1 + 877.9 * at.d + common);
  jupiter.CM[2] = ReduceInto360(43.3 + 870.27 * at.d + common);
  jupiter.CM[3] = ReduceInto360(284.95 + 870.536 * at.d + common);  // IAU rotation
}

void ComputeSaturnMeridians(const CivilDateTime& local, const TTimeSettings& time, double obliquity,
                            const TPlanetWork& planet, TPhysicalEphemeris& saturn) {
  const OwnInstant at = OwnInstantFor(local, time, planet.Distance);
  const double t = at.T;
  const double ra = RaDegrees(planet);
  const double dec = planet.Dec;
  const double k = MeridianOffset(40.589 - 0.036 * t, 83.537 - 0.004 * t, ra, dec);
  const double common = -3.47 * t - k;
  saturn.CM[1] = ReduceInto360(227.2 + 844.3 * at.d + common);
  saturn.CM[2] = ReduceInto360(104.8 + 812.0 * at.d + common);
  saturn.CM[3] = ReduceInto360(38.9 + 810.7939024 * at.d + common);

  // The rings: their plane's inclination and node on the ecliptic, the tilt B towards the Earth,
  // and the position angle of their pole.
  const double i = 28.075216 - 0.012998 * t + 0.000004 * t * t;
  const double node = 169.50847 + 1.394681 * t + 0.000412 * t * t;
  const double lambda = planet.GeoLongitude;
  const double beta = planet.GeoLatitude;
  saturn.EarthDec = AsinD(SinD(i) * CosD(beta) * SinD(lambda - node) - CosD(i) * SinD(beta));

  const double epsilon = obliquity;
  const double poleLongitude = node - 90;
  const double poleLatitude = 90 - i;
  const TEquatorial pole = EclipticToEquatorial(poleLongitude, poleLatitude, epsilon);
  saturn.PoleAngle = PolePositionAngle(pole.RightAscension, pole.Declination, planet.RA, dec);
}

void ComputePolePositionAngles(TEngineState& state) {
  const double t = astro::JulianCenturiesFromJ2000(state.Current.JD);
  const TPlanetEphemeris& jupiter = state.Planets[piJupiter];
  const TPlanetEphemeris& mercury = state.Planets[piMercury];
  const TPlanetEphemeris& venus = state.Planets[piVenus];
  state.Physical[piJupiter].PoleAngle =
      PolePositionAngle(268.05 - 0.009 * t, 64.49 + 0.003 * t, jupiter.RA, jupiter.Dec);
  state.Physical[piMercury].PoleAngle =
      PolePositionAngle(281.01 - 0.033 * t, 61.45 - 0.005 * t, mercury.RA, mercury.Dec);
  state.Physical[piVenus].PoleAngle = PolePositionAngle(272.76, 67.16, venus.RA, venus.Dec);
}

}  // namespace engine
