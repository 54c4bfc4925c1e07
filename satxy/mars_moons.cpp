#include "satxy/mars_moons.h"

#include "satxy/frames.h"

namespace satxy {
namespace {

constexpr double kElementsEpoch = 2441266.5;  // 1971 November 11.0

struct MeanElements {
  double semiMajorAxisKm;
  double eccentricity;
  double inclination;          // orbit to Laplace plane
  double meanLongitude;        // measured N + K + along the orbit
  double pericentreLongitude;  // measured the same way
  double nodeOnLaplacePlane;   // K, from the node of the Laplace plane on the B1950 equator
  double laplaceNode;          // N, node of the Laplace plane on the B1950 equator
  double laplaceInclination;   // J, to the B1950 equator
};

// Angles in radians; the series are in degrees, days (d) and Julian years (y) from the epoch.
MeanElements ElementsAt(int moon, double jdTT) {
  const double d = jdTT - kElementsEpoch;
  const double y = d / 365.25;
  MeanElements e{};
  if (moon == 0) {
    e.semiMajorAxisKm = 9379.40;
    e.eccentricity = 0.014979;
    e.inclination = 1.1029;
    e.meanLongitude = 232.412 + 1128.8445566 * d + 0.001237 * y * y;
    e.pericentreLongitude = 278.96 + 0.435258 * d;
    e.nodeOnLaplacePlane = 327.90 - 0.435330 * d;
    e.laplaceNode = 47.386 - 0.00140 * y;
    e.laplaceInclination = 37.271 + 0.00080 * y;
  } else {
    e.semiMajorAxisKm = 23461.13;
    e.eccentricity = 0.000391;
    e.inclination = 1.7901;
    e.pericentreLongitude = 111.7 + 0.017985 * d;
    e.nodeOnLaplacePlane = 240.38 - 0.018008 * d;
    // Deimos's long-period term, in the node on the Laplace plane.
    e.meanLongitude =
        28.963 + 285.1618875 * d - 0.274 * std::sin((e.nodeOnLaplacePlane - 43.83) * kDegToRad);
    e.laplaceNode = 46.367 - 0.00138 * y;
    e.laplaceInclination = 36.623 + 0.00079 * y;
  }
  e.inclination *= kDegToRad;
  e.meanLongitude = std::fmod(e.meanLongitude, 360.0) * kDegToRad;
  e.pericentreLongitude = std::fmod(e.pericentreLongitude, 360.0) * kDegToRad;
  e.nodeOnLaplacePlane = std::fmod(e.nodeOnLaplacePlane, 360.0) * kDegToRad;
  e.laplaceNode *= kDegToRad;
  e.laplaceInclination *= kDegToRad;
  return e;
}

double EccentricAnomaly(double meanAnomaly, double eccentricity) {
  double anomaly = meanAnomaly;
  for (int i = 0; i < 8; ++i) {
    anomaly -= (anomaly - eccentricity * std::sin(anomaly) - meanAnomaly) /
               (1.0 - eccentricity * std::cos(anomaly));
  }
  return anomaly;
}

}  // namespace

Vec3 MarsMoonPositionJ2000(int moon, double jdTT) {
  const MeanElements e = ElementsAt(moon, jdTT);
  const double anomaly = EccentricAnomaly(e.meanLongitude - e.pericentreLongitude, e.eccentricity);
  const Vec3 inOrbit{
      e.semiMajorAxisKm * (std::cos(anomaly) - e.eccentricity),
      e.semiMajorAxisKm * std::sqrt(1.0 - e.eccentricity * e.eccentricity) * std::sin(anomaly),
      0.0};
  // Pericentre measured from the orbit's node on the Laplace plane.
  const double argumentOfPericentre = e.pericentreLongitude - e.nodeOnLaplacePlane - e.laplaceNode;
  const Mat3 orbitToB1950 = RotationZ(e.laplaceNode) * RotationX(e.laplaceInclination) *
                            RotationZ(e.nodeOnLaplacePlane) * RotationX(e.inclination) *
                            RotationZ(argumentOfPericentre);
  static const Mat3 b1950ToJ2000 = PrecessionMatrix(kB1950, astro::kJulianDayJ2000);
  return b1950ToJ2000 * (orbitToB1950 * inOrbit);
}

}  // namespace satxy
