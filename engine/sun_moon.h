#pragma once
// The Sun and the Moon for the instant in state.Current.

#include "engine/inputs.h"
#include "engine/records.h"

namespace engine {

// Reads Current.JD; writes Sun (its T counted from J2000.0). Runs before the
// Moon and the planets, which read Sun of the same instant.
void ComputeSun(TEngineState& state);

// Reads Current.JD, Current.Instant, the zone hours and Sun; writes Moon (its T counted from 1900)
// and PhaseDates.
void ComputeMoon(const CalculationInputs& inputs, TEngineState& state);

// Optical libration; t in centuries from 1900 January 0.5, angles in degrees. `latitude` is the
// latitude sum before its node factor. Both results lie between -360 and 360.
void ComputeLunarLibration(double& librationLon, double& librationLat, double t, double longitude,
                           double latitude, double argLatitude, double node);

}  // namespace engine
