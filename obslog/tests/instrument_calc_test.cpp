#include "obslog/core/instrument_calc.h"

#include <gtest/gtest.h>

#include <limits>

namespace obslog {
namespace {

TEST(InstrumentCalc, GeneralPageInOrderAndStopsAtTheFirstImpossibleStep) {
  const GeneralFigures g = ComputeGeneral(200, 1000, 10, 2);
  EXPECT_EQ(g.focalRatio, 5);
  EXPECT_EQ(g.eyepieceMagnif, 200);
  EXPECT_EQ(g.resolvingPower, 0.6);
  EXPECT_EQ(g.usefulMagnif, 200);
  EXPECT_EQ(g.maxMagnif, 500);

  // A zero eyepiece: only the focal ratio is written.
  const GeneralFigures zeroEyepiece = ComputeGeneral(200, 1000, 0, 2);
  EXPECT_EQ(zeroEyepiece.focalRatio, 5);
  EXPECT_FALSE(zeroEyepiece.eyepieceMagnif);
  EXPECT_FALSE(zeroEyepiece.maxMagnif);

  // An empty or zero diameter: nothing at all.
  for (const std::optional<double> diameter : {std::optional<double>{}, std::optional(0.0)}) {
    const GeneralFigures none = ComputeGeneral(diameter, 1000, 10, 1);
    EXPECT_FALSE(none.focalRatio || none.eyepieceMagnif || none.resolvingPower ||
                 none.usefulMagnif || none.maxMagnif);
  }
}

TEST(InstrumentCalc, MiddlePagesTexts) {
  EXPECT_EQ(BarlowMagnification("100", "100", '.'), "2 fois");
  EXPECT_EQ(ProjectionMagnification("20", "60", '.'), "2 fois");
  EXPECT_EQ(BarlowMagnification("3", "10", ','), "4,33 fois");

  const auto field = SensorField("1000", "14.8", "22.2", '.');
  ASSERT_TRUE(field);
  EXPECT_EQ(field->degrees, "0.8° x 1.3°");
  EXPECT_EQ(field->arcMinutes, "50.9' x 76.3'");
  const auto comma = SensorField("1000", "14,8", "22,2", ',');
  ASSERT_TRUE(comma);
  EXPECT_EQ(comma->degrees, "0,8° x 1,3°");

  EXPECT_EQ(LongestFocal("0.5", "14.8", '.'), "1696.1mm");
}

TEST(InstrumentCalc, ImpossibleInputsGiveNoResult) {
  const std::string huge = "1e308";
  struct Case {
    const char* what;
    bool possible;
  } const cases[] = {
      {"barlow zero focal", BarlowMagnification("0", "100", '.').has_value()},
      {"barlow empty", BarlowMagnification("", "100", '.').has_value()},
      {"barlow text", BarlowMagnification("abc", "100", '.').has_value()},
      {"barlow point in comma locale", BarlowMagnification("1.5", "100", ',').has_value()},
      {"projection infinite", ProjectionMagnification("1e-308", huge, '.').has_value()},
      {"field zero focal", SensorField("0", "14.8", "22.2", '.').has_value()},
      {"field nan", SensorField("1000", "nan", "22.2", '.').has_value()},
      {"focal zero object", LongestFocal("0", "14.8", '.').has_value()},
      {"focal overflow", LongestFocal("1e-300", huge, '.').has_value()},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.possible) << c.what;
  EXPECT_FALSE(ComputeGeneral(1e-308, 1e308, 1, 1).focalRatio);
  EXPECT_FALSE(ParseLocaleNumber("inf", '.'));
}

TEST(InstrumentCalc, DriftField) {
  EXPECT_EQ(DriftField(120, 0), 30);
  EXPECT_EQ(DriftField(120, 60), 15);
  EXPECT_FALSE(DriftField(std::nullopt, 0));
  EXPECT_FALSE(DriftField(std::numeric_limits<double>::infinity(), 0));
}

}  // namespace
}  // namespace obslog
