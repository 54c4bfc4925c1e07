#include "engine/rise_transit_set.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/astronomical_constants.h"
#include "core/date_time.h"
#include "engine/angles.h"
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

  double alpha = 0, n = 0;
  {
    const double m = m0 - hourAngle(m0, alpha, n) / 360;
    double transit = FloatMod(24 * m + 24, 24);
    // A transit the step moved across midnight belongs to the next or the previous day.
    if (transit < 10 && m0 > 0.6) transit += 24;
    if (transit > 14 && m0 < 0.4) transit -= 24;
    result.TransitTime = transit;
    result.HasTransit = transit >= 0 && transit < 24;
  }

  auto crossing = [&](double m, double& time, double& altitude) {
    const double h = hourAngle(m, alpha, n);
    const double delta = Interpolate3(n, dec[0], dec[1], dec[2]);
    altitude = AsinD(SinD(phi) * SinD(delta) + CosD(phi) * CosD(delta) * CosD(h));
    const double slope = 360 * CosD(delta) * CosD(phi) * SinD(h);
    if (std::fabs(slope) < kTinyDivisor) return false;
    time = FloatMod(24 * (m + (altitude - h0) / slope) + 24, 24);
    return true;
  };
  result.HasRise = crossing(m1, result.RiseTime, result.RiseAltitude);
  result.HasSet = crossing(m2, result.SetTime, result.SetAltitude);
  return result;
}

namespace {

// The seven bodies every two hours through a day and one step either side, interpolated between
// by a cubic through the four nearest (over six hours the Moon's motion departs from a cubic by
// far less than an arcsecond).
class SkyTrack {
 public:
  static constexpr int kStepHours = 2;
  static constexpr int kStepsBefore = 1;
  static constexpr int kNodes = 24 / kStepHours + 2 * kStepsBefore + 1;

  SkyTrack(const CalculationInputs& inputs, TDateTime start) : start_(start) {
    TEngineState scratch;
    for (int k = 0; k < kNodes; ++k) {
      // The engine's instant is dynamical time: universal time plus deltaT.
      const TDateTime universal = start + (k - kStepsBefore) * kStepHours / 24.0;
      scratch.Current.Instant = universal + inputs.TimeSettings.DeltaT / 86400.0;
      scratch.Current.JD = core::DateTimeToJulianDate(scratch.Current.Instant);
      ComputeSun(scratch);
      ComputeMoon(inputs, scratch);
      ComputePlanets(inputs, scratch);
      for (int body = 0; body < kBodyCount; ++body) {
        const double ra = body == biSun    ? scratch.Sun.RA
                          : body == biMoon ? scratch.Moon.RA
                                           : scratch.Planets[body - biMercury].RA;
        const double dec = body == biSun    ? scratch.Sun.Dec
                           : body == biMoon ? scratch.Moon.Dec
                                            : scratch.Planets[body - biMercury].Dec;
        ra_[body][k] = ra * 15;
        if (k > 0) ra_[body][k] = ra_[body][k - 1] + ReduceInto180(ra_[body][k] - ra_[body][k - 1]);
        dec_[body][k] = dec;
      }
      parallax_[k] = scratch.Moon.Parallax;
    }
    // Greenwich sidereal time as the three-day samples take it: the polynomial at 0 h of the day,
    // then the sidereal rate.
    day_ = std::floor(start);
    const double t = astro::JulianCenturiesFrom1900(core::DateTimeToJulianDate(day_));
    theta0_ = Frac(0.276919398 + 100.0021359 * t + 0.000001075 * t * t) * 360;
  }

  // Hour angle, reduced into [-180, 180], at `days` from the start.
  double HourAngle(int body, double days, double longitude) const {
    const double theta = theta0_ + kSiderealDegreesPerDay * (start_ + days - day_);
    return ReduceInto180(theta - longitude - Interpolate(ra_[body], days));
  }
  // Geocentric altitude of the centre, degrees.
  double Altitude(int body, double days, double latitude, double longitude) const {
    const double dec = Interpolate(dec_[body], days);
    return AsinD(SinD(latitude) * SinD(dec) +
                 CosD(latitude) * CosD(dec) * CosD(HourAngle(body, days, longitude)));
  }
  double MoonParallax(double days) const { return Interpolate(parallax_, days); }

 private:
  using Series = std::array<double, kNodes>;
  static double Interpolate(const Series& y, double days) {
    const double x = days * 24 / kStepHours + kStepsBefore;
    const int i = std::clamp(static_cast<int>(std::floor(x)) - 1, 0, kNodes - 4);
    double sum = 0;
    for (int a = 0; a < 4; ++a) {
      double term = y[i + a];
      for (int b = 0; b < 4; ++b) {
        if (b != a) term *= (x - (i + b)) / static_cast<double>(a - b);
      }
      sum += term;
    }
    return sum;
  }

