#include "satxy/frames.h"

namespace satxy {
namespace {
constexpr double kArcsecToRad = kDegToRad / 3600.0;
}

double MeanObliquity(double jdTT) {
  const double t = (jdTT - astro::kJulianDayJ2000) / 36525.0;
  const double arcsec = 84381.448 + t * (-46.8150 + t * (-0.00059 + t * 0.001813));
  return arcsec * kArcsecToRad;
}

Mat3 EclipticToEquatorial(double obliquity) { return RotationX(obliquity); }

Mat3 PrecessionMatrix(double jdFrom, double jdTo) {
  const double bigT = (jdFrom - astro::kJulianDayJ2000) / 36525.0;
  const double t = (jdTo - jdFrom) / 36525.0;
  const double rate = 2306.2181 + bigT * (1.39656 - 0.000139 * bigT);
  const double zeta = t * (rate + t * (0.30188 - 0.000344 * bigT + t * 0.017998));
  const double z = t * (rate + t * (1.09468 + 0.000066 * bigT + t * 0.018203));
  const double theta = t * (2004.3109 + bigT * (-0.85330 - 0.000217 * bigT) +
                            t * (-0.42665 - 0.000217 * bigT - t * 0.041833));
  return RotationZ(z * kArcsecToRad) * RotationY(-theta * kArcsecToRad) *
         RotationZ(zeta * kArcsecToRad);
}

}  // namespace satxy
