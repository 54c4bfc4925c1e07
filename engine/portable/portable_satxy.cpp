#include "engine/portable/portable_satxy.h"

#include "satxy/satxy.h"

namespace engine {

int PortableSatxyfm(double julianDay, int body, double* x, double* y) {
  return satxy::ComputeSatelliteOffsets(julianDay, body, x, y);
}

}  // namespace engine
