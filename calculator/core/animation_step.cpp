#include "calculator/core/animation_step.h"

#include "core/date_time.h"

namespace calculator {

void ApplyAnimationStep(DateTimeFields& fields, const TAnimationStep& step) {
  using F = DateTimeField;
  NormalizeDateFields(fields);
  constexpr long long kSecondsPerDay = 86400;
  const long long dayNumber =
      core::JulianDayNumber(fields.Value(F::annee), fields.Value(F::mois), fields.Value(F::jour));
  const long long secondOfDay =
      fields.Value(F::HH) * 3600LL + fields.Value(F::MM) * 60LL + fields.Value(F::SS);
  const long long stepSeconds = step.Days * kSecondsPerDay + step.Hours * 3600LL +
                                step.Minutes * 60LL + static_cast<long long>(step.Seconds);
  long long total = dayNumber * kSecondsPerDay + secondOfDay + stepSeconds;
  const long long last = core::JulianDayNumber(9999, 12, 31) * kSecondsPerDay + kSecondsPerDay - 1;
  const long long first = core::JulianDayNumber(1000, 1, 1) * kSecondsPerDay;
  if (total > last) total = last;
  if (total < first) total = first;

  int year = 0, month = 0, day = 0;
  // TDateTime 0 is 1899-12-30, whose day number is 2415019.
  core::DecodeDate(static_cast<double>(total / kSecondsPerDay - 2415019), year, month, day);
  const long long second = total % kSecondsPerDay;
  // Every value is within its field's range, so no write below carries into another field.
  fields.SetValue(F::annee, year);
  fields.SetValue(F::mois, month);
  fields.SetValue(F::jour, day);
  fields.SetValue(F::HH, static_cast<int>(second / 3600));
  fields.SetValue(F::MM, static_cast<int>(second / 60 % 60));
  fields.SetValue(F::SS, static_cast<int>(second % 60));
}

}  // namespace calculator
