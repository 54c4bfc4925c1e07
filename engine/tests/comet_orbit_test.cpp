#include "engine/comet_orbit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr double kJ2000 = 2451544.533;  // the precession is the identity here

TEST(PrecessionTest, OneCenturyGivesThePublishedGeneralPrecession) {
  const PrecessionAngles a = PrecessionAnglesAt(kJ2000 + 36524.2199);
  // zeta + z is the precession in right ascension (about 4612.4" + 2.8" per century squared),
  // theta the one in declination (about 2004.3" - 0.85").
  EXPECT_NEAR((a.Zeta + a.Z) * 3600, 4615.2, 2.0);
  EXPECT_NEAR(a.Theta * 3600, 2003.4, 1.0);
  const PrecessionAngles none = PrecessionAnglesAt(kJ2000);
  EXPECT_EQ(none.Zeta, 0);
  EXPECT_EQ(none.Theta, 0);
}

// Kepler's equation in universal variables, through e = 1 and far from perihelion: each result
// satisfies the conic's own equation r = q (1 + e) / (1 + e cos v), and the motion is continuous
// in e (an ellipse and a hyperbola a hair from e = 1 stand where the parabola does).
TEST(PointOnConicTest, StaysOnTheConicForEveryEccentricity) {
  const double eccentricities[] = {0, 0.2, 0.66, 0.967, 0.995, 0.99999, 1, 1.00001, 1.05, 3.36, 50};
  const double days[] = {-20000, -400, -200, -5, -1e-6, 0, 1e-6, 0.5, 37, 200, 3000, 1e6};
  for (double e : eccentricities) {
    for (double t : days) {
      const double q = 0.7;
      const ConicPoint p = PointOnConic(q, e, t);
      SCOPED_TRACE(testing::Message() << "e=" << e << " t=" << t);
      ASSERT_TRUE(std::isfinite(p.Radius) && std::isfinite(p.TrueAnomaly));
      EXPECT_NEAR(p.Radius, q * (1 + e) / (1 + e * std::cos(p.TrueAnomaly)), 1e-9 * p.Radius);
      EXPECT_GE(p.Radius, q * (1 - 1e-12));
    }
  }
  for (double t : {-150.0, 3.0, 90.0}) {
    const ConicPoint parabola = PointOnConic(0.5, 1, t);
    for (double e : {1 - 1e-9, 1 + 1e-9}) {
      const ConicPoint near = PointOnConic(0.5, e, t);
      EXPECT_NEAR(near.TrueAnomaly, parabola.TrueAnomaly, 1e-8) << e << " " << t;
      EXPECT_NEAR(near.Radius, parabola.Radius, 1e-8) << e << " " << t;
    }
  }
  // Sign of the motion: after the perihelion the true anomaly is positive, before negative.
  EXPECT_GT(PointOnConic(1, 0.5, 10).TrueAnomaly, 0);
  EXPECT_LT(PointOnConic(1, 0.5, -10).TrueAnomaly, 0);
  EXPECT_GT(PointOnConic(1, 2, 10).TrueAnomaly, 0);
  EXPECT_LT(PointOnConic(1, 2, -10).TrueAnomaly, 0);
}

}  // namespace
}  // namespace engine
