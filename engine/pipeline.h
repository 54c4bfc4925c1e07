#pragma once
// The one calculation behind "&Calculer": from the six date and time fields, the time settings
// and the site to every shared record and result text, in a fixed order.

#include "engine/hooks.h"
#include "engine/inputs.h"
#include "engine/records.h"

namespace engine {

// Clamps typed values into their ranges, then moves an impossible date (31 April, 30 February)
// forward a day at a time through the day field, whose carries apply.
void NormalizeDateFields(DateTimeFields& fields);

// The full calculation. May change the day, month and year fields (date normalisation). A hook
// that throws ends the calculation there; the records keep what the steps before it wrote.
void Calculate(CalculationInputs& inputs, TEngineState& state, const EngineHooks& hooks);

// Altitude in degrees above the horizon, geocentric, no refraction. Sidereal time and right
// ascension in hours, the rest in degrees; longitude west positive.
double ComputeAltitude(double siderealTime, double ra, double dec, double longitude,
                       double latitude);

}  // namespace engine
