#pragma once
// The engine's own later steps of a calculation bound together: the physical ephemerides and the
// satellites. The program keeps one for the whole run and binds the satellite library's Satxyfm
// to it when it starts:
//
//   EngineRoutines routines(satxyfm);
//   Calculate(inputs, state, routines.Hooks());

#include "engine/hooks.h"
#include "engine/physical.h"
#include "engine/satellites.h"

namespace engine {

class EngineRoutines {
 public:
  explicit EngineRoutines(SatxyFunction satxyfm = nullptr) : Satellites(satxyfm) {}
  // The hooks point into this object.
  EngineRoutines(const EngineRoutines&) = delete;
  EngineRoutines& operator=(const EngineRoutines&) = delete;

  EngineHooks Hooks() { return {&Physical, &Satellites}; }

  PhysicalEphemerides Physical;
  SatellitePlacement Satellites;
};

}  // namespace engine
