#include "engine/rise_transit_set.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/date_time.h"
#include "engine/angles.h"
#include "engine/hooks.h"
#include "engine/pipeline.h"
#include "engine/planets.h"
#include "engine/sun_moon.h"

namespace engine {

namespace {

constexpr double kSiderealDegreesPerDay = 360.985647;
// Divisors below this are taken as zero (a site on a pole, a body at a celestial pole, an hour
// angle of 0 or 180 degrees at a rise or set).
constexpr double kTinyDivisor = 1e-12;

// Into [0, 1): a fraction of a day.
double ReduceDayFraction(double m) {
  double r = m - std::floor(m);
  if (r >= 1.0) r = 0.0;
  return r;
}

// Into [0, 24): hours of a day.
double WrapHours(double hours) {
  double r = std::fmod(hours, 24.0);
  if (r < 0) r += 24.0;
  if (r >= 24.0) r = 0.0;
  return r;
}

}  // namespace

TBodyIndex BodyOfRiseSetCode(int bodyCode) {
  switch (bodyCode) {
    case 6:
      return biMoon;
    case 7:
      return biSun;
    default:
      return static_cast<TBodyIndex>(biMercury + (bodyCode - 1));
  }
}

double Interpolate3(double n, double y1, double y2, double y3) {
  const double a = y2 - y1;
  const double b = y3 - y2;
  const double c = b - a;
  return y2 + n / 2 * (a + b + n * c);
}

double FloatSign(double x) { return x >= 0 ? 1.0 : -1.0; }

double FloatMod(double x, double m) { return x - m * std::trunc(x / m); }

std::string FormatHoursMinutes(double hours) {
  if (!std::isfinite(hours) || std::fabs(hours) >= 1e9) return std::string(kNoEventText);
  double hh = std::trunc(hours);
  double mm = std::fabs(hours - hh) * 60;
  if (mm >= 59.99) {
    hh += FloatSign(hours);
    mm = 0;
  }
  double mi = std::trunc(mm);
  const double s = (mm - mi) * 60;
  if (s >= 59.5) mi += 1;
  char text[32];
  std::snprintf(text, sizeof text, "%02lldh%02lldm", static_cast<long long>(std::fabs(hh)),
                static_cast<long long>(mi));
  return text;
}

double StandardAltitude(int bodyCode, double moonParallax) {
  switch (bodyCode) {
    case 6:
      return 0.7275 * moonParallax - 0.5667;
    case 7:
      return -0.8333;
    default:
      return -0.5667;
  }
}

void SampleThreeDays(const CalculationInputs& inputs, TDateTime date, TThreeDaySamples& samples) {
  // Scratch records: the samples overwrite everything the routines write.
  TEngineState scratch;
  TEphemerisInstant& current = scratch.Current;
  double sampleDate = std::floor(date) - 1;
  samples.FirstDate = sampleDate;
  for (int i = 0; i < 3; ++i, sampleDate += 1) {
    current.Instant = sampleDate;
    current.JD = core::DateTimeToJulianDate(sampleDate);
    const double t = (current.JD - 2415020.0) / 36525.0;
    current.SiderealTime0h = 0.276919398 + 100.0021359 * t + 0.000001075 * t * t;
    current.SiderealTime = Frac(current.SiderealTime0h) * 24;
    ComputeSun(scratch);
    ComputeMoon(inputs, scratch);
    ComputePlanets(inputs, scratch, EngineHooks{});

    samples.RA[biSun][i] = scratch.Sun.RA;
    samples.Dec[biSun][i] = scratch.Sun.Dec;
    samples.RA[biMoon][i] = scratch.Moon.RA;
    samples.Dec[biMoon][i] = scratch.Moon.Dec;
    for (int p = 0; p < kPlanetCount; ++p) {
      samples.RA[biMercury + p][i] = scratch.Planets[p].RA;
      samples.Dec[biMercury + p][i] = scratch.Planets[p].Dec;
    }
    if (i == 1) samples.Theta0 = current.SiderealTime;
    if (i == 2) samples.MoonParallax = scratch.Moon.Parallax;
  }
}

TBodySamples SampleBodyOverThreeDays(const TThreeDaySamples& samples, int bodyCode) {
  const TBodyIndex body = BodyOfRiseSetCode(bodyCode);
  TBodySamples result;
  result.RA = samples.RA[body];
  result.Dec = samples.Dec[body];
  result.Theta0 = samples.Theta0;
  result.StandardAltitude = StandardAltitude(bodyCode, samples.MoonParallax);
  if (body == biMoon) result.MaxCorrectionSteps = kMoonMaxCorrectionSteps;
  return result;
}

TRiseTransitSet ComputeRiseTransitSet(const TBodySamples& samples, double latitude,
                                      double longitude, int deltaT) {
  TRiseTransitSet result;
  // Continuous right ascensions: a step of more than 12 h is a pass through 0 h, forward (23.9 to
  // 0.1) or, for a retrograde planet, backward (0.1 to 23.9).
  std::array<double, 3> ra = samples.RA;
  for (int i = 1; i < 3; ++i) {
    while (ra[i] - ra[i - 1] > 12) ra[i] -= 24;
    while (ra[i] - ra[i - 1] < -12) ra[i] += 24;
  }
  const std::array<double, 3>& dec = samples.Dec;
  const double h0 = samples.StandardAltitude;
  const double phi = latitude;
  const double theta0 = samples.Theta0 * 15;

  const double divisor = CosD(phi) * CosD(dec[1]);
  if (std::fabs(divisor) < kTinyDivisor) return result;
  result.CosH0 = (SinD(h0) - SinD(phi) * SinD(dec[1])) / divisor;
  if (std::fabs(result.CosH0) > 1) return result;
  // The arc cosine lies in [0, 180] already.
  result.H0 = AcosD(result.CosH0);

  const double m0 = ReduceDayFraction((ra[1] * 15 + longitude - theta0) / 360);
  const double m1 = ReduceDayFraction(m0 - result.H0 / 360);
  const double m2 = ReduceDayFraction(m0 + result.H0 / 360);
  const double deltaTDays = deltaT / 86400.0;

  // Hour angle at the event of fraction m, reduced into [-180, 180].
  auto hourAngle = [&](double m, double& alpha, double& n) {
    const double theta = theta0 + kSiderealDegreesPerDay * m;
    n = m + deltaTDays;
    alpha = Interpolate3(n, ra[0], ra[1], ra[2]);
    return ReduceInto180(theta - longitude - alpha * 15);
  };

  const int steps = std::max(1, samples.MaxCorrectionSteps);
  double alpha = 0, n = 0;
  {
    // Each step from the corrected m; the fraction is kept unreduced so that a transit the
    // steps move across midnight is seen to leave the day.
    double m = m0;
    for (int step = 0; step < steps; ++step) {
      const double correction = -hourAngle(m, alpha, n) / 360;
      m += correction;
      if (std::fabs(correction) < kLastCorrectionDays) break;
    }
    double transit = FloatMod(24 * m + 24, 24);
    if (steps > 1) {
      // Corrected to the event itself: one the steps carry off the day belongs to another day.
      transit = 24 * m;
    } else {
      // A transit the step moved across midnight belongs to the next or the previous day.
      if (transit < 10 && m0 > 0.6) transit += 24;
      if (transit > 14 && m0 < 0.4) transit -= 24;
    }
    result.TransitTime = transit;
    result.HasTransit = transit >= 0 && transit < 24;
  }

  auto crossing = [&](double m, double& time, double& altitude) {
    for (int step = 0; step < steps; ++step) {
      const double h = hourAngle(m, alpha, n);
      const double delta = Interpolate3(n, dec[0], dec[1], dec[2]);
      altitude = AsinD(SinD(phi) * SinD(delta) + CosD(phi) * CosD(delta) * CosD(h));
      const double slope = 360 * CosD(delta) * CosD(phi) * SinD(h);
      if (std::fabs(slope) < kTinyDivisor) return false;
      const double correction = (altitude - h0) / slope;
      m += correction;
      if (std::fabs(correction) < kLastCorrectionDays) break;
    }
    // The Moon's rise or set that the steps carry off the day is the next or the previous day's
    // (the Moon skips one a month): none on this day.
    if (steps > 1 && (m < 0 || m >= 1)) return false;
    time = FloatMod(24 * m + 24, 24);
    return true;
  };
  result.HasRise = crossing(m1, result.RiseTime, result.RiseAltitude);
  result.HasSet = crossing(m2, result.SetTime, result.SetAltitude);
  return result;
}

TRiseTransitSetTable ComputeRiseTransitSetTable(const CalculationInputs& inputs, bool localTime) {
  const CivilDateTime& local = inputs.DateTime;
  TRiseTransitSetTable table;
  table.Date = core::EncodeDate(local.Year, local.Month, local.Day);
  table.LocalTime = localTime;

  TThreeDaySamples samples;
  SampleThreeDays(inputs, table.Date, samples);

  const TTimeSettings& time = inputs.TimeSettings;
  const double shift = localTime ? time.TimeZoneHours + time.TimeZoneMinutes / 60.0 : 0.0;
  for (int code = 1; code <= kRiseSetBodyCodeCount; ++code) {
    TRiseTransitSetRow& row = table.Rows[BodyOfRiseSetCode(code)];
    row.Events =
        ComputeRiseTransitSet(SampleBodyOverThreeDays(samples, code), inputs.Observer.Latitude,
                              inputs.Observer.Longitude, time.DeltaT);
    row.Events.SampleDate = samples.FirstDate + 2;
    const TRiseTransitSet& e = row.Events;
    const double hours[3] = {e.RiseTime, e.TransitTime, e.SetTime};
    const bool found[3] = {e.HasRise, e.HasTransit, e.HasSet};
    for (int column = 0; column < 3; ++column) {
      row.HasEvent[column] = found[column];
      row.Shown[column] = found[column] ? WrapHours(hours[column] + shift) : 0.0;
      row.Cells[column] =
          found[column] ? FormatHoursMinutes(row.Shown[column]) : std::string(kNoEventText);
    }
    table.RiseTransitSet = row.Events;
  }
  return table;
}

}  // namespace engine
