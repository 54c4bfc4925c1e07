#include "calculator/scene/scene_graph.h"

#include <stdexcept>

namespace scene {

int TScene::Find(const std::string& name) const {
  for (std::size_t i = 0; i < Nodes.size(); ++i)
    if (Nodes[i].Name == name) return static_cast<int>(i);
  return -1;
}

TNode& TScene::Node(const std::string& name) {
  const int i = Find(name);
  if (i < 0) throw std::out_of_range("no scene object " + name);
  return Nodes[i];
}

const TNode& TScene::Node(const std::string& name) const {
  return const_cast<TScene*>(this)->Node(name);
}

TMat4 WorldMatrix(const TScene& scene, int node) {
  const TNode& n = scene.Nodes[node];
  const TMat4 local = Translation(n.Position) * n.Rotation * Scaling(n.Scale);
  return n.Parent < 0 ? local : WorldMatrix(scene, n.Parent) * local;
}

bool IsShown(const TScene& scene, int node) {
  for (int i = node; i >= 0; i = scene.Nodes[i].Parent)
    if (!scene.Nodes[i].Visible) return false;
  return true;
}

std::optional<std::string> PickObject(const TScene& scene, int width, int height, int x, int y) {
  const TRay ray = RayThroughPixel(scene.Camera, width, height, x, y);
  std::optional<double> best;
  std::optional<std::string> name;
  for (std::size_t i = 0; i < scene.Nodes.size(); ++i) {
    const TNode& n = scene.Nodes[i];
    if (n.Kind == TNodeKind::Group || !IsShown(scene, static_cast<int>(i))) continue;
    const TMat4 model = WorldMatrix(scene, static_cast<int>(i));
    const std::optional<double> t = n.Kind == TNodeKind::Sphere
                                        ? HitSphere(ray, model, n.Radius)
                                        : HitAnnulus(ray, model, n.InnerRadius, n.OuterRadius);
    // An affine map keeps the ray's parameter: t is the world distance along the unit ray.
    if (!t) continue;
    const double distance = *t;
    if (!best || distance < *best) {
      best = distance;
      name = n.Name;
    }
  }
  return name;
}

}  // namespace scene
