#include "calculator/core/animation_step.h"

#include <gtest/gtest.h>

#include <array>

namespace calculator {
namespace {

using F = DateTimeField;
using Fields6 = std::array<int, 6>;  // day, month, year, hour, minute, second

void SetAll(DateTimeFields& fields, const Fields6& v) {
  fields.SetValue(F::annee, v[2]);
  fields.SetValue(F::mois, v[1]);
  fields.SetValue(F::jour, v[0]);
  fields.SetValue(F::HH, v[3]);
  fields.SetValue(F::MM, v[4]);
  fields.SetValue(F::SS, v[5]);
}

Fields6 GetAll(const DateTimeFields& fields) {
  return {fields.Value(F::jour), fields.Value(F::mois), fields.Value(F::annee),
          fields.Value(F::HH),   fields.Value(F::MM),   fields.Value(F::SS)};
}

struct StepCase {
  const char* what;
  Fields6 from;
  TAnimationStep step;
  Fields6 to;
};

TEST(AnimationStepTest, AddsTheStepWithEveryCarry) {
  const StepCase kCases[] = {
      {"default 30 s", {1, 1, 2007, 0, 0, 0}, {}, {1, 1, 2007, 0, 0, 30}},
      {"30 s onto 30 s", {1, 1, 2007, 0, 0, 30}, {}, {1, 1, 2007, 0, 1, 0}},
      {"40 s twice keeps the excess",
       {1, 1, 2007, 0, 0, 40},
       {0, 0, 0, 40},
       {1, 1, 2007, 0, 1, 20}},
      {"80 s of sum", {1, 1, 2007, 0, 0, 59}, {0, 0, 0, 21}, {1, 1, 2007, 0, 1, 20}},
      {"59 min 59 s onto 23:59:59",
       {31, 12, 2006, 23, 59, 59},
       {0, 0, 59, 59},
       {1, 1, 2007, 0, 59, 58}},
      {"23 h across midnight", {15, 6, 2007, 5, 0, 0}, {0, 23, 0, 0}, {16, 6, 2007, 4, 0, 0}},
      {"one day from 31 January", {31, 1, 2007, 0, 0, 0}, {1, 0, 0, 0}, {1, 2, 2007, 0, 0, 0}},
      {"one day from 30 April", {30, 4, 2007, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 2007, 0, 0, 0}},
      {"32 days", {1, 1, 2007, 0, 0, 0}, {32, 0, 0, 0}, {2, 2, 2007, 0, 0, 0}},
      {"32 days over a leap February",
       {10, 2, 2008, 12, 0, 0},
       {32, 0, 0, 0},
       {13, 3, 2008, 12, 0, 0}},
      {"32 days into the next year",
       {15, 12, 2006, 0, 0, 0},
       {32, 23, 59, 59},
       {16, 1, 2007, 23, 59, 59}},
      {"impossible date moves first",
       {31, 4, 2007, 0, 0, 0},
       {0, 0, 0, 30},
       {1, 5, 2007, 0, 0, 30}},
      {"zero step", {5, 3, 2007, 4, 7, 9}, {0, 0, 0, 0}, {5, 3, 2007, 4, 7, 9}},
      {"stops at the last instant",
       {31, 12, 9999, 23, 59, 50},
       {0, 0, 0, 30},
       {31, 12, 9999, 23, 59, 59}},
  };
  for (const StepCase& c : kCases) {
    DateTimeFields fields;
    SetAll(fields, c.from);
    ApplyAnimationStep(fields, c.step);
    EXPECT_EQ(GetAll(fields), c.to) << c.what;
  }
}

TEST(AnimationStepTest, RepeatedStepsLoseNoTime) {
  // 1,000 steps of 1 d 1 h 1 min 1 s from 1/1/2000 00:00:00 are 1,000 * 90,061 s later.
  DateTimeFields fields;
  SetAll(fields, {1, 1, 2000, 0, 0, 0});
  for (int i = 0; i < 1000; ++i) ApplyAnimationStep(fields, {1, 1, 1, 1});
  // 90,061,000 s = 1,042 days and 32,200 s (08:56:40); 1/1/2000 + 1,042 days = 8/11/2002.
  EXPECT_EQ(GetAll(fields), (Fields6{8, 11, 2002, 8, 56, 40}));
}

}  // namespace
}  // namespace calculator
