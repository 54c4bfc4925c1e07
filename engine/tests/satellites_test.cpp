// The satellites of Mars and Saturn through Satxyfm: the library's years, front and behind, scene
// units, failures; and through the portable binding in a whole calculation.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/portable/portable_satxy.h"
#include "satxy/satxy.h"

namespace engine {
namespace {

// A scripted satellite library: x[k] = baseX[k] + motion[k] * (calls for that body so far), so
// the second call of a calculation shows the motion; a call may be made to fail.
struct FakeLibrary {
  std::vector<double> julianDays;
  std::vector<int> bodies;
  double baseX[8] = {};
  double baseY[8] = {};
  double motion[8] = {};
  int failingCall = -1;  // index in the calls made, or -1
  int callsPerBody[7] = {};
};
FakeLibrary gFake;

int FakeSatxyfm(double julianDay, int body, double* x, double* y) {
  const int call = static_cast<int>(gFake.julianDays.size());
  gFake.julianDays.push_back(julianDay);
  gFake.bodies.push_back(body);
  if (call == gFake.failingCall) return 1;
  const int count = body == 4 ? 2 : 8;
  const int step = gFake.callsPerBody[body]++;
  for (int k = 0; k < count; ++k) {
    x[k] = gFake.baseX[k] + gFake.motion[k] * step;
    y[k] = gFake.baseY[k];
  }
  return 0;
}

class SatelliteTest : public testing::Test {
 protected:
  void SetUp() override {
    gFake = FakeLibrary{};
    state_.Planets[piMars].Diameter = 20;
    state_.Planets[piSaturn].Diameter = 16;
  }
  TEngineState state_;
};

TEST_F(SatelliteTest, TheLibraryIsCalledOnlyFor1997To2020) {
  struct Case {
    int year;
    bool called;
  };
  for (const Case c : {Case{1996, false}, Case{1997, true}, Case{2020, true}, Case{2021, false}}) {
    gFake = FakeLibrary{};
    TEngineState state = state_;
    const bool withinYears = PlaceMarsSaturnSatellites(c.year, 2455000.25, FakeSatxyfm, state);
    SCOPED_TRACE(c.year);
    if (c.called) {
      EXPECT_EQ(gFake.bodies, (std::vector<int>{4, 4, 6, 6}));
      EXPECT_EQ(gFake.julianDays,
                (std::vector<double>{2455000.25, 2455000.25 + kSatelliteMotionStepDays, 2455000.25,
                                     2455000.25 + kSatelliteMotionStepDays}));
      EXPECT_TRUE(withinYears);
      EXPECT_TRUE(state.Satellites.MarsPlaced);
      EXPECT_TRUE(state.Satellites.SaturnPlaced);
      EXPECT_FALSE(state.Satellites.OutsideLibraryYears);
    } else {
      EXPECT_TRUE(gFake.bodies.empty());
      EXPECT_FALSE(withinYears);  // the program switches the options off
      EXPECT_FALSE(state.Satellites.MarsPlaced);
      EXPECT_FALSE(state.Satellites.SaturnPlaced);
      EXPECT_TRUE(state.Satellites.OutsideLibraryYears);
    }
  }
}

TEST_F(SatelliteTest, SceneUnitsAndFrontOrBehind) {
  // Mars: X = +10" on a 20" disc, moving east (behind), then one standing still (in front).
  gFake.baseX[0] = 10;
  gFake.baseY[0] = 4;
  gFake.motion[0] = 0.5;
  gFake.baseX[1] = -30;
  gFake.baseY[1] = -2;
  gFake.motion[1] = 0;
  // Saturn's third satellite moving west: in front.
  gFake.baseX[2] = 8;
  gFake.motion[2] = -1;
  ASSERT_TRUE(PlaceMarsSaturnSatellites(2005, 2453371.5, FakeSatxyfm, state_));
  const auto& mars = state_.Satellites.Mars;
  EXPECT_DOUBLE_EQ(mars[0].X, -0.5);
  EXPECT_DOUBLE_EQ(mars[0].Y, 0.2);
  EXPECT_EQ(mars[0].Z, -1.0);
  EXPECT_DOUBLE_EQ(mars[1].X, 1.5);
  EXPECT_DOUBLE_EQ(mars[1].Y, -0.1);
  EXPECT_EQ(mars[1].Z, 1.0);
  EXPECT_DOUBLE_EQ(state_.Satellites.Saturn[2].X, -0.5);
  EXPECT_EQ(state_.Satellites.Saturn[2].Z, 1.0);
}

// A failed call hides that planet's satellites and leaves their positions as they were; the
// other planet is placed as usual.
TEST_F(SatelliteTest, AFailedCallHidesThatPlanetsSatellites) {
  struct Case {
    int failingCall;  // 0, 1: Mars's first or second call; 2, 3: Saturn's
    std::vector<int> bodies;
    bool marsPlaced, saturnPlaced;
  };
  const Case cases[] = {
      {0, {4, 6, 6}, false, true},
      {1, {4, 4, 6, 6}, false, true},
      {2, {4, 4, 6}, true, false},
      {3, {4, 4, 6, 6}, true, false},
  };
  for (const Case& c : cases) {
    gFake = FakeLibrary{};
    gFake.failingCall = c.failingCall;
    gFake.baseX[0] = 10;
    TEngineState state = state_;
    state.Satellites.Mars[0] = {7, 8, 1};
    state.Satellites.Saturn[0] = {9, 10, -1};
    PlaceMarsSaturnSatellites(2010, 2455197.5, FakeSatxyfm, state);
    SCOPED_TRACE(c.failingCall);
    EXPECT_EQ(gFake.bodies, c.bodies);
    EXPECT_EQ(state.Satellites.MarsPlaced, c.marsPlaced);
    EXPECT_EQ(state.Satellites.SaturnPlaced, c.saturnPlaced);
    if (!c.marsPlaced) {
      EXPECT_EQ(state.Satellites.Mars[0].X, 7);
      EXPECT_EQ(state.Satellites.Mars[0].Y, 8);
    }
    if (!c.saturnPlaced) {
      EXPECT_EQ(state.Satellites.Saturn[0].X, 9);
    }
  }
}

TEST_F(SatelliteTest, NoLibraryOrNoDiameterHidesTheSatellites) {
  EXPECT_TRUE(PlaceMarsSaturnSatellites(2010, 2455197.5, nullptr, state_));
  EXPECT_FALSE(state_.Satellites.MarsPlaced);
  EXPECT_FALSE(state_.Satellites.SaturnPlaced);

  state_.Planets[piMars].Diameter = 0;
  PlaceMarsSaturnSatellites(2010, 2455197.5, FakeSatxyfm, state_);
  EXPECT_FALSE(state_.Satellites.MarsPlaced);
  EXPECT_TRUE(state_.Satellites.SaturnPlaced);
}

// A whole calculation with the portable binding: the library is called with Current.JD, and the
// scene holds its offsets over the planets' diameters.
TEST(SatellitePipelineTest, PortableBindingPlacesMarsAndSaturnSatellites) {
  CalculationInputs inputs;
  inputs.DateTime.Year = 2010;
  inputs.DateTime.Month = 2;
  inputs.DateTime.Day = 14;
  inputs.DateTime.Hour = 21;
  inputs.TimeSettings = {1, 0, 66};
  TEngineState state;
  Calculate(inputs, state, PortableSatxyfm);
  ASSERT_TRUE(state.Satellites.MarsPlaced);
  ASSERT_TRUE(state.Satellites.SaturnPlaced);

  struct Body {
    int code;
    int count;
    double diameter;
    const TScenePosition* positions;
  };
  const Body bodies[] = {{4, 2, state.Planets[piMars].Diameter, state.Satellites.Mars.data()},
                         {6, 8, state.Planets[piSaturn].Diameter, state.Satellites.Saturn.data()}};
  for (const Body& b : bodies) {
    double x[8], y[8], later[8], laterY[8];
    ASSERT_EQ(satxy::ComputeSatelliteOffsets(state.Current.JD, b.code, x, y), 0);
    ASSERT_EQ(satxy::ComputeSatelliteOffsets(state.Current.JD + 0.02, b.code, later, laterY), 0);
    for (int k = 0; k < b.count; ++k) {
      EXPECT_DOUBLE_EQ(b.positions[k].X, -x[k] / b.diameter) << b.code << " " << k;
      EXPECT_DOUBLE_EQ(b.positions[k].Y, y[k] / b.diameter) << b.code << " " << k;
      EXPECT_EQ(b.positions[k].Z, x[k] < later[k] ? -1.0 : 1.0) << b.code << " " << k;
    }
  }
  // Titan lies within about 10 Saturn diameters of the planet's centre (its orbit is 20 radii).
  EXPECT_LT(std::hypot(state.Satellites.Saturn[5].X, state.Satellites.Saturn[5].Y), 10.5);
}

}  // namespace
}  // namespace engine
