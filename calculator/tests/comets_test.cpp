#include "calculator/core/comets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>

#include "core/date_time.h"
#include "core/number_text.h"
#include "test_support/source_path.h"
#include "test_support/test_files.h"
#include "test_support/test_folder.h"

namespace calculator {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kJ2000 = 2451544.533;  // the precession is the identity here

using Vec = std::array<double, 3>;
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double Norm(const Vec& a) { return std::sqrt(Dot(a, a)); }

// The same comet worked out another way: the classic form of each conic (Kepler's equation by
// Newton's method for the ellipse, its hyperbolic form, Barker's equation for the parabola), the
// position in the ecliptic frame by the three rotations of the elements, then turned into the
// equator; the light time iterated until it no longer changes. At kJ2000 the Sun needs no
// precession.
struct Reference {
  double ra, dec, delta, r, v, elong, phase, mag;
};
// True anomaly (radians) and radius of the conic t days after perihelion.
void ClassicConic(double q, double e, double t, double& v, double& r) {
  constexpr double k = 0.01720209895;
  if (e == 1) {
    const double w = 3 * k / std::sqrt(2.0) * t / std::pow(q, 1.5);
    double s = 0;
    for (int i = 0; i < 100; ++i) s -= (s * s * s + 3 * s - w) / (3 * s * s + 3);
    v = 2 * std::atan(s), r = q * (1 + s * s);
  } else if (e < 1) {
    const double a = q / (1 - e);
    const double m = k * t / std::pow(a, 1.5);
    double big = m;
    for (int i = 0; i < 100; ++i) big -= (big - e * std::sin(big) - m) / (1 - e * std::cos(big));
    r = a * (1 - e * std::cos(big));
    v = 2 * std::atan2(std::sqrt(1 + e) * std::sin(big / 2), std::sqrt(1 - e) * std::cos(big / 2));
  } else {
    const double a = q / (e - 1);
    const double m = k * t / std::pow(a, 1.5);
    double h = std::asinh(m / e);
    for (int i = 0; i < 100; ++i) h -= (e * std::sinh(h) - h - m) / (e * std::cosh(h) - 1);
    r = a * (e * std::cosh(h) - 1);
    v = 2 * std::atan(std::sqrt((e + 1) / (e - 1)) * std::tanh(h / 2));
  }
}
Reference ReferencePosition(const CometOrbit& o, double sunLon, double sunDist, double t) {
  const double e = 23.4392911 * kDeg;  // the J2000 ecliptic of the elements
  // The Sun's mean obliquity at kJ2000, half a day before J2000.0.
  const double sunEps = (23.4392911 + 46.815 * (0.467 / 36525) / 3600) * kDeg;
  const double l = sunLon * kDeg;
  const Vec sun = {sunDist * std::cos(l), sunDist * std::sin(l) * std::cos(sunEps),
                   sunDist * std::sin(l) * std::sin(sunEps)};
  Vec helio{}, geo{};
  double r = 0, v = 0, lightDays = 0;
  for (int pass = 0; pass < 20; ++pass) {
    ClassicConic(o.Q, o.E, t - lightDays, v, r);
    const double u = o.Peri * kDeg + v, node = o.Node * kDeg, inc = o.Incl * kDeg;
    const Vec ecl = {
        r * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(inc)),
        r * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(inc)),
        r * std::sin(u) * std::sin(inc)};
    helio = {ecl[0], ecl[1] * std::cos(e) - ecl[2] * std::sin(e),
             ecl[1] * std::sin(e) + ecl[2] * std::cos(e)};
    geo = {helio[0] + sun[0], helio[1] + sun[1], helio[2] + sun[2]};
    lightDays = Norm(geo) * 149597870.7 / 299792.458 / 86400;
  }
  Reference ref;
  ref.delta = Norm(geo);
  ref.r = r;
  ref.v = v / kDeg;
  ref.ra = std::fmod(std::atan2(geo[1], geo[0]) / kDeg + 360, 360) / 15;
  ref.dec = std::asin(geo[2] / ref.delta) / kDeg;
  ref.elong = std::acos(Dot(geo, sun) / (ref.delta * Norm(sun))) / kDeg;
  const Vec toEarth = {-geo[0], -geo[1], -geo[2]}, toSun = {-helio[0], -helio[1], -helio[2]};
  ref.phase = std::acos(Dot(toEarth, toSun) / (ref.delta * r)) / kDeg;
  ref.mag = o.MagH + 5 * std::log10(ref.delta) + o.MagK * std::log10(r);
  return ref;
}

