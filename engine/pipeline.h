#pragma once
// The one calculation behind "&Calculer": from the civil date-time, the time settings and the site
// to every shared record, in a fixed order. It writes no label: Noctilane makes the labels' numbers
// from the records afterwards.

#include "engine/hooks.h"
#include "engine/inputs.h"
#include "engine/records.h"

namespace engine {

// The full calculation. An impossible date-time (31 April, 25 h) throws core::Error("Invalid date")
// before any record changes. A hook that throws ends the calculation there; the records keep what
// the steps before it wrote.
void Calculate(const CalculationInputs& inputs, TEngineState& state, const EngineHooks& hooks);

// Altitude in degrees above the horizon, geocentric, no refraction. Sidereal time and right
// ascension in hours, the rest in degrees; longitude west positive.
double ComputeAltitude(double siderealTime, double ra, double dec, double longitude,
                       double latitude);

}  // namespace engine
