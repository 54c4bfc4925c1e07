#include "engine/comet_orbit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/astronomical_constants.h"

namespace engine {

PrecessionAngles PrecessionAnglesAt(double julianDay) {
  const double t = (julianDay - 2451544.533) / 36524.2199;
  const double t2 = t * t, t3 = t2 * t;
  const double zeta = kPrecessionZetaPerCentury * t + 0.302 * t2 + 0.018 * t3;
  const double z = zeta + 0.791 * t2 + 0.001 * t3;
  const double theta = 2003.829 * t - 0.426 * t2 - 0.042 * t3;
  return {zeta / 3600.0, z / 3600.0, theta / 3600.0};
}

double MeanObliquityAt(double julianDay) {
  const double t = astro::JulianCenturiesFromJ2000(julianDay);
  return astro::kJ2000Obliquity - (46.815 * t + 0.00059 * t * t - 0.001813 * t * t * t) / 3600.0;
}

namespace {

// Stumpff functions c2 and c3 of psi = alpha * x^2; their series near 0, where the closed forms
// lose digits (and psi = 0 is the parabola).
void Stumpff(double psi, double& c2, double& c3) {
  if (psi > 1e-2) {
    const double s = std::sqrt(psi);
    c2 = (1 - std::cos(s)) / psi;
    c3 = (s - std::sin(s)) / (s * psi);
  } else if (psi < -1e-2) {
    const double s = std::sqrt(-psi);
    c2 = (std::cosh(s) - 1) / -psi;
    c3 = (std::sinh(s) - s) / (s * -psi);
  } else {
    c2 = 1.0 / 2 - psi * (1.0 / 24 - psi * (1.0 / 720 - psi * (1.0 / 40320 - psi / 3628800)));
    c3 = 1.0 / 6 - psi * (1.0 / 120 - psi * (1.0 / 5040 - psi * (1.0 / 362880 - psi / 39916800)));
  }
}

constexpr double kGaussK = 0.01720209895;  // AU^1.5 per day (square root of GM of the Sun)

}  // namespace

ConicPoint PointOnConic(double q, double e, double t) {
  const double alpha = (1 - e) / q;  // 1 / semi-major axis
  double tau = kGaussK * t;
  if (alpha > 0) {
    // An ellipse repeats: within half a period of the perihelion the universal variable stays
    // below pi * sqrt(a).
    const double period = 2 * std::numbers::pi / (alpha * std::sqrt(alpha));
    tau -= period * std::round(tau / period);
  }
  const double target = std::fabs(tau);
  // Kepler's equation in the universal variable x (perihelion start, no radial velocity):
  // target = x^3 c3 + q x (1 - psi c3), whose slope is the radius r >= q. It rises with x, so
  // x lies between 0 and target / q; Newton's steps stay within that bracket.
  double lo = 0, hi = target / q;
  // Start from the parabola's cubic; a hyperbola's x grows only as the logarithm of the time
  // (Newton's steps from above would creep down its exponential), so there from the hyperbolic
  // anomaly asinh(M / e), which lies just below the root.
  double x = std::cbrt(6 * target);
  if (alpha < 0) {
    const double root = std::sqrt(-alpha);
    x = std::min(x, std::asinh(target * root * root * root / e) / root);
  }
  x = std::min(hi, x);
  double c2 = 0.5, c3 = 1.0 / 6;
  for (int step = 0; step < 200; ++step) {
    const double psi = alpha * x * x;
    Stumpff(psi, c2, c3);
    const double f = x * x * x * c3 + q * x * (1 - psi * c3) - target;
    const double r = x * x * c2 + q * (1 - psi * c2);
    if (f > 0) {
      hi = x;
    } else {
      lo = x;
    }
    double next = x - f / r;
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    const bool done = std::fabs(next - x) <= 1e-15 * std::max(1.0, x);
    x = next;
    if (done || hi - lo <= 1e-15 * std::max(1.0, x)) break;
  }
  const double psi = alpha * x * x;
  Stumpff(psi, c2, c3);
  ConicPoint point;
  point.Radius = x * x * c2 + q * (1 - psi * c2);
  // The place from the perihelion one by the f and g functions: along the apse line q f, across
  // it g times the perihelion speed k sqrt((1 + e) / q).
  const double along = q - x * x * c2;
  const double across = (target - x * x * x * c3) * std::sqrt((1 + e) / q);
  point.TrueAnomaly = std::atan2(tau < 0 ? -across : across, along);
  return point;
}

}  // namespace engine