TEST(CometPositionTest, EachConicAgreesWithAnIndependentReduction) {
  struct Case {
    CometOrbit orbit;
    double sunLon, sunDist, t;
  };
  const Case cases[] = {
      // Ellipses: short period, Halley's, two periods after perihelion, near the aphelion.
      {{1.0553, 356.34, 82.16, 11.75, 14, 10, 0.6587}, 40.0, 0.99, 37},
      {{0.586, 111.33, 58.42, 162.26, 5.5, 8, 0.967143}, 200.0, 1.01, -150},
      {{0.3384, 186.54, 334.57, 11.76, 11.5, 6, 0.847093}, 300.0, 0.985, 2 * 1204.9 + 20},
      {{1.0553, 356.34, 82.16, 11.75, 14, 10, 0.6587}, 120.0, 1.0, 1000},
      // Near the parabola on either side, where the classic forms still hold their digits.
      {{0.5295, 132.97, 108.1, 143.66, 4, 10, 0.9957}, 250.0, 0.99, -60},
      {{0.1424, 37.82, 257.77, 14.30, 5.5, 10, 1.000008}, 280.0, 0.984, 12.5},
      // Hyperbolas: Borisov's, and a fast one far out.
      {{2.0066, 209.12, 308.15, 44.05, 15, 10, 3.3565}, 260.0, 0.985, 95},
      {{1.2, 20, 40, 120, 10, 10, 1.8}, 10.0, 1.0, -400},
      // Parabolas (e = 1).
      {{0.914, 130.59, 282.47, 89.43, -0.8, 10}, 11.0, 0.999, 0.5},
      {{0.914, 130.59, 282.47, 89.43, -0.8, 10}, 250.0, 0.984, -120},
      {{1.6, 12.8, 58.1, 160.2, 6.5, 8}, 95.0, 1.016, 47.25},
      {{0.2, 300.0, 5.0, 0.0, 9.0, 15}, 180.0, 1.0, 3},
      {{3.1, 45.0, 300.0, 95.0, 4.0, 10}, 330.0, 0.99, 400},
      {{0.0056, 53.5, 326.4, 134.4, 14.5, 10}, 264.0, 0.984, -0.02},  // a sungrazer
  };
  for (const Case& c : cases) {
    const CometPosition p = CometPositionAt(c.orbit, {c.sunLon, c.sunDist, kJ2000}, c.t);
    const Reference ref = ReferencePosition(c.orbit, c.sunLon, c.sunDist, c.t);
    SCOPED_TRACE(testing::Message() << "q=" << c.orbit.Q << " e=" << c.orbit.E << " t=" << c.t);
    EXPECT_NEAR(p.R, ref.r, 1e-9);
    EXPECT_NEAR(std::remainder(p.TrueAnomaly - ref.v, 360), 0, 1e-7);
    EXPECT_NEAR(p.Delta, ref.delta, 1e-9);
    EXPECT_NEAR(p.RA, ref.ra, 1e-8);
    EXPECT_NEAR(p.Dec, ref.dec, 1e-7);
    EXPECT_NEAR(p.Elongation, ref.elong, 1e-6);
    EXPECT_NEAR(p.Phase, ref.phase, 1e-6);
    EXPECT_NEAR(p.Magnitude, ref.mag, 1e-8);
  }
}

TEST(CometPositionTest, AtThePerihelionTheRowIsComputed) {
  const CometOrbit orbit{0.5, 20, 40, 60, 5, 10};
  const CometPosition p = CometPositionAt(orbit, {100, 1.0, kJ2000}, 0);
  EXPECT_TRUE(std::isfinite(p.RA) && std::isfinite(p.Dec) && std::isfinite(p.Magnitude));
  // Seen with the light time, the comet has not quite reached its perihelion.
  EXPECT_LT(p.TrueAnomaly, 0);
  EXPECT_GT(p.TrueAnomaly, -0.5);
  EXPECT_NEAR(p.R, 0.5, 1e-6);
  // Somewhat before and after, the comet is on either side of the perihelion, close to it.
  const CometPosition before = CometPositionAt(orbit, {100, 1, kJ2000}, -0.1);
  const CometPosition after = CometPositionAt(orbit, {100, 1, kJ2000}, 0.1);
  EXPECT_LT(before.TrueAnomaly, 0);
  EXPECT_GT(after.TrueAnomaly, 0);
  EXPECT_NEAR(after.R, 0.5, 1e-2);
  EXPECT_NEAR(before.R, 0.5, 1e-2);
}

