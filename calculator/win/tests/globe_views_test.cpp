// The globe scenes drawn off screen with the software renderer: the globe lit on the side the
// phase says, the face of each globe that is turned to the Earth, a satellite's shadow on Jupiter,
// the globe's shadow on Saturn's rings, and picking.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "calculator/core/calculation.h"
#include "calculator/core/globe_orientation.h"
#include "calculator/scene/globe_scenes.h"
#include "calculator/win/engine_hooks.h"
#include "calculator/win/globe_renderer.h"
#include "imaging/image_decoder.h"
#include "test_support/ppm_file.h"
#include "test_support/test_folder.h"
#include "test_support/test_images.h"
#include "test_support/wine_test_support.h"
#include "winui/gl_view.h"
#include "winui/winui.h"

namespace calculator {
namespace {

using winui::Application;

constexpr int kW = 313, kH = 249;

int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

class GlobeViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = Application->CreateForm<winui::TForm>();
    form->SetBounds(40, 40, 400, 320);
    view = new winui::TGLView(form);
    view->SetBounds(8, 8, kW, kH);
    view->SetParent(form);
  }
  void TearDown() override {
    delete form;
    nltest::Pump();
  }
  // Draws the scene off screen; the materials have no maps, so surfaces show their lighting.
  winui::TBitmap& Render(const scene::TScene& s) {
    view->OnRender = [&](winui::TObject*, int w, int h) { renderer.Render(s, library, w, h); };
    view->RenderToBitmap(shot, kW, kH);
    // NL_GLOBE_PICTURES=folder keeps each picture as a PPM file, to look at.
    if (const char* folder = std::getenv("NL_GLOBE_PICTURES")) {
      const std::string name = std::string(folder) + "/" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                               "_" + std::to_string(++pictures) + ".ppm";
      nltest::WritePpm(shot, name);
    }
    return shot;
  }
  COLORREF PixelAt(const scene::TScene& s, scene::TVec3 p) {
    const auto px = scene::PixelOfPoint(s.Camera, kW, kH, p);
    return shot.Canvas()->GetPixel(static_cast<int>(std::lround(px[0])),
                                   static_cast<int>(std::lround(px[1])));
  }
  winui::TForm* form = nullptr;
  winui::TGLView* view = nullptr;
  TGlobeRenderer renderer;
  scene::TMaterialLibrary library;
  winui::TBitmap shot;
  int pictures = 0;
};

TEST_F(GlobeViewsTest, TheGlobeIsLitOnTheSideThePhaseSays) {
  struct Case {
    double phase, limb;
    bool litRight;
  };
  for (const Case& c : {Case{90, 270, true}, Case{90, 90, false}, Case{120, 250, true}}) {
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.limb);
    engine::TEngineState state;
    state.Moon.PhaseAngle = c.phase;
    state.Moon.LimbAngle = c.limb;
    TViewOrientation o;
    OrientMoonScene(state, TOrientationOptions{}, o);
    scene::TScene moon = scene::MakeGlobeScene(gvMoon);
    scene::ApplyOrientation(moon, gvMoon, o);
    Render(moon);
    const int right = Brightness(PixelAt(moon, {0.35, 0, 0.2}));
    const int left = Brightness(PixelAt(moon, {-0.35, 0, 0.2}));
    EXPECT_GT(c.litRight ? right : left, 150);
    EXPECT_LT(c.litRight ? left : right, 60);
    EXPECT_EQ(Brightness(shot.Canvas()->GetPixel(2, 2)), 0);  // black sky
  }
}

