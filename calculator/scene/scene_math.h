#pragma once
// The portable part of the globe views' scene graph: object rotations, the orthographic camera and
// the picking of the object under a window point, all in double precision and without OpenGL, so
// the drawing code (scene_gl.*) and the tests share one definition.
//
// Conventions (right-handed, Y up, Z toward the viewer when the camera looks down -Z):
// - Roll turns an object about its Z axis, counter-clockwise as seen from +Z.
// - Pitch tips the object's +Y axis away from the viewer (toward -Z) for positive angles.
// - Turn turns the object about its Y axis, counter-clockwise as seen from +Y.
//   After a reset the three are applied in the order of the calls, each about the object's own
//   axes as the previous ones left them: M = Roll * Pitch * Turn.
// - Orthographic scale: at focal length F the view's height spans kFocalSpan / F scene units
//   (kFocalSpan = 70, so the Moon's globe of diameter 1 fills the view's height at its designed
//   70), the width in the view's proportion. The camera's distance does not change the scale.
// - Surface maps on a sphere: equirectangular, the picture's top row at the +Y pole, its centre
//   column on +Z (facing the camera before any turn), its columns running counter-clockwise seen
//   from +Y, so that on the side facing the camera they run from left to right. A map whose top
//   is north and whose longitudes grow eastward therefore shows north up and east to the right,
//   as a globe seen from outside; a turn by T brings the map longitude -T to the disc's centre.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace scene {

struct TVec3 {
  double X = 0, Y = 0, Z = 0;
};
TVec3 operator+(TVec3 a, TVec3 b);
TVec3 operator-(TVec3 a, TVec3 b);
TVec3 operator*(TVec3 a, double s);
double Dot(TVec3 a, TVec3 b);
TVec3 Cross(TVec3 a, TVec3 b);
TVec3 Normalize(TVec3 a);

// Column-major like OpenGL: element (row r, column c) at [c * 4 + r].
struct TMat4 {
  std::array<double, 16> M{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  double& operator()(int r, int c) { return M[c * 4 + r]; }
  double operator()(int r, int c) const { return M[c * 4 + r]; }
};
TMat4 operator*(const TMat4& a, const TMat4& b);
TVec3 TransformPoint(const TMat4& m, TVec3 p);
TVec3 TransformDirection(const TMat4& m, TVec3 d);
TMat4 Translation(TVec3 t);
TMat4 Scaling(TVec3 s);
TMat4 RotationX(double degrees);
TMat4 RotationY(double degrees);
TMat4 RotationZ(double degrees);
// Inverse of a matrix made of rotations, translations and non-zero scales.
TMat4 Inverse(const TMat4& m);

// Roll, pitch and turn after a reset (degrees), in that order of calls.
TMat4 RollPitchTurn(double roll, double pitch, double turn);

// A point of a surface map, as fractions of the picture's width and height from its top-left
// corner, and the unit sphere's point it is drawn at (see the conventions above).
struct TMapPoint {
  double U = 0;
  double V = 0;
};
TVec3 SpherePointOfMap(TMapPoint p);
TMapPoint MapPointOfSphere(TVec3 p);  // p need not be of unit length
// The map longitude (degrees, -180 to 180, east positive, 0 at the centre column) and latitude
// (90 at the top row) of a map point.
double MapLongitude(TMapPoint p);
double MapLatitude(TMapPoint p);

constexpr double kFocalSpan = 70;

struct TOrthoCamera {
  TVec3 Position{0, 0, 3};
  TVec3 Target{0, 0, 0};
  TVec3 Up{0, 1, 0};
  double FocalLength = 50;
  double DepthOfView = 100;
};

// The view's half extents in scene units for a viewport of width x height pixels.
double OrthoHalfHeight(const TOrthoCamera& camera);
double OrthoHalfWidth(const TOrthoCamera& camera, int width, int height);
// World to camera coordinates (camera at the origin looking down -Z, up +Y).
TMat4 ViewMatrix(const TOrthoCamera& camera);

struct TRay {
  TVec3 Origin;
  TVec3 Direction;  // unit
};
// The ray through window pixel (x, y) (top-left origin) of a width x height view.
TRay RayThroughPixel(const TOrthoCamera& camera, int width, int height, double x, double y);
// The window pixel where a world point is drawn.
std::array<double, 2> PixelOfPoint(const TOrthoCamera& camera, int width, int height, TVec3 p);

// Distance along the ray to the first hit of a sphere (radius, then the object's matrix), or empty.
std::optional<double> HitSphere(const TRay& ray, const TMat4& model, double radius);
// Distance to the first hit of an annulus in the object's XY plane (inner..outer radius, full
// sweep), or empty.
std::optional<double> HitAnnulus(const TRay& ray, const TMat4& model, double inner, double outer);

}  // namespace scene