TEST(CometPositionTest, MagnitudeTakesFieldEightAsHAndNineAsK) {
  // Same place (same r and Delta): the magnitude moves one for one with H, and with K by log10 r.
  const CometOrbit base{2.0, 0, 0, 10, 5, 10};
  const CometDaySun sun{0, 1, kJ2000};
  const CometPosition p = CometPositionAt(base, sun, 0);
  CometOrbit brighterH = base;
  brighterH.MagH = 4;
  EXPECT_NEAR(CometPositionAt(brighterH, sun, 0).Magnitude, p.Magnitude - 1, 1e-12);
  CometOrbit moreK = base;
  moreK.MagK = 15;
  EXPECT_NEAR(CometPositionAt(moreK, sun, 0).Magnitude, p.Magnitude + 5 * std::log10(p.R), 1e-12);
  // The comet at 2 AU beyond the Sun, which is seen at longitude 0 from 1 AU: Delta = 3, r = 2
  // (the light time moves it back along its orbit by some 45,000 km).
  EXPECT_NEAR(p.Delta, 3, 1e-6);
  EXPECT_NEAR(p.Magnitude, 5 + 5 * std::log10(3.0) + 10 * std::log10(2.0), 1e-6);
  EXPECT_NEAR(p.Elongation, 0, 0.01);
}

TEST(DaysSincePerihelionTest, CountsFromThePerihelionToTheInstant) {
  struct Case {
    PerihelionDate perihelion;
    int year, month, day, hour;
    double t;
  };
  const Case cases[] = {
      {{2007, 3, 15.5}, 2007, 3, 16, 0, 0.5},    {{2007, 3, 15.5}, 2007, 3, 15, 0, -0.5},
      {{2006, 12, 31.25}, 2007, 1, 1, 0, 0.75},  {{2008, 2, 28.0}, 2008, 3, 1, 0, 2},
      {{2007, 3, 15.5}, 2006, 3, 15, 0, -365.5}, {{2007, 3, 15.5}, 2007, 3, 15, 21, 0.375},
  };
  for (const Case& c : cases) {
    const double jd =
        core::DateTimeToJulianDate(core::EncodeDateTime(c.year, c.month, c.day, c.hour, 0, 0));
    EXPECT_NEAR(DaysSincePerihelion(c.perihelion, jd), c.t, 1e-9)
        << c.day << "/" << c.month << "/" << c.year;
  }
  EXPECT_DOUBLE_EQ(PerihelionJulianDay({2000, 1, 1.5}), 2451545.0);
}

TEST(PerihelionDateTest, ReadsYearMonthAndFractionalDay) {
  struct Case {
    const char* text;
    bool ok;
    int year = 0, month = 0;
    double day = 0;
  };
  const Case cases[] = {
      {"20070315.5", true, 2007, 3, 15.5},
      {"20070315.5000", true, 2007, 3, 15.5},
      {" 19970401.137 ", true, 1997, 4, 1.137},
      {"2007031", true, 2007, 3, 1},
      {"20070229.1", false},  // not a leap year
      {"20071315.5", false},
      {"20070015.5", false},
      {"20070300.5", false},
      {"20070315.5x", false},
      {"2007-3-15", false},
      {"abcd0315.5", false},
      {"20070315.-5", false},
      {"", false},
      {"200703", false},
  };
  for (const Case& c : cases) {
    PerihelionDate d;
    ASSERT_EQ(ParsePerihelionDate(c.text, d), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(d.Year, c.year) << c.text;
    EXPECT_EQ(d.Month, c.month) << c.text;
    EXPECT_DOUBLE_EQ(d.Day, c.day) << c.text;
  }
}

TEST(CometLineTest, FieldsAreTakenByPositionAndChecked) {
  const auto c = ParseCometLine(
      "C/1995 O1 (Hale-Bopp)|x|19970401.137|0.914|0.995|130.59|282.47|89.43|-0.8|10|MPC 1");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Name, "C/1995 O1 (Hale-Bopp)");
  EXPECT_EQ(c->Perihelion, "19970401.137");
  EXPECT_EQ(c->Q, "0.914");
  EXPECT_EQ(c->E, "0.995");
  EXPECT_EQ(c->Peri, "130.59");
  EXPECT_EQ(c->Node, "282.47");
  EXPECT_EQ(c->Incl, "89.43");
  EXPECT_EQ(c->MagH, "-0.8");
  EXPECT_EQ(c->MagK, "10");
  EXPECT_EQ(c->Ref, "MPC 1");
  EXPECT_EQ(c->PerihelionTime.Month, 4);

  const char* bad[] = {
      "",
      "name only",
      "C|x|20070315.5|1|1|10|20|30|5",           // nine fields
      "|x|20070315.5|1|1|10|20|30|5|10|r",       // no name
      "C|x|2007-03-15|1|1|10|20|30|5|10|r",      // date
      "C|x|20070315.5|one|1|10|20|30|5|10|r",    // q not a number
      "C|x|20070315.5|0|1|10|20|30|5|10|r",      // q = 0
      "C|x|20070315.5|1|-0.1|10|20|30|5|10|r",   // e < 0
      "C|x|20070315.5|1|1|10|20|181|5|10|r",     // inclination
      "C|x|20070315.5|1|1|10|20|30|5|nan|r",     // K
      "C|x|20070315.5|1|1|10|20|30|1e999|10|r",  // H overflows
  };
  for (const char* line : bad) EXPECT_FALSE(ParseCometLine(line)) << line;
  // The reference may be missing; blanks around fields go.
  const auto noRef = ParseCometLine("C| |20070315.5| 1.5 |1|10|20|30|5|10");
  ASSERT_TRUE(noRef);
  EXPECT_EQ(noRef->Q, "1.5");
  EXPECT_EQ(noRef->Ref, "");
  EXPECT_FALSE(ParseCometLine("C|x|20070315.5|1|1|10|20|30|5|10|" + std::string(5000, 'r')));
}

