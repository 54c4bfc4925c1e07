#include "calculator/scene/scene_math.h"

#include <cmath>

#include "core/astronomical_constants.h"

namespace scene {
namespace {
using astro::kDegToRad;
}

TVec3 operator+(TVec3 a, TVec3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
TVec3 operator-(TVec3 a, TVec3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
TVec3 operator*(TVec3 a, double s) { return {a.X * s, a.Y * s, a.Z * s}; }
double Dot(TVec3 a, TVec3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
TVec3 Cross(TVec3 a, TVec3 b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
TVec3 Normalize(TVec3 a) {
  const double n = std::sqrt(Dot(a, a));
  return n > 0 ? a * (1 / n) : a;
}

TMat4 operator*(const TMat4& a, const TMat4& b) {
  TMat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a(i, k) * b(k, j);
      r(i, j) = s;
    }
  return r;
}

TVec3 TransformPoint(const TMat4& m, TVec3 p) {
  return {m(0, 0) * p.X + m(0, 1) * p.Y + m(0, 2) * p.Z + m(0, 3),
          m(1, 0) * p.X + m(1, 1) * p.Y + m(1, 2) * p.Z + m(1, 3),
          m(2, 0) * p.X + m(2, 1) * p.Y + m(2, 2) * p.Z + m(2, 3)};
}

TVec3 TransformDirection(const TMat4& m, TVec3 d) {
  return {m(0, 0) * d.X + m(0, 1) * d.Y + m(0, 2) * d.Z,
          m(1, 0) * d.X + m(1, 1) * d.Y + m(1, 2) * d.Z,
          m(2, 0) * d.X + m(2, 1) * d.Y + m(2, 2) * d.Z};
}

TMat4 Translation(TVec3 t) {
  TMat4 m;
  m(0, 3) = t.X;
  m(1, 3) = t.Y;
  m(2, 3) = t.Z;
  return m;
}

TMat4 Scaling(TVec3 s) {
  TMat4 m;
  m(0, 0) = s.X;
  m(1, 1) = s.Y;
  m(2, 2) = s.Z;
  return m;
}

TMat4 RotationX(double degrees) {
  const double c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  TMat4 m;
  m(1, 1) = c;
  m(1, 2) = -s;
  m(2, 1) = s;
  m(2, 2) = c;
  return m;
}

TMat4 RotationY(double degrees) {
  const double c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  TMat4 m;
  m(0, 0) = c;
  m(0, 2) = s;
  m(2, 0) = -s;
  m(2, 2) = c;
  return m;
}

TMat4 RotationZ(double degrees) {
  const double c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  TMat4 m;
  m(0, 0) = c;
  m(0, 1) = -s;
  m(1, 0) = s;
  m(1, 1) = c;
  return m;
}

TMat4 Inverse(const TMat4& m) {
  // The upper 3x3 by its adjugate; the translation follows.
  const double a = m(0, 0), b = m(0, 1), c = m(0, 2);
  const double d = m(1, 0), e = m(1, 1), f = m(1, 2);
  const double g = m(2, 0), h = m(2, 1), i = m(2, 2);
  const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  TMat4 r;
  r(0, 0) = (e * i - f * h) / det;
  r(0, 1) = (c * h - b * i) / det;
  r(0, 2) = (b * f - c * e) / det;
  r(1, 0) = (f * g - d * i) / det;
  r(1, 1) = (a * i - c * g) / det;
  r(1, 2) = (c * d - a * f) / det;
  r(2, 0) = (d * h - e * g) / det;
  r(2, 1) = (b * g - a * h) / det;
  r(2, 2) = (a * e - b * d) / det;
  const TVec3 t = TransformDirection(r, {m(0, 3), m(1, 3), m(2, 3)});
  r(0, 3) = -t.X;
  r(1, 3) = -t.Y;
  r(2, 3) = -t.Z;
  return r;
}

TMat4 RollPitchTurn(double roll, double pitch, double turn) {
  // Positive pitch tips +Y toward -Z: a rotation about X by the opposite angle.
  return RotationZ(roll) * RotationX(-pitch) * RotationY(turn);
}

TVec3 SpherePointOfMap(TMapPoint p) {
  const double lon = MapLongitude(p) * kDegToRad, lat = MapLatitude(p) * kDegToRad;
  return {std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
}

TMapPoint MapPointOfSphere(TVec3 p) {
  const double lon = std::atan2(p.X, p.Z) / kDegToRad;
  const double lat = std::atan2(p.Y, std::hypot(p.X, p.Z)) / kDegToRad;
  return {(lon + 180) / 360, (90 - lat) / 180};
}

double MapLongitude(TMapPoint p) { return p.U * 360 - 180; }
double MapLatitude(TMapPoint p) { return 90 - p.V * 180; }

double OrthoHalfHeight(const TOrthoCamera& camera) { return kFocalSpan / camera.FocalLength / 2; }

double OrthoHalfWidth(const TOrthoCamera& camera, int width, int height) {
  return OrthoHalfHeight(camera) * width / (height > 0 ? height : 1);
}

TMat4 ViewMatrix(const TOrthoCamera& camera) {
  const TVec3 forward = Normalize(camera.Target - camera.Position);
  const TVec3 right = Normalize(Cross(forward, camera.Up));
  const TVec3 up = Cross(right, forward);
  TMat4 m;
  const TVec3 rows[3] = {right, up, forward * -1};
  for (int r = 0; r < 3; ++r) {
    m(r, 0) = rows[r].X;
    m(r, 1) = rows[r].Y;
    m(r, 2) = rows[r].Z;
    m(r, 3) = -Dot(rows[r], camera.Position);
  }
  return m;
}

TRay RayThroughPixel(const TOrthoCamera& camera, int width, int height, double x, double y) {
  const double hh = OrthoHalfHeight(camera), hw = OrthoHalfWidth(camera, width, height);
  const double u = (2 * (x + 0.5) / width - 1) * hw;
  const double v = (1 - 2 * (y + 0.5) / height) * hh;
  const TMat4 toWorld = Inverse(ViewMatrix(camera));
  TRay ray;
  ray.Origin = TransformPoint(toWorld, {u, v, 0});
  ray.Direction = Normalize(TransformDirection(toWorld, {0, 0, -1}));
  return ray;
}

std::array<double, 2> PixelOfPoint(const TOrthoCamera& camera, int width, int height, TVec3 p) {
  const TVec3 c = TransformPoint(ViewMatrix(camera), p);
  const double hh = OrthoHalfHeight(camera), hw = OrthoHalfWidth(camera, width, height);
  return {(c.X / hw + 1) * width / 2 - 0.5, (1 - c.Y / hh) * height / 2 - 0.5};
}

namespace {
// The ray in the object's own coordinates. The map is affine, so a parameter t names the same
// point on both rays: hits found here are world distances along the unit world ray.
TRay ToLocal(const TRay& ray, const TMat4& model) {
  const TMat4 inv = Inverse(model);
  return {TransformPoint(inv, ray.Origin), TransformDirection(inv, ray.Direction)};
}
}  // namespace

std::optional<double> HitSphere(const TRay& ray, const TMat4& model, double radius) {
  const TRay local = ToLocal(ray, model);
  const double a = Dot(local.Direction, local.Direction);
  const double b = 2 * Dot(local.Origin, local.Direction);
  const double c = Dot(local.Origin, local.Origin) - radius * radius;
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return std::nullopt;
  const double t = (-b - std::sqrt(disc)) / (2 * a);
  if (t < 0) return std::nullopt;
  return t;
}

std::optional<double> HitAnnulus(const TRay& ray, const TMat4& model, double inner, double outer) {
  const TRay local = ToLocal(ray, model);
  if (std::abs(local.Direction.Z) < 1e-12) return std::nullopt;
  const double t = -local.Origin.Z / local.Direction.Z;
  if (t < 0) return std::nullopt;
  const TVec3 p = local.Origin + local.Direction * t;
  const double r = std::hypot(p.X, p.Y);
  if (r < inner || r > outer) return std::nullopt;
  return t;
}

}  // namespace scene
