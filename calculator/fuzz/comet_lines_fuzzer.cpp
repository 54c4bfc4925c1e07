// Comet files come from downloads: any bytes must give comets or skipped lines, the same whatever
// pieces they arrive in, and a comet that is read must give a table row without fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calculator/core/comets.h"
#include "core/files.h"
#include "core/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const calculator::CometFile file = calculator::ParseCometText(bytes);
  // Fed in pieces cut where the first byte says, the text reads the same.
  calculator::CometTextReader pieces;
  const size_t step = size > 0 ? 1 + data[0] % 7 : 1;
  for (size_t at = 0; at < size; at += step) pieces.Feed(std::string_view(bytes).substr(at, step));
  const calculator::CometFile again = pieces.Finish();
  if (again.Comets.size() != file.Comets.size() || again.SkippedLines != file.SkippedLines)
    __builtin_trap();
  calculator::PerihelionDate date;
  calculator::ParsePerihelionDate(bytes.substr(0, 20), date);
  std::vector<std::string> names;
  for (const calculator::CometLine& c : file.Comets) {
    names.push_back(c.Name);
    calculator::CometOrbit orbit;
    core::TryStrToFloat(c.Q, orbit.Q);
    core::TryStrToFloat(c.Peri, orbit.Peri);
    core::TryStrToFloat(c.Node, orbit.Node);
    core::TryStrToFloat(c.Incl, orbit.Incl);
    core::TryStrToFloat(c.MagH, orbit.MagH);
    core::TryStrToFloat(c.MagK, orbit.MagK);
    core::TryStrToFloat(c.E, orbit.E);
    if (!calculator::IsUsableOrbit(orbit)) __builtin_trap();  // the parser let a bad one through
    const double t = calculator::DaysSincePerihelion(c.PerihelionTime, 2454175.5);
    const calculator::CometPosition p =
        calculator::CometPositionAt(orbit, {350, 0.99, 2454176.5}, t);
    calculator::FormatCometRow(16, 3, 2007, p);
  }
  calculator::FindComet(names, bytes.substr(0, 8));
  return 0;
}
