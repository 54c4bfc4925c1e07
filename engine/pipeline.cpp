#include "engine/pipeline.h"

#include <cmath>

#include "core/astronomical_constants.h"
#include "core/date_time.h"
#include "core/error.h"
#include "engine/angles.h"
#include "engine/planets.h"
#include "engine/sun_moon.h"

namespace engine {

namespace {

constexpr double kSiderealRate = 1.002737908;  // sidereal hours per solar hour

long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

double ComputeAltitude(double siderealTime, double ra, double dec, double longitude,
                       double latitude) {
  const double h = siderealTime * 15 - longitude - ra * 15;
  const double x = SinD(latitude) * SinD(dec) + CosD(latitude) * CosD(dec) * CosD(h);
  // Rounding can carry x just past 1 for a body at the zenith.
  return AsinD(x);
}

void Calculate(const CalculationInputs& inputs, TEngineState& state, SatxyFunction satxyfm) {
  const CivilDateTime& local = inputs.DateTime;
  const int year = local.Year;
  const int month = local.Month;
  const int day = local.Day;
  const int hour = local.Hour;
  const int minute = local.Minute;
  const int second = local.Second;
  // Refused before any record changes: the records keep the last calculation's values.
  if (!core::IsValidDateTime(year, month, day, hour, minute, second, 0))
    throw core::Error("Invalid date");
  const TTimeSettings& time = inputs.TimeSettings;
  TEphemerisInstant& current = state.Current;

  // The instant in dynamical time, which the theories take: local time less the zone gives
  // universal time, and TT = UT + deltaT.
  double instant = core::EncodeDateTime(year, month, day, hour, minute, second);
  instant = core::IncHours(instant, -time.TimeZoneHours);
  instant = core::IncMinutes(instant, -time.TimeZoneMinutes);
  instant = core::IncSeconds(instant, time.DeltaT);
  current.Instant = instant;

  // Sidereal time for the universal time of the entry (zone hours and minutes and the seconds all
  // count): the polynomial at 0 h UT of the UT date plus the elapsed UT hours. Exact
  // integer seconds keep the elapsed time free of rounding.
  const long long utSeconds = hour * 3600LL + minute * 60LL + second - time.TimeZoneHours * 3600LL -
                              time.TimeZoneMinutes * 60LL;
  const long long dayShift = FloorDiv(utSeconds, 86400);
  const long long secondsOfDay = utSeconds - dayShift * 86400;
  current.SiderealBaseInstant = core::EncodeDate(year, month, day) + static_cast<double>(dayShift);
  current.SiderealBaseJD = core::DateTimeToJulianDate(current.SiderealBaseInstant);
  current.JD = core::DateTimeToJulianDate(current.Instant);

  // Julian centuries of the sidereal base from 1900 January 0.5.
  const double baseCenturies = astro::JulianCenturiesFrom1900(current.SiderealBaseJD);
  current.SiderealTime0h =
      0.276919398 + 100.0021359 * baseCenturies + 0.000001075 * baseCenturies * baseCenturies;
  current.SiderealTime = Frac(current.SiderealTime0h) * 24 +
                         static_cast<double>(secondsOfDay) / 3600.0 * kSiderealRate;

  ComputeSun(state);
  ComputeMoon(inputs, state);
  ComputePlanets(inputs, state);
  PlaceMarsSaturnSatellites(year, current.JD, satxyfm, state);

  const TObserverSite& observer = inputs.Observer;
  for (int body = 0; body < kBodyCount; ++body) {
    double ra, dec;
    if (body == biSun) {
      ra = state.Sun.RA;
      dec = state.Sun.Dec;
    } else if (body == biMoon) {
      ra = state.Moon.RA;
      dec = state.Moon.Dec;
    } else {
      const TPlanetEphemeris& planet = state.Planets[body - biMercury];
      ra = planet.RA;
      dec = planet.Dec;
    }
    state.BodyAltitude[body] =
        ComputeAltitude(current.SiderealTime, ra, dec, observer.Longitude, observer.Latitude);
  }
}

}  // namespace engine
