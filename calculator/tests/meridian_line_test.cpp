#include "calculator/core/meridian_line.h"

#include <gtest/gtest.h>

namespace calculator {
namespace {

TEST(MeridianLineTest, EachTabCarriesItsMeridiansAndTheUniversalTime) {
  engine::TEngineState state;
  state.Physical[engine::piMars].CM = {0, 123.44, 1, 1};
  state.Physical[engine::piJupiter].CM = {0, 123.4, 250.04, 12.345};
  state.Physical[engine::piSaturn].CM = {0, 1, 2, 359.96};
  state.Physical[engine::piVenus].CM = {0, 10.06, 20, 0};
  state.Physical[engine::piMercury].CM = {0, 7, 0, 0};
  // 5 March 2007 at 22h07 local time, one hour east of Greenwich.
  const engine::CivilDateTime ut = UniversalTimeOf({2007, 3, 5, 22, 7, 30}, {1, 0, 0});
  const std::string date = "(JJ/MM/AAAA) 5/3/2007, 21h7";
  struct Case {
    engine::TBodyIndex tab;
    std::string tail;
  };
  const Case cases[] = {
      {engine::biMars, ", CM=123.4°"},
      {engine::biJupiter, ", CM  I=123.4° II=250° III=12.3°"},
      {engine::biSaturn, ", CM  I=1° II=2° III=360°"},
      {engine::biVenus, ", CM  I=10.1° II(Atm.UV)=20°"},
      {engine::biMercury, ", CM  I=7°"},
  };
  for (const Case& c : cases) EXPECT_EQ(CentralMeridianLine(c.tab, ut, state), date + c.tail);
  EXPECT_EQ(CentralMeridianLine(engine::biMoon, ut, state), "");
  EXPECT_EQ(CentralMeridianLine(engine::biSun, ut, state), "");
}

TEST(MeridianLineTest, UniversalTimeCrossesTheDateLine) {
  struct Case {
    engine::CivilDateTime local;
    engine::TTimeSettings zone;
    engine::CivilDateTime ut;
  };
  const Case cases[] = {
      {{2007, 1, 1, 0, 30, 0}, {1, 0, 0}, {2006, 12, 31, 23, 30, 0}},
      {{2007, 2, 28, 20, 0, 0}, {-5, 0, 0}, {2007, 3, 1, 1, 0, 0}},
      {{2007, 6, 1, 12, 0, 0}, {5, 30, 0}, {2007, 6, 1, 6, 30, 0}},
      {{2007, 6, 1, 12, 0, 59}, {0, 0, 0}, {2007, 6, 1, 12, 0, 59}},
  };
  for (const Case& c : cases) {
    const engine::CivilDateTime ut = UniversalTimeOf(c.local, c.zone);
    EXPECT_EQ(ut.Year, c.ut.Year);
    EXPECT_EQ(ut.Month, c.ut.Month);
    EXPECT_EQ(ut.Day, c.ut.Day);
    EXPECT_EQ(ut.Hour, c.ut.Hour);
    EXPECT_EQ(ut.Minute, c.ut.Minute);
    EXPECT_EQ(ut.Second, c.ut.Second);
  }
}

}  // namespace
}  // namespace calculator
