// Apparent offsets of the satellites of Mars and Saturn from their planet's centre, as the
// satellite library SATXY.DLL returns them through `Satxyfm`: arcseconds on the sky, X positive
// toward the east, Y positive toward the north, for an instant given as a Julian day.
//
// The instant is read as Terrestrial Time (the time of the planetary and satellite theories);
// a caller holding universal time adds deltaT first.
#pragma once

#include "satxy/geometry.h"

namespace satxy {

constexpr int kBodyMars = 4;
constexpr int kBodySaturn = 6;
constexpr int kMaxSatellites = 8;

// Result codes of ComputeSatelliteOffsets and of the DLL export.
constexpr int kSatxyOk = 0;
constexpr int kSatxyUnknownBody = 1;
constexpr int kSatxyBadArgument = 2;  // a null array or a Julian day that is not a number
constexpr int kSatxyOutOfRange = 3;   // outside 1800-2200, where the theories are not meant

// First and last Julian days the library answers for (1800-01-01 and 2200-01-01).
constexpr double kFirstJulianDay = 2378496.5;
constexpr double kLastJulianDay = 2524593.5;

// Axes of the returned offsets: north is the pole of the mean equator of the instant (what an
// observer's position angles refer to), or of the J2000 equator (astrometric catalogues).
enum class SkyAxes { MeanEquatorOfDate, MeanEquatorJ2000 };

// Number of satellites filled for body: 2 for Mars (Phobos, Deimos), 8 for Saturn (Mimas,
// Enceladus, Tethys, Dione, Rhea, Titan, Hyperion, Iapetus), 0 for any other body.
int SatelliteCount(int body);

// Fills x[k] and y[k] for k < SatelliteCount(body) and leaves the rest of the arrays alone.
// Returns kSatxyOk, or one of the error codes above with the arrays untouched.
int ComputeSatelliteOffsets(double jdTT, int body, double* x, double* y,
                            SkyAxes axes = SkyAxes::MeanEquatorOfDate);

// The planet as seen from the Earth's centre at jdTT: its position at the time the light left
// it, relative to the Earth, in AU on the J2000 equator, and that light time in days.
struct PlanetView {
  Vec3 geocentric;
  double lightTimeDays = 0.0;
};
PlanetView ViewPlanet(int body, double jdTT);

}  // namespace satxy
