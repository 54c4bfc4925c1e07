#pragma once
// The one calculation behind "&Calculer": from the civil date-time, the time settings and the site
// to every shared record, in a fixed order. It writes no label: Noctilane makes the labels' numbers
// from the records afterwards.

#include "engine/inputs.h"
#include "engine/records.h"
#include "engine/satellites.h"

namespace engine {

// The full calculation. An impossible date-time (31 April, 25 h) throws core::Error("Invalid date")
// before any record changes. The steps in order: the instant and sidereal time, the Sun, the Moon,
// the planets with their physical ephemerides (and the Galilean satellites while
// inputs.JupiterPageActive), the satellites of Mars and Saturn through satxyfm (null when the
// satellite library is missing: they are marked not placed), the altitudes.
void Calculate(const CalculationInputs& inputs, TEngineState& state, SatxyFunction satxyfm);

// Altitude in degrees above the horizon, geocentric, no refraction. Sidereal time and right
// ascension in hours, the rest in degrees; longitude west positive.
double ComputeAltitude(double siderealTime, double ra, double dec, double longitude,
                       double latitude);

}  // namespace engine
