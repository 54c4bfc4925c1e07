#pragma once
// The main window's six date and time spin fields with their carries, and the normalisation that
// turns what they hold into the valid civil date-time a calculation takes.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/inputs.h"

namespace calculator {

// The main window's integer spin fields, in the order of the carry chain's targets.
enum class DateTimeField { jour = 0, mois, annee, HH, MM, SS };
constexpr int kDateTimeFieldCount = 6;

// The six spin fields. Each holds the text written in it; its value is that text read as an
// integer, or the field's minimum when the text is not one. Values set from code and the up and
// down buttons are clamped to the range; a typed value is clamped only when the field loses the
// focus. Each maximum is one above the largest valid value: reaching it resets the field and adds
// one to the next (seconds to minutes to hours to day to month to year), and the carry ripples.
class DateTimeFields {
 public:
  DateTimeFields();

  static int Minimum(DateTimeField field);
  static int Maximum(DateTimeField field);

  int Value(DateTimeField field) const;
  const std::string& Text(DateTimeField field) const { return texts_[Index(field)]; }

  // From code: clamps, writes the text only if it changes, then runs the field's carry.
  void SetValue(DateTimeField field, int value);
  void StepUp(DateTimeField field) { SetValue(field, Value(field) + 1); }
  void StepDown(DateTimeField field) { SetValue(field, Value(field) - 1); }
  // As the user types: the text is taken as it is (no clamping) and the carry runs at once when it
  // reaches the maximum.
  void TypeText(DateTimeField field, std::string_view text);
  // The field loses the focus: a typed value outside the range is clamped (and may carry).
  void LoseFocus(DateTimeField field) { SetValue(field, Value(field)); }
  // Clamps every field as if each had lost the focus; afterwards all six are within their ranges
  // and no field rests at its maximum.
  void CommitTypedValues();

  // Runs after every change of a field's text (the windows mirror the text into their control).
  std::function<void(DateTimeField)> OnTextChanged;

 private:
  static int Index(DateTimeField field) { return static_cast<int>(field); }
  void WriteText(DateTimeField field, std::string text);
  void Carry(DateTimeField field);
  void SaturateAtLastInstant();

  std::array<std::string, kDateTimeFieldCount> texts_;
};

// The date and time the fields hold, as the engine takes it.
engine::CivilDateTime CivilDateTimeOf(const DateTimeFields& fields);

// Clamps typed values into their ranges, then moves an impossible date (31 April, 30 February)
// forward a day at a time through the day field, whose carries apply.
void NormalizeDateFields(DateTimeFields& fields);

}  // namespace calculator
