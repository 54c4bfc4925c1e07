#include "satxy/saturn_moons.h"

#include "satxy/frames.h"

namespace satxy {

// The theory's distances (e.g. Titan's 20.216193) and its perspective constant (2475 radii to
// the AU) both point to a unit of about 60 440 km.
const double kSaturnTheoryRadiusKm = kAuKm / 2475.0;

namespace {

constexpr double kD = kDegToRad;
// Saturn's equator on the B1950 ecliptic: inclination and ascending node.
constexpr double kEquatorInclination = 28.0817 * kD;
constexpr double kEquatorNode = 168.8112 * kD;

// Orbit of one satellite as the theory gives it: true longitude λ, radius r (Saturn radii),
// inclination γ and node Ω, both on Saturn's equator.
struct SatelliteOrbit {
  double longitude;
  double radius;
  double inclination;
  double node;
};

// The arguments shared by the satellites, for one instant.
struct Arguments {
  double t1, t2, t4, t5, t6, t7, t8, t9, t10, t11;
  double w0, w1, w2, w3, w4, w5, w6, w7, w8;
  double e1;

  explicit Arguments(double jde) {
    t1 = jde - 2411093.0;
    t2 = t1 / 365.25;
    const double t3 = (jde - 2433282.423) / 365.25 + 1950.0;
    t4 = jde - 2411368.0;
    t5 = t4 / 365.25;
    t6 = jde - astro::kJulianDay1900;
    t7 = t6 / 36525.0;
    t8 = t6 / 365.25;
    t9 = (jde - 2442000.5) / 365.25;
    t10 = jde - 2409786.0;
    t11 = t10 / 36525.0;
    w0 = 5.095 * (t3 - 1866.39) * kD;
    w1 = (74.4 + 32.39 * t2) * kD;
    w2 = (134.3 + 92.62 * t2) * kD;
    w3 = (42.0 - 0.5118 * t5) * kD;
    w4 = (276.59 + 0.5118 * t5) * kD;
    w5 = (267.2635 + 1222.1136 * t7) * kD;
    w6 = (175.4762 + 1221.5515 * t7) * kD;
    w7 = (2.4891 + 0.002435 * t7) * kD;
    w8 = (113.35 - 0.2597 * t7) * kD;
    e1 = 0.05589 - 0.000346 * t7;
  }
};

// Outer satellites: from mean longitude λ', pericentre p, eccentricity e, semi-major axis a and
// the node Ω and inclination i on the B1950 ecliptic, to the orbit on Saturn's equator.
SatelliteOrbit FromEclipticElements(double meanLongitude, double pericentre, double e, double a,
                                    double node, double inclination) {
  const double s1 = std::sin(kEquatorInclination);
  const double c1 = std::cos(kEquatorInclination);
  const double m = meanLongitude - pericentre;
  const double e2 = e * e;
  const double e3 = e2 * e;
  const double e4 = e2 * e2;
  const double e5 = e3 * e2;
  const double centre = (2.0 * e - 0.25 * e3 + 0.0520833333 * e5) * std::sin(m) +
                        (1.25 * e2 - 0.458333333 * e4) * std::sin(2.0 * m) +
                        (1.083333333 * e3 - 0.671875 * e5) * std::sin(3.0 * m) +
                        1.072917 * e4 * std::sin(4.0 * m) + 1.142708 * e5 * std::sin(5.0 * m);
  SatelliteOrbit orbit{};
  orbit.radius = a * (1.0 - e2) / (1.0 + e * std::cos(m + centre));
  const double g = node - kEquatorNode;
  const double a1 = std::sin(inclination) * std::sin(g);
  const double a2 = c1 * std::sin(inclination) * std::cos(g) - s1 * std::cos(inclination);
  orbit.inclination = std::asin(std::hypot(a1, a2));
  const double u = std::atan2(a1, a2);
  orbit.node = kEquatorNode + u;
  const double h = c1 * std::sin(inclination) - s1 * std::cos(inclination) * std::cos(g);
  const double psi = std::atan2(s1 * std::sin(g), h);
  orbit.longitude = meanLongitude + centre + u - g - psi;
  return orbit;
}

SatelliteOrbit Mimas(const Arguments& q) {
  const double l = (127.64 + 381.994497 * q.t1 - 43.57 * std::sin(q.w0) -
                    0.720 * std::sin(3.0 * q.w0) - 0.02144 * std::sin(5.0 * q.w0)) *
                   kD;
  const double p = (106.1 + 365.549 * q.t2) * kD;
  const double m = l - p;
  const double c =
      (2.18287 * std::sin(m) + 0.025988 * std::sin(2.0 * m) + 0.00043 * std::sin(3.0 * m)) * kD;
  return {l + c, 3.06879 / (1.0 + 0.01905 * std::cos(m + c)), 1.563 * kD,
          (54.5 - 365.072 * q.t2) * kD};
}

SatelliteOrbit Enceladus(const Arguments& q) {
  const double l =
      (200.317 + 262.7319002 * q.t1 + 0.25667 * std::sin(q.w1) + 0.20883 * std::sin(q.w2)) * kD;
  const double p = (309.107 + 123.44121 * q.t2) * kD;
  const double m = l - p;
  const double c = (0.55577 * std::sin(m) + 0.00168 * std::sin(2.0 * m)) * kD;
  return {l + c, 3.94118 / (1.0 + 0.00485 * std::cos(m + c)), 0.0262 * kD,
          (348.0 - 151.95 * q.t2) * kD};
}

SatelliteOrbit Tethys(const Arguments& q) {
  const double l = (285.306 + 190.69791226 * q.t1 + 2.063 * std::sin(q.w0) +
                    0.03409 * std::sin(3.0 * q.w0) + 0.001015 * std::sin(5.0 * q.w0)) *
                   kD;
  return {l, 4.880998, 1.0976 * kD, (111.33 - 72.2441 * q.t2) * kD};
}

SatelliteOrbit Dione(const Arguments& q) {
  const double l =
      (254.712 + 131.53493193 * q.t1 - 0.0215 * std::sin(q.w1) - 0.01733 * std::sin(q.w2)) * kD;
  const double p = (174.8 + 30.820 * q.t2) * kD;
  const double m = l - p;
  const double c = (0.24717 * std::sin(m) + 0.00033 * std::sin(2.0 * m)) * kD;
  return {l + c, 6.24871 / (1.0 + 0.002157 * std::cos(m + c)), 0.0139 * kD,
          (232.0 - 30.27 * q.t2) * kD};
}

SatelliteOrbit Rhea(const Arguments& q) {
  const double pPrime = (342.7 + 10.057 * q.t2) * kD;
  const double a1 = 0.000265 * std::sin(pPrime) + 0.001 * std::sin(q.w4);
  const double a2 = 0.000265 * std::cos(pPrime) + 0.001 * std::cos(q.w4);
  const double e = std::hypot(a1, a2);
  const double p = std::atan2(a1, a2);
  const double n = (345.0 - 10.057 * q.t2) * kD;
  const double lambda = (359.244 + 79.69004720 * q.t1 + 0.086754 * std::sin(n)) * kD;
  const double i = (28.0362 + 0.346898 * std::cos(n) + 0.01930 * std::cos(q.w3)) * kD;
  const double node = (168.8034 + 0.736936 * std::sin(n) + 0.041 * std::sin(q.w3)) * kD;
  return FromEclipticElements(lambda, p, e, 8.725924, node, i);
}

SatelliteOrbit Titan(const Arguments& q) {
  const double l = (261.1582 + 22.57697855 * q.t4 + 0.074025 * std::sin(q.w3)) * kD;
  const double iPrime = (27.45141 + 0.295999 * std::cos(q.w3)) * kD;
  const double nodePrime = (168.66925 + 0.628808 * std::sin(q.w3)) * kD;
  const double a1 = std::sin(q.w7) * std::sin(nodePrime - q.w8);
  const double a2 = std::cos(q.w7) * std::sin(iPrime) -
                    std::sin(q.w7) * std::cos(iPrime) * std::cos(nodePrime - q.w8);
  const double g0 = 102.8623 * kD;
  const double psi = std::atan2(a1, a2);
  const double s = std::hypot(a1, a2);
  double g = q.w4 - nodePrime - psi;
  double varpi = 0.0;
  for (int i = 0; i < 3; ++i) {
    varpi = q.w4 + 0.37515 * kD * (std::sin(2.0 * g) - std::sin(2.0 * g0));
    g = varpi - nodePrime - psi;
  }
  const double ePrime = 0.029092 + 0.00019048 * (std::cos(2.0 * g) - std::cos(2.0 * g0));
  const double qq = 2.0 * (q.w5 - varpi);
  const double b1 = std::sin(iPrime) * std::sin(nodePrime - q.w8);
  const double b2 = std::cos(q.w7) * std::sin(iPrime) * std::cos(nodePrime - q.w8) -
                    std::sin(q.w7) * std::cos(iPrime);
  const double theta = std::atan2(b1, b2) + q.w8;
  const double e = ePrime + 0.002778797 * ePrime * std::cos(qq);
  const double p = varpi + 0.159215 * kD * std::sin(qq);
  const double u = 2.0 * q.w5 - 2.0 * theta + psi;
  const double h =
      0.9375 * ePrime * ePrime * std::sin(qq) + 0.1875 * s * s * std::sin(2.0 * (q.w5 - theta));
  const double lambda =
      l - 0.254744 * kD * (q.e1 * std::sin(q.w6) + 0.75 * q.e1 * q.e1 * std::sin(2.0 * q.w6) + h);
  const double i = iPrime + 0.031843 * kD * s * std::cos(u);
  const double node = nodePrime + 0.031843 * kD * s * std::sin(u) / std::sin(iPrime);
  return FromEclipticElements(lambda, p, e, 20.216193, node, i);
}

SatelliteOrbit Hyperion(const Arguments& q) {
  const double eta = (92.39 + 0.5621071 * q.t6) * kD;
  const double zeta = (148.19 - 19.18 * q.t8) * kD;
  const double theta = (184.8 - 35.41 * q.t9) * kD;
  const double thetaPrime = theta - 7.5 * kD;
  const double as = (176.0 + 12.22 * q.t8) * kD;
  const double bs = (8.0 + 24.44 * q.t8) * kD;
  const double cs = bs + 5.0 * kD;
  const double varpi = (69.898 - 18.67088 * q.t8) * kD;
  const double phi = 2.0 * (varpi - q.w5);
  const double chi = (94.9 - 2.292 * q.t8) * kD;
  const double a = 24.50601 - 0.08686 * std::cos(eta) - 0.00166 * std::cos(zeta + eta) +
                   0.00175 * std::cos(zeta - eta);
  const double e = 0.103458 - 0.004099 * std::cos(eta) - 0.000167 * std::cos(zeta + eta) +
                   0.000235 * std::cos(zeta - eta) + 0.02303 * std::cos(zeta) -
                   0.00212 * std::cos(2.0 * zeta) + 0.000151 * std::cos(3.0 * zeta) +
                   0.00013 * std::cos(phi);
  const double p = varpi + (0.15648 * std::sin(chi) - 0.4457 * std::sin(eta) -
                            0.2657 * std::sin(zeta + eta) - 0.3573 * std::sin(zeta - eta) -
                            12.872 * std::sin(zeta) + 1.668 * std::sin(2.0 * zeta) -
                            0.2419 * std::sin(3.0 * zeta) - 0.07 * std::sin(phi)) *
                               kD;
  const double lambda =
      (177.047 + 16.91993829 * q.t6) * kD +
      (0.15648 * std::sin(chi) + 9.142 * std::sin(eta) + 0.007 * std::sin(2.0 * eta) -
       0.014 * std::sin(3.0 * eta) + 0.2275 * std::sin(zeta + eta) + 0.2112 * std::sin(zeta - eta) -
       0.26 * std::sin(zeta) - 0.0098 * std::sin(2.0 * zeta) - 0.013 * std::sin(as) +
       0.017 * std::sin(bs) - 0.0303 * std::sin(phi)) *
          kD;
  const double i = (27.3347 + 0.6434886 * std::cos(chi) + 0.315 * std::cos(q.w3) +
                    0.018 * std::cos(theta) - 0.018 * std::cos(cs)) *
                   kD;
  const double node = (168.6812 + 1.40136 * std::cos(chi) + 0.68599 * std::sin(q.w3) -
                       0.0392 * std::sin(cs) + 0.0366 * std::sin(thetaPrime)) *
                      kD;
  return FromEclipticElements(lambda, p, e, a, node, i);
}

SatelliteOrbit Iapetus(const Arguments& q) {
  const double l = (261.1582 + 22.57697855 * q.t4) * kD;
  const double varpiPrime = (91.796 + 0.562 * q.t7) * kD;
  const double psi = (4.367 - 0.195 * q.t7) * kD;
  const double theta = (146.819 - 3.198 * q.t7) * kD;
  const double phi = (60.470 + 1.521 * q.t7) * kD;
  const double bigPhi = (205.055 - 2.091 * q.t7) * kD;
  const double ePrime = 0.028298 + 0.001156 * q.t11;
  const double varpi0 = (352.91 + 11.71 * q.t11) * kD;
  const double mu = (76.3852 + 4.53795125 * q.t10) * kD;
  const double t11 = q.t11;
  const double iPrime = (18.4602 + t11 * (-0.9518 + t11 * (-0.072 + t11 * 0.0054))) * kD;
  const double nodePrime = (143.198 + t11 * (-3.919 + t11 * (0.116 + t11 * 0.008))) * kD;
  const double ll = mu - varpi0;
  const double g = varpi0 - nodePrime - psi;
  const double g1 = varpi0 - nodePrime - phi;
  const double ls = q.w5 - varpiPrime;
  const double gs = varpiPrime - theta;
  const double lT = l - q.w4;
  const double gT = q.w4 - bigPhi;
  const double u1 = 2.0 * (ll + g - ls - gs);
  const double u2 = ll + g1 - lT - gT;
  const double u3 = ll + 2.0 * (g - ls - gs);
  const double u4 = lT + gT - g1;
  const double u5 = 2.0 * (ls + gs);
  const double a = 58.935028 + 0.004638 * std::cos(u1) + 0.058222 * std::cos(u2);
  const double e = ePrime - 0.0014097 * std::cos(g1 - gT) + 0.0003733 * std::cos(u5 - 2.0 * g) +
                   0.0001180 * std::cos(u3) + 0.0002408 * std::cos(ll) +
                   0.0002849 * std::cos(ll + u2) + 0.0006190 * std::cos(u4);
  const double w =
      (0.08077 * std::sin(g1 - gT) + 0.02139 * std::sin(u5 - 2.0 * g) - 0.00676 * std::sin(u3) +
       0.01380 * std::sin(ll) + 0.01632 * std::sin(ll + u2) + 0.03547 * std::sin(u4)) *
      kD;
  const double p = varpi0 + w / ePrime;
  const double lambda =
      mu + (-0.04299 * std::sin(u2) - 0.00789 * std::sin(u1) - 0.06312 * std::sin(ls) -
            0.00295 * std::sin(2.0 * ls) - 0.02231 * std::sin(u5) + 0.00650 * std::sin(u5 + psi)) *
               kD;
  const double longPeriod = ll + g1 + lT + gT + phi;
  const double i = iPrime + (0.04204 * std::cos(u5 + psi) + 0.00235 * std::cos(longPeriod) +
                             0.00360 * std::cos(u2 + phi)) *
                                kD;
  const double wPrime = (0.04204 * std::sin(u5 + psi) + 0.00235 * std::sin(longPeriod) +
                         0.00358 * std::sin(u2 + phi)) *
                        kD;
  const double node = nodePrime + wPrime / std::sin(iPrime);
  return FromEclipticElements(lambda, p, e, a, node, i);
}

SatelliteOrbit OrbitOf(int moon, const Arguments& q) {
  switch (moon) {
    case 0:
      return Mimas(q);
    case 1:
      return Enceladus(q);
    case 2:
      return Tethys(q);
    case 3:
      return Dione(q);
    case 4:
      return Rhea(q);
    case 5:
      return Titan(q);
    case 6:
      return Hyperion(q);
    default:
      return Iapetus(q);
  }
}

// Saturn's equator frame (x toward the equator's ascending node on the ecliptic) to the B1950
// ecliptic.
const Mat3& EquatorToEcliptic() {
  static const Mat3 rotation = RotationZ(kEquatorNode) * RotationX(kEquatorInclination);
  return rotation;
}

const Mat3& EclipticB1950ToEquatorJ2000() {
  static const Mat3 rotation = PrecessionMatrix(kB1950, astro::kJulianDayJ2000) *
                               EclipticToEquatorial(MeanObliquity(kB1950));
  return rotation;
}

}  // namespace

Vec3 SaturnMoonPositionB1950Ecliptic(int moon, double jdTT) {
  const SatelliteOrbit orbit = OrbitOf(moon, Arguments(jdTT));
  const double u = orbit.longitude - orbit.node;
  const double w = orbit.node - kEquatorNode;
  const double r = orbit.radius;
  const Vec3 onEquator{
      r * (std::cos(u) * std::cos(w) - std::sin(u) * std::cos(orbit.inclination) * std::sin(w)),
      r * (std::sin(u) * std::cos(w) * std::cos(orbit.inclination) + std::cos(u) * std::sin(w)),
      r * std::sin(u) * std::sin(orbit.inclination)};
  return EquatorToEcliptic() * onEquator;
}

Vec3 SaturnMoonPositionJ2000(int moon, double jdTT) {
  return kSaturnTheoryRadiusKm *
         (EclipticB1950ToEquatorJ2000() * SaturnMoonPositionB1950Ecliptic(moon, jdTT));
}

Vec3 SaturnTheoryPoleJ2000() {
  return EclipticB1950ToEquatorJ2000() * (EquatorToEcliptic() * Vec3{0.0, 0.0, 1.0});
}

}  // namespace satxy
