#include "engine/result_texts.h"

#include <cstdio>

#include "core/date_time.h"
#include "core/number_text.h"
#include "engine/angles.h"

namespace engine {

namespace {

enum class TextKind : std::uint8_t {
  Rounded,  // [prefix] + middle + value rounded to 10^digits + suffix
  General,  // [prefix] + middle + value in the general number text
  Dms,      // middle + sexagesimal degrees with 3 decimals
  DmsTurn,  // the same of the angle reduced into [0°, 360°) (an ecliptic longitude)
  Hms,      // middle + hours, minutes, seconds
  PhaseDate
};

using LanguageField = std::string TLanguageTexts::*;

struct LabelFormat {
  std::string_view name;
  TextKind kind;
  LanguageField prefix;  // nullptr: no translated prefix
  const char* middle;
  int digits;
  const char* suffix;
};

constexpr LanguageField kNoPrefix = nullptr;
constexpr const char* kDegree = "\xC2\xB0";

// clang-format off
#define NL_PLANET_LABELS(lon, lat, ra, dec, dist, diam, illum, phase, magn, field)              \
  {lon, TextKind::DmsTurn, kNoPrefix, "Longitude : ", 0, ""},                                  \
  {lat, TextKind::Dms, kNoPrefix, "Latitude : ", 0, ""},                                       \
  {ra, TextKind::Hms, kNoPrefix, "RA : ", 0, ""},                                              \
  {dec, TextKind::Dms, kNoPrefix, "DEC : ", 0, ""},                                            \
  {dist, TextKind::Rounded, &TLanguageTexts::Distance, " (UA) : ", -4, ""},                    \
  {diam, TextKind::Rounded, &TLanguageTexts::Diameter, " ", -2, "\""},                         \
  {illum, TextKind::Rounded, &TLanguageTexts::Illumination, " ", -2, ""},                      \
  {phase, TextKind::Rounded, &TLanguageTexts::Phase, " ", -2, kDegree},                        \
  {magn, TextKind::Rounded, &TLanguageTexts::Magnitude, " ", -2, ""},                          \
  {field, TextKind::Rounded, kNoPrefix, "", -2, ""}

const LabelFormat kFormats[] = {
    {"StatusBar1.Panels[3]", TextKind::General, &TLanguageTexts::JulianDay, " ", 0, ""},
    {"alt_sun", TextKind::Rounded, &TLanguageTexts::Altitude, " ", -2, kDegree},
    {"alt_saturne", TextKind::Rounded, &TLanguageTexts::Altitude, " ", -2, kDegree},
    {"alt_moon", TextKind::Rounded, &TLanguageTexts::Altitude, " ", -2, kDegree},
    {"alt_mercure", TextKind::Rounded, &TLanguageTexts::Altitude, " ", -2, kDegree},
    {"alt_venus", TextKind::Rounded, &TLanguageTexts::Altitude, " ", -2, kDegree},
    {"alt_mars", TextKind::Rounded, &TLanguageTexts::Altitude, " ", -2, kDegree},
    {"alt_jupiter", TextKind::Rounded, &TLanguageTexts::Altitude, " ", -2, kDegree},
    {"ra_sun", TextKind::Hms, kNoPrefix, "RA  : ", 0, ""},
    {"dec_sun", TextKind::Dms, kNoPrefix, "DEC : ", 0, ""},
    {"dist_sun", TextKind::Rounded, &TLanguageTexts::Distance, " (UA) : ", -4, ""},
    {"longisol", TextKind::Rounded, kNoPrefix, "Longitude App. : ", -2, kDegree},
    {"lambda_lune", TextKind::DmsTurn, kNoPrefix, "Longitude : ", 0, ""},
    {"beta_lune", TextKind::Dms, kNoPrefix, "Latitude : ", 0, ""},
    {"ra_lune", TextKind::Hms, kNoPrefix, "RA  : ", 0, ""},
    {"dec_lune", TextKind::Dms, kNoPrefix, "DEC : ", 0, ""},
    {"dist_lune", TextKind::Rounded, &TLanguageTexts::Distance, " (Km) : ", -4, ""},
    {"fracillum_lune", TextKind::Rounded, &TLanguageTexts::Illumination, " ", -2, "%"},
    {"phase_lune", TextKind::Rounded, &TLanguageTexts::Phase, " ", 0, kDegree},
    {"val_firstquart", TextKind::PhaseDate, kNoPrefix, "", 0, ""},
    {"val_full", TextKind::PhaseDate, kNoPrefix, "", 0, ""},
    {"val_lastquart", TextKind::PhaseDate, kNoPrefix, "", 0, ""},
    {"val_nextnew", TextKind::PhaseDate, kNoPrefix, "", 0, ""},
    NL_PLANET_LABELS("Longi_mercure", "latitude_mercure", "ra_mercure", "dec_mercure",
                     "dist_mercure", "diam_mercure", "frac_illum_mercure", "phase_mercure",
                     "magn_mercure", "appmercure"),
    NL_PLANET_LABELS("longi_venus", "Latitude_venus", "ra_venus", "dec_venus", "dist_venus",
                     "diam_venus", "frac_illum_venus", "phase_venus", "magn_venus", "appvenus"),
    NL_PLANET_LABELS("Longi_mars", "latitude_mars", "ra_mars", "dec_mars", "dist_mars",
                     "diam_mars", "frac_illume_mars", "phase_mars", "magn_mars", "appmars"),
    NL_PLANET_LABELS("longi_jupi", "latitude_jupi", "ra_jupi", "dec_jupi", "dist_jupi",
                     "diam_jupi", "frac_illum_jupi", "phase_jupi", "magn_jupi", "appjupi"),
    NL_PLANET_LABELS("longi_sat", "latitude_sat", "ra_sat", "dec_sat", "dist_sat", "diam_sat",
                     "frac_illum_sat", "phase_sat", "magn_sat", "appsaturne"),
    {"mc1_mercure", TextKind::Rounded, &TLanguageTexts::Meridian, " I : ", -1, kDegree},
    {"mc1_venus", TextKind::Rounded, &TLanguageTexts::Meridian, " I : ", -1, kDegree},
    {"mc2_venus", TextKind::Rounded, &TLanguageTexts::Meridian, " II (Atm.UV) : ", -1, kDegree},
    {"mc_mars", TextKind::Rounded, &TLanguageTexts::Meridian, " : ", -1, kDegree},
    {"mc1_jupi", TextKind::Rounded, &TLanguageTexts::Meridian, " I : ", -1, kDegree},
    {"mc2_jupi", TextKind::Rounded, &TLanguageTexts::Meridian, " II : ", -1, kDegree},
    {"mc3_jupi", TextKind::Rounded, &TLanguageTexts::Meridian, " III : ", -1, kDegree},
    {"mc1_sat", TextKind::Rounded, &TLanguageTexts::Meridian, " I : ", -1, kDegree},
    {"mc2_sat", TextKind::Rounded, &TLanguageTexts::Meridian, " II : ", -1, kDegree},
    {"mc3_sat", TextKind::Rounded, &TLanguageTexts::Meridian, " III : ", -1, kDegree},
};
#undef NL_PLANET_LABELS
// clang-format on

static_assert(std::size(kFormats) == kResultLabelCount, "one format per label");

}  // namespace

ResultLabel PlanetResultLabel(int planet, PlanetLabel label) {
  return static_cast<ResultLabel>(static_cast<int>(ResultLabel::Longi_mercure) +
                                  planet * kPlanetLabelCount + static_cast<int>(label));
}

std::string_view LabelName(ResultLabel label) { return kFormats[static_cast<int>(label)].name; }

bool FindLabel(std::string_view name, ResultLabel& label) {
  for (int i = 0; i < kResultLabelCount; ++i) {
    if (kFormats[i].name == name) {
      label = static_cast<ResultLabel>(i);
      return true;
    }
  }
  return false;
}

std::string ResultTexts::Text(ResultLabel label, const TLanguageTexts& languageTexts,
                              const MonthNames& months) const {
  if (!IsWritten(label)) return {};
  const LabelFormat& format = kFormats[Index(label)];
  const double value = values_[Index(label)];
  std::string text;
  if (format.prefix != nullptr) text = languageTexts.*format.prefix;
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
      double angle = ReduceInto360(value);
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

}  // namespace engine
