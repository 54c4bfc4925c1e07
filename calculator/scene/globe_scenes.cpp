#include "calculator/scene/globe_scenes.h"

#include <cmath>
#include <optional>

namespace scene {

using calculator::TGlobeView;

const std::array<TGlobeMaterial, 21> kGlobeMaterials = {{
    {"Lune", "TEXTURES\\moon.jpg"},         {"Mercure", "TEXTURES\\mercury.jpg"},
    {"Venus", "TEXTURES\\venus.jpg"},       {"Mars", "TEXTURES\\mars.jpg"},
    {"Jupiter", "TEXTURES\\jupiter.jpg"},   {"Saturne", "TEXTURES\\saturn.jpg"},
    {"ring", "TEXTURES\\saturn_ring.jpg"},  {"io", "TEXTURES\\io.jpg"},
    {"callisto", "TEXTURES\\callisto.jpg"}, {"europa", "TEXTURES\\europa.jpg"},
    {"ganymede", "TEXTURES\\ganymede.jpg"}, {"phobos", "TEXTURES\\phobos.jpg"},
    {"deimos", "TEXTURES\\deimos.jpg"},     {"mimas", "TEXTURES\\mimas.jpg"},
    {"encelade", "TEXTURES\\encelade.jpg"}, {"thetys", "TEXTURES\\tethys.jpg"},
    {"dione", "TEXTURES\\dione.jpg"},       {"rhea", "TEXTURES\\rhea.jpg"},
    {"titan", "TEXTURES\\titan.jpg"},       {"hyperion", "TEXTURES\\hyperion.jpg"},
    {"japet", "TEXTURES\\japet.jpg"},
}};

namespace {

TNode Sphere(const std::string& name, double radius, TVec3 scale, const std::string& material,
             int parent = -1) {
  TNode n;
  n.Name = name;
  n.Kind = TNodeKind::Sphere;
  n.Radius = radius;
  n.Scale = scale;
  n.Material = material;
  n.Parent = parent;
  return n;
}

TVec3 Uniform(double s) { return {s, s, s}; }

TScene Base(const std::string& name, double focal, double attenuation, double lightZ) {
  TScene s;
  s.Name = name;
  s.Camera.FocalLength = focal;
  s.Camera.DepthOfView = 100;
  s.Light.Attenuation = attenuation;
  s.Light.Position = {0, 0, lightZ};
  s.Light.SpotDirection = s.Light.Position;
  return s;
}

}  // namespace

TScene MakeGlobeScene(TGlobeView view) {
  switch (view) {
    case calculator::gvMoon: {
      TScene s = Base("GLScene1", 70, 0.4, 200);
      s.Nodes.push_back(Sphere("GLSphere1", 0.5, Uniform(1), "Lune"));
      return s;
    }
    case calculator::gvMercury: {
      TScene s = Base("GLScene4", 50, 0.25, 200);
      s.Nodes.push_back(Sphere("GLSphere4", 0.5, Uniform(1), "Mercure"));
      return s;
    }
    case calculator::gvVenus: {
      TScene s = Base("GLScene6", 50, 0.6, 200);
      s.Nodes.push_back(Sphere("GLSphere6", 0.5, Uniform(1), "Venus"));
      return s;
    }
    case calculator::gvMars: {
      TScene s = Base("GLScene5", 50, 0.5, 200);
      TNode group;
      group.Name = "GLDummyCube5";
      group.Kind = TNodeKind::Group;
      s.Nodes.push_back(group);
      s.Nodes.push_back(Sphere("GLSphere5", 0.5, Uniform(1), "Mars", 0));
      s.Nodes.push_back(Sphere("GL_phobos", 0.5, Uniform(0.025), "phobos", 0));
      s.Nodes.push_back(Sphere("GL_deimos", 0.5, Uniform(0.025), "deimos", 0));
      s.Hud = THudLabel{"", 20, 5, {0.749f, 0.847f, 0.847f}, true};
      return s;
    }
    case calculator::gvJupiter: {
      TScene s = Base("GLScene2", 25, 0.45, 2000);
      s.Camera.Position = {0, 0, 30};
      s.Light.Omnidirectional = true;
      s.Shadows = TShadowVolume{true, true, 0.8};
      struct {
        const char *name, *material, *hint;
        double scale;
      } const satellites[] = {{"GLSphere7", "io", "Io", 0.08},
                              {"GLSphere8", "europa", "Europe", 0.08},
                              {"GLSphere9", "ganymede", "Ganymède", 0.10},
                              {"GLSphere10", "callisto", "Callisto", 0.09}};
      TNode globe = Sphere("GLSphere2", 1, {1, 0.9352, 1}, "Jupiter");
      globe.ShadowCaster = true;
      globe.InShadowVolume = true;
      s.Nodes.push_back(globe);
      for (const auto& sat : satellites) {
        TNode n = Sphere(sat.name, 0.5, Uniform(sat.scale), sat.material);
        n.Hint = sat.hint;
        n.ShadowCaster = true;
        n.InShadowVolume = true;
        s.Nodes.push_back(n);
      }
      s.Hud = THudLabel{"", 20, 5, {0.3f, 0.3f, 1}, true};
      return s;
    }
    case calculator::gvSaturn: {
      TScene s = Base("GLScene3", 35, 0.8, 2000);
      s.Shadows = TShadowVolume{true, true, 1.0};
      for (const char* name : {"GLDisk1", "GLDisk2"}) {
        TNode disk;
        disk.Name = name;
        disk.Kind = TNodeKind::Disk;
        disk.Material = "ring";
        disk.InvertNormals = std::string(name) == "GLDisk2";
        disk.Rotation = RollPitchTurn(0, 90, 0);
        disk.InShadowVolume = true;
        s.Nodes.push_back(disk);
      }
      TNode globe = Sphere("GLSphere3", 0.5, {1, 0.8924, 1}, "Saturne");
      globe.ShadowCaster = true;
      globe.InShadowVolume = true;
      s.Nodes.push_back(globe);
      struct {
        const char *name, *material;
      } const satellites[] = {{"sat_mimas_1", "mimas"},       {"sat_Encelade_2", "encelade"},
                              {"sat_Thetys_3", "thetys"},     {"sat_Dione_4", "dione"},
                              {"sat_Rhea_5", "rhea"},         {"sat_Titan_6", "titan"},
                              {"sat_Hyperion_7", "hyperion"}, {"sat_Japet_8", "japet"}};
      for (const auto& sat : satellites) {
        const bool titan = std::string(sat.name) == "sat_Titan_6";
        s.Nodes.push_back(Sphere(sat.name, 0.5, Uniform(titan ? 0.06 : 0.03), sat.material));
      }
      s.Hud = THudLabel{"", 20, 5, {0.3f, 0.3f, 1}, true};
      return s;
    }
  }
  return TScene{};
}

std::array<TScene, calculator::kGlobeViewCount> MakeGlobeScenes() {
  std::array<TScene, calculator::kGlobeViewCount> scenes;
  for (int v = 0; v < calculator::kGlobeViewCount; ++v)
    scenes[v] = MakeGlobeScene(static_cast<TGlobeView>(v));
  return scenes;
}

namespace {
const char* const kGlobeNames[] = {"GLSphere1", "GLSphere4", "GLSphere6",
                                   "GLSphere5", "GLSphere2", "GLSphere3"};
}

void ApplyOrientation(TScene& scene, TGlobeView view,
                      const calculator::TViewOrientation& orientation) {
  scene.Camera.Up.Y = orientation.CameraUpY;
  const calculator::TVector3& l = orientation.LightPosition;
  const calculator::TVector3& d = orientation.SpotDirection;
  scene.Light.Position = {l.X, l.Y, l.Z};
  scene.Light.SpotDirection = {d.X, d.Y, d.Z};
  if (view == calculator::gvSaturn) {
    for (const char* disk : {"GLDisk2", "GLDisk1"}) {
      TNode& n = scene.Node(disk);
      n.Rotation =
          RollPitchTurn(orientation.Rings.Roll, orientation.Rings.Pitch, orientation.Rings.Turn);
      n.SweepAngle = orientation.RingSweep;
    }
  }
  const calculator::TRotation& g = orientation.Globe;
  scene.Node(kGlobeNames[view]).Rotation = RollPitchTurn(g.Roll, g.Pitch, g.Turn);
}

void PlaceSatellites(std::array<TScene, calculator::kGlobeViewCount>& scenes,
                     const engine::TSatelliteScene& satellites) {
  auto place = [](TScene& s, const char* name, const engine::TScenePosition& p) {
    s.Node(name).Position = {p.X, p.Y, p.Z};
  };
  const char* const mars[] = {"GL_phobos", "GL_deimos"};
  for (int i = 0; i < engine::kMarsSatelliteCount; ++i)
    place(scenes[calculator::gvMars], mars[i], satellites.Mars[i]);
  const char* const galilean[] = {"GLSphere7", "GLSphere8", "GLSphere9", "GLSphere10"};
  for (int i = 0; i < engine::kGalileanSatelliteCount; ++i)
    place(scenes[calculator::gvJupiter], galilean[i], satellites.Galilean[i]);
  const char* const saturn[] = {"sat_mimas_1", "sat_Encelade_2", "sat_Thetys_3",   "sat_Dione_4",
                                "sat_Rhea_5",  "sat_Titan_6",    "sat_Hyperion_7", "sat_Japet_8"};
  for (int i = 0; i < engine::kSaturnSatelliteCount; ++i)
    place(scenes[calculator::gvSaturn], saturn[i], satellites.Saturn[i]);
}

void ApplyZoom(TScene& scene, TGlobeView view, int position) {
  scene.Camera.FocalLength = calculator::FocalLengthForZoom(view, position);
}

std::vector<TSatelliteShadow> GalileanShadowsOnGlobe(const TScene& jupiter) {
  std::vector<TSatelliteShadow> shadows;
  const int globe = jupiter.Find("GLSphere2");
  if (globe < 0) return shadows;
  const TMat4 globeModel = WorldMatrix(jupiter, globe);
  const double globeRadius = jupiter.Nodes[globe].Radius;
  const TVec3 viewDirection = Normalize(jupiter.Camera.Target - jupiter.Camera.Position);
  for (const char* name : {"GLSphere7", "GLSphere8", "GLSphere9", "GLSphere10"}) {
    const int node = jupiter.Find(name);
    if (node < 0 || !IsShown(jupiter, node)) continue;
    const TVec3 centre = TransformPoint(WorldMatrix(jupiter, node), {0, 0, 0});
    const TRay shadowRay{centre, Normalize(centre - jupiter.Light.Position)};
    const std::optional<double> hit = HitSphere(shadowRay, globeModel, globeRadius);
    if (!hit) continue;
    const TVec3 onGlobe = shadowRay.Origin + shadowRay.Direction * *hit;
    // Seen when the camera's ray through that point meets the globe there first.
    const TRay sight{onGlobe - viewDirection * 100, viewDirection};
    const std::optional<double> seen = HitSphere(sight, globeModel, globeRadius);
    if (seen && std::abs(*seen - 100) < 1e-6) shadows.push_back({name, onGlobe});
  }
  return shadows;
}

bool FindGalileanShadow(calculator::TCalculatorInputs& inputs,
                        const calculator::TAnimationStep& step, int maxSteps,
                        std::string& satellite) {
  std::array<TScene, calculator::kGlobeViewCount> scenes = MakeGlobeScenes();
  inputs.JupiterPageActive = true;  // the satellites are placed only for the Jupiter page
  for (int i = 0; i <= maxSteps; ++i) {
    if (i > 0) calculator::ApplyAnimationStep(inputs.Fields, step);
    calculator::TCalculatorState state;
    calculator::Calculate(inputs, state, nullptr);
    calculator::TViewOrientation orientation;
    calculator::OrientJupiterScene(state, calculator::TOrientationOptions{}, orientation);
    ApplyOrientation(scenes[calculator::gvJupiter], calculator::gvJupiter, orientation);
    PlaceSatellites(scenes, state.Satellites);
    const std::vector<TSatelliteShadow> shadows =
        GalileanShadowsOnGlobe(scenes[calculator::gvJupiter]);
    if (!shadows.empty()) {
      satellite = shadows.front().Satellite;
      return true;
    }
  }
  return false;
}

}  // namespace scene
