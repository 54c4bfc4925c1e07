#include "engine/satellites.h"

#include <cmath>

#include "core/date_time.h"
#include "engine/angles.h"
#include "engine/physical.h"

namespace engine {

namespace {

// One planet's satellites from the library: two calls, the second to tell front from behind.
// Returns false (nothing written) when a call fails or the values cannot be placed.
template <std::size_t N>
bool PlaceFromLibrary(SatxyFunction satxyfm, int body, double julianDay, double diameter,
                      std::array<TScenePosition, N>& positions) {
  if (satxyfm == nullptr || !(diameter > 0) || !std::isfinite(diameter)) return false;
  // Zeroed, so that a library that fills fewer values than it should leaves no garbage behind.
  double x[8] = {}, y[8] = {}, later[8] = {}, laterY[8] = {};
  try {
    if (satxyfm(julianDay, body, x, y) != 0) return false;
    if (satxyfm(julianDay + kSatelliteMotionStepDays, body, later, laterY) != 0) return false;
  } catch (...) {
    return false;
  }
  for (std::size_t k = 0; k < N; ++k) {
    if (!std::isfinite(x[k]) || !std::isfinite(y[k]) || !std::isfinite(later[k])) return false;
  }
  for (std::size_t k = 0; k < N; ++k) {
    positions[k].X = -x[k] / diameter;
    positions[k].Y = y[k] / diameter;
    positions[k].Z = x[k] < later[k] ? -1.0 : 1.0;
  }
  return true;
}

}  // namespace

void ComputeGalileanOffsets(const TJupiterGeometry& geometry, double earthDec,
                            std::array<TScenePosition, kGalileanSatelliteCount>& offsets) {
  const double t = geometry.Days - geometry.Distance / 173.0;
  const double shift = geometry.Psi - geometry.EquationB;
  double u1 = ReduceTowardsZero(163.8067 + 203.4058643 * t + shift);
  double u2 = ReduceTowardsZero(358.4108 + 101.2916334 * t + shift);
  double u3 = ReduceTowardsZero(5.7129 + 50.2345179 * t + shift);
  double u4 = ReduceTowardsZero(224.8151 + 21.4879801 * t + shift);
  const double g = ReduceTowardsZero(331.18 + 50.310482 * t);
  const double h = ReduceTowardsZero(87.4 + 21.569231 * t);

  u1 += 0.473 * SinD(2 * (u1 - u2));
  u2 += 1.065 * SinD(2 * (u2 - u3));
  u3 += 0.165 * SinD(g);
  u4 += 0.841 * SinD(h);

  const double u[kGalileanSatelliteCount] = {u1, u2, u3, u4};
  const double r[kGalileanSatelliteCount] = {
      5.9073 - 0.0244 * CosD(2 * (u1 - u2)), 9.3991 - 0.0882 * CosD(2 * (u2 - u3)),
      14.9924 - 0.0216 * CosD(g), 26.3699 - 0.1935 * CosD(h)};
  const double sinDE = SinD(earthDec);
  for (int k = 0; k < kGalileanSatelliteCount; ++k) {
    offsets[k].X = r[k] * SinD(u[k]);
    offsets[k].Y = -r[k] * CosD(u[k]) * sinDE;
    offsets[k].Z = r[k] * CosD(u[k]);
  }
}

TScenePosition TurnByPoleAngle(const TScenePosition& offset, double poleAngle) {
  const double c = CosD(poleAngle);
  const double s = SinD(poleAngle);
  return {offset.X * c - offset.Y * s, offset.X * s + offset.Y * c, offset.Z};
}

void PlaceGalileanSatellites(const TJupiterGeometry& geometry, double earthDec, double poleAngle,
                             TSatelliteScene& scene) {
  ComputeGalileanOffsets(geometry, earthDec, scene.GalileanUnturned);
  for (int k = 0; k < kGalileanSatelliteCount; ++k) {
    scene.Galilean[k] = TurnByPoleAngle(scene.GalileanUnturned[k], poleAngle);
  }
}

bool PlaceMarsSaturnSatellites(int year, double julianDay, SatxyFunction satxyfm,
                               TEngineState& state) {
  TSatelliteScene& scene = state.Satellites;
  if (year < kFirstSatelliteYear || year > kLastSatelliteYear) {
    scene.OutsideLibraryYears = true;
    scene.MarsPlaced = false;
    scene.SaturnPlaced = false;
    return false;
  }
  scene.OutsideLibraryYears = false;
  scene.MarsPlaced =
      PlaceFromLibrary(satxyfm, kSatxyMars, julianDay, state.Planets[piMars].Diameter, scene.Mars);
  scene.SaturnPlaced = PlaceFromLibrary(satxyfm, kSatxySaturn, julianDay,
                                        state.Planets[piSaturn].Diameter, scene.Saturn);
  return true;
}

}  // namespace engine
