#pragma once
// The shared calculation records. The program keeps one TEngineState for the whole run; every
// calculation overwrites it in the order of the pipeline, so a reader sees either the previous
// calculation's values or the new ones of the routines that have run. All fields start zeroed.

#include <array>
#include <cstdint>

#include "core/date_time.h"
#include "engine/lunation_cache.h"

namespace engine {

using core::TDateTime;

enum TBodyIndex : int { biSun = 0, biMoon, biMercury, biVenus, biMars, biJupiter, biSaturn };
constexpr int kBodyCount = 7;

enum TPlanetIndex : int { piMercury = 0, piVenus, piMars, piJupiter, piSaturn };
constexpr int kPlanetCount = 5;

enum THelioBody : int { hbMercury = 0, hbVenus, hbEarth, hbMars, hbJupiter, hbSaturn };
constexpr int kHelioBodyCount = 6;

enum TMoonPhaseKind : std::int8_t {
  mpNewMoon = 0,
  mpFirstQuarter = 1,
  mpFullMoon = 2,
  mpLastQuarter = 3
};

// The instant of the calculation and the sidereal time.
struct TEphemerisInstant {
  double Instant = 0;              // dynamical time: local date-time less the zone, plus deltaT
  double JD = 0;                   // Julian day of Instant
  double SiderealBaseInstant = 0;  // 0 h universal time of the entered instant's UT date
  double SiderealBaseJD = 0;
  double SiderealTime0h = 0;  // revolutions, not reduced
  double SiderealTime = 0;    // hours, not reduced to 0..24
};

struct TSunEphemeris {
  double Longitude = 0;  // true geometric longitude L0 + C
  double Distance = 0;   // AU
  double RA = 0;         // hours, 0 <= RA < 24
  double Dec = 0;
  double Obliquity = 0;
  double ApparentLongitude = 0;
  double MeanLongitude = 0;
  double MeanAnomaly = 0;
  double Eccentricity = 0;
  double EquationOfCenter = 0;
  double TrueAnomaly = 0;
  double Omega = 0;
};

struct TMoonEphemeris {
  double RA = 0;  // hours
  double Dec = 0;
  double Distance = 0;  // km, a whole number
  double Parallax = 0;
  double PhaseAngle = 0;
  double Illumination = 0;
  double LimbAngle = 0;
  double LibrationLon = 0;
  double LibrationLat = 0;
  double Longitude = 0;  // not reduced
  double Latitude = 0;
  double MeanLongitude = 0;
  double MeanAnomaly = 0;
  double ArgLatitude = 0;
  double Node = 0;
  double LatitudeSum = 0;
};

// The lunar phases found around the instant, as date-time values of the entered civil time (the
// searches run in dynamical time; the dates are brought back by deltaT and the zone).
struct TPhaseDates {
  double LastNewMoon = 0;
  double FirstQuarter = 0;
  double FullMoon = 0;
  double LastQuarter = 0;
  double NextNewMoon = 0;
};

// Working values of the planet being computed: the planet loop's own, and the place its step
// passes to the physical ephemerides and the satellites.
struct TPlanetWork {
  std::int32_t Index = 0;
  double MeanLongitude = 0;
  double SemiMajorAxis = 0;
  double Eccentricity = 0;
  double Inclination = 0;
  double Perihelion = 0;
  double Node = 0;
  double MeanAnomaly = 0;
  double TrueAnomaly = 0;
  double Radius = 0;
  double ArgLatitude = 0;
  double HelioLongitude = 0;
  double HelioLatitude = 0;
  double WorkY = 0;
  double WorkX = 0;
  double GeoLongitude = 0;  // not reduced to 0..360
  double GeoLatitude = 0;
  double Distance = 0;
  double Dec = 0;
  double RA = 0;  // hours
};

struct TPlanetEphemeris {
  double RA = 0;  // hours
  double Dec = 0;
  double Longitude = 0;  // geocentric ecliptic, not reduced to 0..360
  double Latitude = 0;
  double Distance = 0;           // AU
  double HelioLongitude = 0;     // true heliocentric longitude
  double Radius = 0;             // heliocentric distance, AU
  double Diameter = 0;           // arcseconds, rounded to 0.01
  double DiameterUnrounded = 0;  // arcseconds, as the labels round it
  double CosPhase = 0;
  double Illumination = 0;
  double PhaseAngle = 0;  // kept from the previous run when CosPhase is +-1
  double Magnitude = 0;   // likewise
  double LimbAngle = 0;
};

// Filled by the physical ephemerides; CM[0] is unused so that CM[1..3] read as Systems I..III.
struct TPhysicalEphemeris {
  std::array<double, 4> CM{};
  double PoleAngle = 0;
  double EarthDec = 0;  // Saturn: the tilt B of the rings towards the Earth
};

struct TJupiterGeometry {
  double Days = 0;
  double Distance = 0;
  double Psi = 0;
  double EquationB = 0;
};

// A position in a globe view's scene, in units of that scene: the Mars and Saturn globes have a
// diameter of 1, Jupiter's a radius of 1. X to the west on the sky as the scene is drawn (the
// library's east offsets are reversed), Y to the north, Z toward the viewer.
struct TScenePosition {
  double X = 0;
  double Y = 0;
  double Z = 0;
};
constexpr int kMarsSatelliteCount = 2;
constexpr int kSaturnSatelliteCount = 8;
constexpr int kGalileanSatelliteCount = 4;

// The satellites as the globe views place them. Positions keep their previous values when a step
// does not run (another planet page, years outside the library's, a failed library call).
struct TSatelliteScene {
  // GL_phobos, GL_deimos.
  std::array<TScenePosition, kMarsSatelliteCount> Mars{};
  // sat_mimas_1, sat_Encelade_2, sat_Thetys_3, sat_Dione_4, sat_Rhea_5, sat_Titan_6,
  // sat_Hyperion_7, sat_Japet_8.
  std::array<TScenePosition, kSaturnSatelliteCount> Saturn{};
  // GLSphere7 (Io), GLSphere8 (Europa), GLSphere9 (Ganymede), GLSphere10 (Callisto): turned by
  // Jupiter's pole angle.
  std::array<TScenePosition, kGalileanSatelliteCount> Galilean{};
  // The same before the turn, in Jupiter's equatorial radii (x along Jupiter's equator).
  std::array<TScenePosition, kGalileanSatelliteCount> GalileanUnturned{};
  // True when the last calculation placed that planet's satellites; false when the satellite
  // library failed, is not bound, or the year lies outside its years: the spheres are then hidden.
  bool MarsPlaced = false;
  bool SaturnPlaced = false;
  // The last calculation's year lies outside 1997..2020; the library was not called. The main
  // window then switches the Mars and Saturn satellite options off.
  bool OutsideLibraryYears = false;
};

// Everything one calculation leaves behind: records only (Noctilane makes its labels and plot
// points from them; the ecliptic chart takes its points from Sun.RA/Dec and Planets[p].RA/Dec,
// the bubble charts their radii from Planets[p].Diameter).
struct TEngineState {
  TEphemerisInstant Current;
  TSunEphemeris Sun;
  TMoonEphemeris Moon;
  TPhaseDates PhaseDates;
  LunationCache Lunations;  // the phase searches' series of recent lunations
  std::array<TPlanetEphemeris, kPlanetCount> Planets{};
  std::array<TPhysicalEphemeris, kPlanetCount> Physical{};
  TJupiterGeometry JupiterGeometry;
  std::array<double, kBodyCount> BodyAltitude{};
  TSatelliteScene Satellites;
};

}  // namespace engine
