#include "engine/lunar_phases.h"

#include <algorithm>
#include <cmath>

#include "engine/angles.h"

namespace engine {

namespace {

// One periodic term: coefficient * sin(m*M + mp*M' + f*F + o*Omega) * E^e.
struct PhaseTerm {
  double coefficient;
  signed char m, mp, f, o, e;
};

constexpr PhaseTerm kNewMoonTerms[] = {
    {-0.40720, 0, 1, 0, 0, 0},    // M'
    {0.17241, 1, 0, 0, 0, 1},     // M
    {0.01608, 0, 2, 0, 0, 0},     // 2M'
    {0.01039, 0, 0, 2, 0, 0},     // 2F
    {0.00739, -1, 1, 0, 0, 1},    // M' - M
    {-0.00514, 1, 1, 0, 0, 1},    // M + M'
    {0.00208, 2, 0, 0, 0, 2},     // 2M
    {-0.00111, 0, 1, -2, 0, 0},   // M' - 2F
    {-0.00057, 0, 1, 2, 0, 0},    // M' + 2F
    {0.00056, 1, 2, 0, 0, 1},     // M + 2M'
    {-0.00042, 0, 3, 0, 0, 0},    // 3M'
    {0.00042, 1, 0, 2, 0, 1},     // M + 2F
    {0.00038, 1, 0, -2, 0, 1},    // M - 2F
    {-0.00024, -1, 2, 0, 0, 1},   // 2M' - M
    {-0.00017, 0, 0, 0, 1, 0},    // Omega
    {-0.00007, 2, 1, 0, 0, 0},    // 2M + M'
    {0.00004, 0, 2, -2, 0, 0},    // 2M' - 2F
    {0.00004, 3, 0, 0, 0, 0},     // 3M
    {0.00003, 1, 1, -2, 0, 0},    // M + M' - 2F
    {0.00003, 0, 2, 2, 0, 0},     // 2M' + 2F
    {-0.00003, 1, 1, 2, 0, 0},    // M + M' + 2F
    {0.00003, -1, 1, 2, 0, 0},    // M' + 2F - M
    {-0.00002, -1, 1, -2, 0, 0},  // M' - M - 2F
    {-0.00002, 1, 3, 0, 0, 0},    // M + 3M'
    {0.00002, 0, 4, 0, 0, 0},     // 4M'
};

constexpr PhaseTerm kFullMoonTerms[] = {
    {-0.40614, 0, 1, 0, 0, 0},    // M'
    {0.17302, 1, 0, 0, 0, 1},     // M
    {0.01614, 0, 2, 0, 0, 0},     // 2M'
    {0.01043, 0, 0, 2, 0, 0},     // 2F
    {0.00734, -1, 1, 0, 0, 1},    // M' - M
    {-0.00515, 1, 1, 0, 0, 1},    // M + M'
    {0.00209, 2, 0, 0, 0, 2},     // 2M
    {-0.00111, 0, 1, -2, 0, 0},   // M' - 2F
    {-0.00057, 0, 1, 2, 0, 0},    // M' + 2F
    {0.00056, 1, 2, 0, 0, 1},     // M + 2M'
    {-0.00042, 0, 3, 0, 0, 0},    // 3M'
    {0.00042, 1, 0, 2, 0, 1},     // M + 2F
    {0.00038, 1, 0, -2, 0, 1},    // M - 2F
    {-0.00024, -1, 2, 0, 0, 1},   // 2M' - M
    {-0.00017, 0, 0, 0, 1, 0},    // Omega
    {-0.00007, 2, 1, 0, 0, 0},    // 2M + M'
    {0.00004, 0, 2, -2, 0, 0},    // 2M' - 2F
    {0.00004, 3, 0, 0, 0, 0},     // 3M
    {0.00003, 1, 1, -2, 0, 0},    // M + M' - 2F
    {0.00003, 0, 2, 2, 0, 0},     // 2M' + 2F
    {-0.00003, 1, 1, 2, 0, 0},    // M + M' + 2F
    {0.00003, -1, 1, 2, 0, 0},    // M' + 2F - M
    {-0.00002, -1, 1, -2, 0, 0},  // M' - M - 2F
    {-0.00002, 1, 3, 0, 0, 0},    // M + 3M'
    {0.00002, 0, 4, 0, 0, 0},     // 4M'
};

constexpr PhaseTerm kQuarterTerms[] = {
    {-0.62801, 0, 1, 0, 0, 0},    // M'
    {0.17172, 1, 0, 0, 0, 1},     // M
    {-0.01183, 1, 1, 0, 0, 1},    // M + M'
    {0.00862, 0, 2, 0, 0, 0},     // 2M'
    {0.00804, 0, 0, 2, 0, 0},     // 2F
    {0.00454, -1, 1, 0, 0, 1},    // M' - M
    {0.00204, 2, 0, 0, 0, 2},     // 2M
    {-0.00180, 0, 1, -2, 0, 0},   // M' - 2F
    {-0.00070, 0, 1, 2, 0, 0},    // M' + 2F
    {-0.00040, 0, 3, 0, 0, 0},    // 3M'
    {-0.00034, -1, 2, 0, 0, 1},   // 2M' - M
    {0.00032, 1, 0, 2, 0, 1},     // M + 2F
    {0.00032, 1, 0, -2, 0, 1},    // M - 2F
    {-0.00028, 2, 1, 0, 0, 2},    // 2M + M'
    {0.00027, 1, 2, 0, 0, 1},     // M + 2M'
    {-0.00017, 0, 0, 0, 1, 0},    // Omega
    {-0.00005, -1, 1, -2, 0, 0},  // M' - M - 2F
    {0.00004, 0, 2, 2, 0, 0},     // 2M' + 2F
    {-0.00004, 1, 1, 2, 0, 0},    // M + M' + 2F
    {0.00004, -2, 1, 0, 0, 0},    // M' - 2M
    {0.00003, 1, 1, -2, 0, 0},    // M + M' - 2F
    {0.00003, 3, 0, 0, 0, 0},     // 3M
    {0.00002, 0, 2, -2, 0, 0},    // 2M' - 2F
    {0.00002, -1, 1, 2, 0, 0},    // M' + 2F - M
    {-0.00002, 1, 3, 0, 0, 0},    // M + 3M'
};

// The planetary arguments A1..A14: a0 + a1*k (A1 also - 0.009173*T^2), each with its coefficient.
struct PlanetaryTerm {
  double a0, a1, coefficient;
};

constexpr PlanetaryTerm kPlanetaryTerms[] = {
    {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
    {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
    {207.14, 2.453732, 0.000060},  {154.84, 7.30686, 0.000056},  {34.52, 27.261239, 0.000047},
    {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
    {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
};

constexpr double kDateTimeOf2000 = 36526;       // 2000-01-01 00:00
constexpr double kJulianDayOf2000 = 2451544.5;  // the same instant
// The searches step a lunation at a time and end after two or three probes; the bound only
// guards against a non-finite date.
constexpr int kMaxProbes = 64;

struct LunationAngles {
  AngleMultiples m, mPrime, f, omega;
  // cos and sin of a·M + b·M' + c·F + d·Ω by angle addition.
  void Combined(int a, int b, int c, int d, double& cosine, double& sine) const {
    double co = m.Cos(a) * mPrime.Cos(b) - m.Sin(a) * mPrime.Sin(b);
    double si = m.Sin(a) * mPrime.Cos(b) + m.Cos(a) * mPrime.Sin(b);
    const double co2 = co * f.Cos(c) - si * f.Sin(c);
    const double si2 = si * f.Cos(c) + co * f.Sin(c);
    cosine = co2 * omega.Cos(d) - si2 * omega.Sin(d);
    sine = si2 * omega.Cos(d) + co2 * omega.Sin(d);
  }
  double Sin(int a, int b, int c, int d) const {
    double co, si;
    Combined(a, b, c, d, co, si);
    return si;
  }
  double Cos(int a, int b, int c, int d) const {
    double co, si;
    Combined(a, b, c, d, co, si);
    return co;
  }
};

// The periodic terms split by their power of E, so E can be applied per probe date.
void SumTerms(const PhaseTerm* terms, int count, const LunationAngles& angles, LunationTerms& out) {
  for (int i = 0; i < count; ++i) {
    const PhaseTerm& t = terms[i];
    const double term = t.coefficient * angles.Sin(t.m, t.mp, t.f, t.o);
    (t.e == 0 ? out.S0 : t.e == 1 ? out.S1 : out.S2) += term;
  }
}

double LunationNumber(std::int8_t kind, TDateTime date) {
  return std::nearbyint((date - kDateTimeOf2000) / 36525.0 * 1236.85) + kind / 4.0;
}

double EccentricityOfDate(TDateTime date) {
  const double td = (date - kDateTimeOf2000) / 36525.0;
  return 1 - td * (0.002516 + 0.0000074 * td);
}

void MeanElements(double k, double& jde, double& m, double& mPrime, double& f, double& omega) {
  const double t = k / 1236.85;
  const double t2 = t * t;
  jde = 2451550.09765 + 29.530588853 * k + t2 * (0.0001337 - t * (0.00000015 - 0.00000000073 * t));
  m = 2.5534 + 29.10535669 * k - t2 * (0.0000218 + 0.00000011 * t);
  // The T^2 coefficient of the Moon's mean anomaly is 0.0107438 (0.1017438 moves the phases by
  // up to two hours far from 2000).
  mPrime = 201.5643 + 385.81693528 * k + t2 * (0.0107438 + t * (0.00001239 - 0.000000058 * t));
  f = 160.7108 + 390.67050274 * k - t2 * (0.0016341 + t * (0.00000227 - 0.000000011 * t));
  omega = 124.7746 - 1.5637558 * k + t2 * (0.0020691 + 0.00000215 * t);
}

LunationTerms ComputeLunationTerms(std::int8_t kind, double k) {
  LunationTerms terms;
  terms.Kind = kind;
  terms.K = k;
  double m, mPrime, f, omega;
  MeanElements(k, terms.Jde, m, mPrime, f, omega);
  // The mean elements grow by 386° a lunation: reduced first, so their sines keep every digit.
  const LunationAngles angles{
      AngleMultiples(NormalizeDegrees(m)), AngleMultiples(NormalizeDegrees(mPrime)),
      AngleMultiples(NormalizeDegrees(f)), AngleMultiples(NormalizeDegrees(omega))};
  switch (kind) {
    case mpNewMoon:
      SumTerms(kNewMoonTerms, std::size(kNewMoonTerms), angles, terms);
      break;
    case mpFullMoon:
      SumTerms(kFullMoonTerms, std::size(kFullMoonTerms), angles, terms);
      break;
    case mpFirstQuarter:
    case mpLastQuarter: {
      SumTerms(kQuarterTerms, std::size(kQuarterTerms), angles, terms);
      const double w0 = 0.00306 + 0.00026 * angles.mPrime.Cos(1) -
                        0.00002 * angles.Cos(-1, 1, 0, 0) + 0.00002 * angles.Cos(1, 1, 0, 0) +
                        0.00002 * angles.f.Cos(2);
      const double w1 = -0.00038 * angles.m.Cos(1);
      terms.W0 = kind == mpFirstQuarter ? w0 : -w0;
      terms.W1 = kind == mpFirstQuarter ? w1 : -w1;
      break;
    }
    default:
      break;
  }

  const double t = k / 1236.85;
  for (int i = 0; i < static_cast<int>(std::size(kPlanetaryTerms)); ++i) {
    const PlanetaryTerm& p = kPlanetaryTerms[i];
    double argument = p.a0 + p.a1 * k;
    if (i == 0) argument -= 0.009173 * t * t;
    terms.Planetary += p.coefficient * SinDegrees(argument);
  }
  return terms;
}

TDateTime PhaseTime(const LunationTerms& terms, double e) {
  const double correction = terms.S0 + e * (terms.S1 + e * terms.S2) + (terms.W0 + e * terms.W1);
  return JDToDateTime(terms.Jde + correction + terms.Planetary);
}

TDateTime PhaseTimeNear(std::int8_t kind, TDateTime date, LunationCache* cache) {
  const double k = LunationNumber(kind, date);
  const double e = EccentricityOfDate(date);
  if (cache == nullptr) return PhaseTime(ComputeLunationTerms(kind, k), e);
  const LunationTerms* terms = cache->Find(kind, k);
  if (terms == nullptr) terms = &cache->Store(ComputeLunationTerms(kind, k));
  return PhaseTime(*terms, e);
}

}  // namespace

double NormalizeDegrees(double x) {
  // Whole turns rounded to nearest with halves to even (the default rounding mode). Beyond 2^53
  // degrees (or for a NaN) that difference means nothing: the exact remainder is taken instead.
  if (!(std::fabs(x) < 0x1p53)) return std::isfinite(x) ? ReduceInto360(x) : x;
  const double r = x - 360.0 * std::nearbyint(x / 360.0);
  return r < 0 ? r + 360.0 : r;
}

double SinDegrees(double x) { return std::sin(NormalizeDegrees(x) * kDegToRad); }

// Every date of the program is proleptic Gregorian, so the conversion is linear for all of them.
double DateTimeToJD(TDateTime value) { return value + kJulianDayOf2000 - kDateTimeOf2000; }
TDateTime JDToDateTime(double julianDay) {
  return kDateTimeOf2000 + (julianDay - kJulianDayOf2000);
}

void MeanLunationArgs(std::int8_t kind, TDateTime date, double& k, double& jde, double& m,
                      double& mPrime, double& f, double& omega, double& e) {
  k = LunationNumber(kind, date);
  MeanElements(k, jde, m, mPrime, f, omega);
  e = EccentricityOfDate(date);
}

TDateTime PhaseTimeNear(std::int8_t kind, TDateTime date) {
  return PhaseTimeNear(kind, date, nullptr);
}

// A probe whose phase lies surely on the far side of the date only moves the search on, so its
// series need not be evaluated: the mean instant is within `margin` of the true one (the periodic
// terms sum to under one day times E or E², the planetary ones to under 0.002 day). The phase a
// search returns is always evaluated, so the result is the same as with every probe evaluated.
double MeanPhase(std::int8_t kind, TDateTime probe, double& margin) {
  const double e = EccentricityOfDate(probe);
  margin = 1.5 * std::max({1.0, std::fabs(e), e * e});
  double jde, m, mPrime, f, omega;
  MeanElements(LunationNumber(kind, probe), jde, m, mPrime, f, omega);
  return JDToDateTime(jde);
}

TDateTime PhaseAtOrBefore(std::int8_t kind, TDateTime date, LunationCache* cache) {
  TDateTime result = date + 28;
  TDateTime probe = date + 28;
  bool evaluated = true;
  TDateTime lastProbe = probe;
  for (int i = 0; result > date && i < kMaxProbes; ++i) {
    double margin;
    const double mean = MeanPhase(kind, probe, margin);
    lastProbe = probe;
    evaluated = !(mean - margin > date);
    result = evaluated ? PhaseTimeNear(kind, probe, cache) : mean - margin;
    probe -= 28;
  }
  return evaluated ? result : PhaseTimeNear(kind, lastProbe, cache);
}

TDateTime PhaseAtOrAfter(std::int8_t kind, TDateTime date, LunationCache* cache) {
  TDateTime result = date - 28;
  TDateTime probe = date - 28;
  bool evaluated = true;
  TDateTime lastProbe = probe;
  for (int i = 0; result < date && i < kMaxProbes; ++i) {
    double margin;
    const double mean = MeanPhase(kind, probe, margin);
    lastProbe = probe;
    evaluated = !(mean + margin < date);
    result = evaluated ? PhaseTimeNear(kind, probe, cache) : mean + margin;
    probe += 28;
  }
  return evaluated ? result : PhaseTimeNear(kind, lastProbe, cache);
}

}  // namespace engine
