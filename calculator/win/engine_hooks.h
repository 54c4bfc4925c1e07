#pragma once
// The satellite library bound for the program's calculations, what the main window does with the
// satellites' record, and the rise/transit/set table of the main window.
#include "engine/records.h"
#include "engine/satellites.h"

namespace calculator {

class TForm1;

// The satellite library's function for the program's calculations, as bound when the program
// started (null in the window tests: the satellites of Mars and Saturn then stay hidden).
engine::SatxyFunction NoctilaneSatxyfm();

// After a calculation whose year lies outside the satellite library's years: the settings
// window's Mars and Saturn satellite options go off.
void SwitchOffSatelliteOptionsOutsideLibraryYears(const engine::TSatelliteScene& satellites);

// Fills the main window's rise/transit/set table for the date in its fields, in universal or
// local time as its radio buttons say.
void ComputeRiseTransitSetTable(TForm1& form);

}  // namespace calculator