TEST(CometLineTest, UnreadableLinesAreSkippedAndCounted) {
  const CometFile file = ParseCometLines({
      "A|x|20070315.5|1|1|10|20|30|5|10|r",
      "",
      "garbage",
      "B|x|20070315.5|1|1|10|20|30|5|10|r",
      "C|x|20070315.5|1|1",
      "  ",
      "D|x|20070315.5|1|1|10|20|30|5|10|r",
  });
  ASSERT_EQ(file.Comets.size(), 3u);
  EXPECT_EQ(file.Comets[0].Name, "A");
  EXPECT_EQ(file.Comets[1].Name, "B");
  EXPECT_EQ(file.Comets[2].Name, "D");
  EXPECT_EQ(file.SkippedLines, 2);
  EXPECT_EQ(SkippedCometLinesMessage(0), "");
  EXPECT_NE(SkippedCometLinesMessage(2).find('2'), std::string::npos);
}

TEST(CometTextTest, ReadsTheSameWhateverPiecesTheBytesComeIn) {
  const std::string a = "A|x|20070315.5|1|1|10|20|30|5|10|r";
  const std::string text = a + "\r\n\r\n" + "Com\xE8te|x|20070315.5|1|1|10|20|30|5|10|r\r" +
                           "garbage\n" + std::string(kMaxCometLineBytes + 10, 'x') + "\r\n" +
                           "  \t \r\n" + std::string(kMaxCometLineBytes + 10, ' ') + "\n" + a;
  for (size_t step = 1; step <= text.size(); step += step < 8 ? 1 : 97) {
    SCOPED_TRACE(step);
    CometTextReader reader;
    for (size_t at = 0; at < text.size(); at += step)
      reader.Feed(std::string_view(text).substr(at, step));
    const CometFile file = reader.Finish();
    ASSERT_EQ(file.Comets.size(), 3u);
    EXPECT_EQ(file.Comets[0].Name, "A");
    EXPECT_EQ(file.Comets[1].Name, "Comète");  // 8-bit text read as such
    EXPECT_EQ(file.Comets[2].Name, "A");       // the last line needs no line end
    EXPECT_EQ(file.SkippedLines, 2);  // "garbage" and the overlong line; blanks do not count
  }
  // A reader that only counts reads the same and keeps nothing.
  CometTextReader counter(false);
  counter.Feed(text);
  EXPECT_TRUE(counter.Finish().Comets.empty());
  EXPECT_EQ(counter.CometCount(), 3u);
  EXPECT_EQ(counter.SkippedLines(), 2);
  // Only line breaks: nothing kept, nothing skipped.
  const CometFile breaks = ParseCometText(std::string(100000, '\n') + std::string(100000, '\r'));
  EXPECT_TRUE(breaks.Comets.empty());
  EXPECT_EQ(breaks.SkippedLines, 0);
}

