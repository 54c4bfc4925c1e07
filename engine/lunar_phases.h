#pragma once
// The dates of the Moon's principal phases: the mean lunation corrected by periodic and planetary
// terms. Plain functions over date-time values and degrees; the searches may keep the series of
// the lunations they visit in a LunationCache (same results, fewer series evaluated). A phase
// instant is a dynamical-time instant turned into a date-time value unchanged (no deltaT, no time
// zone).

#include <cstdint>

#include "engine/lunation_cache.h"
#include "engine/records.h"

namespace engine {

// x - 360*Round(x/360) (halves to even), then 360 added when negative: 0 <= result <= 360 (a
// NaN or an infinity stays what it is).
double NormalizeDegrees(double x);
double SinDegrees(double x);

// Date-time value <-> Julian day, linear for every date (proleptic Gregorian throughout).
double DateTimeToJD(TDateTime value);
TDateTime JDToDateTime(double julianDay);

// Lunation number and mean elements of the phase of `kind` nearest `date` (angles not reduced).
void MeanLunationArgs(std::int8_t kind, TDateTime date, double& k, double& jde, double& m,
                      double& mPrime, double& f, double& omega, double& e);
// The true instant of that phase; a kind outside 0..3 gives the mean phase.
TDateTime PhaseTimeNear(std::int8_t kind, TDateTime date);
// The latest phase of the kind at or before `date`, and the earliest at or after it. With a
// cache, the series of the lunations probed are taken from it or stored in it.
TDateTime PhaseAtOrBefore(std::int8_t kind, TDateTime date, LunationCache* cache = nullptr);
TDateTime PhaseAtOrAfter(std::int8_t kind, TDateTime date, LunationCache* cache = nullptr);

}  // namespace engine
