#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "calculator/core/globe_orientation.h"
#include "calculator/scene/globe_scenes.h"
#include "calculator/scene/scene_graph.h"
#include "calculator/scene/scene_math.h"

namespace scene {
namespace {

constexpr int kW = 313, kH = 249;  // the on-screen viewers

void ExpectNear(TVec3 a, TVec3 b) {
  EXPECT_NEAR(a.X, b.X, 1e-9);
  EXPECT_NEAR(a.Y, b.Y, 1e-9);
  EXPECT_NEAR(a.Z, b.Z, 1e-9);
}

TEST(SceneMathTest, RollPitchTurnInTheOrderOfTheCalls) {
  struct Case {
    double roll, pitch, turn;
    TVec3 in, out;
  };
  const Case cases[] = {
      {90, 0, 0, {1, 0, 0}, {0, 1, 0}},    // roll: counter-clockwise seen from the viewer
      {0, 90, 0, {0, 1, 0}, {0, 0, -1}},   // pitch: the pole tips away from the viewer
      {0, 0, 90, {0, 0, 1}, {1, 0, 0}},    // turn: about the object's Y
      {90, 0, 90, {1, 0, 0}, {0, 0, -1}},  // turn about the rolled axes, not the scene's
      // Rolled over, a positive pitch tips the upper pole (local -Y) toward the viewer.
      {180,
       30,
       0,
       {0, 1, 0},
       {0, -std::cos(std::numbers::pi / 6), -std::sin(std::numbers::pi / 6)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.roll << "/" << c.pitch << "/" << c.turn);
    ExpectNear(TransformDirection(RollPitchTurn(c.roll, c.pitch, c.turn), c.in), c.out);
  }
  // Inverse undoes position, rotation and non-uniform scale.
  const TMat4 m = Translation({1, 2, 3}) * RollPitchTurn(20, -7, 110) * Scaling({1, 0.9, 1});
  ExpectNear(TransformPoint(Inverse(m), TransformPoint(m, {0.3, -0.4, 0.5})), {0.3, -0.4, 0.5});
}

TEST(SceneMathTest, FocalLengthSetsTheOrthographicScale) {
  TOrthoCamera camera;
  camera.FocalLength = 70;  // the Moon's: its globe of diameter 1 fills the height
  EXPECT_NEAR(PixelOfPoint(camera, kW, kH, {0, 0.5, 0})[1], -0.5, 1e-9);
  EXPECT_NEAR(PixelOfPoint(camera, kW, kH, {0, -0.5, 0})[1], kH - 0.5, 1e-9);
  // Half the focal length, half the size; the camera's distance does not matter.
  camera.FocalLength = 35;
  camera.Position = {0, 0, 30};
  const auto top = PixelOfPoint(camera, kW, kH, {0, 0.5, 0});
  EXPECT_NEAR(kH / 2.0 - 0.5 - top[1], kH / 4.0, 1e-9);
  // Square pixels: the same scene distance spans the same pixels across.
  const auto right = PixelOfPoint(camera, kW, kH, {0.5, 0, 0});
  EXPECT_NEAR(right[0] - (kW / 2.0 - 0.5), kH / 4.0, 1e-9);
  // South up turns the picture by 180 degrees.
  camera.Up = {0, -1, 0};
  const auto turned = PixelOfPoint(camera, kW, kH, {0.5, 0.5, 0});
  EXPECT_NEAR(turned[0], kW / 2.0 - 0.5 - kH / 4.0, 1e-9);
  EXPECT_NEAR(turned[1], kH / 2.0 - 0.5 + kH / 4.0, 1e-9);
}

TEST(SceneGraphTest, PicksTheNearestObjectUnderThePoint) {
  TScene saturn = MakeGlobeScene(calculator::gvSaturn);
  calculator::TViewOrientation o;
  o.Rings = {0, 90 - 20, 0};  // rings opened by 20 degrees
  ApplyOrientation(saturn, calculator::gvSaturn, o);
  saturn.Node("sat_Titan_6").Position = {1.5, 0.3, 0.1};
  saturn.Node("sat_Rhea_5").Position = {0, 0, -2};  // behind the globe
  saturn.Node("sat_Dione_4").Position = {-1.45, -0.2, 0};
  saturn.Node("sat_Dione_4").Visible = false;

  auto pickAt = [&](TVec3 p) {
    const auto px = PixelOfPoint(saturn.Camera, kW, kH, p);
    return PickObject(saturn, kW, kH, static_cast<int>(std::lround(px[0])),
                      static_cast<int>(std::lround(px[1])));
  };
  struct Case {
    TVec3 at;
    const char* expected;  // nullptr: nothing
  };
  const Case cases[] = {
      {{1.5, 0.3, 0.1}, "sat_Titan_6"},
      {{0, 0, 0}, "GLSphere3"},  // the globe hides Rhea
      {{0, 0.4, 0}, "GLSphere3"},
      {{0.9, 0, 0}, "GLDisk1"},     // on the rings beside the globe (both disks overlap: the first)
      {{-1.45, -0.2, 0}, nullptr},  // a hidden satellite is not picked
      {{-1.4, 0.9, 0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.X << "," << c.at.Y);
    const auto picked = pickAt(c.at);
    if (c.expected == nullptr) {
      EXPECT_FALSE(picked.has_value()) << *picked;
    } else {
      ASSERT_TRUE(picked.has_value());
      EXPECT_TRUE(*picked == c.expected ||
                  (std::string(c.expected) == "GLDisk1" && *picked == "GLDisk2"))
          << *picked;
    }
  }
  // Through the pick table, the head-up text names Titan 20 pixels above the mouse.
  const auto px = PixelOfPoint(saturn.Camera, kW, kH, {1.5, 0.3, 0.1});
  const int x = static_cast<int>(std::lround(px[0])), y = static_cast<int>(std::lround(px[1]));
  calculator::THudText hud;
  calculator::ApplyPick(calculator::gvSaturn, PickObject(saturn, kW, kH, x, y), x, y, hud);
  EXPECT_EQ(hud, (calculator::THudText{"Titan", x, y - 20}));
}

TEST(GlobeScenesTest, FiguresAndOrientation) {
  auto scenes = MakeGlobeScenes();
  struct Case {
    calculator::TGlobeView view;
    const char* globe;
    double radius, scaleY, focal, attenuation, cameraZ;
  };
  const Case cases[] = {
      {calculator::gvMoon, "GLSphere1", 0.5, 1, 70, 0.4, 3},
      {calculator::gvMercury, "GLSphere4", 0.5, 1, 50, 0.25, 3},
      {calculator::gvVenus, "GLSphere6", 0.5, 1, 50, 0.6, 3},
      {calculator::gvMars, "GLSphere5", 0.5, 1, 50, 0.5, 3},
      {calculator::gvJupiter, "GLSphere2", 1, 0.9352, 25, 0.45, 30},
      {calculator::gvSaturn, "GLSphere3", 0.5, 0.8924, 35, 0.8, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.globe);
    const TScene& s = scenes[c.view];
    const TNode& g = s.Node(c.globe);
    EXPECT_EQ(g.Radius, c.radius);
    EXPECT_EQ(g.Scale.Y, c.scaleY);
    EXPECT_EQ(s.Camera.FocalLength, c.focal);
    EXPECT_EQ(s.Camera.FocalLength, calculator::FocalLengthForZoom(
                                        c.view, calculator::ZoomBarOf(c.view).InitialPosition));
    EXPECT_EQ(s.Light.Attenuation, c.attenuation);
    EXPECT_EQ(s.Camera.Position.Z, c.cameraZ);
  }
  // The orientation reaches the objects: south up, the light and the globe's turn.
  calculator::TViewOrientation o;
  o.CameraUpY = -1;
  o.LightPosition = o.SpotDirection = {100, 20, -50};
  o.Globe = {0, 0, 90};
  ApplyOrientation(scenes[calculator::gvMars], calculator::gvMars, o);
  const TScene& mars = scenes[calculator::gvMars];
  EXPECT_EQ(mars.Camera.Up.Y, -1);
  ExpectNear(mars.Light.Position, {100, 20, -50});
  ExpectNear(TransformDirection(mars.Node("GLSphere5").Rotation, {0, 0, 1}), {1, 0, 0});
  // Satellites go where the engine put them.
  engine::TSatelliteScene sats;
  sats.Saturn[5] = {1.2, -0.1, 0.4};
  sats.Galilean[3] = {-20, 1, 3};
  PlaceSatellites(scenes, sats);
  ExpectNear(scenes[calculator::gvSaturn].Node("sat_Titan_6").Position, {1.2, -0.1, 0.4});
  ExpectNear(scenes[calculator::gvJupiter].Node("GLSphere10").Position, {-20, 1, 3});
}

// The shadow's centre: on the globe when the satellite stands between the light and the globe's
// visible side; nothing when it is behind the globe, hidden, or off to the side.
TEST(SceneMathTest, MapPointsGoRoundTheSphereNorthUpEastToTheRight) {
  struct Case {
    TMapPoint map;
    TVec3 point;
  };
  const Case cases[] = {
      {{0.5, 0.5}, {0, 0, 1}},    // the centre column faces the camera
      {{0.75, 0.5}, {1, 0, 0}},   // 90 east: to the right
      {{0.25, 0.5}, {-1, 0, 0}},  // 90 west: to the left
      {{0.5, 0}, {0, 1, 0}},      // the top row at the +Y pole
      {{0.5, 1}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.map.U << "," << c.map.V);
    ExpectNear(SpherePointOfMap(c.map), c.point);
  }
  const TMapPoint back = MapPointOfSphere(SpherePointOfMap({0.9, 0.3}) * 2.5);
  EXPECT_NEAR(back.U, 0.9, 1e-12);
  EXPECT_NEAR(back.V, 0.3, 1e-12);
}

// What lies at the disc's centre once a view is oriented: the map longitude and latitude of the
// point under the observer, and the position angle of the north pole (counter-clockwise from up).
struct TDiscCentre {
  double Longitude, Latitude, PoleAngle;
};
TDiscCentre DiscCentreOf(calculator::TGlobeView view, const engine::TEngineState& state,
                         const calculator::TOrientationOptions& options) {
  std::array<calculator::TViewOrientation, calculator::kGlobeViewCount> orientations{};
  calculator::OrientAllScenes(state, options, orientations);
  TScene s = MakeGlobeScene(view);
  ApplyOrientation(s, view, orientations[view]);
  const char* const globes[] = {"GLSphere1", "GLSphere4", "GLSphere6",
                                "GLSphere5", "GLSphere2", "GLSphere3"};
  const int globe = s.Find(globes[view]);
  const TMat4 model = WorldMatrix(s, globe);
  const TRay ray{{0, 0, 50}, {0, 0, -1}};
  const std::optional<double> hit = HitSphere(ray, model, s.Nodes[globe].Radius);
  EXPECT_TRUE(hit.has_value());
  const TMapPoint m =
      MapPointOfSphere(TransformPoint(Inverse(model), ray.Direction * *hit + ray.Origin));
  const TVec3 pole = TransformDirection(model, {0, 1, 0});
  return {MapLongitude(m), MapLatitude(m), std::atan2(-pole.X, pole.Y) * 180 / std::numbers::pi};
}

double AngleBetween(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

TEST(GlobeScenesTest, TheObserversPointLiesAtTheDiscCentreNorthTowardThePoleAngle) {
  struct Case {
    double cm1, cm2, cm3, earthDec, pole, librationLon, librationLat;
    int spot;
  };
  const Case cases[] = {{238.6, 114, 290, 12, 25, 6.5, -4.2, 114},
                        {10, 300, 45, -20, -30, -7, 6, 250}};
  for (const Case& c : cases) {
    engine::TEngineState state;
    state.Moon.LibrationLon = c.librationLon;
    state.Moon.LibrationLat = c.librationLat;
    for (int p = 0; p < engine::kPlanetCount; ++p) {
      state.Physical[p].CM = {0, c.cm1, c.cm2, c.cm3};
      state.Physical[p].EarthDec = c.earthDec;
      state.Physical[p].PoleAngle = c.pole;
    }
    calculator::TOrientationOptions options;
    options.GRSLongitude = c.spot;
    // Longitudes east positive: the Moon's and Venus's are counted eastward, the others
    // westward; Jupiter's map has its Great Red Spot on the centre column.
    struct Expected {
      calculator::TGlobeView view;
      double longitude, latitude;
    };
    const Expected expected[] = {{calculator::gvMoon, c.librationLon, c.librationLat},
                                 {calculator::gvMercury, -c.cm1, 0},
                                 {calculator::gvVenus, c.cm2, 0},
                                 {calculator::gvMars, -c.cm1, c.earthDec},
                                 {calculator::gvJupiter, c.spot - c.cm2, c.earthDec},
                                 {calculator::gvSaturn, -c.cm3, c.earthDec}};
    for (const Expected& e : expected) {
      SCOPED_TRACE(testing::Message() << "view " << e.view << " cm " << c.cm1);
      const TDiscCentre centre = DiscCentreOf(e.view, state, options);
      EXPECT_LT(AngleBetween(centre.Longitude, e.longitude), 1e-6);
      // The flattened globes meet the line of sight a little off the observer's latitude.
      const bool flattened = e.view == calculator::gvJupiter || e.view == calculator::gvSaturn;
      EXPECT_NEAR(centre.Latitude, e.latitude, flattened ? 3 : 1e-6);
      // The Moon stands with its own axis, which the engine's physical records do not carry.
      const double pole =
          e.view == calculator::gvMoon ? calculator::MoonAxisPositionAngle(state) : c.pole;
      EXPECT_NEAR(centre.PoleAngle, pole, 1e-6);
    }
  }
}

TEST(GalileanShadowTest, WhereTheSceneCastsIt) {
  struct Case {
    const char* what;
    TVec3 io;
    bool shown;
    bool shadow;
  } const cases[] = {
      {"in front of the globe", {0.2, 0.1, 3}, true, true},
      {"behind the globe", {0.2, 0.1, -3}, true, false},
      {"hidden", {0.2, 0.1, 3}, false, false},
      {"off to the side", {4, 0, 0.5}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TScene jupiter = MakeGlobeScene(calculator::gvJupiter);
    jupiter.Light.Position = {100, 0, 2000};  // a small phase, lit from the right
    jupiter.Node("GLSphere7").Position = c.io;
    jupiter.Node("GLSphere7").Visible = c.shown;
    for (const char* distant : {"GLSphere8", "GLSphere9", "GLSphere10"})
      jupiter.Node(distant).Position = {-20, 0, 0};
    const std::vector<TSatelliteShadow> shadows = GalileanShadowsOnGlobe(jupiter);
    ASSERT_EQ(shadows.size(), c.shadow ? 1u : 0u);
    if (!c.shadow) continue;
    EXPECT_EQ(shadows[0].Satellite, "GLSphere7");
    // Cast away from the light: a little left of the satellite, on the globe's front.
    EXPECT_LT(shadows[0].OnGlobe.X, c.io.X);
    EXPECT_NEAR(shadows[0].OnGlobe.Y, c.io.Y, 0.01);
    EXPECT_GT(shadows[0].OnGlobe.Z, 0.5);
  }
}

// The engine's satellites bring a shadow onto the globe within a few days (Io alone every 1.8
// days); at the instant found the satellite is near the globe's line of sight.
TEST(GalileanShadowTest, FoundWithTheEngine) {
  calculator::TCalculatorInputs inputs;
  inputs.Fields.SetValue(calculator::DateTimeField::annee, 2007);
  inputs.Fields.SetValue(calculator::DateTimeField::mois, 3);
  inputs.Fields.SetValue(calculator::DateTimeField::jour, 5);
  std::string satellite;
  ASSERT_TRUE(
      FindGalileanShadow(inputs, calculator::TAnimationStep{0, 0, 15, 0}, 4 * 96, satellite));
  using F = calculator::DateTimeField;
  std::printf("Galilean shadow: %s at %02d/%02d/%04d %02d:%02d UT\n", satellite.c_str(),
              inputs.Fields.Value(F::jour), inputs.Fields.Value(F::mois),
              inputs.Fields.Value(F::annee), inputs.Fields.Value(F::HH),
              inputs.Fields.Value(F::MM));
  // The same instant again finds it at once, with the same satellite.
  std::string again;
  ASSERT_TRUE(FindGalileanShadow(inputs, calculator::TAnimationStep{0, 0, 15, 0}, 0, again));
  EXPECT_EQ(again, satellite);
  // The satellite lies less than two radii from Jupiter's centre on the sky then.
  EXPECT_TRUE(inputs.JupiterPageActive);
  calculator::TCalculatorState state;
  calculator::Calculate(inputs, state, nullptr);
  std::array<TScene, calculator::kGlobeViewCount> scenes = MakeGlobeScenes();
  PlaceSatellites(scenes, state.Satellites);
  const TVec3 p = scenes[calculator::gvJupiter].Node(satellite).Position;
  EXPECT_LT(std::hypot(p.X, p.Y), 2.0) << satellite;
}

}  // namespace
}  // namespace scene
