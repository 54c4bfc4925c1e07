// noctilane-calc: one full calculation from the command line, for tests and comparisons.
//
//   noctilane-calc DAY MONTH YEAR HOUR MINUTE SECOND ZONE_HOURS ZONE_MINUTES DELTAT
//                  LATITUDE LONGITUDE [--jupiter] [--no-satxy] [--table [--local]]
//   noctilane-calc --hours HOURS
//
// The six fields are taken as typed into the main window (out-of-range values are clamped and
// carried, an impossible date moves forward to a valid one). LATITUDE is north positive and
// LONGITUDE west positive, in decimal degrees. --jupiter runs with the Jupiter page shown.
// Prints every field of the records as Record.Field=value (%.17g) and every result text as
// label=text (UTF-8), one per line. No language is loaded, so the texts carry no prefixes.
// The physical ephemerides and the satellites run as in the program, with Satxyfm bound to the
// portable satellite computation (--no-satxy: not bound, as when the library call fails).
// --table prints the rise/transit/set grid of the date instead (--local: in local time).
// --hours prints the grid text of a number of hours.
//
//   noctilane-calc --transits PLANET SYSTEM LONGITUDE DAY MONTH YEAR
//   noctilane-calc --ephemeris BODY DAY MONTH YEAR HOUR MINUTE SECOND DAYS [COLUMNS]
//
// The lines the meridian-transit window writes in its memo (French, as without a settings file),
// and the lines the ephemeris generator writes in its file (as UTF-8), with the site and time
// settings of a missing settings file.

#include <array>
#include <cstdio>
#include <exception>
#include <string>

#include "calculator/core/calculation.h"
#include "calculator/core/comets.h"
#include "calculator/core/result_texts.h"
#include "calculator/tools/calc_tool_windows.h"
#include "core/number_text.h"
#include "engine/engine.h"
#include "engine/portable/portable_satxy.h"

