#include "engine/inputs.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MonthNamesTest, FrenchByDefault) {
  const CalculationInputs inputs;
  const MonthNames& months = inputs.Months;
  EXPECT_EQ(months[0], "janvier");
  EXPECT_EQ(months[1], "f\xC3\xA9vrier");
  EXPECT_EQ(months[7], "ao\xC3\xBBt");
  EXPECT_EQ(months[11],
            "d\xC3\xA9"
            "cembre");
}

}  // namespace
}  // namespace engine
