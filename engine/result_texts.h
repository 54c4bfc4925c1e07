#pragma once
// The texts a calculation shows, keyed by the main window's control names. The engine writes no
// window: a routine records the number it shows (an allocation-free write, so the planet loop can
// run once a minute of a searched day), and the text is built when a window, a file writer or the
// command-line tool asks for it, with the prefixes, roundings and units of each label.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/inputs.h"

namespace engine {

// One entry per label. The planet blocks share one layout (see PlanetLabel).
// clang-format off
enum class ResultLabel : std::uint8_t {
  StatusJulianDay,  // status bar panel 3
  alt_sun, alt_saturne, alt_moon, alt_mercure, alt_venus, alt_mars, alt_jupiter,
  ra_sun, dec_sun, dist_sun, longisol,
  lambda_lune, beta_lune, ra_lune, dec_lune, dist_lune, fracillum_lune, phase_lune,
  val_firstquart, val_full, val_lastquart, val_nextnew,
  Longi_mercure, latitude_mercure, ra_mercure, dec_mercure, dist_mercure, diam_mercure,
  frac_illum_mercure, phase_mercure, magn_mercure, appmercure,
  longi_venus, Latitude_venus, ra_venus, dec_venus, dist_venus, diam_venus,
  frac_illum_venus, phase_venus, magn_venus, appvenus,
  Longi_mars, latitude_mars, ra_mars, dec_mars, dist_mars, diam_mars,
  frac_illume_mars, phase_mars, magn_mars, appmars,
  longi_jupi, latitude_jupi, ra_jupi, dec_jupi, dist_jupi, diam_jupi,
  frac_illum_jupi, phase_jupi, magn_jupi, appjupi,
  longi_sat, latitude_sat, ra_sat, dec_sat, dist_sat, diam_sat,
  frac_illum_sat, phase_sat, magn_sat, appsaturne,
  mc1_mercure, mc1_venus, mc2_venus, mc_mars, mc1_jupi, mc2_jupi, mc3_jupi,
  mc1_sat, mc2_sat, mc3_sat,
  Count
};
// clang-format on
constexpr int kResultLabelCount = static_cast<int>(ResultLabel::Count);

// The labels of one planet, in the order of each planet block above.
enum class PlanetLabel : std::uint8_t {
  Longitude,
  Latitude,
  RA,
  Dec,
  Distance,
  Diameter,
  Illumination,
  Phase,
  Magnitude,
  DiameterField
};
constexpr int kPlanetLabelCount = 10;
ResultLabel PlanetResultLabel(int planet, PlanetLabel label);

// The control name of a label ("alt_sun", "StatusBar1.Panels[3]", ...).
std::string_view LabelName(ResultLabel label);
// The label of a control name; false when there is none.
bool FindLabel(std::string_view name, ResultLabel& label);

class ResultTexts {
 public:
  // Records the number a label shows (unrounded; the text rounds it). Date labels take a
  // date-time value.
  void Write(ResultLabel label, double value) {
    values_[Index(label)] = value;
    written_.set(Index(label));
  }
  bool IsWritten(ResultLabel label) const { return written_.test(Index(label)); }
  double Value(ResultLabel label) const { return values_[Index(label)]; }

  // The label's text; empty while the label has never been written.
  std::string Text(ResultLabel label, const TLanguageTexts& languageTexts,
                   const MonthNames& months) const;

 private:
  static int Index(ResultLabel label) { return static_cast<int>(label); }
  double values_[kResultLabelCount] = {};
  std::bitset<kResultLabelCount> written_;
};

// "hh:nn,  d mmmm yyyy" (two blanks after the comma, the month's full name).
std::string FormatPhaseDate(double dateTime, const MonthNames& months);

}  // namespace engine
