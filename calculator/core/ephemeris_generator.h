#pragma once
// The ephemeris generator: a day-by-day table of one body, one line per day at a fixed time of
// day, with the columns the user ticks, written to a text file in the program's RESULT folder.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "calculator/core/calculation.h"
#include "engine/records.h"

namespace calculator {

// The column boxes in their order (and the order of the columns in the file).
enum EphemerisColumn : int {
  ecRaDec = 0,
  ecDistance,
  ecAltitude,
  ecMagnitude,
  ecDiameter,
  ecIllumination,
  ecPhase
};
constexpr int kEphemerisColumnCount = 7;
using EphemerisColumns = std::array<bool, kEphemerisColumnCount>;

// The body box's items, in their order (index 0 the Sun, 1 the Moon, 2..6 Mercury..Saturn).
const std::array<std::string, 7>& EphemerisBodyNames();
// The index of a body name as the box lists it, or -1 ("...", typed text).
int EphemerisBodyIndex(const std::string& text);

// Which boxes a body shows and which of them it ticks; the others are hidden and cleared.
struct TEphemerisColumnBoxes {
  EphemerisColumns Shown{};
  EphemerisColumns Ticked{};
};
TEphemerisColumnBoxes ColumnBoxesForBody(int bodyIndex);

struct TEphemerisRequest {
  std::string BodyText = "...";  // the body box's text
  EphemerisColumns Ticked{true, true, true, true, true, true, false};
  int Day = 1, Month = 1, Year = 2000;   // first line
  int Hour = 0, Minute = 0, Second = 0;  // time of day of every line, local civil time
  int Days = 5;                          // 1..600
};

// The five lines before the table.
std::vector<std::string> EphemerisHeader(const TEphemerisRequest& request);
// One data line: the date and time the fields hold, then the body's ticked columns.
std::string EphemerisLine(int bodyIndex, const EphemerisColumns& ticked,
                          const DateTimeFields& fields, const engine::TEngineState& state);
// Right ascension rounded to 0.0001 h as "12h5min7s", " | ", declination rounded to 0.0001 degree
// as a sexagesimal angle with three decimals on the seconds.
std::string FormatRaDec(double raHours, double decDegrees);

// Presses "&Calculer" on `inputs` (its fields normalised) and gives the records it leaves.
using EphemerisCalculateFunction =
    std::function<const engine::TEngineState&(TCalculatorInputs& inputs)>;
// Runs once per day before its calculation, with the number of days already done.
using EphemerisProgressFunction = std::function<void(int done)>;

// The whole file's lines: sets the fields to the first line's date and time, then for each day
// calculates, writes the body's line (none when no body is chosen) and adds a day to the fields.
std::vector<std::string> GenerateEphemeris(const TEphemerisRequest& request,
                                           TCalculatorInputs& inputs,
                                           const EphemerisCalculateFunction& calculate,
                                           const EphemerisProgressFunction& progress = {});

// Why `name` cannot be the output file's name (a French message for the user), or empty when it
// can: it must be a plain file name inside RESULT, with no folder, drive or "..".
std::string ValidateResultFileName(const std::string& name);
// "<folder>/<name>", the folder created when missing, the lines written as 8-bit text with CR LF
// through a temporary file that then replaces the old file. False with a message in `error`
// (nothing written then).
bool WriteResultFile(const std::string& folder, const std::string& name,
                     const std::vector<std::string>& lines, std::string& error);

}  // namespace calculator
