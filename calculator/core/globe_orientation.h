#pragma once
// How the six globe views are turned after each calculation: the camera's up vector, the light
// (position and spot direction) and the globe's roll, pitch and turn, plus Saturn's rings; the zoom
// bars' focal lengths and the names shown under the mouse. Pure functions of the engine's records
// so that the scenes (Win32, OpenGL) only copy the figures into their objects.

#include <array>
#include <optional>
#include <string>

#include "engine/records.h"

namespace calculator {

enum TGlobeView : int { gvMoon = 0, gvMercury, gvVenus, gvMars, gvJupiter, gvSaturn };
constexpr int kGlobeViewCount = 6;

struct TVector3 {
  double X = 0;
  double Y = 0;
  double Z = 0;
  bool operator==(const TVector3&) const = default;
};

// Angles in degrees, applied after resetting the object's rotations, in this order.
struct TRotation {
  double Roll = 0;
  double Pitch = 0;
  double Turn = 0;
  bool operator==(const TRotation&) const = default;
};

// The display options the orientation reads (the settings window's).
struct TOrientationOptions {
  bool NorthUp = true;
  bool ShowLibration = true;
  bool ShowMercuryPoleAngle = true;
  bool ShowVenusPoleAngle = true;
  int GRSLongitude = 114;  // Great Red Spot, System II, whole degrees
};

// One view's orientation. The light's previous X is kept when the bright limb stands at exactly
// 180 degrees, so a view's record lives from one calculation to the next.
struct TViewOrientation {
  double CameraUpY = 1;
  TVector3 LightPosition{0, 0, 200};
  TVector3 SpotDirection{0, 0, 200};
  TRotation Globe;
  // Saturn only: both ring disks get the same rotation and a full sweep.
  TRotation Rings;
  double RingSweep = 360;
};

// The light for a phase angle and bright-limb angle (degrees) at distance k; `poleAngle` empty
// keeps the light in the view's horizontal plane (Y = 0).
TVector3 LightPositionFor(double k, double phaseAngle, double limbAngle, double previousX,
                          std::optional<double> poleAngle);

// The Moon's light, from the bright limb's side as seen (north up, east to the left).
TVector3 MoonLightPosition(double k, double phaseAngle, double limbAngle);
// The position angle of the Moon's axis on the sky for the state's instant, degrees.
double MoonAxisPositionAngle(const engine::TEngineState& state);

void OrientMoonScene(const engine::TEngineState& state, const TOrientationOptions& options,
                     TViewOrientation& view);
void OrientMercuryScene(const engine::TEngineState& state, const TOrientationOptions& options,
                        TViewOrientation& view);
void OrientVenusScene(const engine::TEngineState& state, const TOrientationOptions& options,
                      TViewOrientation& view);
void OrientMarsScene(const engine::TEngineState& state, const TOrientationOptions& options,
                     TViewOrientation& view);
void OrientJupiterScene(const engine::TEngineState& state, const TOrientationOptions& options,
                        TViewOrientation& view);
void OrientSaturnScene(const engine::TEngineState& state, const TOrientationOptions& options,
                       TViewOrientation& view);

// The six in the pipeline's order: Moon, Mercury, Venus, Mars, Jupiter, Saturn.
void OrientAllScenes(const engine::TEngineState& state, const TOrientationOptions& options,
                     std::array<TViewOrientation, kGlobeViewCount>& views);

struct TZoomBar {
  const char* Name;
  TGlobeView View;
  int Maximum;
  int InitialPosition;
  int FocalOffset;  // focal length = position + offset
};
extern const std::array<TZoomBar, kGlobeViewCount> kZoomBars;  // by TGlobeView
const TZoomBar& ZoomBarOf(TGlobeView view);
// The camera's focal length for a bar position (clamped to the bar's range).
double FocalLengthForZoom(TGlobeView view, int position);

// The head-up text of the Jupiter, Mars and Saturn views.
struct THudText {
  std::string Text;
  int X = 20;
  int Y = 5;
  bool operator==(const THudText&) const = default;
};
// The body name shown for a picked object's component name; empty for an object not named.
std::optional<std::string> PickedBodyName(TGlobeView view, const std::string& componentName);
// Applies a pick at window point (x, y): `picked` is the component name, or empty when nothing
// lies under the point.
void ApplyPick(TGlobeView view, const std::optional<std::string>& picked, int x, int y,
               THudText& hud);

}  // namespace calculator
