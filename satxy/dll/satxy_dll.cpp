// The export of SATXY.DLL. x64 Windows has a single calling convention, so the __stdcall below
// only matters for a 32-bit build, where the .def file keeps the name undecorated.
#include "satxy/satxy.h"

extern "C" int __stdcall Satxyfm(double julianDay, int body, double* x, double* y) noexcept {
  return satxy::ComputeSatelliteOffsets(julianDay, body, x, y);
}
