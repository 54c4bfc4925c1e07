#pragma once
// The instrument calculator's figures: a telescope's magnifications, focal ratio and resolving
// power, a Barlow lens or eyepiece in projection, the field of a sensor, the longest focal
// length for an object, the field measured by a star's drift. Pure arithmetic on the texts of the
// boxes; an impossible calculation (empty or non-numeric text, a zero divisor, an infinite or
// undefined result) stops there, and what was already worked out stays.
#include <optional>
#include <string>

namespace obslog {

// A number as the user typed it with the locale's decimal separator (`decimal`); blanks around
// are allowed. Empty when the text is not a finite number.
std::optional<double> ParseLocaleNumber(const std::string& text, char decimal);
// The general number text with the locale's separator ("0.8" or "0,8").
std::string LocaleNumberText(double value, char decimal);

// First page, in the order the boxes are written; a step that fails leaves it and the later
// ones empty.
struct GeneralFigures {
  std::optional<double> focalRatio;      // rfd: focal length / diameter
  std::optional<double> eyepieceMagnif;  // grooc: focal length / eyepiece × Barlow
  std::optional<double> resolvingPower;  // resol: 120 / diameter, arc seconds
  std::optional<double> usefulMagnif;    // grou: the diameter in millimetres
  std::optional<double> maxMagnif;       // grom: 2.5 × the diameter
};
GeneralFigures ComputeGeneral(std::optional<double> diameter, std::optional<double> focal,
                              std::optional<double> eyepiece, std::optional<double> barlow);

// Texts of the middle pages ("2 fois", "0.8° x 1.3°" and "50.9' x 76.3'", "1432.5mm"), from
// the boxes' texts; empty when the calculation is impossible.
std::optional<std::string> BarlowMagnification(const std::string& lensFocal,
                                               const std::string& distance, char decimal);
std::optional<std::string> ProjectionMagnification(const std::string& eyepieceFocal,
                                                   const std::string& distance, char decimal);
struct FieldTexts {
  std::string degrees;     // Edit12: width first
  std::string arcMinutes;  // Edit14
};
std::optional<FieldTexts> SensorField(const std::string& focal, const std::string& width,
                                      const std::string& length, char decimal);
std::optional<std::string> LongestFocal(const std::string& objectDegrees,
                                        const std::string& sensorSmallSide, char decimal);

// Last page: the field diameter in arc minutes from a star's drift time (seconds of time) at a
// declination in degrees.
std::optional<double> DriftField(std::optional<double> seconds, std::optional<double> declination);

}  // namespace obslog
