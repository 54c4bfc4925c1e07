#pragma once
// The steps of a calculation that live elsewhere: the physical ephemerides of the planets, the
// satellites, the orientation of the globe views and the heliocentric plots. The pipeline and the
// planet loop call them at their place in the calculation's order; a missing hook is skipped and
// leaves its records and labels as they were.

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

// The windows' part of the calculation: the six globe views and the heliocentric plots.
class SceneHooks {
 public:
  virtual ~SceneHooks() = default;
  virtual void OrientMoonScene(const TEngineState& state) = 0;
  virtual void OrientMercuryScene(const TEngineState& state) = 0;
  virtual void OrientVenusScene(const TEngineState& state) = 0;
  virtual void OrientMarsScene(const TEngineState& state) = 0;
  virtual void OrientJupiterScene(const TEngineState& state) = 0;
  virtual void OrientSaturnScene(const TEngineState& state) = 0;
  virtual void DrawHeliocentricPlots(const TEngineState& state) = 0;
};

struct EngineHooks {
  PhysicalEphemerisHooks* Physical = nullptr;
  SatelliteHooks* Satellites = nullptr;
  SceneHooks* Scenes = nullptr;
};

}  // namespace engine
