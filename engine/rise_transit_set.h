#pragma once
// Times of rising, transit and setting of the seven bodies on the entered date (a day of universal
// time, or the local date), for the main window's rise/transit/set grid.
//
// The grid's events are the crossings of each body's own altitude and hour angle, its position
// computed every two hours through the day and found wherever they fall in it. The classic method
// (each body's right ascension and declination sampled at 0 h UT of the day before, the day and
// the day after, interpolated, each event found from the 0 h declination with one correction step)
// is kept as ComputeRiseTransitSet: it misses an event whose correction leaves the day, gives the
// Moon rises on days it never comes up beyond 60 degrees of latitude, and shows one of a planet's
// two transits of a day.
//
// The samples are computed on scratch records of the table's own: the caller's records (and the
// result texts) are left as they are, so no recalculation is needed afterwards to restore them.

#include <array>
#include <string>
#include <string_view>

#include "engine/inputs.h"
#include "engine/records.h"

namespace engine {

// The body codes of this computation: 1 Mercury .. 5 Saturn, 6 Moon, 7 Sun.
constexpr int kRiseSetBodyCodeCount = 7;
TBodyIndex BodyOfRiseSetCode(int bodyCode);

// The record of the last body computed: times in hours of universal time of the sampled day.
struct TRiseTransitSet {
  double SampleDate = 0;  // date-time of the last sample (0 h of the day after)
  double RiseTime = 0;
  double TransitTime = 0;
  double SetTime = 0;
  bool HasRise = false;  // false: the event does not happen on the day; its time is not set
  bool HasTransit = false;
  bool HasSet = false;
  double CosH0 = 0;  // working values: cos H0, H0, the altitudes found at the rise and set times
  double H0 = 0;
  double RiseAltitude = 0;
  double SetAltitude = 0;
};

// One body's samples, with its standard altitude h0.
struct TBodySamples {
  std::array<double, 3> RA{};
  std::array<double, 3> Dec{};
  double Theta0 = 0;
  double StandardAltitude = 0;
};

// h0 in degrees: -0.5667 for the planets, 0.7275 * parallax - 0.5667 for the Moon, -0.8333 for
// the Sun.
double StandardAltitude(int bodyCode, double moonParallax);

// Three-point interpolation at n (days from the middle sample).
double Interpolate3(double n, double y1, double y2, double y3);
// 1 when x >= 0, else -1.
double FloatSign(double x);
// x - m * Trunc(x / m).
double FloatMod(double x, double m);
// The three events of one body at a site (latitude north positive, longitude west positive,
// degrees), deltaT in seconds. A body that does not cross its standard altitude on the day, a site
// on a pole, or an event whose correction would divide by zero gets no time for the events
// concerned. A transit that the step moves off the day (before 0 h or from 24 h on) is not set.
TRiseTransitSet ComputeRiseTransitSet(const TBodySamples& samples, double latitude,
                                      double longitude, int deltaT);

// One body's events in the day of universal time from `start` (a date-time, any time of day) to
// start + 1, in hours from start: where the body's altitude crosses its standard altitude, rising
// or setting (the Moon's with the parallax of that instant), and where its hour angle passes 0
// (the upper transit). The positions are the engine's every two hours (deltaT in seconds),
// interpolated between; every crossing in the day is found, a grazing one included, and the first
// of each kind is returned (a planet's transit, rise or set comes twice in a day once a year). An
// event that does not happen in the day, or any on a pole, is not set.
TRiseTransitSet ComputeDayEvents(const CalculationInputs& inputs, TDateTime start, int bodyCode);

// One row of the grid: columns 1 to 3 are rise, transit and set (their texts:
// calculator::RiseTransitSetCells).
struct TRiseTransitSetRow {
  TRiseTransitSet Events;          // hours from the table's Start
  std::array<double, 3> Shown{};   // the shown hours (local time when asked), 0 <= value < 24
  std::array<bool, 3> HasEvent{};  // rise, transit, set
};

struct TRiseTransitSetTable {
  TDateTime Date = 0;      // the entered date (0 h)
  bool LocalTime = false;  // the times are of the local date, in local time
  TDateTime Start = 0;     // 0 h of the table's day in universal time: Date, or Date - zone
  std::array<TRiseTransitSetRow, kBodyCount> Rows;  // by TBodyIndex: grid row = index + 1
  TRiseTransitSet RiseTransitSet;                   // the last body computed (the Sun)
};

// The table for the date of the inputs' civil date-time (a valid one: an impossible date throws
// core::Error), the site and deltaT of the inputs. In universal time, the events of that day of
// universal time; in local time (localTime), the events of that local date, from its 0 h to its
// 24 h (universal time plus the zone hours and minutes), which take from two days of universal
// time. Leaves every shared record alone.
TRiseTransitSetTable ComputeRiseTransitSetTable(const CalculationInputs& inputs, bool localTime);

}  // namespace engine