TEST(CometTextTest, TheFileIsReadThroughTheSameReader) {
  nltest::TestFolder folder;
  std::string text;
  for (int i = 0; i < 5000; ++i)
    text += "C" + std::to_string(i) + "|x|20070315.5|1|1|10|20|30|5|10|r\r\n";
  folder.Write("DATABASE/cometes.txt", text + "cut|x|2007");
  CometFile file;
  std::string error;
  ASSERT_TRUE(LoadCometFile(folder.File("DATABASE/cometes.txt"), file, &error)) << error;
  ASSERT_EQ(file.Comets.size(), 5000u);  // lines across the reading blocks are whole
  EXPECT_EQ(file.Comets[4999].Name, "C4999");
  EXPECT_EQ(file.SkippedLines, 1);
  EXPECT_FALSE(LoadCometFile(folder.File("DATABASE/missing.txt"), file, &error));
  EXPECT_NE(error.find("missing.txt"), std::string::npos);
}

TEST(FindCometTest, LowestEntryHoldingTheTextWithinTheFirst39Positions) {
  const std::vector<std::string> names = {"1P/Halley",
                                          "C/1995 O1 (Hale-Bopp)",
                                          "2P/Encke",
                                          "C/1996 B2 (Hyakutake)",
                                          std::string(38, ' ') + "XYZ",
                                          std::string(39, ' ') + "QRS"};
  struct Case {
    const char* text;
    int index;
  };
  const Case cases[] = {
      {"hale", 1},  // "Halley" holds "HAL" but not "HALE"
      {"hal", 0},  {"encke", 2}, {"ENCKE", 2}, {"c/199", 1}, {"hyak", 3},
      {"", 0},     {"none", 0},  {"xyz", 4},   {"qrs", 0},  // beyond position 39
  };
  for (const Case& c : cases) EXPECT_EQ(FindComet(names, c.text), c.index) << c.text;
  EXPECT_EQ(FindComet({}, "x"), -1);
}

TEST(CometRowTest, CellsAreTruncatedOrRoundedAsShown) {
  CometPosition p;
  p.RA = 23.99999;
  p.Dec = -5.70281;
  p.Delta = 1.234567;
  p.Elongation = 150.97;
  p.Phase = 12.3449;
  p.Magnitude = 7;
  CometRowTexts row = FormatCometRow(5, 3, 2007, p);
  EXPECT_EQ(row[0], "5/3/2007");
  EXPECT_EQ(row[1], "23h59min59s");
  EXPECT_EQ(row[2], "-5° 42' 10.116\"");
  EXPECT_EQ(row[3], "1.2346");
  EXPECT_EQ(row[4], "150°");
  EXPECT_EQ(row[5], "12.34");
  EXPECT_EQ(row[6], "7");
  p.Elongation = 5.2;
  EXPECT_EQ(FormatCometRow(1, 1, 2000, p)[4], "5°");
  p.RA = std::nan("");
  p.Magnitude = HUGE_VAL;
  row = FormatCometRow(1, 1, 2000, p);
  EXPECT_EQ(row[1], "-");
  EXPECT_EQ(row[6], "-");
  EXPECT_EQ(row[3], "1.2346");
}

TEST(CometTableTest, OneRowPerDayThroughTheEndOfTheMonth) {
  TCalculatorInputs inputs;
  auto& f = inputs.Fields;
  f.SetValue(DateTimeField::annee, 2007);
  f.SetValue(DateTimeField::mois, 4);
  f.SetValue(DateTimeField::jour, 29);
  f.SetValue(DateTimeField::HH, 22);
  calculator::TCalculatorState state;
  int pumped = 0;
  const auto calculate = [&] { Calculate(inputs, state, nullptr); };
  const auto rows =
      ParabolicCometEphemeris(f, state, calculate, {0.914, 130.59, 282.47, 89.43, -0.8, 10},
                              {2007, 4, 30.5}, 5, [&] { ++pumped; });
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(pumped, 5);
  const char* dates[] = {"29/4/2007", "30/4/2007", "1/5/2007", "2/5/2007", "3/5/2007"};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(rows[k][0], dates[k]);
  // The fields are left at the day after the last row.
  EXPECT_EQ(f.Value(DateTimeField::jour), 4);
  EXPECT_EQ(f.Value(DateTimeField::mois), 5);
  // The days run to 31 at most and 5 at least.
  TCalculatorInputs again;
  again.Fields.SetValue(DateTimeField::annee, 2007);
  const auto calculateAgain = [&] { Calculate(again, state, nullptr); };
  EXPECT_EQ(ParabolicCometEphemeris(again.Fields, state, calculateAgain, {1, 0, 0, 0, 0, 0},
                                    {2007, 1, 1}, 99)
                .size(),
            31u);
  EXPECT_EQ(ParabolicCometEphemeris(again.Fields, state, calculateAgain, {1, 0, 0, 0, 0, 0},
                                    {2007, 1, 1}, 1)
                .size(),
            5u);
}

