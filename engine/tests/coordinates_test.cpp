#include "engine/coordinates.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(EclipticToEquatorialTest, PointsOfKnownPlace) {
  constexpr double kEpsilon = 23.44;
  struct Case {
    const char* what;
    double longitude, latitude;
    double ra, dec;  // degrees, ra as atan2 gives it
  };
  const Case cases[] = {
      {"vernal equinox", 0, 0, 0, 0},
      {"summer solstice", 90, 0, 90, kEpsilon},
      {"autumn equinox", 180, 0, 180, 0},
      {"winter solstice", 270, 0, -90, -kEpsilon},
      {"north ecliptic pole", 0, 90, -90, 90 - kEpsilon},
      {"south ecliptic pole", 0, -90, 90, -(90 - kEpsilon)},
      // Textbook example: Pollux, lambda 113.215630, beta 6.684170, epsilon 23.4392911.
      {"Pollux", 113.215630, 6.684170, 116.328942, 28.026183},
  };
  for (const Case& c : cases) {
    const double epsilon = c.longitude == 113.215630 ? 23.4392911 : kEpsilon;
    const TEquatorial e = EclipticToEquatorial(c.longitude, c.latitude, epsilon);
    EXPECT_NEAR(e.RightAscension, c.ra, 1e-5) << c.what;
    EXPECT_NEAR(e.Declination, c.dec, 1e-5) << c.what;
  }
}

TEST(EclipticToEquatorialTest, RightAscensionHoursCoverTheWholeCircle) {
  EXPECT_DOUBLE_EQ(RightAscensionHours(0), 0);
  EXPECT_DOUBLE_EQ(RightAscensionHours(90), 6);
  EXPECT_DOUBLE_EQ(RightAscensionHours(-90), 18);
  EXPECT_DOUBLE_EQ(RightAscensionHours(180), 12);
  EXPECT_DOUBLE_EQ(RightAscensionHours(-15), 23);
}

// The bright limb faces the Sun: north 0, east 90, south 180, west 270 degrees.
TEST(BrightLimbAngleTest, PointsTowardsTheSun) {
  struct Case {
    const char* what;
    double sunRA, sunDec, ra, dec;
    double angle;
  };
  const Case cases[] = {
      {"Sun due north", 100, 30, 100, 10, 0},
      {"Sun east (larger right ascension)", 110, 0, 100, 0, 90},
      {"Sun due south", 100, -30, 100, 10, 180},
      {"Sun west", 90, 0, 100, 0, 270},
      {"across 0 h: Sun east", 5, 0, 355, 0, 90},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(BrightLimbAngle(c.sunRA, c.sunDec, c.ra, c.dec), c.angle, 1e-9) << c.what;
  // Never negative, never a whole turn.
  for (double ra = 0; ra < 360; ra += 7.5) {
    const double angle = BrightLimbAngle(200, -12, ra, 17);
    EXPECT_GE(angle, 0) << ra;
    EXPECT_LT(angle, 360) << ra;
  }
}

}  // namespace
}  // namespace engine