namespace {

using namespace engine;
using namespace calculator;

void Print(const char* record, const char* field, double value) {
  std::printf("%s.%s=%.17g\n", record, field, value);
}
void PrintIndexed(const char* record, int index, const char* field, double value) {
  std::printf("%s[%d].%s=%.17g\n", record, index, field, value);
}

#define NL_PRINT(record, object, field) Print(record, #field, (object).field)
#define NL_PRINT_AT(record, i, object, field) PrintIndexed(record, i, #field, (object).field)

void PrintRecords(const calculator::TCalculatorInputs& inputs, const TCalculatorState& s) {
  static const char* const kFieldNames[] = {"jour", "mois", "annee", "HH", "MM", "SS"};
  for (int i = 0; i < calculator::kDateTimeFieldCount; ++i) {
    std::printf("Fields.%s=%d\n", kFieldNames[i],
                inputs.Fields.Value(static_cast<calculator::DateTimeField>(i)));
  }

  const TEphemerisInstant& c = s.Current;
  NL_PRINT("Current", c, Instant);
  NL_PRINT("Current", c, JD);
  NL_PRINT("Current", c, SiderealBaseInstant);
  NL_PRINT("Current", c, SiderealBaseJD);
  NL_PRINT("Current", c, SiderealTime0h);
  NL_PRINT("Current", c, SiderealTime);

  const TSunEphemeris& sun = s.Sun;
  NL_PRINT("Sun", sun, Longitude);
  NL_PRINT("Sun", sun, Distance);
  NL_PRINT("Sun", sun, RA);
  NL_PRINT("Sun", sun, Dec);
  NL_PRINT("Sun", sun, Obliquity);
  NL_PRINT("Sun", sun, ApparentLongitude);
  NL_PRINT("Sun", sun, MeanLongitude);
  NL_PRINT("Sun", sun, MeanAnomaly);
  NL_PRINT("Sun", sun, Eccentricity);
  NL_PRINT("Sun", sun, EquationOfCenter);
  NL_PRINT("Sun", sun, TrueAnomaly);
  NL_PRINT("Sun", sun, Omega);

  const TMoonEphemeris& m = s.Moon;
  NL_PRINT("Moon", m, RA);
  NL_PRINT("Moon", m, Dec);
  NL_PRINT("Moon", m, Distance);
  NL_PRINT("Moon", m, Parallax);
  NL_PRINT("Moon", m, PhaseAngle);
  NL_PRINT("Moon", m, Illumination);
  NL_PRINT("Moon", m, LimbAngle);
  NL_PRINT("Moon", m, LibrationLon);
  NL_PRINT("Moon", m, LibrationLat);
  NL_PRINT("Moon", m, Longitude);
  NL_PRINT("Moon", m, Latitude);
  NL_PRINT("Moon", m, MeanLongitude);
  NL_PRINT("Moon", m, MeanAnomaly);
  NL_PRINT("Moon", m, ArgLatitude);
  NL_PRINT("Moon", m, Node);
  NL_PRINT("Moon", m, LatitudeSum);

  const TPhaseDates& ph = s.PhaseDates;
  NL_PRINT("PhaseDates", ph, LastNewMoon);
  NL_PRINT("PhaseDates", ph, FirstQuarter);
  NL_PRINT("PhaseDates", ph, FullMoon);
  NL_PRINT("PhaseDates", ph, LastQuarter);
  NL_PRINT("PhaseDates", ph, NextNewMoon);

  for (int i = 0; i < kPlanetCount; ++i) {
    const TPlanetEphemeris& p = s.Planets[i];
    NL_PRINT_AT("Planets", i, p, RA);
    NL_PRINT_AT("Planets", i, p, Dec);
    NL_PRINT_AT("Planets", i, p, Longitude);
    NL_PRINT_AT("Planets", i, p, Latitude);
    NL_PRINT_AT("Planets", i, p, Distance);
    NL_PRINT_AT("Planets", i, p, HelioLongitude);
    NL_PRINT_AT("Planets", i, p, Radius);
    NL_PRINT_AT("Planets", i, p, Diameter);
    NL_PRINT_AT("Planets", i, p, CosPhase);
    NL_PRINT_AT("Planets", i, p, Illumination);
    NL_PRINT_AT("Planets", i, p, PhaseAngle);
    NL_PRINT_AT("Planets", i, p, Magnitude);
    NL_PRINT_AT("Planets", i, p, LimbAngle);
  }

  for (int i = 0; i < kPlanetCount; ++i) {
    const TPhysicalEphemeris& p = s.Physical[i];
    for (int k = 1; k <= 3; ++k) std::printf("Physical[%d].CM[%d]=%.17g\n", i, k, p.CM[k]);
    NL_PRINT_AT("Physical", i, p, PoleAngle);
    NL_PRINT_AT("Physical", i, p, EarthDec);
  }
  const TJupiterGeometry& j = s.JupiterGeometry;
  NL_PRINT("JupiterGeometry", j, Days);
  NL_PRINT("JupiterGeometry", j, Distance);
  NL_PRINT("JupiterGeometry", j, Psi);
  NL_PRINT("JupiterGeometry", j, EquationB);

  const TSatelliteScene& sat = s.Satellites;
  const struct {
    const char* name;
    const TScenePosition* positions;
    int count;
  } groups[] = {{"Mars", sat.Mars.data(), kMarsSatelliteCount},
                {"Saturn", sat.Saturn.data(), kSaturnSatelliteCount},
                {"Galilean", sat.Galilean.data(), kGalileanSatelliteCount},
                {"GalileanUnturned", sat.GalileanUnturned.data(), kGalileanSatelliteCount}};
  for (const auto& g : groups) {
    for (int k = 0; k < g.count; ++k) {
      std::printf("Satellites.%s[%d]=%.17g %.17g %.17g\n", g.name, k, g.positions[k].X,
                  g.positions[k].Y, g.positions[k].Z);
    }
  }
  std::printf("Satellites.MarsPlaced=%d\n", sat.MarsPlaced ? 1 : 0);
  std::printf("Satellites.SaturnPlaced=%d\n", sat.SaturnPlaced ? 1 : 0);
  std::printf("Satellites.OutsideLibraryYears=%d\n", sat.OutsideLibraryYears ? 1 : 0);

  for (int i = 0; i < kBodyCount; ++i)
    std::printf("BodyAltitude[%d]=%.17g\n", i, s.BodyAltitude[i]);

  const struct {
    const char* name;
    const THelioPlotData& plot;
  } plots[] = {{"InnerPlot", s.InnerPlot}, {"OuterPlot", s.OuterPlot}};
  for (const auto& entry : plots) {
    const struct {
      const char* name;
      const std::array<std::int32_t, kHelioBodyCount>& values;
    } arrays[] = {{"BodyX", entry.plot.BodyX},     {"BodyY", entry.plot.BodyY},
                  {"OrbitX1", entry.plot.OrbitX1}, {"OrbitX2", entry.plot.OrbitX2},
                  {"OrbitY1", entry.plot.OrbitY1}, {"OrbitY2", entry.plot.OrbitY2}};
    for (const auto& a : arrays) {
      for (int i = 0; i < kHelioBodyCount; ++i) {
        std::printf("%s.%s[%d]=%d\n", entry.name, a.name, i, static_cast<int>(a.values[i]));
      }
    }
  }
}

void PrintTexts(const calculator::TCalculatorInputs& inputs, const TCalculatorState& s) {
  for (int i = 0; i < kResultLabelCount; ++i) {
    const auto label = static_cast<ResultLabel>(i);
    if (!s.Texts.IsWritten(label)) continue;
    const std::string name(LabelName(label));
    std::printf("%s=%s\n", name.c_str(),
                s.Texts.Text(label, inputs.LanguageTexts, inputs.Months).c_str());
  }
}

void PrintTable(const TRiseTransitSetTable& table) {
  static const char* const kBodyNames[kBodyCount] = {"Sun",  "Moon",    "Mercury", "Venus",
                                                     "Mars", "Jupiter", "Saturn"};
  static const char* const kEvents[3] = {"Rise", "Transit", "Set"};
  std::printf("Table.Date=%.17g\n", table.Date);
  std::printf("Table.LocalTime=%d\n", table.LocalTime ? 1 : 0);
  for (int body = 0; body < kBodyCount; ++body) {
    const TRiseTransitSetRow& row = table.Rows[body];
    const std::array<std::string, 3> cells = RiseTransitSetCells(row);
    std::printf("grid[%d]=%-8s %s %s %s\n", body + 1, kBodyNames[body], cells[0].c_str(),
                cells[1].c_str(), cells[2].c_str());
    const double ut[3] = {row.Events.RiseTime, row.Events.TransitTime, row.Events.SetTime};
    for (int column = 0; column < 3; ++column) {
      if (row.HasEvent[column]) {
        std::printf("Rows[%d].%s=%.17g (shown %.17g)\n", body, kEvents[column], ut[column],
                    row.Shown[column]);
      } else {
        std::printf("Rows[%d].%s=none\n", body, kEvents[column]);
      }
    }
  }
}

// Every mode of the tool, on the given stream (the help on standard output, a refusal on the error
// stream).
int Usage(std::FILE* out = stderr) {
  std::fprintf(out,
               "usage: noctilane-calc DAY MONTH YEAR HOUR MINUTE SECOND ZONE_HOURS ZONE_MINUTES "
               "DELTAT LATITUDE LONGITUDE [--jupiter] [--no-satxy] [--table [--local]]\n"
               "       noctilane-calc --hours HOURS\n"
               "       noctilane-calc --comet FILE NAME DAY MONTH YEAR HOUR MINUTE SECOND DAYS\n"
               "       noctilane-calc --transits PLANET SYSTEM LONGITUDE DAY MONTH YEAR\n"
               "       noctilane-calc --ephemeris BODY DAY MONTH YEAR HOUR MINUTE SECOND DAYS "
               "[COLUMNS]\n"
               "  integers except LATITUDE (north positive) and LONGITUDE (west positive), "
               "decimal degrees;\n  ZONE_HOURS within -24 .. 24, LATITUDE within -90 .. 90, "
               "LONGITUDE within -180 .. 180\n"
               "  --table: the rise/transit/set grid of the date (--local: of the local date, in "
               "local time)\n"
               "  --comet: the comet window's table of the comet NAME in FILE, DAYS rows, each at "
               "the time as universal time\n"
               "  --transits: the meridian-transit window's lines (Jupiter or Saturn, SYSTEM 1 to "
               "3, whole degrees)\n"
               "  --ephemeris: the ephemeris generator's file (BODY Sun, Moon, Mercury .. Saturn; "
               "DAYS 1 to 600;\n    COLUMNS e.g. RA,DIST,H)\n");
  return 2;
}

bool ParseInt(const char* text, const char* what, int& out) {
  if (core::TryStrToInt(text, out)) return true;
  std::fprintf(stderr, "noctilane-calc: %s is not an integer: \"%s\"\n", what, text);
  return false;
}

bool ParseFloat(const char* text, const char* what, double& out) {
  if (core::TryStrToFloat(text, out)) return true;
  std::fprintf(stderr, "noctilane-calc: %s is not a number: \"%s\"\n", what, text);
  return false;
}

// Zone hours beyond a day and coordinates off the globe make no instant or site: refused.
bool InRange(double value, double limit, const char* what, const char* text) {
  if (value >= -limit && value <= limit) return true;
  std::fprintf(stderr, "noctilane-calc: %s must lie within -%g .. %g: \"%s\"\n", what, limit, limit,
               text);
  return false;
}

// --comet FILE NAME D M Y h m s DAYS: the comet table of the comet window for the comet named NAME
// in FILE (the comet file's format), from the given date, each row at the given time taken as
// universal time (zone 0, deltaT 0; the table needs no site).
int RunComet(int argc, char** argv) {
  if (argc != 11) {
    std::fprintf(stderr,
                 "usage: noctilane-calc --comet FILE NAME DAY MONTH YEAR HOUR MINUTE "
                 "SECOND DAYS\n"
                 "  (each row at HOUR:MINUTE:SECOND universal time: zone 0, deltaT 0)\n");
    return 2;
  }
  calculator::CometFile file;
  std::string error;
  if (!calculator::LoadCometFile(argv[2], file, &error)) {
    std::fprintf(stderr, "noctilane-calc: %s\n", error.c_str());
    return 1;
  }
  if (file.SkippedLines > 0)
    std::fprintf(stderr, "noctilane-calc: %s\n",
                 calculator::SkippedCometLinesMessage(file.SkippedLines).c_str());
  const calculator::CometLine* comet = nullptr;
  for (const auto& c : file.Comets)
    if (c.Name == argv[3]) comet = &c;
  if (!comet) {
    std::fprintf(stderr, "noctilane-calc: no comet named \"%s\" in %s\n", argv[3], argv[2]);
    return 1;
  }
  static const char* const kNames[] = {"DAY", "MONTH", "YEAR", "HOUR", "MINUTE", "SECOND", "DAYS"};
  int values[7];
  for (int i = 0; i < 7; ++i)
    if (!ParseInt(argv[4 + i], kNames[i], values[i])) return 2;
  calculator::CometOrbit orbit;
  if (!calculator::ReadCometOrbit(*comet, orbit, &error)) {
    std::fprintf(stderr, "noctilane-calc: %s\n", error.c_str());
    return 1;
  }
  try {
    using calculator::DateTimeField;
    calculator::TCalculatorInputs inputs;
    static constexpr DateTimeField kOrder[] = {DateTimeField::jour,  DateTimeField::mois,
                                               DateTimeField::annee, DateTimeField::HH,
                                               DateTimeField::MM,    DateTimeField::SS};
    for (int i = 0; i < 6; ++i) inputs.Fields.TypeText(kOrder[i], std::to_string(values[i]));
    TCalculatorState state;
    const auto rows = calculator::ParabolicCometEphemeris(
        inputs.Fields, state, [&] { calculator::Calculate(inputs, state, PortableSatxyfm); }, orbit,
        comet->PerihelionTime, values[6]);
    std::printf(
        "%s, each row at %02d:%02d:%02d UT (zone 0, deltaT 0)\n"
        "DATE/RA/DEC/DELTA/ELONG/PHASE/MAGN.\n",
        comet->Name.c_str(), inputs.Fields.Value(DateTimeField::HH),
        inputs.Fields.Value(DateTimeField::MM), inputs.Fields.Value(DateTimeField::SS));
    for (const auto& row : rows) {
      std::string line;
      for (const std::string& cell : row) line += cell + "  ";
      std::printf("%s\n", line.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "noctilane-calc: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool jupiter = false;
  bool withSatxy = true;
  bool table = false;
  bool localTime = false;
  const char* positional[11];
  int count = 0;
  if (argc >= 2 && std::string(argv[1]) == "--transits") {
    return calc_tool::RunTransits(argc - 2, argv + 2);
  }
  if (argc >= 2 && std::string(argv[1]) == "--ephemeris") {
    return calc_tool::RunEphemeris(argc - 2, argv + 2);
  }
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--comet" && i == 1) return RunComet(argc, argv);
    if (arg == "--hours") {
      double hours = 0;
      if (argc != 3 || !ParseFloat(argv[2], "HOURS", hours)) return Usage();
      std::printf("%s\n", FormatHoursMinutes(hours).c_str());
      return 0;
    }
    if (arg == "--jupiter") {
      jupiter = true;
    } else if (arg == "--no-satxy") {
      withSatxy = false;
    } else if (arg == "--table") {
      table = true;
    } else if (arg == "--local") {
      localTime = true;
    } else if (arg == "-h" || arg == "--help") {
      Usage(stdout);
      return 0;
    } else if (count < 11) {
      positional[count++] = argv[i];
    } else {
      return Usage();
    }
  }
  if (count != 11) return Usage();

  static const char* const kNames[] = {"DAY",    "MONTH",      "YEAR",         "HOUR",  "MINUTE",
                                       "SECOND", "ZONE_HOURS", "ZONE_MINUTES", "DELTAT"};
  int values[9];
  for (int i = 0; i < 9; ++i) {
    if (!ParseInt(positional[i], kNames[i], values[i])) return 2;
  }
  double latitude = 0, longitude = 0;
  if (!ParseFloat(positional[9], "LATITUDE", latitude) ||
      !ParseFloat(positional[10], "LONGITUDE", longitude)) {
    return 2;
  }
  if (!InRange(values[6], 24, "ZONE_HOURS", positional[6]) ||
      !InRange(latitude, 90, "LATITUDE", positional[9]) ||
      !InRange(longitude, 180, "LONGITUDE", positional[10])) {
    return 2;
  }

  try {
    using calculator::DateTimeField;
    calculator::TCalculatorInputs inputs;
    static constexpr DateTimeField kOrder[] = {DateTimeField::jour,  DateTimeField::mois,
                                               DateTimeField::annee, DateTimeField::HH,
                                               DateTimeField::MM,    DateTimeField::SS};
    for (int i = 0; i < 6; ++i) inputs.Fields.TypeText(kOrder[i], std::to_string(values[i]));
    inputs.TimeSettings.TimeZoneHours = values[6];
    inputs.TimeSettings.TimeZoneMinutes = values[7];
    inputs.TimeSettings.DeltaT = values[8];
    inputs.Observer.Latitude = latitude;
    inputs.Observer.Longitude = longitude;
    inputs.JupiterPageActive = jupiter;

    TCalculatorState state;
    calculator::Calculate(inputs, state, withSatxy ? PortableSatxyfm : nullptr);
    if (table) {
      PrintTable(calculator::ComputeRiseTransitSetTable(inputs, localTime));
    } else {
      PrintRecords(inputs, state);
      PrintTexts(inputs, state);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "noctilane-calc: %s\n", e.what());
    return 1;
  }
  return 0;
}