// The table's cells read back as numbers: "7h41min31s" and "46° 39' 54.123\"".
double TableHours(const std::string& cell) {
  int h = 0, m = 0, s = 0;
  EXPECT_EQ(std::sscanf(cell.c_str(), "%dh%dmin%ds", &h, &m, &s), 3) << cell;
  return h + m / 60.0 + s / 3600.0;
}
double TableDegrees(const std::string& cell) {
  int d = 0, m = 0;
  double s = 0;
  EXPECT_EQ(std::sscanf(cell.c_str(), "%d\xC2\xB0 %d' %lf\"", &d, &m, &s), 3) << cell;
  const double magnitude = std::abs(d) + m / 60.0 + s / 3600.0;
  return cell[0] == '-' ? -magnitude : magnitude;
}

double SeparationArcmin(double ra1Hours, double dec1, double ra2Hours, double dec2) {
  const double c =
      std::sin(dec1 * kDeg) * std::sin(dec2 * kDeg) +
      std::cos(dec1 * kDeg) * std::cos(dec2 * kDeg) * std::cos((ra1Hours - ra2Hours) * 15 * kDeg);
  return std::acos(std::clamp(c, -1.0, 1.0)) / kDeg * 60;
}

// One row of fixtures/comet_reference.csv (written once by make_comet_reference.py from PyEphem):
// the comet's elements, t days from its perihelion at the dynamical-time Julian day jd, PyEphem's
// Sun for the equinox of the date and its astrometric J2000 place of the comet on its own conic.
struct ReferenceRow {
  std::string name, perihelion;
  CometOrbit orbit;
  double t, jd, sunLon, sunDist, ra, dec, delta, r;
};
std::vector<ReferenceRow> ReadCometReference() {
  const std::filesystem::path table =
      nltest::SourcePath("calculator/tests/fixtures/comet_reference.csv");
  EXPECT_TRUE(std::filesystem::exists(table)) << table.string();
  std::vector<ReferenceRow> rows;
  for (const auto& c : nltest::ReadCsv(table)) {
    EXPECT_EQ(c.size(), 15u);
    if (c.size() != 15) continue;
    ReferenceRow row;
    row.name = c[0];
    row.perihelion = c[1];
    row.orbit.Q = std::stod(c[2]);
    row.orbit.E = std::stod(c[3]);
    row.orbit.Peri = std::stod(c[4]);
    row.orbit.Node = std::stod(c[5]);
    row.orbit.Incl = std::stod(c[6]);
    row.t = std::stod(c[7]);
    row.jd = std::stod(c[8]);
    row.sunLon = std::stod(c[9]);
    row.sunDist = std::stod(c[10]);
    row.ra = std::stod(c[11]);
    row.dec = std::stod(c[12]);
    row.delta = std::stod(c[13]);
    row.r = std::stod(c[14]);
    rows.push_back(row);
  }
  return rows;
}

// Within 1' wherever the comet is beyond 0.1 AU from the Earth and from the Sun (nearer, the
// light-time and the time scale of a few seconds decide).
constexpr double kOrbitToleranceArcmin = 1;
constexpr double kNearAu = 0.1;

// The sample comets and three orbits of our own (e 0.66, 0.995 and 3.36), every 5 days from 200
// days before perihelion to 200 after, given PyEphem's Sun: the orbit alone against PyEphem's
// EllipticalBody, ParabolicBody and HyperbolicBody.
TEST(CometPositionTest, EachOrbitAgreesWithPyEphemWithinAnArcminute) {
  const auto rows = ReadCometReference();
  ASSERT_EQ(rows.size(), 16u * 81 + 31 + 36);  // with the two close approaches, daily
  std::map<std::string, double> worst;
  for (const ReferenceRow& row : rows) {
    const CometPosition p = CometPositionAt(row.orbit, {row.sunLon, row.sunDist, row.jd}, row.t);
    const double arcmin = SeparationArcmin(p.RA, p.Dec, row.ra, row.dec);
    if (row.delta <= kNearAu || row.r <= kNearAu) continue;
    EXPECT_LT(arcmin, kOrbitToleranceArcmin) << row.name << " t=" << row.t;
    EXPECT_NEAR(p.Delta, row.delta, 1e-4 * row.delta) << row.name << " t=" << row.t;
    EXPECT_NEAR(p.R, row.r, 1e-4 * row.r) << row.name << " t=" << row.t;
    worst[row.name] = std::max(worst[row.name], arcmin);
  }
  for (const auto& [name, arcmin] : worst) std::printf("%-28s worst %.3f'\n", name.c_str(), arcmin);
}