  TDateTime start_;
  TDateTime day_ = 0;
  double theta0_ = 0;  // degrees
  std::array<Series, kBodyCount> ra_{}, dec_{};
  Series parallax_{};
};

constexpr double kScanStepDays = 10.0 / 1440;
constexpr int kScanSteps = 144;
constexpr double kRootPrecisionDays = 0.05 / 86400;

// The zero of f between a and b, where f changes sign.
template <typename F>
double Bisect(const F& f, double a, double b) {
  const bool aAbove = f(a) > 0;
  while (b - a > kRootPrecisionDays) {
    const double m = (a + b) / 2;
    if ((f(m) > 0) == aAbove) {
      a = m;
    } else {
      b = m;
    }
  }
  return (a + b) / 2;
}

// The extremum of f between a and b (golden section): a maximum when `maximum`, else a minimum.
template <typename F>
double Extremum(const F& f, double a, double b, bool maximum) {
  const double g = (std::sqrt(5.0) - 1) / 2;
  const double sign = maximum ? 1 : -1;
  double c = b - g * (b - a), d = a + g * (b - a);
  double fc = sign * f(c), fd = sign * f(d);
  while (b - a > kRootPrecisionDays) {
    if (fc > fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - g * (b - a);
      fc = sign * f(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + g * (b - a);
      fd = sign * f(d);
    }
  }
  return (a + b) / 2;
}

// One body's events in the track's day.
TRiseTransitSet FindEvents(const SkyTrack& track, int bodyCode, double latitude, double longitude) {
  TRiseTransitSet result;
  // On a pole there is no meridian and no hour angle: no events.
  if (std::fabs(CosD(latitude)) < kTinyDivisor) return result;
  const int body = BodyOfRiseSetCode(bodyCode);
  auto above = [&](double days) {
    const double parallax = bodyCode == 6 ? track.MoonParallax(days) : 0.0;
    return track.Altitude(body, days, latitude, longitude) - StandardAltitude(bodyCode, parallax);
  };
  auto hourAngle = [&](double days) { return track.HourAngle(body, days, longitude); };

  auto record = [&](double a, double b) {
    const double fa = above(a), fb = above(b);
    if ((fa > 0) == (fb > 0)) return;
    const double time = Bisect(above, a, b);
    const bool rising = fb > fa;
    bool& has = rising ? result.HasRise : result.HasSet;
    if (has) return;  // the first of the day
    has = true;
    (rising ? result.RiseTime : result.SetTime) = time * 24;
    (rising ? result.RiseAltitude : result.SetAltitude) =
        track.Altitude(body, time, latitude, longitude);
  };
  // The horizon crossed between two scanned instants. A pass that goes above (or below) and back
  // within one step shows as a scanned extremum near the horizon: its true extremum is found and
  // taken as a bound between the two crossings.
  std::array<double, kScanSteps + 1> scanned{};
  for (int k = 0; k <= kScanSteps; ++k) scanned[k] = above(k * kScanStepDays);
  double from = 0;
  for (int k = 1; k <= kScanSteps; ++k) {
    const double t = k * kScanStepDays;
    if (k < kScanSteps) {
      const double before = scanned[k - 1], here = scanned[k], after = scanned[k + 1];
      const bool maximum = here >= before && here >= after;
      const bool minimum = here <= before && here <= after;
      if ((maximum || minimum) && std::fabs(here) < 2.0) {
        const double extremum = Extremum(above, t - kScanStepDays, t + kScanStepDays, maximum);
        if ((above(extremum) > 0) != (here > 0)) {
          const double first = std::min(extremum, t), second = std::max(extremum, t);
          record(from, first);
          record(first, second);
          from = second;
          continue;
        }
      }
    }
    record(from, t);
    from = t;
  }

  // The upper transit: the hour angle passing 0 from east to west (a pass through 180 degrees is
  // the lower one).
  double previous = hourAngle(0);
  for (int k = 1; k <= kScanSteps && !result.HasTransit; ++k) {
    const double ha = hourAngle(k * kScanStepDays);
    if (previous < 0 && ha >= 0 && ha - previous < 180) {
      result.TransitTime = Bisect(hourAngle, (k - 1) * kScanStepDays, k * kScanStepDays) * 24;
      result.HasTransit = true;
    }
    previous = ha;
  }
  return result;
}

}  // namespace

TRiseTransitSet ComputeDayEvents(const CalculationInputs& inputs, TDateTime start, int bodyCode) {
  return FindEvents(SkyTrack(inputs, start), bodyCode, inputs.Observer.Latitude,
                    inputs.Observer.Longitude);
}

TRiseTransitSetTable ComputeRiseTransitSetTable(const CalculationInputs& inputs, bool localTime) {
  const CivilDateTime& local = inputs.DateTime;
  TRiseTransitSetTable table;
  table.Date = core::EncodeDate(local.Year, local.Month, local.Day);
  table.LocalTime = localTime;
  const TTimeSettings& time = inputs.TimeSettings;
  const double zoneHours = localTime ? time.TimeZoneHours + time.TimeZoneMinutes / 60.0 : 0.0;
  table.Start = table.Date - zoneHours / 24;

  const SkyTrack track(inputs, table.Start);
  for (int code = 1; code <= kRiseSetBodyCodeCount; ++code) {
    TRiseTransitSetRow& row = table.Rows[BodyOfRiseSetCode(code)];
    row.Events = FindEvents(track, code, inputs.Observer.Latitude, inputs.Observer.Longitude);
    row.Events.SampleDate = table.Start + 1;
    const TRiseTransitSet& e = row.Events;
    const double hours[3] = {e.RiseTime, e.TransitTime, e.SetTime};
    const bool found[3] = {e.HasRise, e.HasTransit, e.HasSet};
    for (int column = 0; column < 3; ++column) {
      row.HasEvent[column] = found[column];
      row.Shown[column] = found[column] ? hours[column] : 0.0;
    }
    table.RiseTransitSet = row.Events;
  }
  return table;
}

}  // namespace engine
