#include "engine/sun_moon.h"

#include <cmath>

#include "core/astronomical_constants.h"
#include "engine/angles.h"
#include "engine/coordinates.h"
#include "engine/lunar_phases.h"

namespace engine {

namespace {

// One term of the lunar series: coefficient * sin or cos(d*D + m*M + mp*M' + f*F) * E^e.
struct MoonTerm {
  double coefficient;
  signed char d, m, mp, f, e;
};

constexpr MoonTerm kLongitudeTerms[] = {
    {6.288750, 0, 0, 1, 0, 0},    // M'
    {1.274018, 2, 0, -1, 0, 0},   // 2D - M'
    {0.658309, 2, 0, 0, 0, 0},    // 2D
    {0.213616, 0, 0, 2, 0, 0},    // 2M'
    {-0.185596, 0, 1, 0, 0, 1},   // M
    {-0.114336, 0, 0, 0, 2, 0},   // 2F
    {0.058793, 2, 0, -2, 0, 0},   // 2D - 2M'
    {0.057212, 2, -1, -1, 0, 1},  // 2D - M - M'
    {0.053320, 2, 0, 1, 0, 0},    // 2D + M'
    {0.045874, 2, -1, 0, 0, 1},   // 2D - M
    {0.041024, 0, -1, 1, 0, 1},   // M' - M
    {-0.034718, 1, 0, 0, 0, 0},   // D
    {-0.030465, 0, 1, 1, 0, 1},   // M + M'
    {0.015326, 2, 0, 0, -2, 0},   // 2D - 2F
    {-0.012528, 0, 0, 1, 2, 0},   // M' + 2F
    {-0.010980, 0, 0, -1, 2, 0},  // 2F - M'
    {0.010674, 4, 0, -1, 0, 0},   // 4D - M'
    {0.010034, 0, 0, 3, 0, 0},    // 3M'
    {0.008548, 4, 0, -2, 0, 0},   // 4D - 2M'
    {-0.007910, 2, 1, -1, 0, 1},  // 2D + M - M'
    {-0.006783, 2, 1, 0, 0, 1},   // 2D + M
    {0.005162, -1, 0, 1, 0, 0},   // M' - D
    {0.005000, 1, 1, 0, 0, 1},    // D + M
    {0.004049, 2, -1, 1, 0, 1},   // 2D + M' - M
    {0.003996, 2, 0, 2, 0, 0},    // 2D + 2M'
    {0.003862, 4, 0, 0, 0, 0},    // 4D
    {0.003665, 2, 0, -3, 0, 0},   // 2D - 3M'
    {0.002695, 0, -1, 2, 0, 1},   // 2M' - M
    {0.002602, -2, 0, 1, -2, 0},  // M' - 2D - 2F
    {0.002396, 2, -1, -2, 0, 1},  // 2D - M - 2M'
    {-0.002349, 1, 0, 1, 0, 0},   // D + M'
    {0.002249, 2, -2, 0, 0, 2},   // 2D - 2M
    {-0.002125, 0, 1, 2, 0, 1},   // M + 2M'
    {-0.002079, 0, 2, 0, 0, 2},   // 2M
    {0.002059, 2, -2, -1, 0, 2},  // 2D - 2M - M'
    {-0.001773, 2, 0, 1, -2, 0},  // 2D + M' - 2F
    {-0.001595, 2, 0, 0, 2, 0},   // 2D + 2F
    {0.001220, 4, -1, -1, 0, 1},  // 4D - M - M'
    {-0.001110, 0, 0, 2, 2, 0},   // 2M' + 2F
    {0.000892, -3, 0, 1, 0, 0},   // M' - 3D
    {-0.000811, 2, 1, 1, 0, 1},   // 2D + M + M'
    {0.000761, 4, -1, -2, 0, 1},  // 4D - M - 2M'
    {0.000717, 0, -2, 1, 0, 2},   // M' - 2M
    {0.000704, -2, -2, 1, 0, 2},  // M' - 2D - 2M
    {0.000693, 2, 1, -2, 0, 1},   // 2D + M - 2M'
    {0.000598, 2, -1, 0, -2, 1},  // 2D - M - 2F
    {0.000550, 4, 0, 1, 0, 0},    // 4D + M'
    {0.000538, 0, 0, 4, 0, 0},    // 4M'
    {0.000521, 4, -1, 0, 0, 1},   // 4D - M
    {0.000486, -1, 0, 2, 0, 0},   // 2M' - D
};

constexpr MoonTerm kLatitudeTerms[] = {
    {5.128189, 0, 0, 0, 1, 0},     // F
    {0.280606, 0, 0, 1, 1, 0},     // M' + F
    {0.277693, 0, 0, 1, -1, 0},    // M' - F
    {0.173238, 2, 0, 0, -1, 0},    // 2D - F
    {0.055413, 2, 0, -1, 1, 0},    // 2D + F - M'
    {0.046272, 2, 0, -1, -1, 0},   // 2D - M' - F
    {0.032573, 2, 0, 0, 1, 0},     // 2D + F
    {0.017198, 0, 0, 2, 1, 0},     // 2M' + F
    {0.009267, 2, 0, 1, -1, 0},    // 2D + M' - F
    {0.008823, 0, 0, 2, -1, 0},    // 2M' - F
    {0.008247, 2, -1, 0, -1, 1},   // 2D - M - F
    {0.004323, 2, 0, -2, -1, 0},   // 2D - 2M' - F
    {0.004200, 2, 0, 1, 1, 0},     // 2D + M' + F
    {0.003372, -2, -1, 0, 1, 1},   // F - 2D - M
    {0.002472, 2, -1, -1, 1, 1},   // 2D + F - M - M'
    {0.002222, 2, -1, 0, 1, 1},    // 2D + F - M
    {0.002072, 2, -1, -1, -1, 1},  // 2D - M - M' - F
    {0.001877, 0, -1, 1, 1, 1},    // M' + F - M
    {0.001828, 4, 0, -1, -1, 0},   // 4D - M' - F
    {-0.001803, 0, 1, 0, 1, 1},    // M + F
    {-0.001750, 0, 0, 0, 3, 0},    // 3F
    {0.001570, 0, -1, 1, -1, 1},   // M' - M - F
    {-0.001487, 1, 0, 0, 1, 0},    // D + F
    {-0.001481, 0, 1, 1, 1, 1},    // M + M' + F
    {0.001417, 0, -1, -1, 1, 1},   // F - M - M'
    {0.001350, 0, -1, 0, 1, 1},    // F - M
    {0.001330, -1, 0, 0, 1, 0},    // F - D
    {0.001106, 0, 0, 3, 1, 0},     // 3M' + F
    {0.001020, 4, 0, 0, -1, 0},    // 4D - F
    {0.000833, 4, 0, -1, 1, 0},    // 4D + F - M'
    {0.000781, 0, 0, 1, -3, 0},    // M' - 3F
    {0.000670, 4, 0, -2, 1, 0},    // 4D + F - 2M'
    {0.000606, 2, 0, 0, -3, 0},    // 2D - 3F
    {0.000597, 2, 0, 2, -1, 0},    // 2D + 2M' - F
    {0.000492, 2, -1, 1, -1, 1},   // 2D + M' - M - F
    {0.000450, -2, 0, 2, -1, 0},   // 2M' - 2D - F
    {0.000439, 0, 0, 3, -1, 0},    // 3M' - F
    {0.000423, 2, 0, 2, 1, 0},     // 2D + 2M' + F
    {0.000422, 2, 0, -3, -1, 0},   // 2D - 3M' - F
    {-0.000367, 2, 1, -1, 1, 1},   // 2D + M + F - M'
    {-0.000353, 2, 1, 0, 1, 1},    // 2D + M + F
    {0.000331, 4, 0, 0, 1, 0},     // 4D + F
    {0.000317, 2, -1, 1, 1, 1},    // 2D + M' + F - M
    {0.000306, 2, 0, -2, -1, 2},   // 2D - 2M' - F
    {-0.000283, 0, 0, 1, 3, 0},    // M' + 3F
};

constexpr MoonTerm kParallaxTerms[] = {
    {0.051818, 0, 0, 1, 0, 0},    // M'
    {0.009531, 2, 0, -1, 0, 0},   // 2D - M'
    {0.007843, 2, 0, 0, 0, 0},    // 2D
    {0.002824, 0, 0, 2, 0, 0},    // 2M'
    {0.000857, 2, 0, 1, 0, 0},    // 2D + M'
    {0.000533, 2, -1, 0, 0, 1},   // 2D - M
    {0.000401, 2, -1, -1, 0, 1},  // 2D - M - M'
    {0.000320, 0, -1, 1, 0, 1},   // M' - M
    {-0.000271, 1, 0, 0, 0, 0},   // D
    {-0.000264, 0, 1, 1, 0, 1},   // M + M'
    {-0.000198, 0, 0, -1, 2, 0},  // 2F - M'
    {0.000173, 0, 0, 3, 0, 0},    // 3M'
    {0.000167, 4, 0, -1, 0, 0},   // 4D - M'
    {-0.000111, 0, 1, 0, 0, 1},   // M
    {0.000103, 4, 0, -2, 0, 0},   // 4D - 2M'
    {-0.000084, -2, 0, 2, 0, 0},  // 2M' - 2D
    {-0.000083, 2, 1, 0, 0, 1},   // 2D + M
    {0.000079, 2, 2, 0, 0, 0},    // 2D + 2M
    {0.000072, 4, 0, 0, 0, 0},    // 4D
    {0.000064, 2, -1, 1, 0, 1},   // 2D + M' - M
    {-0.000063, 2, 1, -1, 0, 1},  // 2D + M - M'
    {0.000041, 1, 1, 0, 0, 1},    // D + M
    {0.000035, 0, -1, 2, 0, 1},   // 2M' - M
    {-0.000033, -2, 0, 3, 0, 0},  // 3M' - 2D
    {-0.000030, 1, 0, 1, 0, 0},   // D + M'
    {-0.000029, -2, 0, 0, 2, 0},  // 2F - 2D
    {-0.000029, 0, 1, 2, 0, 1},   // M + 2M'
    {0.000026, 2, -2, 0, 0, 2},   // 2D - 2M
    {-0.000023, -2, 0, 1, 2, 0},  // M' + 2F - 2D
    {0.000019, 4, -1, -1, 0, 2},  // 4D - M - M'
};

// A term's argument is a sum of multiples of D, M, M' and F, so its sine or cosine is a product of
// AngleMultiples (angle addition): the 125 terms cost four sine-cosine pairs instead of a call
// each.
struct SeriesAngles {
  AngleMultiples d, m, mPrime, f;
};

// Sums a series with sine (longitude, latitude) or cosine (parallax) of the arguments.
template <bool kCosine, std::size_t N>
double SumSeries(const MoonTerm (&terms)[N], const SeriesAngles& angles, double e) {
  double sum = 0;
  for (const MoonTerm& t : terms) {
    // (cos + i·sin)(dD + mM) then times M' and F.
    double c = angles.d.Cos(t.d) * angles.m.Cos(t.m) - angles.d.Sin(t.d) * angles.m.Sin(t.m);
    double s = angles.d.Sin(t.d) * angles.m.Cos(t.m) + angles.d.Cos(t.d) * angles.m.Sin(t.m);
    double c2 = c * angles.mPrime.Cos(t.mp) - s * angles.mPrime.Sin(t.mp);
    double s2 = s * angles.mPrime.Cos(t.mp) + c * angles.mPrime.Sin(t.mp);
    const double cosine = c2 * angles.f.Cos(t.f) - s2 * angles.f.Sin(t.f);
    const double sine = s2 * angles.f.Cos(t.f) + c2 * angles.f.Sin(t.f);
    double term = t.coefficient * (kCosine ? cosine : sine);
    if (t.e == 1) term *= e;
    if (t.e == 2) term *= e * e;
    sum += term;
  }
  return sum;
}

}  // namespace

void ComputeSun(TEngineState& state) {
  TEphemerisInstant& current = state.Current;
  TSunEphemeris& sun = state.Sun;

  const double t = astro::JulianCenturiesFromJ2000(current.JD);
  const double t2 = t * t;
  const double t3 = t2 * t;

  sun.MeanLongitude = ReduceInto360(280.46645 + 36000.76983 * t + 0.0003032 * t2);
  sun.MeanAnomaly = ReduceTowardsZero(357.5291 + 35999.0503 * t - 0.0001559 * t2 - 0.00000048 * t3);
  sun.Eccentricity = 0.016708617 - 0.000042037 * t - 0.0000001236 * t2;
  const double m = sun.MeanAnomaly;
  sun.EquationOfCenter = (1.9146 - 0.004817 * t - 0.000014 * t2) * SinD(m) +
                         (0.019993 - 0.000101 * t) * SinD(2 * m) + 0.00029 * SinD(3 * m);
  sun.Longitude = sun.MeanLongitude + sun.EquationOfCenter;
  sun.TrueAnomaly = m + sun.EquationOfCenter;
  const double e = sun.Eccentricity;
  sun.Distance = 1.000001018 * (1 - e * e) / (1 + e * CosD(sun.TrueAnomaly));
  sun.Omega = 125.04 - 1934.136 * t;
  sun.ApparentLongitude = sun.Longitude - 0.00569 - 0.00478 * SinD(sun.Omega);
  sun.Obliquity =
      23.452294 - 0.0130125 * t - 0.00000164 * t2 + 0.000000503 * t3 + 0.00256 * CosD(sun.Omega);

  const double lambda = sun.ApparentLongitude;
  const double epsilon = sun.Obliquity;
  const TEquatorial equatorial = EclipticToEquatorial(lambda, 0, epsilon);
  sun.RA = RightAscensionHours(equatorial.RightAscension);
  sun.Dec = equatorial.Declination;
}

void ComputeMoon(const CalculationInputs& inputs, TEngineState& state) {
  TEphemerisInstant& current = state.Current;
  const TSunEphemeris& sun = state.Sun;
  TMoonEphemeris& moon = state.Moon;

  // The zone hours count as minutes here: a new moon within that many minutes after the instant
  // already counts as the last one.
  const TDateTime reference = current.Instant + inputs.TimeSettings.TimeZoneHours / 1440.0;
  state.PhaseDates.LastNewMoon = PhaseAtOrBefore(mpNewMoon, reference, &state.Lunations);

  const double t = astro::JulianCenturiesFrom1900(current.JD);
  const double t2 = t * t;
  const double t3 = t2 * t;

  double lPrime = ReduceTowardsZero(270.434164 + 481267.8831 * t - 0.001133 * t2 + 0.0000019 * t3);
  double m = ReduceTowardsZero(358.475833 + 35999.0498 * t - 0.00015 * t2 - 0.0000033 * t3);
  double mPrime = ReduceTowardsZero(296.104608 + 477198.8491 * t + 0.009192 * t2 + 0.0000144 * t3);
  double d = ReduceTowardsZero(350.737486 + 445267.1142 * t - 0.001436 * t2 + 0.0000019 * t3);
  double f = ReduceTowardsZero(11.250889 + 483202.0251 * t - 0.003211 * t2 - 0.0000003 * t3);
  const double omega =
      ReduceTowardsZero(259.183275 - 1934.142 * t + 0.002078 * t2 + 0.0000022 * t3);

  const double a = SinD(51.2 + 20.2 * t);
  const double v = SinD(346.56 + 132.87 * t - 0.0091731 * t2);
  const double s = SinD(omega);
  lPrime += 0.000233 * a + 0.003964 * v + 0.001964 * s;
  m -= 0.001778 * a;
  mPrime += 0.000817 * a + 0.003964 * v + 0.002541 * s;
  d += 0.002011 * a + 0.003964 * v + 0.001964 * s;
  f += 0.003964 * v - 0.024691 * s - 0.004328 * SinD(omega + 275.05 - 2.3 * t);
  moon.MeanLongitude = lPrime;
  moon.MeanAnomaly = mPrime;
  moon.ArgLatitude = f;
  moon.Node = omega;

  const double e = 1 - 0.002495 * t - 0.00000752 * t2;

  const SeriesAngles angles{AngleMultiples(d), AngleMultiples(m), AngleMultiples(mPrime),
                            AngleMultiples(f)};
  moon.Longitude = lPrime + SumSeries<false>(kLongitudeTerms, angles, e);
  moon.LatitudeSum = SumSeries<false>(kLatitudeTerms, angles, e);
  moon.Latitude =
      moon.LatitudeSum * (1 - 0.0004664 * CosD(omega) - 0.0000754 * CosD(omega + 275.05 - 2.3 * t));
  moon.Parallax = 0.950724 + SumSeries<true>(kParallaxTerms, angles, e);
  moon.Distance = std::trunc(6378.14 / SinD(moon.Parallax));

  const double epsilon = sun.Obliquity;
  const double lambda = moon.Longitude;
  const double beta = moon.Latitude;
  const TEquatorial equatorial = EclipticToEquatorial(lambda, beta, epsilon);
  moon.RA = RightAscensionHours(equatorial.RightAscension);
  moon.Dec = equatorial.Declination;
  moon.LimbAngle = BrightLimbAngle(sun.RA * 15, sun.Dec, moon.RA * 15, moon.Dec);

  const double x = CosD(beta) * CosD(lambda - sun.Longitude);
  const double psi = Atan2D(std::sqrt(std::max(0.0, 1 - x * x)), x);
  moon.PhaseAngle =
      180 - psi - 0.01468 * SinD(psi) * (1 - 0.0549 * SinD(mPrime)) / (1 - 0.0167 * SinD(m));
  moon.Illumination = (1 + CosD(moon.PhaseAngle)) / 2;

  TPhaseDates& phases = state.PhaseDates;
  LunationCache* cache = &state.Lunations;
  const TDateTime lastNewMoon = phases.LastNewMoon;
  phases.FirstQuarter = PhaseAtOrAfter(mpFirstQuarter, lastNewMoon, cache);
  phases.FullMoon = PhaseAtOrAfter(mpFullMoon, lastNewMoon, cache);
  phases.LastQuarter = PhaseAtOrAfter(mpLastQuarter, lastNewMoon, cache);
  phases.NextNewMoon = PhaseAtOrAfter(mpNewMoon, reference, cache);
  // The searches give dynamical time; the dates are shown in the civil time of the entry.
  const TTimeSettings& time = inputs.TimeSettings;
  const double toCivil =
      (time.TimeZoneHours * 60.0 + time.TimeZoneMinutes) / 1440.0 - time.DeltaT / 86400.0;
  for (double* date : {&phases.LastNewMoon, &phases.FirstQuarter, &phases.FullMoon,
                       &phases.LastQuarter, &phases.NextNewMoon})
    *date += toCivil;

  ComputeLunarLibration(moon.LibrationLon, moon.LibrationLat, t, moon.Longitude, moon.LatitudeSum,
                        moon.ArgLatitude, moon.Node);
}

void ComputeLunarLibration(double& librationLon, double& librationLat, double t, double longitude,
                           double latitude, double argLatitude, double node) {
  const double t2 = t * t;
  const double l = ReduceTowardsZero(279.6967 + 36000.7689 * t + 0.000303 * t2);
  const double lPrime = ReduceTowardsZero(270.4342 + 481267.8331 * t - 0.001133 * t2);
  const double m = ReduceTowardsZero(358.4758 + 35999.0498 * t - 0.00015 * t2);
  const double mPrime = ReduceTowardsZero(296.1046 + 477198.8491 * t + 0.009192 * t2);
  const double omega = ReduceTowardsZero(259.1833 - 1934.142 * t + 0.002078 * t2);

  double deltaPsi = 0;  // arcseconds, summed in this order
  deltaPsi += -(17.2327 + 0.01737 * t) * SinD(omega);
  deltaPsi += -(1.2729 + 0.00013 * t) * SinD(2 * l);
  deltaPsi += 0.2088 * SinD(2 * omega);
  deltaPsi += -0.2037 * SinD(2 * lPrime);
  deltaPsi += (0.1261 - 0.00031 * t) * SinD(m);
  deltaPsi += 0.0675 * SinD(mPrime);
  deltaPsi += -(0.0497 - 0.00012 * t) * SinD(2 * l + m);
  deltaPsi += -0.0342 * SinD(2 * lPrime - omega);
  deltaPsi += -0.0261 * SinD(2 * lPrime + mPrime);
  deltaPsi += 0.0214 * SinD(2 * l - m);
  deltaPsi += -0.0149 * SinD(2 * l - 2 * lPrime + mPrime);
  deltaPsi += 0.0124 * SinD(2 * l - omega);
  deltaPsi += 0.0114 * SinD(2 * lPrime - mPrime);

  const double w = longitude - deltaPsi / 3600 - node;
  const double beta = latitude;
  constexpr double kInclination = 1.54242;
  const double a =
      Atan2D(SinD(w) * CosD(beta) * CosD(kInclination) - SinD(beta) * SinD(kInclination),
             CosD(w) * CosD(beta));
  librationLon = ReduceTowardsZero(a - argLatitude);
  librationLat = ReduceTowardsZero(
      AsinD(-SinD(w) * CosD(beta) * SinD(kInclination) - SinD(beta) * CosD(kInclination)));
}

}  // namespace engine