// The table as the window computes it, through the whole calculation: the rows at the typed time
// in zone UT+1 with deltaT 69 s, so that each row's instant is the reference's (the perihelion
// time of day in dynamical time). The Earth comes from the full theory: the two close approaches
// (C/2022 E3 at 0.28 AU, 45P at 0.1 AU) hold the same arcminute; the engine's low-precision Sun put
// them 1.5' and 1.9' off.
TEST(CometTableTest, RowsAgreeWithPyEphemAtTheTypedInstantOnEachOrbit) {
  const auto rows = ReadCometReference();
  ASSERT_FALSE(rows.empty());
  std::map<std::string, std::map<long long, const ReferenceRow*>> reference;  // by whole day JD
  for (const ReferenceRow& row : rows)
    reference[row.name][std::llround(std::floor(row.jd + 0.5))] = &row;

  constexpr int kZoneHours = 1, kDeltaT = 69;
  std::map<std::string, double> worst;
  calculator::TCalculatorState state;
  for (const auto& [name, days] : reference) {
    const ReferenceRow& first = *days.begin()->second;
    SCOPED_TRACE(name);
    CometLine boxes;
    boxes.Q = std::to_string(first.orbit.Q);
    boxes.E = std::to_string(first.orbit.E);
    boxes.Peri = std::to_string(first.orbit.Peri);
    boxes.Node = std::to_string(first.orbit.Node);
    boxes.Incl = std::to_string(first.orbit.Incl);
    boxes.MagH = "5";
    boxes.MagK = "10";
    CometOrbit orbit;
    std::string error;
    ASSERT_TRUE(ReadCometOrbit(boxes, orbit, &error)) << error;
    PerihelionDate perihelion;
    ASSERT_TRUE(ParsePerihelionDate(first.perihelion, perihelion));

    // The local date-time of the first reference instant, to the second.
    const double local = first.jd - 2415018.5 + (kZoneHours * 3600.0 - kDeltaT) / 86400.0;
    const core::DateParts at = core::DecodeDateTime(std::round(local * 86400) / 86400);
    TCalculatorInputs inputs;
    inputs.TimeSettings = {kZoneHours, 0, kDeltaT};
    auto& f = inputs.Fields;
    f.SetValue(DateTimeField::annee, at.year);
    f.SetValue(DateTimeField::mois, at.month);
    f.SetValue(DateTimeField::jour, at.day);
    f.SetValue(DateTimeField::HH, at.hour);
    f.SetValue(DateTimeField::MM, at.minute);
    f.SetValue(DateTimeField::SS, at.second);
    const long long firstDay = days.begin()->first;
    // Tables of 31 days in a row: each leaves the fields at the day after its last row.
    for (int run = 0; run * kMaxCometDays <= 400; ++run) {
      const auto table = ParabolicCometEphemeris(
          f, state, [&] { Calculate(inputs, state, nullptr); }, orbit, perihelion, kMaxCometDays);
      for (int k = 0; k < static_cast<int>(table.size()); ++k) {
        const auto it = days.find(firstDay + run * kMaxCometDays + k);
        if (it == days.end()) continue;
        const ReferenceRow& ref = *it->second;
        if (ref.delta <= kNearAu || ref.r <= kNearAu) continue;
        const CometRowTexts& row = table[k];
        const double arcmin =
            SeparationArcmin(TableHours(row[1]), TableDegrees(row[2]), ref.ra, ref.dec);
        EXPECT_LT(arcmin, kOrbitToleranceArcmin)
            << row[0] << " " << row[1] << " " << row[2] << " at " << ref.delta << " AU";
        worst[name] = std::max(worst[name], arcmin);
      }
    }
  }
  for (const auto& [name, arcmin] : worst)
    std::printf("table %-28s worst %.3f'\n", name.c_str(), arcmin);
}

