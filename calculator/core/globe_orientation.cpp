#include "calculator/core/globe_orientation.h"

#include <algorithm>
#include <utility>

#include "engine/angles.h"
#include "engine/lunar_axis.h"

namespace calculator {
namespace {

using engine::TEngineState;

// Distance of the light from the globe: far enough that it lights the globe as the Sun does.
constexpr double kNearLight = 200;
constexpr double kFarLight = 2000;

void SetCameraAndLight(TViewOrientation& view, const TOrientationOptions& options, double k,
                       double phaseAngle, double limbAngle, std::optional<double> poleAngle) {
  // South up turns the whole view; light and globe stay as with north up.
  view.CameraUpY = options.NorthUp ? 1 : -1;
  view.LightPosition = LightPositionFor(k, phaseAngle, limbAngle, view.LightPosition.X, poleAngle);
  view.SpotDirection = view.LightPosition;
}

void SetPlanetLight(const TEngineState& state, const TOrientationOptions& options,
                    TViewOrientation& view, int planet, double k, bool usePoleAngle) {
  const engine::TPlanetEphemeris& p = state.Planets[planet];
  std::optional<double> pole;
  if (usePoleAngle) pole = state.Physical[planet].PoleAngle;
  SetCameraAndLight(view, options, k, p.PhaseAngle, p.LimbAngle, pole);
}

}  // namespace

TVector3 LightPositionFor(double k, double phaseAngle, double limbAngle, double previousX,
                          std::optional<double> poleAngle) {
  TVector3 light;
  light.Z = k * engine::CosD(phaseAngle);
  // The bright limb tells on which side the Sun stands; exactly 180 cannot tell, so the light
  // stays on the side it was.
  if (limbAngle > 180) {
    light.X = k * engine::SinD(phaseAngle);
  } else if (limbAngle < 180) {
    light.X = -k * engine::SinD(phaseAngle);
  } else {
    light.X = previousX;
  }
  light.Y = poleAngle ? engine::TanD(*poleAngle) * light.X : 0;
  return light;
}

// The globes' maps share one convention (tools/texture_maker.cpp): the centre column is longitude
// 0, longitudes grow eastward to the right, north is the top row; Jupiter's map has its Great Red
// Spot on the centre column. The sphere draws a map with north at its +Y pole and east to the
// right, and a turn by T brings the map's longitude -T to the disc's centre (scene_math.h).
// So each turn is minus the east longitude, in the map, of the point under the observer:
// planetographic longitudes counted westward (Mercury, Mars, Jupiter, Saturn) turn by +CM,
// those counted eastward (the Moon's selenographic longitude, Venus's) by -longitude.
// The pitch tips the north pole toward the viewer by the observer's latitude on the body, and
// the roll turns it by the pole's position angle toward celestial east (left with north up).

TVector3 MoonLightPosition(double k, double phaseAngle, double limbAngle) {
  // The Sun stands beyond the bright limb: on the sky, north up and east to the left, the limb's
  // position angle points to (-sin, cos).
  const double across = k * engine::SinD(phaseAngle);
  return {-across * engine::SinD(limbAngle), across * engine::CosD(limbAngle),
          k * engine::CosD(phaseAngle)};
}

double MoonAxisPositionAngle(const TEngineState& state) {
  return engine::LunarAxisPositionAngle(state.Moon.Node, state.Sun.Obliquity, state.Moon.RA * 15,
                                        state.Moon.LibrationLat);
}

void OrientMoonScene(const TEngineState& state, const TOrientationOptions& options,
                     TViewOrientation& view) {
  // The Moon is near enough that the Sun may stand anywhere around it on the sky, so its light
  // comes from the bright limb's side as seen, not from the view's horizontal.
  view.CameraUpY = options.NorthUp ? 1 : -1;
  view.LightPosition = MoonLightPosition(kNearLight, state.Moon.PhaseAngle, state.Moon.LimbAngle);
  view.SpotDirection = view.LightPosition;
  // The roll stands the axis at its position angle on the sky. The libration is the
  // selenographic longitude (east positive) and latitude of the Earth; without it the mean centre
  // of the near side faces the viewer.
  const double axis = MoonAxisPositionAngle(state);
  view.Globe = options.ShowLibration
                   ? TRotation{axis, -state.Moon.LibrationLat, -state.Moon.LibrationLon}
                   : TRotation{axis, 0, 0};
}

void OrientMercuryScene(const TEngineState& state, const TOrientationOptions& options,
                        TViewOrientation& view) {
  const bool pole = options.ShowMercuryPoleAngle;
  SetPlanetLight(state, options, view, engine::piMercury, kFarLight, pole);
  const engine::TPhysicalEphemeris& ph = state.Physical[engine::piMercury];
  view.Globe = TRotation{pole ? ph.PoleAngle : 0, 0, ph.CM[1]};
}

void OrientVenusScene(const TEngineState& state, const TOrientationOptions& options,
                      TViewOrientation& view) {
  const bool pole = options.ShowVenusPoleAngle;
  SetPlanetLight(state, options, view, engine::piVenus, kNearLight, pole);
  const engine::TPhysicalEphemeris& ph = state.Physical[engine::piVenus];
  // The map is of the ultraviolet cloud layer, hence its meridian; Venus turns backward, so its
  // meridians are counted eastward.
  view.Globe = TRotation{pole ? ph.PoleAngle : 0, 0, 360 - ph.CM[2]};
}

void OrientMarsScene(const TEngineState& state, const TOrientationOptions& options,
                     TViewOrientation& view) {
  SetPlanetLight(state, options, view, engine::piMars, kNearLight, true);
  const engine::TPhysicalEphemeris& ph = state.Physical[engine::piMars];
  view.Globe = TRotation{ph.PoleAngle, -ph.EarthDec, ph.CM[1]};
}

void OrientJupiterScene(const TEngineState& state, const TOrientationOptions& options,
                        TViewOrientation& view) {
  SetPlanetLight(state, options, view, engine::piJupiter, kFarLight, true);
  const engine::TPhysicalEphemeris& ph = state.Physical[engine::piJupiter];
  // The map's spot, on its centre column, stands at the configured System II longitude.
  view.Globe = TRotation{ph.PoleAngle, -ph.EarthDec, ph.CM[2] - options.GRSLongitude};
}

void OrientSaturnScene(const TEngineState& state, const TOrientationOptions& options,
                       TViewOrientation& view) {
  SetPlanetLight(state, options, view, engine::piSaturn, kFarLight, true);
  const engine::TPhysicalEphemeris& ph = state.Physical[engine::piSaturn];
  const double tiltB = ph.EarthDec;  // the Earth's latitude over the ring plane
  view.Rings = TRotation{ph.PoleAngle, 90 - tiltB, 0};
  view.RingSweep = 360;
  view.Globe = TRotation{ph.PoleAngle, -tiltB, ph.CM[3]};
}

void OrientAllScenes(const TEngineState& state, const TOrientationOptions& options,
                     std::array<TViewOrientation, kGlobeViewCount>& views) {
  OrientMoonScene(state, options, views[gvMoon]);
  OrientMercuryScene(state, options, views[gvMercury]);
  OrientVenusScene(state, options, views[gvVenus]);
  OrientMarsScene(state, options, views[gvMars]);
  OrientJupiterScene(state, options, views[gvJupiter]);
  OrientSaturnScene(state, options, views[gvSaturn]);
}

const std::array<TZoomBar, kGlobeViewCount> kZoomBars = {{
    {"ScrollBar1", gvMoon, 80, 50, 20},
    {"ScrollBar2", gvMercury, 80, 30, 20},
    {"ScrollBar3", gvVenus, 80, 30, 20},
    {"ScrollBar4", gvMars, 90, 40, 10},
    {"ScrollBar8", gvJupiter, 45, 20, 5},
    {"ScrollBar6", gvSaturn, 65, 30, 5},
}};

const TZoomBar& ZoomBarOf(TGlobeView view) { return kZoomBars[view]; }

double FocalLengthForZoom(TGlobeView view, int position) {
  const TZoomBar& bar = ZoomBarOf(view);
  return std::clamp(position, 0, bar.Maximum) + bar.FocalOffset;
}

namespace {

struct TPickName {
  TGlobeView View;
  const char* Component;
  const char* Name;
};

constexpr TPickName kPickNames[] = {
    {gvJupiter, "GLSphere10", "Callisto"},    {gvJupiter, "GLSphere9", "Ganymède"},
    {gvJupiter, "GLSphere8", "Europe"},       {gvJupiter, "GLSphere7", "Io"},
    {gvJupiter, "GLSphere2", "Jupiter"},      {gvMars, "GLSphere5", "Mars"},
    {gvMars, "GL_phobos", "Phobos"},          {gvMars, "GL_deimos", "Deïmos"},
    {gvSaturn, "GLSphere3", "Saturne"},       {gvSaturn, "sat_mimas_1", "Mimas"},
    {gvSaturn, "sat_Encelade_2", "Encelade"}, {gvSaturn, "sat_Thetys_3", "Téthys"},
    {gvSaturn, "sat_Dione_4", "Dioné"},       {gvSaturn, "sat_Rhea_5", "Rhéa"},
    {gvSaturn, "sat_Titan_6", "Titan"},       {gvSaturn, "sat_Hyperion_7", "Hypérion"},
    {gvSaturn, "sat_Japet_8", "Japet"},
};

}  // namespace

std::optional<std::string> PickedBodyName(TGlobeView view, const std::string& componentName) {
  for (const TPickName& entry : kPickNames) {
    if (entry.View == view && componentName == entry.Component) return std::string(entry.Name);
  }
  return std::nullopt;
}

void ApplyPick(TGlobeView view, const std::optional<std::string>& picked, int x, int y,
               THudText& hud) {
  if (!picked) {
    // Nothing under the mouse: the name goes, the text stays where it was.
    hud.Text = view == gvSaturn ? "" : " ";
    return;
  }
  std::optional<std::string> name = PickedBodyName(view, *picked);
  if (!name) return;  // e.g. Saturn's rings: the text stays as it was
  hud.Text = std::move(*name);
  hud.X = x;
  hud.Y = y - 20;
}

}  // namespace calculator
