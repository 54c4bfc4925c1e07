#pragma once
// The six globe views as scenes: the Moon, Mercury, Venus, Mars with Phobos and Deimos, Jupiter
// with the Galilean satellites in a shadow volume, Saturn with its rings in a shadow volume and
// eight satellites. Objects carry the names the windows and the pick table use.

#include <array>
#include <string>
#include <vector>

#include "calculator/core/animation_step.h"
#include "calculator/core/calculation.h"
#include "calculator/core/globe_orientation.h"
#include "calculator/scene/scene_graph.h"
#include "engine/records.h"

namespace scene {

// The 21 materials, by index, and the maps they load.
struct TGlobeMaterial {
  const char* Name;
  const char* DefaultMap;  // relative to the program folder
};
extern const std::array<TGlobeMaterial, 21> kGlobeMaterials;

TScene MakeGlobeScene(calculator::TGlobeView view);
std::array<TScene, calculator::kGlobeViewCount> MakeGlobeScenes();

// Copies an orientation into its scene: camera up, light, globe and (Saturn) rings.
void ApplyOrientation(TScene& scene, calculator::TGlobeView view,
                      const calculator::TViewOrientation& orientation);
// Places the satellites of the Mars, Jupiter and Saturn scenes from the engine's records.
void PlaceSatellites(std::array<TScene, calculator::kGlobeViewCount>& scenes,
                     const engine::TSatelliteScene& satellites);
// A Galilean satellite's shadow on Jupiter as the scene casts it: the point of the globe where the
// line from the light through the satellite's centre meets it.
struct TSatelliteShadow {
  std::string Satellite;  // GLSphere7 .. GLSphere10
  TVec3 OnGlobe;
};
// The shown satellites whose shadow's centre falls on the side of the globe the camera sees.
std::vector<TSatelliteShadow> GalileanShadowsOnGlobe(const TScene& jupiter);

// Steps `inputs` (the main window's fields and settings) by `step` up to `maxSteps` times from
// their instant, calculating each, until a Galilean satellite's shadow falls on the visible globe
// of the Jupiter view (oriented and placed as after "&Calculer"). True with the inputs at that
// instant and the satellite in `satellite`; false with the inputs at the last instant tried.
// The search calculates as with the Jupiter page shown (`JupiterPageActive` is set).
bool FindGalileanShadow(calculator::TCalculatorInputs& inputs,
                        const calculator::TAnimationStep& step, int maxSteps,
                        std::string& satellite);

// The focal length of a view's camera from its zoom bar.
void ApplyZoom(TScene& scene, calculator::TGlobeView view, int position);

}  // namespace scene
