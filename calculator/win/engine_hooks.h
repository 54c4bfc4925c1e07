#pragma once
// The engine's later steps of a calculation (physical ephemerides, satellites) bound for the
// program, and the rise/transit/set table of the main window.
#include "engine/hooks.h"
#include "engine/records.h"

namespace calculator {

class TForm1;

// The hooks of the program's calculations: the engine's physical ephemerides and satellites,
// with the satellite library bound when the program started (none in the window tests: the
// satellites of Mars and Saturn then stay hidden). The globe views and plots join here when
// they arrive.
engine::EngineHooks NoctilaneEngineHooks();

// After a calculation whose year lies outside the satellite library's years: the settings
// window's Mars and Saturn satellite options go off.
void SwitchOffSatelliteOptionsOutsideLibraryYears(const engine::TSatelliteScene& satellites);

// Fills the main window's rise/transit/set table for the date in its fields, in universal or
// local time as its radio buttons say.
void ComputeRiseTransitSetTable(TForm1& form);

}  // namespace calculator
