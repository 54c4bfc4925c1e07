#include "obslog/core/instrument_calc.h"

#include <cmath>

#include "core/number_text.h"
#include "core/text.h"

namespace obslog {

namespace {

// a / b when both are numbers, b is not zero and the quotient is finite.
std::optional<double> Divide(std::optional<double> a, std::optional<double> b) {
  if (!a || !b || *b == 0.0) return std::nullopt;
  const double q = *a / *b;
  if (!std::isfinite(q)) return std::nullopt;
  return q;
}

std::optional<double> Finite(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

constexpr double kPi = 3.14159265358979323846;

// The boxes of the middle pages hold single-precision figures.
double Single(double v) { return static_cast<double>(static_cast<float>(v)); }

}  // namespace

std::optional<double> ParseLocaleNumber(const std::string& text, char decimal) {
  std::string s = core::Trim(text);
  if (s.empty()) return std::nullopt;
  // Only the locale's separator is a decimal point; a "." in a comma locale is not a number.
  if (decimal != '.') {
    if (s.find('.') != std::string::npos) return std::nullopt;
    for (char& c : s)
      if (c == decimal) c = '.';
  }
  double v = 0;
  if (!core::TryStrToFloat(s, v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string LocaleNumberText(double value, char decimal) {
  std::string s = core::FloatToStr(value);
  for (char& c : s)
    if (c == '.') c = decimal;
  return s;
}

GeneralFigures ComputeGeneral(std::optional<double> diameter, std::optional<double> focal,
                              std::optional<double> eyepiece, std::optional<double> barlow) {
  GeneralFigures g;
  const auto ratio = Divide(focal, diameter);
  if (!ratio) return g;
  g.focalRatio = core::RoundTo(*ratio, -2);
  const auto magnif = Divide(focal, eyepiece);
  if (!magnif || !barlow || !Finite(*magnif * *barlow)) return g;
  g.eyepieceMagnif = core::RoundTo(*magnif * *barlow, -2);
  const auto resolution = Divide(120.0, diameter);
  if (!resolution) return g;
  g.resolvingPower = core::RoundTo(*resolution, -2);
  g.usefulMagnif = core::RoundTo(*diameter, -2);
  if (!Finite(*diameter * 2.5)) return g;
  g.maxMagnif = core::RoundTo(*diameter * 2.5, -2);
  return g;
}

std::optional<std::string> BarlowMagnification(const std::string& lensFocal,
                                               const std::string& distance, char decimal) {
  const auto q =
      Divide(ParseLocaleNumber(distance, decimal), ParseLocaleNumber(lensFocal, decimal));
  if (!q || !std::isfinite(Single(*q + 1))) return std::nullopt;
  return LocaleNumberText(core::RoundTo(Single(*q + 1), -2), decimal) + " fois";
}

std::optional<std::string> ProjectionMagnification(const std::string& eyepieceFocal,
                                                   const std::string& distance, char decimal) {
  const auto q =
      Divide(ParseLocaleNumber(distance, decimal), ParseLocaleNumber(eyepieceFocal, decimal));
  if (!q || !std::isfinite(Single(*q - 1))) return std::nullopt;
  return LocaleNumberText(core::RoundTo(Single(*q - 1), -2), decimal) + " fois";
}

std::optional<FieldTexts> SensorField(const std::string& focal, const std::string& width,
                                      const std::string& length, char decimal) {
  const auto f = ParseLocaleNumber(focal, decimal);
  const auto a = Divide(ParseLocaleNumber(length, decimal), f);
  const auto b = Divide(ParseLocaleNumber(width, decimal), f);
  if (!a || !b) return std::nullopt;
  const double lengthDeg = Single(*a * 57.3);
  const double widthDeg = Single(*b * 57.3);
  if (!std::isfinite(lengthDeg * 60) || !std::isfinite(widthDeg * 60)) return std::nullopt;
  auto text = [&](double v) { return LocaleNumberText(core::RoundTo(v, -1), decimal); };
  return FieldTexts{text(widthDeg) + "° x " + text(lengthDeg) + "°",
                    text(widthDeg * 60) + "' x " + text(lengthDeg * 60) + "'"};
}

std::optional<std::string> LongestFocal(const std::string& objectDegrees,
                                        const std::string& sensorSmallSide, char decimal) {
  const auto q = Divide(ParseLocaleNumber(sensorSmallSide, decimal),
                        ParseLocaleNumber(objectDegrees, decimal));
  if (!q || !std::isfinite(Single(*q * 57.3))) return std::nullopt;
  return LocaleNumberText(core::RoundTo(Single(*q * 57.3), -1), decimal) + "mm";
}

std::optional<double> DriftField(std::optional<double> seconds, std::optional<double> declination) {
  if (!seconds || !declination) return std::nullopt;
  const double v = std::cos(*declination * kPi / 180.0) * *seconds / 4.0;
  if (!std::isfinite(v)) return std::nullopt;
  return core::RoundTo(v, -2);
}

}  // namespace obslog
