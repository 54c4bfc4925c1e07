#include "calculator/tools/calc_tool_windows.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "calculator/core/ephemeris_generator.h"
#include "calculator/core/settings_file.h"
#include "calculator/core/transit_search.h"
#include "core/number_text.h"
#include "engine/engine.h"
#include "engine/portable/portable_satxy.h"

namespace calc_tool {

namespace {

using calculator::TCalculatorInputs;

// The inputs of a program started without a settings file.
TCalculatorInputs DefaultInputs() {
  const calculator::TNoctilaneSettings settings;
  TCalculatorInputs inputs;
  inputs.TimeSettings = {settings.TimeZoneHours, settings.TimeZoneMinutes, settings.DeltaT};
  calculator::ComputeObserverSite(inputs.Observer, settings.Site);
  return inputs;
}

bool ParseInts(const char* const* argv, int count, const char* const* names, int* out) {
  for (int i = 0; i < count; ++i) {
    if (!core::TryStrToInt(argv[i], out[i])) {
      std::fprintf(stderr, "noctilane-calc: %s is not an integer: \"%s\"\n", names[i], argv[i]);
      return false;
    }
  }
  return true;
}

void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
}

int TransitUsage() {
  std::fprintf(stderr,
               "usage: noctilane-calc --transits PLANET SYSTEM LONGITUDE DAY MONTH YEAR\n"
               "  PLANET Jupiter or Saturn, SYSTEM 1 to 3, LONGITUDE 0 to 360 (whole degrees)\n");
  return 2;
}

int EphemerisUsage() {
  std::fprintf(stderr,
               "usage: noctilane-calc --ephemeris BODY DAY MONTH YEAR HOUR MINUTE SECOND DAYS "
               "[COLUMNS]\n"
               "  BODY Sun, Moon, Mercury, Venus, Mars, Jupiter or Saturn; DAYS 1 to 600;\n"
               "  COLUMNS a comma-separated list of RA, DIST, H, Mv, Diam, F.Il, Phase (default: "
               "the boxes the window ticks for the body)\n");
  return 2;
}

}  // namespace

int RunTransits(int argc, const char* const* argv) {
  if (argc != 6) return TransitUsage();
  const std::string planetName = argv[0];
  calculator::TTransitRequest request;
  request.Window = calculator::TransitWindow::Meridian;
  if (planetName == "Jupiter") {
    request.Planet = calculator::TransitPlanet::Jupiter;
  } else if (planetName == "Saturn" || planetName == "Saturne") {
    request.Planet = calculator::TransitPlanet::Saturn;
  } else {
    std::fprintf(stderr, "noctilane-calc: unknown planet \"%s\"\n", argv[0]);
    return TransitUsage();
  }
  static const char* const kNames[] = {"SYSTEM", "LONGITUDE", "DAY", "MONTH", "YEAR"};
  int values[5];
  if (!ParseInts(argv + 1, 5, kNames, values)) return 2;
  if (values[0] < 1 || values[0] > 3 || values[1] < 0 || values[1] > 360 || values[2] < 1 ||
      values[2] > 31 || values[3] < 1 || values[3] > 12 || values[4] < 1000 || values[4] > 9999) {
    return TransitUsage();
  }
  static const char* const kSystems[] = {"Système I", "Système II", "Système III"};
  request.System = values[0];
  request.SystemText = kSystems[values[0] - 1];
  request.Longitude = values[1];
  request.Day = values[2];
  request.Month = values[3];
  request.Year = values[4];
  try {
    TCalculatorInputs inputs = DefaultInputs();
    std::vector<std::string> memo;
    calculator::TransitSearch(request, inputs, memo, calculator::EngineTransitMeridian());
    while (!memo.empty() && memo.back().empty()) memo.pop_back();
    PrintLines(memo);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "noctilane-calc: %s\n", e.what());
    return 1;
  }
  return 0;
}

int RunEphemeris(int argc, const char* const* argv) {
  if (argc != 8 && argc != 9) return EphemerisUsage();
  calculator::TEphemerisRequest request;
  request.BodyText = argv[0];
  const int body = calculator::EphemerisBodyIndex(request.BodyText);
  if (body < 0) {
    std::fprintf(stderr, "noctilane-calc: unknown body \"%s\"\n", argv[0]);
    return EphemerisUsage();
  }
  static const char* const kNames[] = {"DAY", "MONTH", "YEAR", "HOUR", "MINUTE", "SECOND", "DAYS"};
  int v[7];
  if (!ParseInts(argv + 1, 7, kNames, v)) return 2;
  if (v[0] < 1 || v[0] > 31 || v[1] < 1 || v[1] > 12 || v[2] < 1000 || v[2] > 9999 || v[3] < 0 ||
      v[3] > 23 || v[4] < 0 || v[4] > 59 || v[5] < 0 || v[5] > 59 || v[6] < 1 || v[6] > 600) {
    return EphemerisUsage();
  }
  request.Day = v[0];
  request.Month = v[1];
  request.Year = v[2];
  request.Hour = v[3];
  request.Minute = v[4];
  request.Second = v[5];
  request.Days = v[6];
  const calculator::TEphemerisColumnBoxes boxes = calculator::ColumnBoxesForBody(body);
  request.Ticked = boxes.Ticked;
  if (argc == 9) {
    static const char* const kColumns[] = {"RA", "DIST", "H", "Mv", "Diam", "F.Il", "Phase"};
    request.Ticked = {};
    const std::string list = std::string(argv[8]) + ",";
    for (std::size_t start = 0, comma; (comma = list.find(',', start)) != std::string::npos;
         start = comma + 1) {
      const std::string name = list.substr(start, comma - start);
      int column = -1;
      for (int c = 0; c < calculator::kEphemerisColumnCount; ++c) {
        if (name == kColumns[c]) column = c;
      }
      if (column < 0 || !boxes.Shown[column]) {
        std::fprintf(stderr, "noctilane-calc: no column \"%s\" for %s\n", name.c_str(), argv[0]);
        return EphemerisUsage();
      }
      request.Ticked[column] = true;
    }
  }
  try {
    TCalculatorInputs inputs = DefaultInputs();
    calculator::TCalculatorState state;
    PrintLines(calculator::GenerateEphemeris(
        request, inputs, [&](TCalculatorInputs& in) -> const engine::TEngineState& {
          calculator::Calculate(in, state, engine::PortableSatxyfm);
          return state;
        }));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "noctilane-calc: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace calc_tool
