#include "calculator/core/result_texts.h"

#include <cmath>
#include <cstdio>

#include "core/date_time.h"
#include "core/number_text.h"
#include "engine/angles.h"

namespace calculator {

MonthNames FrenchMonthNames() {
  return {"janvier", "février", "mars",      "avril",   "mai",      "juin",
          "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
}

namespace {

enum class TextKind : std::uint8_t {
  Rounded,  // [prefix] + middle + value rounded to 10^digits + suffix
  General,  // [prefix] + middle + value in the general number text
  Dms,      // middle + sexagesimal degrees with 3 decimals
  DmsTurn,  // the same of the angle reduced into [0°, 360°) (an ecliptic longitude)
  Hms,      // middle + hours, minutes, seconds
  PhaseDate
};

using P = TResultPrefixes;
using PrefixField = std::string P::*;

struct LabelFormat {
  ResultLabel label;
  TextKind kind;
  PrefixField prefix;  // nullptr: no translated prefix
  const char* middle;
  int digits;
  const char* suffix;
};

constexpr PrefixField kNoPrefix = nullptr;
constexpr const char* kDegree = "\xC2\xB0";

// clang-format off
#define NL_PLANET_LABEL(planet, label) PlanetResultLabel(planet, PlanetLabel::label)
#define NL_PLANET_FORMATS(p)                                                                      \
  {NL_PLANET_LABEL(p, Longitude), TextKind::DmsTurn, kNoPrefix, "Longitude : ", 0, ""},          \
  {NL_PLANET_LABEL(p, Latitude), TextKind::Dms, kNoPrefix, "Latitude : ", 0, ""},                \
  {NL_PLANET_LABEL(p, RA), TextKind::Hms, kNoPrefix, "RA : ", 0, ""},                            \
  {NL_PLANET_LABEL(p, Dec), TextKind::Dms, kNoPrefix, "DEC : ", 0, ""},                          \
  {NL_PLANET_LABEL(p, Distance), TextKind::Rounded, &P::Distance, " (UA) : ", -4, ""},           \
  {NL_PLANET_LABEL(p, Diameter), TextKind::Rounded, &P::Diameter, " ", -2, "\""},                \
  {NL_PLANET_LABEL(p, Illumination), TextKind::Rounded, &P::Illumination, " ", -2, ""},          \
  {NL_PLANET_LABEL(p, Phase), TextKind::Rounded, &P::Phase, " ", -2, kDegree},                   \
  {NL_PLANET_LABEL(p, Magnitude), TextKind::Rounded, &P::Magnitude, " ", -2, ""},                \
  {NL_PLANET_LABEL(p, DiameterField), TextKind::Rounded, kNoPrefix, "", -2, ""}

constexpr LabelFormat kFormats[] = {
    {ResultLabel::StatusJulianDay, TextKind::General, &P::JulianDay, " ", 0, ""},
    {ResultLabel::alt_sun, TextKind::Rounded, &P::Altitude, " ", -2, kDegree},
    {ResultLabel::alt_saturne, TextKind::Rounded, &P::Altitude, " ", -2, kDegree},
    {ResultLabel::alt_moon, TextKind::Rounded, &P::Altitude, " ", -2, kDegree},
    {ResultLabel::alt_mercure, TextKind::Rounded, &P::Altitude, " ", -2, kDegree},
    {ResultLabel::alt_venus, TextKind::Rounded, &P::Altitude, " ", -2, kDegree},
    {ResultLabel::alt_mars, TextKind::Rounded, &P::Altitude, " ", -2, kDegree},
    {ResultLabel::alt_jupiter, TextKind::Rounded, &P::Altitude, " ", -2, kDegree},
    {ResultLabel::ra_sun, TextKind::Hms, kNoPrefix, "RA  : ", 0, ""},
    {ResultLabel::dec_sun, TextKind::Dms, kNoPrefix, "DEC : ", 0, ""},
    {ResultLabel::dist_sun, TextKind::Rounded, &P::Distance, " (UA) : ", -4, ""},
    {ResultLabel::longisol, TextKind::Rounded, kNoPrefix, "Longitude App. : ", -2, kDegree},
    {ResultLabel::lambda_lune, TextKind::DmsTurn, kNoPrefix, "Longitude : ", 0, ""},
    {ResultLabel::beta_lune, TextKind::Dms, kNoPrefix, "Latitude : ", 0, ""},
    {ResultLabel::ra_lune, TextKind::Hms, kNoPrefix, "RA  : ", 0, ""},
    {ResultLabel::dec_lune, TextKind::Dms, kNoPrefix, "DEC : ", 0, ""},
    {ResultLabel::dist_lune, TextKind::Rounded, &P::Distance, " (Km) : ", -4, ""},
    {ResultLabel::fracillum_lune, TextKind::Rounded, &P::Illumination, " ", -2, "%"},
    {ResultLabel::phase_lune, TextKind::Rounded, &P::Phase, " ", 0, kDegree},
    {ResultLabel::val_firstquart, TextKind::PhaseDate, kNoPrefix, "", 0, ""},
    {ResultLabel::val_full, TextKind::PhaseDate, kNoPrefix, "", 0, ""},
    {ResultLabel::val_lastquart, TextKind::PhaseDate, kNoPrefix, "", 0, ""},
    {ResultLabel::val_nextnew, TextKind::PhaseDate, kNoPrefix, "", 0, ""},
    // Mercury, Venus, Mars, Jupiter, Saturn.
    NL_PLANET_FORMATS(0),
    NL_PLANET_FORMATS(1),
    NL_PLANET_FORMATS(2),
    NL_PLANET_FORMATS(3),
    NL_PLANET_FORMATS(4),
    {ResultLabel::mc1_mercure, TextKind::Rounded, &P::Meridian, " I : ", -1, kDegree},
    {ResultLabel::mc1_venus, TextKind::Rounded, &P::Meridian, " I : ", -1, kDegree},
    {ResultLabel::mc2_venus, TextKind::Rounded, &P::Meridian, " II (Atm.UV) : ", -1, kDegree},
    {ResultLabel::mc_mars, TextKind::Rounded, &P::Meridian, " : ", -1, kDegree},
    {ResultLabel::mc1_jupi, TextKind::Rounded, &P::Meridian, " I : ", -1, kDegree},
    {ResultLabel::mc2_jupi, TextKind::Rounded, &P::Meridian, " II : ", -1, kDegree},
    {ResultLabel::mc3_jupi, TextKind::Rounded, &P::Meridian, " III : ", -1, kDegree},
    {ResultLabel::mc1_sat, TextKind::Rounded, &P::Meridian, " I : ", -1, kDegree},
    {ResultLabel::mc2_sat, TextKind::Rounded, &P::Meridian, " II : ", -1, kDegree},
    {ResultLabel::mc3_sat, TextKind::Rounded, &P::Meridian, " III : ", -1, kDegree},
};
#undef NL_PLANET_FORMATS
#undef NL_PLANET_LABEL
// clang-format on

// One format per label, in the labels' order (the formats are looked up by index).
constexpr bool FormatsFollowTheLabels() {
  if (std::size(kFormats) != kResultLabelCount) return false;
  for (int i = 0; i < kResultLabelCount; ++i)
    if (kFormats[i].label != static_cast<ResultLabel>(i)) return false;
  return true;
}
static_assert(FormatsFollowTheLabels(), "one format per label, in the labels' order");

#define NL_RESULT_LABEL_NAME(name) #name,
constexpr std::string_view kNames[] = {"StatusBar1.Panels[3]",
                                       NL_RESULT_LABELS(NL_RESULT_LABEL_NAME)};
#undef NL_RESULT_LABEL_NAME
static_assert(std::size(kNames) == kResultLabelCount, "one name per label");

}  // namespace

std::string_view LabelName(ResultLabel label) { return kNames[static_cast<int>(label)]; }

bool FindLabel(std::string_view name, ResultLabel& label) {
  for (int i = 0; i < kResultLabelCount; ++i) {
    if (kNames[i] == name) {
      label = static_cast<ResultLabel>(i);
      return true;
    }
  }
  return false;
}

std::string ResultTexts::Text(ResultLabel label, const TResultPrefixes& prefixes,
                              const MonthNames& months) const {
  if (!IsWritten(label)) return {};
  const LabelFormat& format = kFormats[Index(label)];
  const double value = values_[Index(label)];
  std::string text;
  if (format.prefix != nullptr) text = prefixes.*format.prefix;
  text += format.middle;
  switch (format.kind) {
    case TextKind::Rounded:
      text += core::FloatToStr(core::RoundTo(value, format.digits));
      break;
    case TextKind::General:
      text += core::FloatToStr(value);
      break;
    case TextKind::Dms:
      text += core::DegToDmsStr(value, 3);
      break;
    case TextKind::DmsTurn: {
      // The records keep the unreduced longitude the later steps use; the label shows the angle.
      // A value that rounds to 360° at the shown 0.001″ reads 0°.
      double angle = engine::ReduceInto360(value);
      if (angle >= 360 - 0.0005 / 3600) angle = 0;
      text += core::DegToDmsStr(angle, 3);
      break;
    }
    case TextKind::Hms:
      text += core::HoursToHmsStr(value);
      break;
    case TextKind::PhaseDate:
      text += FormatPhaseDate(value, months);
      break;
  }
  text += format.suffix;
  return text;
}

std::string FormatPhaseDate(double dateTime, const MonthNames& months) {
  // Outside the years 1-9999 (or not a number) there is no date to decode: the number is shown.
  constexpr double kFirstDay = -693593;      // 0001-01-01
  constexpr double kAfterLastDay = 2958466;  // 10000-01-01
  if (!(dateTime >= kFirstDay && dateTime < kAfterLastDay)) return core::FloatToStr(dateTime);
  const core::DateParts parts = core::DecodeDateTime(dateTime);
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d", parts.hour, parts.minute);
  std::string text = clock;
  text += ",  ";
  text += std::to_string(parts.day);
  text += ' ';
  if (parts.month >= 1 && parts.month <= 12) text += months[parts.month - 1];
  text += ' ';
  char year[16];
  std::snprintf(year, sizeof year, "%04d", parts.year);
  text += year;
  return text;
}

std::string FormatHoursMinutes(double hours) {
  if (!std::isfinite(hours) || std::fabs(hours) >= 1e9) return std::string(kNoEventText);
  double hh = std::trunc(hours);
  double mm = std::fabs(hours - hh) * 60;
  if (mm >= 59.99) {
    hh += engine::FloatSign(hours);
    mm = 0;
  }
  double mi = std::trunc(mm);
  const double s = (mm - mi) * 60;
  if (s >= 59.5) mi += 1;
  char text[32];
  std::snprintf(text, sizeof text, "%02lldh%02lldm", static_cast<long long>(std::fabs(hh)),
                static_cast<long long>(mi));
  return text;
}

std::array<std::string, 3> RiseTransitSetCells(const engine::TRiseTransitSetRow& row) {
  std::array<std::string, 3> cells;
  for (std::size_t column = 0; column < cells.size(); ++column) {
    cells[column] =
        row.HasEvent[column] ? FormatHoursMinutes(row.Shown[column]) : std::string(kNoEventText);
  }
  return cells;
}

}  // namespace calculator
