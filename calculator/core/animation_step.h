#pragma once
// The animation's step: days, hours, minutes and seconds added to the main window's date and time
// fields at each step, with every carry (an 80 s sum moves the minute on and keeps 20 s).

#include "calculator/core/date_time_fields.h"

namespace calculator {

struct TAnimationStep {
  int Days = 0;
  int Hours = 0;
  int Minutes = 0;
  int Seconds = 30;
};

// Normalises the fields (an impossible date moves forward as a calculation would move it), then
// moves them by the step. Past 31/12/9999 23:59:59 the fields stay at that instant.
void ApplyAnimationStep(DateTimeFields& fields, const TAnimationStep& step);

}  // namespace calculator
