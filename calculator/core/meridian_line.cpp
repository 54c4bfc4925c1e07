#include "calculator/core/meridian_line.h"

#include "core/date_time.h"
#include "core/number_text.h"

namespace calculator {

engine::CivilDateTime UniversalTimeOf(const engine::CivilDateTime& local,
                                      const engine::TTimeSettings& time) {
  const core::TDateTime when = core::EncodeDateTime(local.Year, local.Month, local.Day, local.Hour,
                                                    local.Minute, local.Second) -
                               (time.TimeZoneHours * 60.0 + time.TimeZoneMinutes) / 1440.0;
  const core::DateParts p = core::DecodeDateTime(when);
  return {p.year, p.month, p.day, p.hour, p.minute, p.second};
}

std::string CentralMeridianLine(engine::TBodyIndex planet, const engine::CivilDateTime& ut,
                                const engine::TEngineState& state) {
  // The meridians are numbered from 1 (CM I is CM[1]).
  auto cm = [&](engine::TPlanetIndex p, int i) {
    return core::FloatToStr(core::RoundTo(state.Physical[p].CM[i], -1)) + "°";
  };
  std::string line = "(JJ/MM/AAAA) " + std::to_string(ut.Day) + "/" + std::to_string(ut.Month) +
                     "/" + std::to_string(ut.Year) + ", " + std::to_string(ut.Hour) + "h" +
                     std::to_string(ut.Minute);
  switch (planet) {
    case engine::biMars:
      return line + ", CM=" + cm(engine::piMars, 1);
    case engine::biJupiter:
    case engine::biSaturn: {
      const engine::TPlanetIndex p =
          planet == engine::biJupiter ? engine::piJupiter : engine::piSaturn;
      return line + ", CM  I=" + cm(p, 1) + " II=" + cm(p, 2) + " III=" + cm(p, 3);
    }
    case engine::biVenus:
      return line + ", CM  I=" + cm(engine::piVenus, 1) + " II(Atm.UV)=" + cm(engine::piVenus, 2);
    case engine::biMercury:
      return line + ", CM  I=" + cm(engine::piMercury, 1);
    default:
      return {};
  }
}

}  // namespace calculator
