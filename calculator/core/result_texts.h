#pragma once
// The texts a calculation shows, keyed by the main window's control names. The result writer
// records the number each label shows (an allocation-free write, so a search can run the
// calculation once a minute of a day), and the text is built when a window, a file writer or the
// command-line tool asks for it, with the prefixes, roundings and units of each label.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/rise_transit_set.h"

namespace calculator {

// The translated prefixes of the result texts; empty until a language is loaded, so the texts then
// carry none. They hold their suffixes (" :", ":", ": ") as loaded.
struct TResultPrefixes {
  std::string JulianDay, Altitude, Meridian, Distance, Diameter, Illumination, Phase, Magnitude;
};

// Full month names for the phase dates, UTF-8, January first. The windows set them from the user's
// locale; French by default.
using MonthNames = std::array<std::string, 12>;
MonthNames FrenchMonthNames();

// Every label, in order, with its control name: the enumeration and the name table are both made
// from this one list, so that they cannot drift apart. The planet blocks share one layout (see
// PlanetLabel). The Julian day of the status bar comes first, outside the list, under its own name.
// clang-format off
#define NL_RESULT_LABELS(X)                                                                        \
  X(alt_sun) X(alt_saturne) X(alt_moon) X(alt_mercure) X(alt_venus) X(alt_mars) X(alt_jupiter)    \
  X(ra_sun) X(dec_sun) X(dist_sun) X(longisol)                                                     \
  X(lambda_lune) X(beta_lune) X(ra_lune) X(dec_lune) X(dist_lune) X(fracillum_lune) X(phase_lune) \
  X(val_firstquart) X(val_full) X(val_lastquart) X(val_nextnew)                                    \
  X(Longi_mercure) X(latitude_mercure) X(ra_mercure) X(dec_mercure) X(dist_mercure)              \
  X(diam_mercure) X(frac_illum_mercure) X(phase_mercure) X(magn_mercure) X(appmercure)           \
  X(longi_venus) X(Latitude_venus) X(ra_venus) X(dec_venus) X(dist_venus) X(diam_venus)          \
  X(frac_illum_venus) X(phase_venus) X(magn_venus) X(appvenus)                                    \
  X(Longi_mars) X(latitude_mars) X(ra_mars) X(dec_mars) X(dist_mars) X(diam_mars)                \
  X(frac_illume_mars) X(phase_mars) X(magn_mars) X(appmars)                                       \
  X(longi_jupi) X(latitude_jupi) X(ra_jupi) X(dec_jupi) X(dist_jupi) X(diam_jupi)                \
  X(frac_illum_jupi) X(phase_jupi) X(magn_jupi) X(appjupi)                                        \
  X(longi_sat) X(latitude_sat) X(ra_sat) X(dec_sat) X(dist_sat) X(diam_sat)                      \
  X(frac_illum_sat) X(phase_sat) X(magn_sat) X(appsaturne)                                        \
  X(mc1_mercure) X(mc1_venus) X(mc2_venus) X(mc_mars) X(mc1_jupi) X(mc2_jupi) X(mc3_jupi)        \
  X(mc1_sat) X(mc2_sat) X(mc3_sat)

#define NL_RESULT_LABEL_ENUMERATOR(name) name,
enum class ResultLabel : std::uint8_t {
  StatusJulianDay,  // status bar panel 3, "StatusBar1.Panels[3]"
  NL_RESULT_LABELS(NL_RESULT_LABEL_ENUMERATOR)
  Count
};
#undef NL_RESULT_LABEL_ENUMERATOR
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
constexpr ResultLabel PlanetResultLabel(int planet, PlanetLabel label) {
  return static_cast<ResultLabel>(static_cast<int>(ResultLabel::Longi_mercure) +
                                  planet * kPlanetLabelCount + static_cast<int>(label));
}
static_assert(PlanetResultLabel(0, PlanetLabel::DiameterField) == ResultLabel::appmercure &&
                  PlanetResultLabel(1, PlanetLabel::Longitude) == ResultLabel::longi_venus &&
                  PlanetResultLabel(4, PlanetLabel::DiameterField) == ResultLabel::appsaturne,
              "the planet blocks share one layout");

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
  std::string Text(ResultLabel label, const TResultPrefixes& prefixes,
                   const MonthNames& months) const;

 private:
  static int Index(ResultLabel label) { return static_cast<int>(label); }
  double values_[kResultLabelCount] = {};
  std::bitset<kResultLabelCount> written_;
};

// "hh:nn,  d mmmm yyyy" (two blanks after the comma, the month's full name).
std::string FormatPhaseDate(double dateTime, const MonthNames& months);

// The rise/transit/set grid's text of an event that does not take place on the day: twelve
// hyphens.
constexpr std::string_view kNoEventText = "------------";

// "HHhMMm": whole hours and minutes, the minutes carried up from 59.99 and from 59.5 seconds; the
// sign is not shown. Not a finite number of reasonable size: the twelve hyphens.
std::string FormatHoursMinutes(double hours);

// The three cells of a rise/transit/set row: its shown hours, or the hyphens where the event does
// not take place.
std::array<std::string, 3> RiseTransitSetCells(const engine::TRiseTransitSetRow& row);

}  // namespace calculator
