#pragma once
// The satellites as the globe views place them (TEngineState::Satellites): the four Galilean
// satellites from a short analytical theory, the two of Mars and the eight of Saturn from the
// satellite library's Satxyfm.

#include <array>

#include "engine/inputs.h"
#include "engine/records.h"

namespace engine {

// The satellite library's one export: the apparent offsets of the satellites of `body` (4 Mars,
// 6 Saturn) from the planet's centre at julianDay, in arcseconds, x toward the east and y toward
// the north. x and y point to 8 doubles each, of which 2 (Mars) or 8 (Saturn) are filled in the
// order of TSatelliteScene. Returns 0 on success. The program binds it from the library file when
// it starts; tools and tests bind the portable computation.
using SatxyFunction = int (*)(double julianDay, int body, double* x, double* y);

constexpr int kSatxyMars = 4;
constexpr int kSatxySaturn = 6;
// The library is called only for these years of the civil date.
constexpr int kFirstSatelliteYear = 1997;
constexpr int kLastSatelliteYear = 2020;
// A satellite whose east offset grows over this many days is on the far side of its orbit.
constexpr double kSatelliteMotionStepDays = 0.02;

// The Galilean satellites in Jupiter's equatorial radii, before the turn by the pole angle:
// x along Jupiter's equator (positive to the west), y = -r cos u sin DE, z = r cos u (toward the
// Earth). Io, Europa, Ganymede, Callisto.
void ComputeGalileanOffsets(const TJupiterGeometry& geometry, double earthDec,
                            std::array<TScenePosition, kGalileanSatelliteCount>& offsets);

// Turns x and y by the pole angle P (degrees); z is kept.
TScenePosition TurnByPoleAngle(const TScenePosition& offset, double poleAngle);

// scene.GalileanUnturned from Jupiter's geometry and the Earth's planetocentric declination (as
// ComputeJupiterMeridians leaves them), and scene.Galilean: the same turned by poleAngle.
void PlaceGalileanSatellites(const TJupiterGeometry& geometry, double earthDec, double poleAngle,
                             TSatelliteScene& scene);

// The satellites of Mars and Saturn at julianDay for the civil date's year. Outside 1997..2020
// the library is not called, both planets' satellites are marked not placed (positions kept),
// scene.OutsideLibraryYears is set and the result is false: the program then switches the Mars
// and Saturn satellite options off. Otherwise
// two calls per planet (julianDay and 0.02 day later); a planet whose call fails, whose library
// is not bound, or whose apparent diameter is not positive is marked not placed and keeps its
// previous positions. Positions: x = -X/D, y = Y/D (D the apparent diameter in arcseconds, the
// globe having a diameter of 1), z = -1 behind the planet, +1 in front.
bool PlaceMarsSaturnSatellites(int year, double julianDay, SatxyFunction satxyfm,
                               TEngineState& state);

}  // namespace engine
