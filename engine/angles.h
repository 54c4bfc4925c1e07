#pragma once
// Degree trigonometry and the two reductions by whole turns that the computations use.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/astronomical_constants.h"

namespace engine {

using astro::kDegToRad;
using astro::kRadToDeg;

inline double SinD(double degrees) { return std::sin(degrees * kDegToRad); }
inline double CosD(double degrees) { return std::cos(degrees * kDegToRad); }
inline double TanD(double degrees) { return std::tan(degrees * kDegToRad); }
inline double Atan2D(double y, double x) { return std::atan2(y, x) * kRadToDeg; }
// Arguments a rounding step pushed just past +-1 still give +-90 degrees.
inline double AsinD(double x) { return std::asin(std::clamp(x, -1.0, 1.0)) * kRadToDeg; }
inline double AcosD(double x) { return std::acos(std::clamp(x, -1.0, 1.0)) * kRadToDeg; }

// x - 360*Trunc(x/360): keeps the sign of x. fmod is exact, so a value just below a whole turn
// never comes out as a tiny negative remainder.
inline double ReduceTowardsZero(double degrees) { return std::fmod(degrees, 360.0); }

// The same, then 360 added once when negative: 0 <= result < 360 (a tiny negative remainder,
// which would round to 360 after the addition, gives 0).
inline double ReduceInto360(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) {
    r += 360.0;
    if (r >= 360.0) r = 0.0;
  }
  return r;
}

// Into [-180, 180]: the nearest equivalent angle, as an hour angle is read.
inline double ReduceInto180(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r > 180.0) r -= 360.0;
  if (r < -180.0) r += 360.0;
  return r;
}

// cos + i·sin of n·angle for n in -3 … 4, from one sine and cosine of the angle: the periodic
// series (the Moon's, the lunar phases') build each term's sine or cosine from these by angle
// addition instead of a call a term.
class AngleMultiples {
 public:
  static constexpr int kLowest = -3, kHighest = 4;
  explicit AngleMultiples(double degrees) {
    const double c = CosD(degrees), s = SinD(degrees);
    cos_[-kLowest] = 1;
    sin_[-kLowest] = 0;
    for (int n = 1; n <= kHighest; ++n) {
      const int i = n - kLowest;
      cos_[i] = cos_[i - 1] * c - sin_[i - 1] * s;
      sin_[i] = sin_[i - 1] * c + cos_[i - 1] * s;
    }
    for (int n = -1; n >= kLowest; --n) {
      cos_[n - kLowest] = cos_[-n - kLowest];
      sin_[n - kLowest] = -sin_[-n - kLowest];
    }
  }
  double Cos(int n) const { return cos_[n - kLowest]; }
  double Sin(int n) const { return sin_[n - kLowest]; }

 private:
  double cos_[kHighest - kLowest + 1];
  double sin_[kHighest - kLowest + 1];
};

// x - Trunc(x): the fractional part with the sign of x.
inline double Frac(double x) { return x - std::trunc(x); }

}  // namespace engine
