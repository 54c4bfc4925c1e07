#include "calculator/core/date_time_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/error.h"

namespace calculator {
namespace {

using F = DateTimeField;

// Day, month, year, hour, minute, second.
using Fields6 = std::array<int, 6>;

void SetAll(DateTimeFields& fields, const Fields6& v) {
  // Year first and time last, so no intermediate value reaches a maximum.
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

TEST(DateTimeFieldsTest, StartWithTheDesignValues) {
  DateTimeFields fields;
  EXPECT_EQ(GetAll(fields), (Fields6{1, 1, 1000, 0, 0, 0}));
}

struct CarryCase {
  const char* what;
  Fields6 start;
  void (*action)(DateTimeFields&);
  Fields6 expected;
};

TEST(DateTimeFieldsTest, CarriesRippleUpAndNeverDown) {
  const CarryCase cases[] = {
      {"one second after 23:59:59 on 31/12/2006",
       {31, 12, 2006, 23, 59, 59},
       [](DateTimeFields& f) { f.StepUp(F::SS); },
       {1, 1, 2007, 0, 0, 0}},
      {"one second after 23:59:59 on 28/2/2007",
       {28, 2, 2007, 23, 59, 59},
       [](DateTimeFields& f) { f.StepUp(F::SS); },
       {29, 2, 2007, 0, 0, 0}},
      {"down at the minimum borrows nothing",
       {5, 6, 2007, 10, 0, 0},
       [](DateTimeFields& f) { f.StepDown(F::MM); },
       {5, 6, 2007, 10, 0, 0}},
      {"typing 60 into the minutes carries at once",
       {5, 6, 2007, 10, 5, 0},
       [](DateTimeFields& f) { f.TypeText(F::MM, "60"); },
       {5, 6, 2007, 11, 0, 0}},
      {"an hour set above its range is clamped to 24 and carries",
       {5, 6, 2007, 10, 0, 0},
       [](DateTimeFields& f) { f.SetValue(F::HH, 30); },
       {6, 6, 2007, 0, 0, 0}},
      {"31 April stays in the fields",
       {30, 4, 2007, 0, 0, 0},
       [](DateTimeFields& f) { f.StepUp(F::jour); },
       {31, 4, 2007, 0, 0, 0}},
      {"day 32 becomes day 1 of the next month",
       {31, 5, 2007, 8, 0, 0},
       [](DateTimeFields& f) { f.StepUp(F::jour); },
       {1, 6, 2007, 8, 0, 0}},
      // Past the last representable instant the fields stay at it instead of going back a year.
      {"one second after the last instant",
       {31, 12, 9999, 23, 59, 59},
       [](DateTimeFields& f) { f.StepUp(F::SS); },
       {31, 12, 9999, 23, 59, 59}},
      {"one day after 31/12/9999",
       {31, 12, 9999, 10, 0, 0},
       [](DateTimeFields& f) { f.StepUp(F::jour); },
       {31, 12, 9999, 23, 59, 59}},
      {"the year does not pass 9999",
       {15, 6, 9999, 10, 0, 0},
       [](DateTimeFields& f) { f.StepUp(F::annee); },
       {15, 6, 9999, 10, 0, 0}},
  };
  for (const CarryCase& c : cases) {
    DateTimeFields fields;
    SetAll(fields, c.start);
    ASSERT_EQ(GetAll(fields), c.start) << c.what;
    c.action(fields);
    EXPECT_EQ(GetAll(fields), c.expected) << c.what;
  }
}

TEST(DateTimeFieldsTest, TextThatIsNotAnIntegerReadsAsTheMinimum) {
  DateTimeFields fields;
  SetAll(fields, {15, 6, 2007, 10, 30, 0});
  fields.TypeText(F::jour, "");
  EXPECT_EQ(fields.Value(F::jour), 1);
  fields.TypeText(F::annee, "20x7");
  EXPECT_EQ(fields.Value(F::annee), 1000);
  fields.TypeText(F::MM, "-");
  EXPECT_EQ(fields.Value(F::MM), 0);
  EXPECT_EQ(fields.Text(F::MM), "-");  // the text itself stays as typed
}

TEST(DateTimeFieldsTest, TypedValueIsClampedOnlyWhenTheFieldLosesTheFocus) {
  DateTimeFields fields;
  SetAll(fields, {15, 6, 2007, 10, 30, 0});
  fields.TypeText(F::MM, "75");
  EXPECT_EQ(fields.Value(F::MM), 75);
  EXPECT_EQ(fields.Value(F::HH), 10);
  fields.LoseFocus(F::MM);  // clamped to 60, which carries
  EXPECT_EQ(GetAll(fields), (Fields6{15, 6, 2007, 11, 0, 0}));
}

TEST(DateTimeFieldsTest, EveryTextChangeIsReported) {
  DateTimeFields fields;
  SetAll(fields, {31, 12, 2006, 23, 59, 59});
  std::vector<F> changes;
  fields.OnTextChanged = [&](F field) { changes.push_back(field); };
  fields.SetValue(F::HH, 23);  // same text: no change
  EXPECT_TRUE(changes.empty());
  fields.StepUp(F::SS);
  // SS to 60, SS to 0, MM to 60, MM to 0, HH 24, HH 0, day 32, day 1, month 13, month 1, year.
  const std::vector<F> expected = {F::SS,   F::SS,   F::MM,   F::MM,   F::HH,   F::HH,
                                   F::jour, F::jour, F::mois, F::mois, F::annee};
  EXPECT_EQ(changes, expected);
}

}  // namespace
}  // namespace calculator