// A map whose colour tells where it is read: the hue is the map longitude plus 180 (so the left
// edge is red, hue 0), fully saturated on the northern half and half saturated on the southern.
imaging::TDecodedImage LongitudeCodedMap() {
  imaging::TDecodedImage map;
  map.Width = 512;
  map.Height = 256;
  map.Pixels.resize(static_cast<std::size_t>(map.Width) * map.Height * 4);
  for (int y = 0; y < map.Height; ++y)
    for (int x = 0; x < map.Width; ++x) {
      const double hue = (x + 0.5) * 360 / map.Width, saturation = y < map.Height / 2 ? 1 : 0.5;
      const int sector = static_cast<int>(hue / 60) % 6;
      const double f = hue / 60 - std::floor(hue / 60);
      const double p = 1 - saturation, q = 1 - saturation * f, t = 1 - saturation * (1 - f);
      const double rgb[6][3] = {{1, t, p}, {q, 1, p}, {p, 1, t}, {p, q, 1}, {t, p, 1}, {1, p, q}};
      std::uint8_t* px = &map.Pixels[(static_cast<std::size_t>(y) * map.Width + x) * 4];
      px[0] = static_cast<std::uint8_t>(std::lround(rgb[sector][2] * 255));  // blue first
      px[1] = static_cast<std::uint8_t>(std::lround(rgb[sector][1] * 255));
      px[2] = static_cast<std::uint8_t>(std::lround(rgb[sector][0] * 255));
      px[3] = 255;
    }
  return map;
}

// Hue and saturation of a drawn pixel: lighting scales the three channels alike and leaves both.
struct THueSaturation {
  double Hue = 0;
  double Saturation = 0;
};
THueSaturation HueSaturationOf(COLORREF c) {
  const double r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), range = hi - lo;
  if (range <= 0) return {};
  double hue = hi == r ? (g - b) / range : hi == g ? 2 + (b - r) / range : 4 + (r - g) / range;
  hue = std::fmod(hue * 60 + 360, 360);
  return {hue, range / hi};
}

