#pragma once
// The objects of one globe view: spheres, annulus disks and groups in a flat list (a node names
// its parent by index), an orthographic camera, one positional light and the head-up text. The
// drawing (OpenGL, Windows only) reads this record; the portable code builds, orients and picks.

#include <optional>
#include <string>
#include <vector>

#include "calculator/scene/scene_math.h"

namespace scene {

enum class TNodeKind { Group, Sphere, Disk };

struct TNode {
  std::string Name;
  TNodeKind Kind = TNodeKind::Sphere;
  int Parent = -1;
  TVec3 Position;
  TVec3 Scale{1, 1, 1};
  TMat4 Rotation;  // RollPitchTurn after a reset
  double Radius = 0.5;
  // Disks: an annulus in the object's XY plane.
  double InnerRadius = 0.7;
  double OuterRadius = 1.1;
  double SweepAngle = 360;
  bool InvertNormals = false;  // drawn facing inward, so a pair shows from both sides
  std::string Material;
  std::string Hint;
  bool Visible = true;
  bool ShadowCaster = false;    // casts into the scene's shadow volume
  bool InShadowVolume = false;  // receives the shadow volume's darkening
};

struct TLight {
  TVec3 Position{0, 0, 200};
  TVec3 SpotDirection{0, 0, 200};
  double Attenuation = 0.5;  // constant attenuation factor
  bool Omnidirectional = false;
};

struct THudLabel {
  std::string Text;
  int X = 20;
  int Y = 5;
  float Colour[3] = {1, 1, 1};
  bool Present = false;
};

struct TShadowVolume {
  bool Present = false;
  bool Active = false;
  double Opacity = 0.8;  // darkening, black
};

struct TScene {
  std::string Name;
  std::vector<TNode> Nodes;
  TOrthoCamera Camera;
  TLight Light;
  THudLabel Hud;
  TShadowVolume Shadows;

  int Find(const std::string& name) const;  // -1 when absent
  TNode& Node(const std::string& name);     // throws std::out_of_range
  const TNode& Node(const std::string& name) const;
};

// The node's matrix in scene coordinates: parents' matrices, then position, rotation and scale.
TMat4 WorldMatrix(const TScene& scene, int node);
// Visible as a whole: the node and all its parents.
bool IsShown(const TScene& scene, int node);

// The name of the nearest visible sphere or disk under window pixel (x, y) of a width x height
// view, or empty when only the background lies there.
std::optional<std::string> PickObject(const TScene& scene, int width, int height, int x, int y);

}  // namespace scene