TEST(CometReportTest, FiftyLinesWithAll31TableRows) {
  CometReportBoxes boxes{"Hale-Bopp", "19970401.137", "130.59", "282.47", "0.995",
                         "89.43",     "0.914",        "-0.8",   "MPC"};
  std::vector<CometRowTexts> rows(
      5, CometRowTexts{"1/4/1997", "1h2min3s", "45° 0' 0\"", "1.3", "45°", "40.12", "-1"});
  const auto lines = CometReportLines(boxes, rows);
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[0], "************************NOCTILANE************************");
  EXPECT_EQ(lines[5], "Nom de la Comètes : Hale-Bopp");
  EXPECT_EQ(lines[6], "Perihélie T (Jour/Mois/Année) : 19970401.137");
  EXPECT_EQ(lines[12], "Magn. Absolue : -0.8");
  EXPECT_EQ(lines[13], "Reference : MPC");
  EXPECT_EQ(lines[18], "DATE/RA/DEC/DELTA/ELONG/PHASE/MAGN.");
  EXPECT_EQ(lines[19], "1/4/1997  1h2min3s  45° 0' 0\"  1.3  45°  40.12  -1  ");
  for (int i = 24; i < 50; ++i) EXPECT_EQ(lines[i], std::string(14, ' ')) << i;
}

TEST(CometOrbitTest, BoxesAreReadAsTyped) {
  CometLine boxes;
  boxes.Q = "0.914";
  boxes.E = "0.995";
  boxes.Peri = "130.59";
  boxes.Node = "282.47";
  boxes.Incl = "89.43";
  boxes.MagH = "-0.8";
  boxes.MagK = "10";
  CometOrbit orbit;
  std::string error;
  ASSERT_TRUE(ReadCometOrbit(boxes, orbit, &error)) << error;
  EXPECT_EQ(orbit.Q, 0.914);
  EXPECT_EQ(orbit.MagH, -0.8);
  EXPECT_EQ(orbit.MagK, 10);
  EXPECT_EQ(orbit.E, 0.995);
  boxes.E = "-0.5";
  EXPECT_FALSE(ReadCometOrbit(boxes, orbit, &error));
  EXPECT_EQ(error, "e : -0.5 est hors des limites d'une orbite de comète");
  boxes.E = "0.995";
  boxes.Node = "28,47";
  EXPECT_FALSE(ReadCometOrbit(boxes, orbit, &error));
  EXPECT_EQ(error, "'28,47' n'est pas une valeur en virgule flottante correcte");
  boxes.Node = "282.47";
  boxes.Q = "0";
  EXPECT_FALSE(ReadCometOrbit(boxes, orbit, &error));
  EXPECT_EQ(orbit.Q, 0.914);  // unchanged on failure
}

TEST(CometFileTest, ShippedSampleIsReadWhole) {
  const std::string path = nltest::SourcePath("data/DATABASE/cometes.txt").string();
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  CometFile file;
  std::string error;
  ASSERT_TRUE(LoadCometFile(path, file, &error)) << error;
  EXPECT_EQ(file.SkippedLines, 0);
  ASSERT_GE(file.Comets.size(), 12u);
  std::vector<std::string> names;
  for (const CometLine& c : file.Comets) names.push_back(c.Name);
  const CometLine& hb = file.Comets[FindComet(names, "hale-bopp")];
  EXPECT_EQ(hb.Name, "C/1995 O1 (Hale-Bopp)");
  // At its perihelion Hale-Bopp stood about 1.3 AU from the Earth, some 45 degrees north.
  CometOrbit orbit;
  ASSERT_TRUE(ReadCometOrbit(hb, orbit, &error)) << error;
  TCalculatorInputs inputs;
  inputs.Fields.SetValue(DateTimeField::annee, 1997);
  inputs.Fields.SetValue(DateTimeField::mois, 4);
  inputs.Fields.SetValue(DateTimeField::jour, 1);
  calculator::TCalculatorState state;
  const auto rows = ParabolicCometEphemeris(
      inputs.Fields, state, [&] { Calculate(inputs, state, nullptr); }, orbit, hb.PerihelionTime,
      5);
  double delta = 0;
  ASSERT_TRUE(core::TryStrToFloat(rows[0][3], delta));
  EXPECT_NEAR(delta, 1.32, 0.05) << rows[0][3];
  EXPECT_TRUE(rows[0][2].rfind("44°", 0) == 0 || rows[0][2].rfind("45°", 0) == 0) << rows[0][2];
}

}  // namespace
}  // namespace calculator
