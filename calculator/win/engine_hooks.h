#pragma once
// The parts of a calculation that the engine leaves to others (physical ephemerides,
// satellites, globe views, plots) and the rise/transit/set table, as far as they exist.
#include "engine/hooks.h"

namespace calculator {

class TForm1;

// The hooks of the program's calculations (none is filled yet: the physical ephemerides, the
// satellites and the views join here as they arrive; a missing hook is skipped by the engine).
const engine::EngineHooks& NoctilaneEngineHooks();

// Fills the main window's rise/transit/set table when the engine offers the table routine;
// until then the table keeps its texts.
void ComputeRiseTransitSetTable(TForm1& form);

}  // namespace calculator
