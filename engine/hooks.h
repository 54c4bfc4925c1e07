#pragma once
// The steps of a calculation that live elsewhere: the physical ephemerides of the planets and the
// satellites. The pipeline and the planet loop call them at their place in the calculation's
// order; a missing hook is skipped and leaves its records and labels as they were. The globe views
// and the heliocentric plots are the windows' to draw from the records after the calculation.

namespace engine {

struct CalculationInputs;
struct TEngineState;

// Central meridians, pole angles and the Earth's planetocentric declination. Called from the
// planet loop while `CurrentPlanet` holds the planet concerned.
class PhysicalEphemerisHooks {
 public:
  virtual ~PhysicalEphemerisHooks() = default;
  virtual double ComputeMercuryMeridian(const CalculationInputs& inputs, TEngineState& state) = 0;
  virtual void ComputeVenusMeridians(const CalculationInputs& inputs, TEngineState& state,
                                     double& surface, double& cloudLayer) = 0;
  virtual void ComputeMarsMeridian(const CalculationInputs& inputs, TEngineState& state) = 0;
  virtual void ComputeJupiterMeridians(const CalculationInputs& inputs, TEngineState& state) = 0;
  virtual void ComputeSaturnMeridians(const CalculationInputs& inputs, TEngineState& state) = 0;
  // Runs after every planet's step.
  virtual void ComputePolePositionAngles(const CalculationInputs& inputs, TEngineState& state) = 0;
};

class SatelliteHooks {
 public:
  virtual ~SatelliteHooks() = default;
  // In Jupiter's step, after its meridians, while the Jupiter page is shown.
  virtual void PlaceGalileanSatellites(const CalculationInputs& inputs, TEngineState& state) = 0;
  // Once per calculation, after the planets.
  virtual void PlaceMarsSaturnSatellites(const CalculationInputs& inputs, TEngineState& state,
                                         double julianDay) = 0;
};

struct EngineHooks {
  PhysicalEphemerisHooks* Physical = nullptr;
  SatelliteHooks* Satellites = nullptr;
};

}  // namespace engine
