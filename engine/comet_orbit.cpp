#include "engine/comet_orbit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/astronomical_constants.h"
#include "engine/angles.h"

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

namespace {

constexpr double kDeg = kDegToRad;
double Clamp1(double x) { return std::clamp(x, -1.0, 1.0); }

// The Sun of the date (its true longitude on the mean ecliptic and equinox of the date, and its
// distance), rectangular, turned back to the J2000 equator: the comet is in J2000, so the Sun is
// brought back by the transposed precession matrix (the matrix itself takes J2000 to the date:
// applying it would double the precession instead of removing it).
std::array<double, 3> SunOfDateToJ2000(const CometDaySun& sun, double eps, double lon) {
  const double x0 = sun.Distance * std::cos(lon);
  const double y0 = sun.Distance * std::sin(lon) * std::cos(eps);
  const double z0 = sun.Distance * std::sin(lon) * std::sin(eps);
  const PrecessionAngles pa = PrecessionAnglesAt(sun.JulianDay);
  const double ze = pa.Zeta * kDeg, zz = pa.Z * kDeg, th = pa.Theta * kDeg;
  const double p00 = std::cos(th) * std::cos(zz) * std::cos(ze) - std::sin(zz) * std::sin(ze);
  const double p01 = -std::sin(zz) * std::cos(ze) - std::cos(th) * std::cos(zz) * std::sin(ze);
  const double p02 = -std::sin(th) * std::cos(zz);
  const double p10 = std::cos(th) * std::sin(zz) * std::cos(ze) + std::cos(zz) * std::sin(ze);
  const double p11 = std::cos(zz) * std::cos(ze) - std::cos(th) * std::sin(zz) * std::sin(ze);
  const double p12 = -std::sin(th) * std::sin(zz);
  const double p20 = std::sin(th) * std::cos(ze);
  const double p21 = -std::sin(th) * std::sin(ze);
  const double p22 = std::cos(th);
  return {p00 * x0 + p10 * y0 + p20 * z0, p01 * x0 + p11 * y0 + p21 * z0,
          p02 * x0 + p12 * y0 + p22 * z0};
}

}  // namespace

CometPosition CometPositionAt(const CometOrbit& orbit, const CometDaySun& sun, double t) {
  // Orbit constants (Gauss vectors in equatorial coordinates). The elements refer to the J2000
  // ecliptic, so the orbit turns into the J2000 equator by the J2000 obliquity.
  const double eps0 = astro::kJ2000Obliquity * kDeg, node = orbit.Node * kDeg,
               incl = orbit.Incl * kDeg;
  const double f = std::cos(node);
  const double g = std::sin(node) * std::cos(eps0);
  const double h = std::sin(node) * std::sin(eps0);
  const double p = -std::sin(node) * std::cos(incl);
  const double q =
      std::cos(node) * std::cos(incl) * std::cos(eps0) - std::sin(incl) * std::sin(eps0);
  const double r =
      std::cos(node) * std::cos(incl) * std::sin(eps0) + std::sin(incl) * std::cos(eps0);
  const double bigA = std::atan2(f, p), bigB = std::atan2(g, q), bigC = std::atan2(h, r);
  const double a = std::hypot(f, p), b = std::hypot(g, q), c = std::hypot(h, r);

  // The Sun seen from the Earth, J2000 equator: the full theory's when the table gives it.
  const double eps = MeanObliquityAt(sun.JulianDay) * kDeg, lon = sun.Longitude * kDeg;
  const std::array<double, 3> sunJ2000 =
      sun.EarthToSun ? *sun.EarthToSun : SunOfDateToJ2000(sun, eps, lon);
  const double sunX = sunJ2000[0], sunY = sunJ2000[1], sunZ = sunJ2000[2];

  struct Heliocentric {
    double x, y, z, radius, v;
  };
  const auto cometAt = [&](double days) {
    const ConicPoint point = PointOnConic(orbit.Q, orbit.E, days);
    const double v = point.TrueAnomaly;
    const double radius = point.Radius;
    const double u = orbit.Peri * kDeg + v;
    return Heliocentric{radius * a * std::sin(bigA + u), radius * b * std::sin(bigB + u),
                        radius * c * std::sin(bigC + u), radius, v};
  };
  // Light time: the comet is seen where it stood Delta / c earlier. A comet grazing the Sun moves
  // minutes of arc in that time; three steps bring the time well below a millisecond.
  Heliocentric comet = cometAt(t);
  for (int step = 0; step < 3; ++step) {
    const double delta =
        std::sqrt((sunX + comet.x) * (sunX + comet.x) + (sunY + comet.y) * (sunY + comet.y) +
                  (sunZ + comet.z) * (sunZ + comet.z));
    comet = cometAt(t - astro::kLightTimeDaysPerAu * delta);
  }
  const double radius = comet.radius;

  const double xi = sunX + comet.x, eta = sunY + comet.y, zeta = sunZ + comet.z;
  CometPosition pos;
  double ra = std::atan2(eta, xi) / kDeg;
  if (ra < 0) ra += 360;
  pos.RA = ra / 15;
  if (pos.RA >= 24) pos.RA -= 24;
  pos.Delta = std::sqrt(xi * xi + eta * eta + zeta * zeta);
  pos.Dec = std::asin(Clamp1(zeta / pos.Delta)) / kDeg;
  pos.R = radius;
  pos.TrueAnomaly = comet.v / kDeg;
  pos.Magnitude = orbit.MagH + 5 * std::log10(pos.Delta) + orbit.MagK * std::log10(radius);
  const double sunR = std::sqrt(sunX * sunX + sunY * sunY + sunZ * sunZ);
  pos.Elongation = std::acos(Clamp1((sunR * sunR + pos.Delta * pos.Delta - radius * radius) /
                                    (2 * sunR * pos.Delta))) /
                   kDeg;
  pos.Phase = std::acos(Clamp1((radius * radius + pos.Delta * pos.Delta - sunR * sunR) /
                               (2 * radius * pos.Delta))) /
              kDeg;
  return pos;
}

}  // namespace engine
