#pragma once
// The steps of a calculation that live elsewhere: the physical ephemerides of the planets and the
// satellites. The pipeline and the planet loop call them at their place in the calculation's
// order; a missing hook is skipped and leaves its records and labels as they were. The globe views
// and the heliocentric plots are the windows' to draw from the records after the calculation.

namespace engine {

struct CalculationInputs;
struct TEngineState;
struct TPlanetWork;

// Central meridians, pole angles and the Earth's planetocentric declination. Called from the
// planet loop with the place of the planet concerned, as that planet's step computed it.
class PhysicalEphemerisHooks {
 public:
  virtual ~PhysicalEphemerisHooks() = default;
  virtual double ComputeMercuryMeridian(const CalculationInputs& inputs, const TPlanetWork& mercury,
                                        TEngineState& state) = 0;
  virtual void ComputeVenusMeridians(const CalculationInputs& inputs, const TPlanetWork& venus,
                                     TEngineState& state, double& surface, double& cloudLayer) = 0;
  virtual void ComputeMarsMeridian(const CalculationInputs& inputs, const TPlanetWork& mars,
                                   TEngineState& state) = 0;
  virtual void ComputeJupiterMeridians(const CalculationInputs& inputs, const TPlanetWork& jupiter,
                                       TEngineState& state) = 0;
  virtual void ComputeSaturnMeridians(const CalculationInputs& inputs, const TPlanetWork& saturn,
                                      TEngineState& state) = 0;
  // Runs after every planet's step, with that planet's place.
  virtual void ComputePolePositionAngles(const CalculationInputs& inputs, const TPlanetWork& planet,
                                         TEngineState& state) = 0;
};

class SatelliteHooks {
 public:
  virtual ~SatelliteHooks() = default;
  // In Jupiter's step, after its meridians, while the Jupiter page is shown, with Jupiter's place.
  virtual void PlaceGalileanSatellites(const CalculationInputs& inputs, const TPlanetWork& jupiter,
                                       TEngineState& state) = 0;
  // Once per calculation, after the planets.
  virtual void PlaceMarsSaturnSatellites(const CalculationInputs& inputs, TEngineState& state,
                                         double julianDay) = 0;
};

struct EngineHooks {
  PhysicalEphemerisHooks* Physical = nullptr;
  SatelliteHooks* Satellites = nullptr;
};

}  // namespace engine
