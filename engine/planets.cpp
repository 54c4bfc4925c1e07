#include "engine/planets.h"

#include <cmath>

#include "core/astronomical_constants.h"
#include "core/number_text.h"
#include "engine/angles.h"
#include "engine/coordinates.h"
#include "engine/physical.h"
#include "engine/satellites.h"

namespace engine {

const TPlanetElementTable PlanetElements = {
    // Mean longitude L
    {
        {178.179078, 149474.07078, 0.0003011, 0},
        {342.767053, 58519.21191, 0.0003097, 0},
        {293.737334, 19141.69551, 0.0003107, 0},
        {238.049257, 3036.301986, 0.0003347, -0.00000165},
        {266.564377, 1223.509884, 0.0003245, -0.0000058},
    },
    // Semi-major axis a
    {0.3870986, 0.7233316, 1.5236883, 5.202561, 9.554747},
    // Eccentricity e
    {
        {0.20561421, 0.00002046, -0.00000003, 0},
        {0.00682069, -0.00004774, 0.000000091, 0},
        {0.0933129, 0.000092064, -0.000000077, 0},
        {0.04833475, 0.00016418, -0.0000004676, -0.0000000017},
        {0.05589232, -0.0003455, -0.000000728, 0.00000000074},
    },
    // Inclination i
    {
        {7.002881, 0.0018608, -0.0000183, 0},
        {3.393631, 0.0010058, -0.000001, 0},
        {1.850333, -0.000675, 0.0000126, 0},
        {1.308736, -0.0056961, 0.0000039, 0},
        {2.492519, -0.0039189, -0.00001549, 0.00000004},
    },
    // Argument of perihelion
    {
        {28.753753, 0.3702806, 0.0001208, 0},
        {54.384186, 0.5081861, -0.0013864, 0},
        {285.431761, 1.0697667, 0.0001313, 0.00000414},
        {273.277558, 0.5994317, 0.00070405, 0.00000508},
        {338.3078, 1.0852207, 0.00097854, 0.00000992},
    },
    // Longitude of the ascending node
    {
        {47.145944, 1.1852083, 0.0001739, 0},
        {75.779647, 0.89985, 0.00041, 0},
        {48.786442, 0.7709917, -0.0000014, -0.00000533},
        {99.443414, 1.01053, 0.00035222, -0.00000851},
        {112.790414, 0.8731951, -0.00015218, -0.00000531},
    },
    // Mean anomaly M
    {
        {102.27938, 149472.51529, 0.000007},
        {212.60322, 58517.80387, 0.001286},
        {319.51913, 19139.85475, 0.000181},
        {225.32833, 3034.69202, -0.000722},
        {175.46622, 1221.55147, -0.000502},
    },
};
static_assert(sizeof(TPlanetElementTable) == 120 * sizeof(double), "120 coefficients");

namespace {

constexpr double kKmPerAu = 149597870;
constexpr double kArcsecondsPerRadian = 206369;  // the program's own factor
constexpr double kEquatorialDiameterKm[kPlanetCount] = {4878, 12104, 6786, 142984, 0};
constexpr double kSaturnDiameterAt1Au = 165.46;  // arcseconds

double Polynomial(const double (&c)[4], double t, double t2, double t3) {
  return c[0] + c[1] * t + c[2] * t2 + c[3] * t3;
}

// L, the perihelion, the node and M are reduced only above 360; negative values stay.
double ReduceAbove360(double x) { return x > 360 ? x - 360 * std::trunc(x / 360) : x; }

}  // namespace

double MagnitudePhaseTerm(int planet, double i, double saturnRingTilt) {
  switch (planet) {
    case piMercury:
      return -0.42 + 0.038 * i - 0.000273 * i * i + 0.000002 * i * i * i;
    case piVenus:
      return -4.4 + 0.0009 * i + 0.000239 * i * i - 0.00000065 * i * i * i;
    case piMars:
      return -1.52 + 0.016 * i;
    case piJupiter:
      return -9.4 + 0.005 * i;
    default: {
      // The rings brighten Saturn as much whichever face is turned to the Earth.
      const double sinB = SinD(std::fabs(saturnRingTilt));
      return -8.88 + 0.044 * i - 2.60 * sinB + 1.25 * sinB * sinB;
    }
  }
}

KeplerSolution SolveKepler(double meanAnomaly, double eccentricity) {
  const double m = std::fmod(meanAnomaly, 360.0);
  const double eDegrees = eccentricity * 57.29577951308232;
  double e = m;
  int iterations = 0;
  while (iterations < kMaxKeplerIterations) {
    const double next = m + eDegrees * SinD(e);
    ++iterations;
    const bool converged = std::fabs(next - e) <= 1e-12;
    e = next;
    if (converged) break;
  }
  return {e, iterations};
}

TPlanetWork ComputePlanetPlace(int p, double julianDay, const TSunEphemeris& sun) {
  const TPlanetElementTable& el = PlanetElements;
  // Julian centuries from 1900 January 0.5, the planets' T.
  const double t = astro::JulianCenturiesFrom1900(julianDay);
  const double t2 = t * t;
  const double t3 = t2 * t;
  {
    TPlanetWork w;
    w.Index = p;

    w.MeanLongitude = ReduceAbove360(Polynomial(el.MeanLongitude[p], t, t2, t3));
    w.SemiMajorAxis = el.SemiMajorAxis[p];
    w.Eccentricity = Polynomial(el.Eccentricity[p], t, t2, t3);
    w.Inclination = Polynomial(el.Inclination[p], t, t2, t3);
    w.Perihelion = ReduceAbove360(Polynomial(el.Perihelion[p], t, t2, t3));
    w.Node = ReduceAbove360(Polynomial(el.Node[p], t, t2, t3));
    const double(&mc)[3] = el.MeanAnomaly[p];
    w.MeanAnomaly = ReduceAbove360(mc[0] + mc[1] * t + mc[2] * t2);

    const double ecc = w.Eccentricity;
    const double bigE = SolveKepler(w.MeanAnomaly, ecc).EccentricAnomaly;
    double v = 2 * Atan2D(std::sqrt((1 + ecc) / (1 - ecc)) * TanD(bigE / 2), 1);
    if (v < 0) v += 360;
    w.TrueAnomaly = v;
    w.Radius = w.SemiMajorAxis * (1 - ecc * CosD(bigE));
    w.ArgLatitude = w.MeanLongitude + v - w.MeanAnomaly - w.Node;
    double l = Atan2D(CosD(w.Inclination) * SinD(w.ArgLatitude), CosD(w.ArgLatitude));
    if (l < 0) l += 360;
    w.HelioLongitude = l + w.Node;
    w.HelioLatitude = AsinD(SinD(w.ArgLatitude) * SinD(w.Inclination));

    const double r = w.Radius;
    const double b = w.HelioLatitude;
    const double sunLongitude = sun.Longitude;
    w.WorkY = r * CosD(b) * SinD(w.HelioLongitude - sunLongitude);
    w.WorkX = r * CosD(b) * CosD(w.HelioLongitude - sunLongitude) + sun.Distance;
    w.GeoLongitude = Atan2D(w.WorkY, w.WorkX) + sunLongitude;
    const double z = r * SinD(b);
    w.Distance = std::sqrt(w.WorkX * w.WorkX + w.WorkY * w.WorkY + z * z);
    w.GeoLatitude = AsinD(SinD(b) * r / w.Distance);

    const double lambda = w.GeoLongitude;
    const double beta = w.GeoLatitude;
    const double epsilon = sun.Obliquity;
    const TEquatorial equatorial = EclipticToEquatorial(lambda, beta, epsilon);
    w.RA = RightAscensionHours(equatorial.RightAscension);
    w.Dec = equatorial.Declination;
    return w;
  }
}

void ComputePlanets(const CalculationInputs& inputs, TEngineState& state) {
  for (int p = 0; p < kPlanetCount; ++p) {
    ShowPlanetResults(inputs, ComputePlanetPlace(p, state.Current.JD, state.Sun), state);
  }
}

void ShowPlanetResults(const CalculationInputs& inputs, const TPlanetWork& w, TEngineState& state) {
  const TSunEphemeris& sun = state.Sun;
  const CivilDateTime& local = inputs.DateTime;
  const TTimeSettings& time = inputs.TimeSettings;
  const int p = w.Index;
  TPlanetEphemeris& planet = state.Planets[p];

  if (p == piJupiter) {
    ComputeJupiterMeridians(local, time, state.Current.JD, w, state.Physical[piJupiter],
                            state.JupiterGeometry);
  }
  // Before the magnitude, which takes the ring tilt.
  if (p == piSaturn) {
    ComputeSaturnMeridians(local, time, sun.Obliquity, w, state.Physical[piSaturn]);
  }

  planet.Longitude = w.GeoLongitude;
  planet.Latitude = w.GeoLatitude;
  planet.HelioLongitude = w.HelioLongitude;
  planet.Radius = w.Radius;
  const double delta = w.Distance;
  planet.Distance = delta;

  if (p == piMars) ComputeMarsMeridian(local, state.Current.JD, w, state.Physical[piMars]);

  const double diameter =
      p == piSaturn ? kSaturnDiameterAt1Au / delta
                    : kEquatorialDiameterKm[p] / (delta * kKmPerAu) * kArcsecondsPerRadian;
  planet.DiameterUnrounded = diameter;
  planet.Diameter = core::RoundTo(diameter, -2);

  const double r = w.Radius;
  const double bigR = sun.Distance;
  planet.CosPhase = (r * r + delta * delta - bigR * bigR) / (2 * r * delta);
  planet.Illumination = (1 + planet.CosPhase) / 2;
  if (planet.CosPhase > -1 && planet.CosPhase < 1) {
    const double i = AcosD(planet.CosPhase);
    planet.PhaseAngle = i;
    planet.Magnitude =
        5 * std::log10(r * delta) + MagnitudePhaseTerm(p, i, state.Physical[piSaturn].EarthDec);
  }

  planet.LimbAngle = BrightLimbAngle(sun.RA * 15, sun.Dec, w.RA * 15, w.Dec);

  if (p == piMercury) state.Physical[piMercury].CM[1] = ComputeMercuryMeridian(local, time, w);
  if (p == piVenus) {
    TPhysicalEphemeris& venus = state.Physical[piVenus];
    ComputeVenusMeridians(local, time, w, venus.CM[1], venus.CM[2]);
  }
  // Turned by Jupiter's pole angle for this place at Current.JD: the angle
  // ComputePolePositionAngles stores below.
  if (p == piJupiter && inputs.JupiterPageActive) {
    PlaceGalileanSatellites(state.JupiterGeometry, state.Physical[piJupiter].EarthDec,
                            JupiterPoleAngle(state.Current.JD, w.RA, w.Dec), state.Satellites);
  }

  planet.RA = w.RA;
  planet.Dec = w.Dec;

  ComputePolePositionAngles(state);
}

}  // namespace engine
