#include "calculator/core/globe_orientation.h"

#include <gtest/gtest.h>

#include "calculator/core/calculation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace calculator {
namespace {

constexpr double kEps = 1e-9;

void ExpectNear(const TVector3& a, const TVector3& b) {
  EXPECT_NEAR(a.X, b.X, kEps);
  EXPECT_NEAR(a.Y, b.Y, kEps);
  EXPECT_NEAR(a.Z, b.Z, kEps);
}

void ExpectNear(const TRotation& a, const TRotation& b) {
  EXPECT_NEAR(a.Roll, b.Roll, kEps);
  EXPECT_NEAR(a.Pitch, b.Pitch, kEps);
  EXPECT_NEAR(a.Turn, b.Turn, kEps);
}

TEST(LightPositionTest, SideFromBrightLimbHeightFromPoleAngle) {
  const double s = std::sqrt(0.5);
  struct Case {
    double k, phase, limb, previousX;
    std::optional<double> pole;
    TVector3 expected;
  };
  const Case cases[] = {
      // Full phase: the light behind the viewer whatever the limb says.
      {200, 0, 90, 55, std::nullopt, {0, 0, 200}},
      // Bright limb past 180: light to +X; before 180: to -X.
      {200, 90, 270, 0, std::nullopt, {200, 0, 0}},
      {200, 90, 90, 0, std::nullopt, {-200, 0, 0}},
      {2000, 45, 181, 0, std::nullopt, {2000 * s, 0, 2000 * s}},
      {2000, 45, 179, 0, std::nullopt, {-2000 * s, 0, 2000 * s}},
      // Exactly 180 cannot tell the side: X stays, Z follows the phase.
      {200, 60, 180, 37, std::nullopt, {37, 0, 100}},
      // The pole angle lifts the light along the turned equator, with the X just set.
      {200, 90, 270, 0, 45.0, {200, 200, 0}},
      {200, 90, 90, 0, 45.0, {-200, -200, 0}},
      {200, 60, 180, 37, -45.0, {37, -37, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << " limb " << c.limb);
    ExpectNear(LightPositionFor(c.k, c.phase, c.limb, c.previousX, c.pole), c.expected);
  }
}

engine::TEngineState SampleState() {
  calculator::TCalculatorState state;
  state.Moon.PhaseAngle = 60;
  state.Moon.LimbAngle = 250;
  state.Moon.LibrationLon = 5;
  state.Moon.LibrationLat = -3;
  for (int p = 0; p < engine::kPlanetCount; ++p) {
    state.Planets[p].PhaseAngle = 10 + p;
    state.Planets[p].LimbAngle = 100;  // light to -X
    state.Physical[p].PoleAngle = 20 + p;
    state.Physical[p].EarthDec = 2 + p;
    state.Physical[p].CM = {0, 100.0 + p, 200.0 + p, 300.0 + p};
  }
  return state;
}

TEST(OrientScenesTest, EachViewsLightAndGlobe) {
  const engine::TEngineState state = SampleState();
  TOrientationOptions options;
  options.GRSLongitude = 114;
  std::array<TViewOrientation, kGlobeViewCount> views{};
  OrientAllScenes(state, options, views);

  auto light = [](double k, double phase, double sign, double pole) {
    const double x = sign * k * std::sin(phase * std::numbers::pi / 180);
    return TVector3{x, std::tan(pole * std::numbers::pi / 180) * x,
                    k * std::cos(phase * std::numbers::pi / 180)};
  };
  struct Case {
    TGlobeView view;
    TVector3 light;
    TRotation globe;
  };
  const Case cases[] = {
      // The Moon's light comes from its bright limb at 250 degrees (below west); the axis
      // rolls the globe, libration tilts and turns it.
      {gvMoon,
       {200 * std::sin(std::numbers::pi / 3) * std::sin(70 * std::numbers::pi / 180),
        -200 * std::sin(std::numbers::pi / 3) * std::cos(70 * std::numbers::pi / 180), 100},
       {MoonAxisPositionAngle(state), 3, -5}},
      {gvMercury, light(2000, 10, -1, 20), {20, 0, 100}},
      {gvVenus, light(200, 11, -1, 21), {21, 0, 360 - 201}},
      {gvMars, light(200, 12, -1, 22), {22, -4, 102}},
      {gvJupiter, light(2000, 13, -1, 23), {23, -5, 203 - 114}},
      {gvSaturn, light(2000, 14, -1, 24), {24, -6, 304}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view);
    const TViewOrientation& v = views[c.view];
    EXPECT_EQ(v.CameraUpY, 1);
    ExpectNear(v.LightPosition, c.light);
    EXPECT_EQ(v.SpotDirection, v.LightPosition);
    ExpectNear(v.Globe, c.globe);
  }
  // Both rings: rolled by the ring pole, pitched to the tilt, a full circle.
  ExpectNear(views[gvSaturn].Rings, TRotation{24, 90 - 6, 0});
  EXPECT_EQ(views[gvSaturn].RingSweep, 360);
}

TEST(OrientScenesTest, OptionsOffAndSouthUp) {
  const engine::TEngineState state = SampleState();
  std::array<TViewOrientation, kGlobeViewCount> north{}, south{}, off{};
  TOrientationOptions options;
  OrientAllScenes(state, options, north);

  options.NorthUp = false;
  OrientAllScenes(state, options, south);
  for (int v = 0; v < kGlobeViewCount; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(south[v].CameraUpY, -1);
    // Only the camera turns: light and globe are as with north up.
    EXPECT_EQ(south[v].LightPosition, north[v].LightPosition);
    EXPECT_EQ(south[v].Globe, north[v].Globe);
  }

  options = TOrientationOptions{};
  options.ShowLibration = false;
  options.ShowMercuryPoleAngle = false;
  options.ShowVenusPoleAngle = false;
  options.GRSLongitude = 0;
  OrientAllScenes(state, options, off);
  // Without libration the Moon's axis still stands at its position angle.
  ExpectNear(off[gvMoon].Globe, TRotation{MoonAxisPositionAngle(state), 0, 0});
  for (TGlobeView v : {gvMercury, gvVenus}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(off[v].LightPosition.Y, 0);  // the light stays in the horizontal plane
    EXPECT_EQ(off[v].LightPosition.X, north[v].LightPosition.X);
    EXPECT_EQ(off[v].Globe.Roll, 0);  // and the globe is not rolled
    EXPECT_EQ(off[v].Globe.Turn, north[v].Globe.Turn);
  }
  EXPECT_NEAR(off[gvJupiter].Globe.Turn, 203, kEps);
}

TEST(OrientScenesTest, LimbAtExactly180KeepsEachViewsPreviousLightX) {
  engine::TEngineState state = SampleState();
  std::array<TViewOrientation, kGlobeViewCount> views{};
  OrientAllScenes(state, TOrientationOptions{}, views);
  std::array<double, kGlobeViewCount> before{};
  for (int v = 0; v < kGlobeViewCount; ++v) before[v] = views[v].LightPosition.X;

  state.Moon.LimbAngle = 180;
  state.Moon.PhaseAngle = 120;
  for (int p = 0; p < engine::kPlanetCount; ++p) {
    state.Planets[p].LimbAngle = 180;
    state.Planets[p].PhaseAngle = 5;
  }
  OrientAllScenes(state, TOrientationOptions{}, views);
  for (int v = gvMercury; v < kGlobeViewCount; ++v) {
    SCOPED_TRACE(v);
    EXPECT_NE(before[v], 0);
    EXPECT_EQ(views[v].LightPosition.X, before[v]);
  }
  // The Moon's light follows the limb's position angle, so 180 is plainly south.
  ExpectNear(views[gvMoon].LightPosition,
             TVector3{0, -200 * std::sin(120 * std::numbers::pi / 180), -100});
  EXPECT_NEAR(views[gvSaturn].LightPosition.Z, 2000 * std::cos(5 * std::numbers::pi / 180), kEps);
  EXPECT_NEAR(views[gvSaturn].LightPosition.Y,
              std::tan(24 * std::numbers::pi / 180) * before[gvSaturn], kEps);
}

TEST(MoonOrientationTest, LightComesFromTheBrightLimbOnTheSky) {
  const double r = 200 * std::sin(std::numbers::pi / 3);  // phase 60
  struct Case {
    double limb;
    TVector3 expected;  // north up: +Y north, -X east
  };
  const Case cases[] = {{0, {0, r, 100}},
                        {90, {-r, 0, 100}},
                        {180, {0, -r, 100}},
                        {270, {r, 0, 100}},
                        {360, {0, r, 100}},
                        {45, {-r * std::sqrt(0.5), r * std::sqrt(0.5), 100}},
                        {315, {r * std::sqrt(0.5), r * std::sqrt(0.5), 100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limb);
    ExpectNear(MoonLightPosition(200, 60, c.limb), c.expected);
  }
}

// The Moon's axis and bright limb on the sky against the IAU rotation model and PyEphem's places
// (make_moon_axis_reference.py prints this table): instant in UT, axis and limb position angles.
struct TMoonAngles {
  int Year, Month, Day, Hour, Minute;
  double Axis, Limb;
};
constexpr TMoonAngles kMoonAngles[] = {
    {2027, 4, 20, 21, 0, 20.584, 209.919}, {2027, 2, 20, 9, 12, 17.638, 287.354},
    {2026, 10, 5, 5, 28, 12.362, 104.646}, {2007, 5, 1, 21, 0, 18.908, 256.862},
    {2016, 3, 8, 4, 30, -22.936, 75.224},  {2031, 11, 20, 18, 15, -17.186, 251.738},
    {2019, 7, 2, 0, 0, 1.093, 80.844},     {2024, 12, 24, 12, 0, 20.753, 111.766},
    {1995, 6, 10, 3, 0, 20.841, 289.434},  {2040, 1, 15, 22, 45, -19.508, 261.050},
};
constexpr double kAxisToleranceDeg = 0.2;

TEST(MoonOrientationTest, AxisPositionAngleAgainstIauAndPyEphem) {
  double worst = 0;
  for (const TMoonAngles& at : kMoonAngles) {
    SCOPED_TRACE(testing::Message() << at.Day << "/" << at.Month << "/" << at.Year);
    TCalculatorInputs inputs;
    inputs.Fields.SetValue(DateTimeField::annee, at.Year);
    inputs.Fields.SetValue(DateTimeField::mois, at.Month);
    inputs.Fields.SetValue(DateTimeField::jour, at.Day);
    inputs.Fields.SetValue(DateTimeField::HH, at.Hour);
    inputs.Fields.SetValue(DateTimeField::MM, at.Minute);
    calculator::TCalculatorState state;
    Calculate(inputs, state, nullptr);
    const double axis = MoonAxisPositionAngle(state);
    EXPECT_NEAR(axis, at.Axis, kAxisToleranceDeg);
    worst = std::max(worst, std::abs(axis - at.Axis));
    TViewOrientation view;
    OrientMoonScene(state, TOrientationOptions{}, view);
    EXPECT_EQ(view.Globe.Roll, axis);
  }
  RecordProperty("WorstAxisErrorDeg", std::to_string(worst));
}

TEST(ZoomTest, BarsGiveFocalLengths) {
  // The initial positions give the cameras' designed focal lengths.
  const double designed[kGlobeViewCount] = {70, 50, 50, 50, 25, 35};
  for (int v = 0; v < kGlobeViewCount; ++v) {
    const TZoomBar& bar = ZoomBarOf(static_cast<TGlobeView>(v));
    EXPECT_EQ(bar.View, v);
    EXPECT_EQ(FocalLengthForZoom(bar.View, bar.InitialPosition), designed[v]) << bar.Name;
  }
  struct Case {
    TGlobeView view;
    int position;
    double focal;
  };
  const Case cases[] = {
      {gvJupiter, 45, 50}, {gvJupiter, 0, 5},  {gvMoon, 80, 100},
      {gvMars, 90, 100},   {gvSaturn, 65, 70}, {gvJupiter, 99, 50},  // beyond the bar: its end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FocalLengthForZoom(c.view, c.position), c.focal) << c.view << " " << c.position;
  }
}

TEST(PickTest, NamesUnderTheMouse) {
  struct Case {
    TGlobeView view;
    const char* component;
    const char* name;  // nullptr: not named in that view
  };
  const Case cases[] = {
      {gvSaturn, "sat_Titan_6", "Titan"},
      {gvSaturn, "sat_Thetys_3", "Téthys"},
      {gvSaturn, "GLSphere3", "Saturne"},
      {gvSaturn, "GLDisk1", nullptr},
      {gvJupiter, "GLSphere9", "Ganymède"},
      {gvJupiter, "GLSphere8", "Europe"},
      {gvJupiter, "GLSphere2", "Jupiter"},
      {gvJupiter, "GLSphere5", nullptr},  // Mars's globe is not in this view
      {gvMars, "GL_deimos", "Deïmos"},
      {gvMars, "GLSphere5", "Mars"},
      {gvMoon, "GLSphere1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    const std::optional<std::string> name = PickedBodyName(c.view, c.component);
    if (c.name == nullptr) {
      EXPECT_FALSE(name.has_value());
    } else {
      EXPECT_EQ(name.value_or("?"), c.name);
    }
  }
}

TEST(PickTest, HudTextFollowsTheMouseAndClearsOverEmptySky) {
  THudText saturn;
  ApplyPick(gvSaturn, std::string("sat_Titan_6"), 150, 90, saturn);
  EXPECT_EQ(saturn, (THudText{"Titan", 150, 70}));
  // A picked object without a name (the rings) leaves the text alone.
  ApplyPick(gvSaturn, std::string("GLDisk2"), 10, 10, saturn);
  EXPECT_EQ(saturn, (THudText{"Titan", 150, 70}));
  // Nothing: Saturn's text becomes empty, Jupiter's and Mars's a blank; the place stays.
  ApplyPick(gvSaturn, std::nullopt, 10, 10, saturn);
  EXPECT_EQ(saturn, (THudText{"", 150, 70}));
  THudText jupiter{"Io", 40, 30};
  ApplyPick(gvJupiter, std::nullopt, 200, 200, jupiter);
  EXPECT_EQ(jupiter, (THudText{" ", 40, 30}));
  THudText mars;
  ApplyPick(gvMars, std::nullopt, 200, 200, mars);
  EXPECT_EQ(mars.Text, " ");
}

}  // namespace
}  // namespace calculator
