#pragma once
// Draws a globe view's scene with OpenGL 1.x into the current context: the orthographic
// camera, the positional light, textured spheres and ring disks, the stencil shadow volumes and
// the head-up text. Textures are made from the material library's pictures for each context that
// draws, and remade when a new map is loaded.

#include <cstdint>
#include <map>
#include <vector>

#include "calculator/scene/material_library.h"
#include "calculator/scene/scene_graph.h"

namespace calculator {

class TGlobeRenderer {
 public:
  // Draws into the current context's viewport of width x height pixels.
  void Render(const scene::TScene& scene, const scene::TMaterialLibrary& library, int width,
              int height);

 private:
  struct TContextTextures {
    std::vector<unsigned> Names = std::vector<unsigned>(scene::kMaterialCount, 0);
    std::vector<std::uint64_t> Generations = std::vector<std::uint64_t>(scene::kMaterialCount, 0);
  };
  void BindMaterial(const scene::TMaterialLibrary& library, const std::string& name);
  void DrawNode(const scene::TScene& scene, int index, const scene::TMaterialLibrary& library);
  void DrawShadowVolumes(const scene::TScene& scene);
  void DrawHud(const scene::TScene& scene, int width, int height);

  std::map<void*, TContextTextures> textures_;  // by rendering context
  TContextTextures* current_ = nullptr;
};

}  // namespace calculator
