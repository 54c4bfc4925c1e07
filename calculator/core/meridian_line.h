#pragma once
// The clipboard line of a globe tab: the date and time in universal time and the central
// meridians of the planet shown.

#include <string>

#include "engine/inputs.h"
#include "engine/records.h"

namespace calculator {

// The universal time of the local date and time typed into the main window.
engine::CivilDateTime UniversalTimeOf(const engine::CivilDateTime& local,
                                      const engine::TTimeSettings& time);

// "(JJ/MM/AAAA) d/m/y, HhM" followed by the meridians of `planet` (Mercury, Venus, Mars, Jupiter
// or Saturn), each to 0.1 degree; "" for any other body. `ut` is the universal time.
std::string CentralMeridianLine(engine::TBodyIndex planet, const engine::CivilDateTime& ut,
                                const engine::TEngineState& state);

}  // namespace calculator
