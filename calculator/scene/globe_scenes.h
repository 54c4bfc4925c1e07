#pragma once
// The six globe views as scenes: the Moon, Mercury, Venus, Mars with Phobos and Deimos, Jupiter
// with the Galilean satellites in a shadow volume, Saturn with its rings in a shadow volume and
// eight satellites. Objects carry the names the windows and the pick table use.

#include <array>
#include <string>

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
// The focal length of a view's camera from its zoom bar.
void ApplyZoom(TScene& scene, calculator::TGlobeView view, int position);

}  // namespace scene