double AngleBetween(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

TEST_F(GlobeViewsTest, EachGlobeShowsTheMeridianTurnedToTheEarthWithNorthUp) {
  for (int m = 0; m < 6; ++m) {
    scene::TMaterial& material = library[m];
    material.Image = std::make_shared<imaging::TDecodedImage>(LongitudeCodedMap());
    material.TextureDisabled = false;
    material.Generation = 1000 + m;
  }
  struct Instant {
    int year, month, day, hour, minute;
    bool libration;
    int spotLongitude;
  };
  // Librations of -4.1 and +2.9 degrees at the last two: a sign turned the wrong way is seen.
  const Instant instants[] = {{2007, 5, 1, 21, 0, false, 114},
                              {2016, 3, 8, 4, 30, true, 250},
                              {2031, 11, 20, 18, 15, true, 20}};
  for (const Instant& at : instants) {
    TCalculatorInputs inputs;
    inputs.Fields.SetValue(DateTimeField::annee, at.year);
    inputs.Fields.SetValue(DateTimeField::mois, at.month);
    inputs.Fields.SetValue(DateTimeField::jour, at.day);
    inputs.Fields.SetValue(DateTimeField::HH, at.hour);
    inputs.Fields.SetValue(DateTimeField::MM, at.minute);
    calculator::TCalculatorState state;
    Calculate(inputs, state, NoctilaneSatxyfm());
    TOrientationOptions options;
    options.ShowLibration = at.libration;
    options.GRSLongitude = at.spotLongitude;
    std::array<TViewOrientation, kGlobeViewCount> orientations{};
    OrientAllScenes(state, options, orientations);

    // The map longitude (east positive) of the point under the Earth. The Moon's libration and
    // Venus's meridians are counted eastward, the other planets' westward; Jupiter's map has
    // the Great Red Spot on its centre column, placed at the configured longitude.
    const engine::TPhysicalEphemeris* ph = state.Physical.data();
    const double expected[kGlobeViewCount] = {at.libration ? state.Moon.LibrationLon : 0,
                                              -ph[engine::piMercury].CM[1],
                                              ph[engine::piVenus].CM[2],
                                              -ph[engine::piMars].CM[1],
                                              at.spotLongitude - ph[engine::piJupiter].CM[2],
                                              -ph[engine::piSaturn].CM[3]};
    const char* const globes[] = {"GLSphere1", "GLSphere4", "GLSphere6",
                                  "GLSphere5", "GLSphere2", "GLSphere3"};
    for (int v = 0; v < kGlobeViewCount; ++v) {
      SCOPED_TRACE(testing::Message() << at.year << "-" << at.month << "-" << at.day << " view "
                                      << v << " expected " << expected[v]);
      scene::TScene s = scene::MakeGlobeScene(static_cast<TGlobeView>(v));
      scene::ApplyOrientation(s, static_cast<TGlobeView>(v), orientations[v]);
      // Only the globe, lit from the front: the colours are the map's.
      for (scene::TNode& n : s.Nodes)
        if (n.Name != globes[v] && n.Kind != scene::TNodeKind::Group) n.Visible = false;
      s.Light.Position = s.Light.SpotDirection = {0, 0, 2000};
      Render(s);
      const scene::TNode& globe = s.Node(globes[v]);
      const THueSaturation centre = HueSaturationOf(PixelAt(s, {0, 0, 0}));
      EXPECT_LT(AngleBetween(centre.Hue - 180, expected[v]), 3) << "read " << centre.Hue - 180;
      // North up: the fully saturated half above the centre, the other below.
      const double offset = 0.7 * globe.Radius * globe.Scale.Y;
      EXPECT_GT(HueSaturationOf(PixelAt(s, {0, offset, 0})).Saturation, 0.85);
      EXPECT_LT(HueSaturationOf(PixelAt(s, {0, -offset, 0})).Saturation, 0.65);
    }
  }
}

// A point of the Moon's near side at position angle `angle` on the sky (degrees from the north
// through the east: up, then left in the scene; south up turns the whole picture), `fraction` of
// the radius from the centre.
scene::TVec3 MoonPointAt(const scene::TScene& s, double angle, double fraction) {
  const scene::TNode& globe = s.Node("GLSphere1");
  const double r = fraction * globe.Radius, a = angle * 3.14159265358979 / 180;
  return {-r * std::sin(a), r * std::cos(a), std::sqrt(globe.Radius * globe.Radius - r * r)};
}

calculator::TCalculatorState CalculatedAt(int year, int month, int day, int hour, int minute) {
  TCalculatorInputs inputs;
  inputs.Fields.SetValue(DateTimeField::annee, year);
  inputs.Fields.SetValue(DateTimeField::mois, month);
  inputs.Fields.SetValue(DateTimeField::jour, day);
  inputs.Fields.SetValue(DateTimeField::HH, hour);
  inputs.Fields.SetValue(DateTimeField::MM, minute);
  calculator::TCalculatorState state;
  Calculate(inputs, state, NoctilaneSatxyfm());
  return state;
}

// The Moon as it stands in the sky: its north pole at the axis's position angle (turned toward
// the east, left with north up, right with south up), the Sun's light from its bright limb.
TEST_F(GlobeViewsTest, TheMoonStandsWithItsAxisAndLitFromItsBrightLimb) {
  library[0].Image = std::make_shared<imaging::TDecodedImage>(LongitudeCodedMap());
  library[0].TextureDisabled = false;
  library[0].Generation = 2000;
  struct Instant {
    int year, month, day, hour, minute;
    double axis;  // position angle of the axis from the IAU pole and PyEphem, degrees
  };
  const Instant instants[] = {{2027, 4, 20, 21, 0, 20.584},
                              {2027, 2, 20, 9, 12, 17.638},
                              {2026, 10, 5, 5, 28, 12.362},
                              {2016, 3, 8, 4, 30, -22.936}};
  for (const Instant& at : instants) {
    const engine::TEngineState state = CalculatedAt(at.year, at.month, at.day, at.hour, at.minute);
    for (bool northUp : {true, false}) {
      SCOPED_TRACE(testing::Message() << at.day << "/" << at.month << "/" << at.year
                                      << (northUp ? " north up" : " south up"));
      TOrientationOptions options;
      options.NorthUp = northUp;
      options.ShowLibration = false;  // the equator then crosses the disc's centre
      TViewOrientation o;
      OrientMoonScene(state, options, o);
      scene::TScene moon = scene::MakeGlobeScene(gvMoon);
      scene::ApplyOrientation(moon, gvMoon, o);
      // The picture as the view shows it, kept with NL_GLOBE_PICTURES.
      Render(moon);
      moon.Light.Position = moon.Light.SpotDirection = {0, 0, 2000};
      Render(moon);
      // Going round the disc from the north toward the east, the northern (fully saturated)
      // half ends where the equator meets the limb, 90 degrees east of the pole.
      double edge = -1000;
      for (double a = -180; a <= 180; a += 0.5)
        if (HueSaturationOf(PixelAt(moon, MoonPointAt(moon, a, 0.6))).Saturation > 0.75 &&
            HueSaturationOf(PixelAt(moon, MoonPointAt(moon, a + 0.5, 0.6))).Saturation < 0.75) {
          edge = a + 0.25;
          break;
        }
      EXPECT_NEAR(edge - 90, at.axis, 2) << "the pole read at " << edge - 90;
    }
  }

  // NL_MOON_MAP=<Wine path of a map> with NL_GLOBE_PICTURES keeps the three instants' Moon with
  // that map, as the view shows it, to look at.
  if (const char* map = std::getenv("NL_MOON_MAP"); map && std::getenv("NL_GLOBE_PICTURES")) {
    library[0].Image =
        std::make_shared<imaging::TDecodedImage>(imaging::DefaultImageDecoder().DecodeFile(map));
    library[0].Generation = 2001;
    for (const Instant& at : instants) {
      TViewOrientation o;
      OrientMoonScene(CalculatedAt(at.year, at.month, at.day, at.hour, at.minute),
                      TOrientationOptions{}, o);
      scene::TScene moon = scene::MakeGlobeScene(gvMoon);
      scene::ApplyOrientation(moon, gvMoon, o);
      Render(moon);
    }
  }

  // The light, with the globe plain: lit at the limb's position angle, dark opposite, whatever
  // side of the disc that is.
  library[0].TextureDisabled = true;
  for (double limb : {0.0, 90.0, 180.0, 225.0, 300.0}) {
    for (bool northUp : {true, false}) {
      SCOPED_TRACE(testing::Message() << "limb " << limb << (northUp ? " north up" : " south up"));
      engine::TEngineState state;
      state.Moon.PhaseAngle = 90;
      state.Moon.LimbAngle = limb;
      TOrientationOptions options;
      options.NorthUp = northUp;
      TViewOrientation o;
      OrientMoonScene(state, options, o);
      scene::TScene moon = scene::MakeGlobeScene(gvMoon);
      scene::ApplyOrientation(moon, gvMoon, o);
      Render(moon);
      EXPECT_GT(Brightness(PixelAt(moon, MoonPointAt(moon, limb, 0.6))), 150);
      EXPECT_LT(Brightness(PixelAt(moon, MoonPointAt(moon, limb + 180, 0.6))), 60);
      // Across the terminator, the horns are half lit alike.
      const int horn1 = Brightness(PixelAt(moon, MoonPointAt(moon, limb + 60, 0.6)));
      const int horn2 = Brightness(PixelAt(moon, MoonPointAt(moon, limb - 60, 0.6)));
      EXPECT_NEAR(horn1, horn2, 30);
    }
  }
}

// A visible point of `target` whose way to the light passes through `caster`, found by casting
// rays through the view's pixels; its neighbours are in shadow too, so a pixel is not at the edge.
std::optional<scene::TVec3> ShadowedPoint(const scene::TScene& s, const std::string& target,
                                          const std::string& caster) {
  const int t = s.Find(target), c = s.Find(caster);
  const scene::TMat4 targetModel = scene::WorldMatrix(s, t), casterModel = scene::WorldMatrix(s, c);
  auto shadowed = [&](int x, int y, scene::TVec3* at) {
    if (scene::PickObject(s, kW, kH, x, y) != target) return false;
    const scene::TRay ray = scene::RayThroughPixel(s.Camera, kW, kH, x, y);
    const auto& n = s.Nodes[t];
    const auto d = n.Kind == scene::TNodeKind::Sphere
                       ? scene::HitSphere(ray, targetModel, n.Radius)
                       : scene::HitAnnulus(ray, targetModel, n.InnerRadius, n.OuterRadius);
    if (!d) return false;
    const scene::TVec3 p = ray.Origin + ray.Direction * *d;
    const scene::TVec3 toLight = scene::Normalize(s.Light.Position - p);
    const scene::TRay shadowRay{p + toLight * 1e-3, toLight};
    if (at) *at = p;
    return scene::HitSphere(shadowRay, casterModel, s.Nodes[c].Radius).has_value();
  };
  for (int y = 2; y < kH - 2; ++y)
    for (int x = 2; x < kW - 2; ++x) {
      scene::TVec3 p;
      if (shadowed(x, y, &p) && shadowed(x - 2, y, nullptr) && shadowed(x + 2, y, nullptr) &&
          shadowed(x, y - 2, nullptr) && shadowed(x, y + 2, nullptr))
        return p;
    }
  return std::nullopt;
}

TEST_F(GlobeViewsTest, IoCastsItsShadowOnJupiter) {
  engine::TEngineState state;
  state.Planets[engine::piJupiter].PhaseAngle = 10;
  state.Planets[engine::piJupiter].LimbAngle = 270;
  TViewOrientation o;
  OrientJupiterScene(state, TOrientationOptions{}, o);
  scene::TScene jupiter = scene::MakeGlobeScene(gvJupiter);
  scene::ApplyOrientation(jupiter, gvJupiter, o);
  jupiter.Node("GLSphere7").Position = {0.2, 0.1, 3};  // Io in front of the globe
  for (const char* distant : {"GLSphere8", "GLSphere9", "GLSphere10"})
    jupiter.Node(distant).Position = {-20, 0, 0};

  const std::optional<scene::TVec3> spot = ShadowedPoint(jupiter, "GLSphere2", "GLSphere7");
  ASSERT_TRUE(spot.has_value());
  Render(jupiter);
  const int inShadow = Brightness(PixelAt(jupiter, *spot));
  jupiter.Shadows.Active = false;
  Render(jupiter);
  const int lit = Brightness(PixelAt(jupiter, *spot));
  EXPECT_GT(lit, 200);
  EXPECT_LT(inShadow, lit / 3);
}

TEST_F(GlobeViewsTest, SaturnsGlobeShadowsItsRings) {
  engine::TEngineState state;
  state.Planets[engine::piSaturn].PhaseAngle = 6;
  state.Planets[engine::piSaturn].LimbAngle = 270;
  state.Physical[engine::piSaturn].EarthDec = 20;
  TViewOrientation o;
  OrientSaturnScene(state, TOrientationOptions{}, o);
  scene::TScene saturn = scene::MakeGlobeScene(gvSaturn);
  scene::ApplyOrientation(saturn, gvSaturn, o);
  for (auto& n : saturn.Nodes)
    if (n.Name.rfind("sat_", 0) == 0) n.Position = {-30, 0, 0};

  std::optional<scene::TVec3> spot = ShadowedPoint(saturn, "GLDisk1", "GLSphere3");
  if (!spot) spot = ShadowedPoint(saturn, "GLDisk2", "GLSphere3");
  ASSERT_TRUE(spot.has_value());
  Render(saturn);
  const int inShadow = Brightness(PixelAt(saturn, *spot));
  // The same ring point on the other side of the globe stays lit.
  const int mirrored = Brightness(PixelAt(saturn, {-spot->X, spot->Y, spot->Z}));
  saturn.Shadows.Active = false;
  Render(saturn);
  const int lit = Brightness(PixelAt(saturn, *spot));
  EXPECT_GT(lit, 100);
  EXPECT_LT(inShadow, 30);
  EXPECT_GT(mirrored, 100);
}

// Seen nearly edge-on, the rings are one unbroken line on each side of the globe.
TEST_F(GlobeViewsTest, SaturnsRingsNearlyEdgeOnDrawAsAWholeLine) {
  struct Case {
    const char* what;
    engine::TEngineState state;
  };
  engine::TEngineState flat;
  flat.Planets[engine::piSaturn].PhaseAngle = 6;
  flat.Planets[engine::piSaturn].LimbAngle = 270;
  flat.Physical[engine::piSaturn].EarthDec = 0.3;
  flat.Physical[engine::piSaturn].PoleAngle = -7;
  const Case cases[] = {{"25/10/2025", CalculatedAt(2025, 10, 25, 21, 0)}, {"B 0.3", flat}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TViewOrientation o;
    OrientSaturnScene(c.state, TOrientationOptions{}, o);
    scene::TScene saturn = scene::MakeGlobeScene(gvSaturn);
    scene::ApplyOrientation(saturn, gvSaturn, o);
    for (auto& n : saturn.Nodes)
      if (n.Name.rfind("sat_", 0) == 0) n.Visible = false;
    saturn.Shadows.Active = false;
    Render(saturn);
    const int disk = saturn.Find("GLDisk1");
    const scene::TMat4 model = scene::WorldMatrix(saturn, disk);
    const scene::TNode& ring = saturn.Nodes[disk];
    const scene::TNode& globe = saturn.Node("GLSphere3");
    // Along the ring's long axis, pixel by pixel, outside the globe.
    const auto centre = scene::PixelOfPoint(saturn.Camera, kW, kH, {0, 0, 0});
    int samples = 0, gaps = 0;
    for (double side : {-1.0, 1.0})
      for (double r = ring.InnerRadius * 1.03; r <= ring.OuterRadius * 0.97; r += 0.005) {
        const scene::TVec3 p = scene::TransformPoint(model, {side * r, 0, 0});
        if (std::hypot(p.X, p.Y) < globe.Radius * 1.1) continue;
        const auto px = scene::PixelOfPoint(saturn.Camera, kW, kH, p);
        const int x = static_cast<int>(std::lround(px[0])),
                  y = static_cast<int>(std::lround(px[1]));
        ++samples;
        // The line may fall on either of two rows.
        if (Brightness(shot.Canvas()->GetPixel(x, y)) < 30 &&
            Brightness(shot.Canvas()->GetPixel(x, y + (px[1] > y ? 1 : -1))) < 30)
          ++gaps;
      }
    EXPECT_GT(samples, 50);
    EXPECT_EQ(gaps, 0) << "of " << samples << " points; centre at " << centre[0];
  }
}

TEST_F(GlobeViewsTest, TitanIsPickedUnderTheMouseAndDrawnThere) {
  scene::TScene saturn = scene::MakeGlobeScene(gvSaturn);
  saturn.Node("sat_Titan_6").Position = {1.0, 0.7, 0};
  const auto px = scene::PixelOfPoint(saturn.Camera, kW, kH, {1.0, 0.7, 0});
  const int x = static_cast<int>(std::lround(px[0])), y = static_cast<int>(std::lround(px[1]));
  THudText hud;
  ApplyPick(gvSaturn, scene::PickObject(saturn, kW, kH, x, y), x, y, hud);
  EXPECT_EQ(hud.Text, "Titan");
  // What is picked is what is drawn there.
  Render(saturn);
  EXPECT_GT(Brightness(shot.Canvas()->GetPixel(x, y)), 60);
  EXPECT_EQ(Brightness(shot.Canvas()->GetPixel(x, y - 25)), 0);
}

TEST_F(GlobeViewsTest, AMissingMapLeavesTheOtherGlobesTextured) {
  // Every map is the four-colour test picture, except the Moon's, which is missing.
  nltest::TestFolder folder;
  for (const scene::TGlobeMaterial& material : scene::kGlobeMaterials) {
    std::string name = material.DefaultMap;
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name != "TEXTURES/moon.jpg") folder.Write(name, imaging::MakeTestJpeg());
  }
  std::array<std::string, 6> maps;
  for (int i = 0; i < 6; ++i) maps[i] = scene::kGlobeMaterials[i].DefaultMap;
  const std::string message =
      scene::LoadPlanetTextures(library, maps, folder.Path(), imaging::DefaultImageDecoder());
  EXPECT_EQ(message.rfind("Error loading Maps\nTEXTURES\\moon.jpg (", 0), 0u) << message;
  EXPECT_EQ(message.find('\n', 19), std::string::npos) << message;  // the one map

  // A globe lit from the front: textured, its colours are the picture's, not a grey.
  auto colourfulPixels = [&](TGlobeView v) {
    scene::TScene s = scene::MakeGlobeScene(v);
    Render(s);
    int colourful = 0;
    for (int y = 0; y < kH; y += 4)
      for (int x = 0; x < kW; x += 4) {
        const COLORREF c = shot.Canvas()->GetPixel(x, y);
        const int lo = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
        const int hi = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
        if (hi - lo > 60) ++colourful;
      }
    return colourful;
  };
  EXPECT_GT(colourfulPixels(gvMars), 100);
  EXPECT_GT(colourfulPixels(gvJupiter), 100);
  EXPECT_EQ(colourfulPixels(gvMoon), 0);  // no map: its surface keeps the plain material
}

}  // namespace
}  // namespace calculator
