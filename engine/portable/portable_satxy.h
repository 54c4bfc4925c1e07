#pragma once
// Satxyfm bound to the portable satellite computation instead of the library file, for the
// command-line tool, the tests and the benchmark (the program binds SATXY.DLL).

namespace engine {

// Same call shape and results as the library's export.
int PortableSatxyfm(double julianDay, int body, double* x, double* y);

}  // namespace engine
