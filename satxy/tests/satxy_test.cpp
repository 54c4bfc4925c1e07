// The satellite offsets against an independent ephemeris, the textbook's worked example, the
// Martian satellites against a numerical ephemeris, and the call contract of Satxyfm.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "satxy/mars_moons.h"
#include "satxy/saturn_moons.h"
#include "satxy/satxy.h"
#include "test_support/source_path.h"
#include "test_support/test_files.h"

namespace satxy {
namespace {

struct ReferenceRow {
  double jd;
  int body;
  int satellite;
  double x;
  double y;
};

std::vector<ReferenceRow> ReadReference() {
  std::vector<ReferenceRow> rows;
  for (const auto& cells :
       nltest::ReadCsv(nltest::SourcePath("satxy/tests/reference_offsets.csv"))) {
    if (cells.size() != 5 || cells[0] == "jd_tt") continue;  // the header
    rows.push_back({std::stod(cells[0]), std::stoi(cells[1]), std::stoi(cells[2]),
                    std::stod(cells[3]), std::stod(cells[4])});
  }
  return rows;
}

// Largest and root-mean-square distance to the reference, per satellite, in arcseconds.
struct ErrorSummary {
  double max = 0.0;
  double sumSquares = 0.0;
  int count = 0;
  double Rms() const { return count ? std::sqrt(sumSquares / count) : 0.0; }
};

TEST(SatelliteOffsets, FollowTheIndependentEphemerisOver1999To2020) {
  const std::vector<ReferenceRow> rows = ReadReference();
  ASSERT_GT(rows.size(), 1500u) << "reference_offsets.csv missing or short";

  std::map<std::pair<int, int>, ErrorSummary> errors;
  double lastJd = 0.0;
  int lastBody = 0;
  std::array<double, kMaxSatellites> x{};
  std::array<double, kMaxSatellites> y{};
  for (const ReferenceRow& row : rows) {
    if (row.jd != lastJd || row.body != lastBody) {
      ASSERT_EQ(
          ComputeSatelliteOffsets(row.jd, row.body, x.data(), y.data(), SkyAxes::MeanEquatorJ2000),
          kSatxyOk);
      lastJd = row.jd;
      lastBody = row.body;
    }
    const double e = std::hypot(x[row.satellite] - row.x, y[row.satellite] - row.y);
    ErrorSummary& s = errors[{row.body, row.satellite}];
    s.max = std::max(s.max, e);
    s.sumSquares += e * e;
    ++s.count;
  }

  // Largest and rms error allowed. The five inner satellites of Saturn keep within 0.5"; the
  // textbook theory itself is coarser for Titan, Hyperion (whose error grows from 0.7" in 1999
  // to 3" in 2020) and Iapetus. The Martian satellites: the mean elements keep within a few
  // tens of km of a numerical ephemeris (see below), but the reference itself is off by up to
  // 40 km there and by a few hundred km in some records, which near oppositions is 0.2"-1".
  struct Limit {
    int body;
    int satellite;
    const char* name;
    double max;
    double rms;
  };
  const Limit limits[] = {
      {kBodySaturn, 0, "Mimas", 0.5, 0.12},   {kBodySaturn, 1, "Enceladus", 0.5, 0.12},
      {kBodySaturn, 2, "Tethys", 0.5, 0.12},  {kBodySaturn, 3, "Dione", 0.5, 0.12},
      {kBodySaturn, 4, "Rhea", 0.5, 0.12},    {kBodySaturn, 5, "Titan", 0.6, 0.25},
      {kBodySaturn, 6, "Hyperion", 3.5, 1.4}, {kBodySaturn, 7, "Iapetus", 1.2, 0.6},
      {kBodyMars, 0, "Phobos", 0.3, 0.08},    {kBodyMars, 1, "Deimos", 0.6, 0.15},
  };
  for (const Limit& limit : limits) {
    const ErrorSummary& s = errors[{limit.body, limit.satellite}];
    EXPECT_GT(s.count, 150) << limit.name;
    EXPECT_LE(s.max, limit.max) << limit.name;
    EXPECT_LE(s.Rms(), limit.rms) << limit.name;
    std::printf("%-10s n=%3d max %.3f\" rms %.3f\"\n", limit.name, s.count, s.max, s.Rms());
  }
}

// The textbook's worked example: 1999 July 28 (JDE 2451439.50074), in Saturn radii, X toward
// the west along Saturn's equator and Y toward Saturn's north pole.
TEST(SaturnSatellites, ReproduceTheTextbookExample) {
  const double jde = 2451439.50074;
  const double book[kSaturnMoonCount][2] = {{3.102, -0.204},   {3.823, 0.318},   {4.027, -1.061},
                                            {-5.365, -1.148},  {-0.972, -3.136}, {14.568, 4.738},
                                            {-18.001, -5.328}, {-48.760, 4.137}};
  double x[kMaxSatellites];
  double y[kMaxSatellites];
  ASSERT_EQ(ComputeSatelliteOffsets(jde, kBodySaturn, x, y, SkyAxes::MeanEquatorJ2000), kSatxyOk);

  // Turn the sky offsets so that the projected pole of the theory points up.
  const PlanetView view = ViewPlanet(kBodySaturn, jde);
  const double distance = Norm(view.geocentric);
  const Vec3 toward = (1.0 / distance) * view.geocentric;
  const double horizontal = std::hypot(toward.x, toward.y);
  const Vec3 east{-toward.y / horizontal, toward.x / horizontal, 0.0};
  const Vec3 north{-toward.z * east.y, toward.z * east.x, horizontal};
  const Vec3 pole = SaturnTheoryPoleJ2000();
  const double length = std::hypot(Dot(pole, east), Dot(pole, north));
  const double pe = Dot(pole, east) / length;
  const double pn = Dot(pole, north) / length;
  const double radiiPerArcsec = distance / (kSaturnTheoryRadiusKm / kAuKm) / kRadToArcsec;
  for (int k = 0; k < kSaturnMoonCount; ++k) {
    const double west = (-x[k] * pn + y[k] * pe) * radiiPerArcsec;
    const double up = (x[k] * pe + y[k] * pn) * radiiPerArcsec;
    EXPECT_NEAR(west, book[k][0], 0.002) << "satellite " << k;
    EXPECT_NEAR(up, book[k][1], 0.002) << "satellite " << k;
  }
}

// Phobos against the numerical ephemeris of Lainey (IMCCE, 2007), Mars-centred J2000 equator,
// AU, at JD 2451545.0, 2451555.0 and 2451565.0 (TDB).
TEST(MarsSatellites, PhobosStaysNearANumericalEphemeris) {
  const struct {
    double jd;
    Vec3 au;
  } cases[] = {
      {2451545.0, {-0.000013308157, -0.000058444725, -0.000021266023}},
      {2451555.0, {0.000050907508, 0.000033574979, -0.000011296402}},
      {2451565.0, {-0.000051052809, 0.000012426617, 0.000033811410}},
  };
  for (const auto& c : cases) {
    const Vec3 mine = MarsMoonPositionJ2000(0, c.jd);
    EXPECT_LT(Norm(mine - kAuKm * c.au), 20.0) << "JD " << c.jd;
  }
}

// Part of the contract the globe views rely on: a satellite in front of its planet moves toward
// the west (X shrinks), one behind moves toward the east (X grows).
TEST(SatelliteOffsets, XGrowsForSatellitesBehindThePlanet) {
  for (int body : {kBodyMars, kBodySaturn}) {
    for (double jd : {2450450.5, 2452000.25, 2455000.75, 2459200.5}) {
      double x0[kMaxSatellites];
      double y0[kMaxSatellites];
      double x1[kMaxSatellites];
      double y1[kMaxSatellites];
      ASSERT_EQ(ComputeSatelliteOffsets(jd, body, x0, y0), kSatxyOk);
      ASSERT_EQ(ComputeSatelliteOffsets(jd + 0.02, body, x1, y1), kSatxyOk);
      const PlanetView view = ViewPlanet(body, jd);
      const Vec3 toward = (1.0 / Norm(view.geocentric)) * view.geocentric;
      for (int k = 0; k < SatelliteCount(body); ++k) {
        const Vec3 s = body == kBodyMars ? MarsMoonPositionJ2000(k, jd - view.lightTimeDays)
                                         : SaturnMoonPositionJ2000(k, jd - view.lightTimeDays);
        const double depthKm = Dot(s, toward);
        if (std::abs(depthKm) < 0.5 * Norm(s)) {
          continue;  // Phobos turns by 23 degrees in 0.02 day: keep clear of elongations
        }
        EXPECT_EQ(x1[k] > x0[k], depthKm > 0.0) << "body " << body << " k " << k << " JD " << jd;
      }
    }
  }
}

TEST(SatelliteOffsets, AxesOfDateAreTheJ2000AxesTurnedByPrecession) {
  // At J2000 both are the same; twenty years later they differ by a small turn only.
  double xa[kMaxSatellites], ya[kMaxSatellites], xb[kMaxSatellites], yb[kMaxSatellites];
  ASSERT_EQ(ComputeSatelliteOffsets(astro::kJulianDayJ2000, kBodySaturn, xa, ya,
                                    SkyAxes::MeanEquatorOfDate),
            0);
  ASSERT_EQ(ComputeSatelliteOffsets(astro::kJulianDayJ2000, kBodySaturn, xb, yb,
                                    SkyAxes::MeanEquatorJ2000),
            0);
  for (int k = 0; k < kSaturnMoonCount; ++k) {
    EXPECT_NEAR(xa[k], xb[k], 1e-6);
    EXPECT_NEAR(ya[k], yb[k], 1e-6);
  }
  const double jd = 2458849.5;  // 2020 January 1
  ASSERT_EQ(ComputeSatelliteOffsets(jd, kBodySaturn, xa, ya, SkyAxes::MeanEquatorOfDate), 0);
  ASSERT_EQ(ComputeSatelliteOffsets(jd, kBodySaturn, xb, yb, SkyAxes::MeanEquatorJ2000), 0);
  for (int k = 0; k < kSaturnMoonCount; ++k) {
    EXPECT_NEAR(std::hypot(xa[k], ya[k]), std::hypot(xb[k], yb[k]), 1e-3);
    const double turn = std::atan2(ya[k], xa[k]) - std::atan2(yb[k], xb[k]);
    EXPECT_GT(std::abs(std::remainder(turn, 2 * kPi)), 1e-5);
    EXPECT_LT(std::abs(std::remainder(turn, 2 * kPi)), 0.005);
  }
}

TEST(Satxyfm, FillsTwoValuesForMarsAndEightForSaturn) {
  constexpr double kUntouched = -12345.0;
  for (int body : {kBodyMars, kBodySaturn}) {
    for (double jd : {2450449.5 /* 1997-01-01 */, 2459215.49 /* 2020-12-31 */}) {
      double x[kMaxSatellites];
      double y[kMaxSatellites];
      std::fill(x, x + kMaxSatellites, kUntouched);
      std::fill(y, y + kMaxSatellites, kUntouched);
      ASSERT_EQ(ComputeSatelliteOffsets(jd, body, x, y), kSatxyOk);
      const int count = body == kBodyMars ? 2 : 8;
      ASSERT_EQ(SatelliteCount(body), count);
      for (int k = 0; k < kMaxSatellites; ++k) {
        if (k < count) {
          EXPECT_TRUE(std::isfinite(x[k]) && std::isfinite(y[k]));
          EXPECT_NE(x[k], kUntouched);
          // Deimos is never more than 2 arcminutes from Mars, Iapetus 15 from Saturn.
          EXPECT_LT(std::hypot(x[k], y[k]), body == kBodyMars ? 120.0 : 900.0);
        } else {
          EXPECT_EQ(x[k], kUntouched);
          EXPECT_EQ(y[k], kUntouched);
        }
      }
    }
  }
}

TEST(Satxyfm, RefusesWhatItCannotAnswerAndLeavesTheArraysAlone) {
  const struct {
    double jd;
    int body;
    bool nullX;
    int expected;
  } cases[] = {
      {2451545.0, 0, false, kSatxyUnknownBody},  {2451545.0, 5, false, kSatxyUnknownBody},
      {2451545.0, -6, false, kSatxyUnknownBody}, {2451545.0, 3, false, kSatxyUnknownBody},
      {2451545.0, 6, true, kSatxyBadArgument},   {NAN, 4, false, kSatxyBadArgument},
      {INFINITY, 6, false, kSatxyBadArgument},   {2378496.0, 6, false, kSatxyOutOfRange},
      {2524594.0, 4, false, kSatxyOutOfRange},   {0.0, 4, false, kSatxyOutOfRange},
  };
  for (const auto& c : cases) {
    double x[kMaxSatellites] = {1, 1, 1, 1, 1, 1, 1, 1};
    double y[kMaxSatellites] = {2, 2, 2, 2, 2, 2, 2, 2};
    EXPECT_EQ(ComputeSatelliteOffsets(c.jd, c.body, c.nullX ? nullptr : x, y), c.expected)
        << "body " << c.body << " jd " << c.jd;
    for (int k = 0; k < kMaxSatellites; ++k) {
      EXPECT_EQ(x[k], 1.0);
      EXPECT_EQ(y[k], 2.0);
    }
  }
}

}  // namespace
}  // namespace satxy
