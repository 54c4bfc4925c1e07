#pragma once
// Physical ephemerides: how the planets' globes are turned towards the Earth. Central meridians
// of Mercury, Venus (surface and ultraviolet cloud layer), Mars, Jupiter and Saturn (Systems I, II
// and III), the position angles of the poles, the planetocentric declination of the Earth for
// Mars and Jupiter and the tilt of Saturn's rings. All angles in degrees.
//
// The routines take the planet's geocentric place as a parameter; the planet loop
// (ShowPlanetResults) calls them with each planet's place at its step. The meridians of
// Mercury, Venus, Jupiter and Saturn are taken at an instant of their own, built from the civil
// date-time and the time settings (dynamical time); Mars and Jupiter's orbit use Current.JD.
// Every shown central meridian lies in [0, 360).

#include "core/astronomical_constants.h"
#include "engine/inputs.h"
#include "engine/records.h"

namespace engine {

// The meridian routines' own instant: the Julian day of the local date-time, less the zone hours
// and minutes, plus deltaT (dynamical time, as the pipeline's Current.JD). Throws
// core::Error for an impossible date.
double OwnJulianDay(const CivilDateTime& local, const TTimeSettings& time);

// Offset K of the central meridian for a pole at (poleRA, poleDec) and the planet at (ra, dec),
// all in degrees.
double MeridianOffset(double poleRA, double poleDec, double ra, double dec);

// Position angle of a pole at (poleRA, poleDec) in degrees, for a planet at raHours (hours) and
// dec (degrees): between -180 and 180.
double PolePositionAngle(double poleRA, double poleDec, double raHours, double dec);

// Jupiter's pole angle for a planet position at julianDay (Current.JD).
double JupiterPoleAngle(double julianDay, double raHours, double dec);

// Each routine takes the planet's geocentric place as its step of the planet loop computed it
// (RA in hours, Dec, Distance, and the ecliptic GeoLongitude and GeoLatitude where named).

// Mercury's central meridian, from its RA, Dec and Distance.
double ComputeMercuryMeridian(const CivilDateTime& local, const TTimeSettings& time,
                              const TPlanetWork& mercury);
// Venus's central meridians from its RA, Dec and Distance: surface is System I, cloudLayer the
// ultraviolet layer.
void ComputeVenusMeridians(const CivilDateTime& local, const TTimeSettings& time,
                           const TPlanetWork& venus, double& surface, double& cloudLayer);
// Mars at julianDay (Current.JD) from its RA, Dec, Distance, GeoLongitude and GeoLatitude; the
// pole follows the year of `local`. Writes CM[1], PoleAngle and EarthDec of `physical`.
void ComputeMarsMeridian(const CivilDateTime& local, double julianDay, const TPlanetWork& mars,
                         TPhysicalEphemeris& physical);
// Jupiter's orbit by the short theory the Galilean satellites use, at julianDay (Current.JD):
// the geometry and the planetocentric declination of the Earth.
void ComputeJupiterGeometry(double julianDay, TJupiterGeometry& geometry, double& earthDec);
// `geometry` and the EarthDec of `physical` at julianDay (Current.JD), then CM[1..3] from the own
// instant and Jupiter's RA, Dec and Distance.
void ComputeJupiterMeridians(const CivilDateTime& local, const TTimeSettings& time,
                             double julianDay, const TPlanetWork& jupiter,
                             TPhysicalEphemeris& physical, TJupiterGeometry& geometry);
// Saturn's CM[1..3], the ring tilt EarthDec and the ring pole's PoleAngle, from the own instant,
// Saturn's place and the obliquity of the ecliptic (Sun.Obliquity).
void ComputeSaturnMeridians(const CivilDateTime& local, const TTimeSettings& time, double obliquity,
                            const TPlanetWork& saturn, TPhysicalEphemeris& physical);
// PoleAngle of Jupiter, Mercury and Venus from Planets[3], [0], [1] and Current.JD. During the
// planet loop a later planet's entry still holds the previous calculation's position; after
// Saturn's step all three are current.
void ComputePolePositionAngles(TEngineState& state);

}  // namespace engine
