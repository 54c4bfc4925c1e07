#pragma once
// Units of the tests' tolerances, named for what they hold.

namespace nltest {

constexpr double kArcsecondInDegrees = 1.0 / 3600;

}  // namespace nltest
