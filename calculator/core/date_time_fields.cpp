#include "calculator/core/date_time_fields.h"

#include <algorithm>

#include "core/date_time.h"
#include "core/error.h"
#include "core/number_text.h"

namespace calculator {

namespace {

struct FieldRange {
  int minimum, maximum, designValue;
};

constexpr std::array<FieldRange, kDateTimeFieldCount> kRanges = {{
    {1, 32, 1},          // jour
    {1, 13, 1},          // mois
    {1000, 9999, 1000},  // annee
    {0, 24, 0},          // HH
    {0, 60, 0},          // MM
    {0, 60, 0},          // SS
}};

}  // namespace

DateTimeFields::DateTimeFields() {
  for (int i = 0; i < kDateTimeFieldCount; ++i) texts_[i] = std::to_string(kRanges[i].designValue);
}

int DateTimeFields::Minimum(DateTimeField field) { return kRanges[Index(field)].minimum; }
int DateTimeFields::Maximum(DateTimeField field) { return kRanges[Index(field)].maximum; }

int DateTimeFields::Value(DateTimeField field) const {
  int value = 0;
  if (core::TryStrToInt(texts_[Index(field)], value)) return value;
  return Minimum(field);
}

void DateTimeFields::SetValue(DateTimeField field, int value) {
  value = std::clamp(value, Minimum(field), Maximum(field));
  std::string text = std::to_string(value);
  if (text != texts_[Index(field)]) WriteText(field, std::move(text));
}

void DateTimeFields::TypeText(DateTimeField field, std::string_view text) {
  if (text != texts_[Index(field)]) WriteText(field, std::string(text));
}

void DateTimeFields::CommitTypedValues() {
  // Lower fields last: their carries only ever add to fields already within range.
  for (DateTimeField field : {DateTimeField::annee, DateTimeField::mois, DateTimeField::jour,
                              DateTimeField::HH, DateTimeField::MM, DateTimeField::SS}) {
    LoseFocus(field);
  }
}

void DateTimeFields::WriteText(DateTimeField field, std::string text) {
  texts_[Index(field)] = std::move(text);
  if (OnTextChanged) OnTextChanged(field);
  Carry(field);
}

void DateTimeFields::Carry(DateTimeField field) {
  if (field == DateTimeField::annee) return;
  if (Value(field) != Maximum(field)) return;
  if (field == DateTimeField::mois &&
      Value(DateTimeField::annee) >= Maximum(DateTimeField::annee)) {
    // Past 31/12/9999 there is nowhere to go: stay at the last representable instant instead of
    // resetting the month under a year that cannot grow.
    SaturateAtLastInstant();
    return;
  }
  static constexpr DateTimeField kNext[] = {DateTimeField::mois,  DateTimeField::annee,
                                            DateTimeField::annee, DateTimeField::jour,
                                            DateTimeField::HH,    DateTimeField::MM};
  const bool dayOrMonth = field == DateTimeField::jour || field == DateTimeField::mois;
  SetValue(field, dayOrMonth ? 1 : 0);
  const DateTimeField next = kNext[Index(field)];
  SetValue(next, Value(next) + 1);
}

void DateTimeFields::SaturateAtLastInstant() {
  SetValue(DateTimeField::annee, 9999);
  SetValue(DateTimeField::mois, 12);
  SetValue(DateTimeField::jour, 31);
  SetValue(DateTimeField::HH, 23);
  SetValue(DateTimeField::MM, 59);
  SetValue(DateTimeField::SS, 59);
}

engine::CivilDateTime CivilDateTimeOf(const DateTimeFields& fields) {
  using F = DateTimeField;
  return {fields.Value(F::annee), fields.Value(F::mois), fields.Value(F::jour),
          fields.Value(F::HH),    fields.Value(F::MM),   fields.Value(F::SS)};
}

void NormalizeDateFields(DateTimeFields& fields) {
  // A value still being typed may lie outside its field's range; clamping it first (as leaving
  // the field would) keeps the time valid, so the loop below only has to move the day.
  fields.CommitTypedValues();
  using F = DateTimeField;
  // At most from day 29 to the first of the next month; the year saturates at 9999.
  for (int step = 0; step < 64; ++step) {
    if (core::IsValidDateTime(fields.Value(F::annee), fields.Value(F::mois), fields.Value(F::jour),
                              fields.Value(F::HH), fields.Value(F::MM), fields.Value(F::SS), 0)) {
      return;
    }
    fields.StepUp(F::jour);
  }
  throw core::Error("Invalid date");
}

}  // namespace calculator
