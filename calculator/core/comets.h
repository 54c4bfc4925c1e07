#pragma once
// The comet file "DATABASE/cometes.txt" (one comet per line, fields separated by "|"), the
// day-by-day table of a comet on its own orbit (ellipse, parabola or hyperbola) and the comet
// report.
//
// The file usually comes from a download, so every field of every line is checked before use: a
// line that is short or holds a field that cannot be read is skipped and counted.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/core/calculation.h"
#include "engine/comet_orbit.h"
#include "engine/records.h"

namespace calculator {

// Field 2 of a line, YYYYMMDD.dddd: the time of perihelion passage.
struct PerihelionDate {
  int Year = 0;
  int Month = 0;
  double Day = 0;  // with its fraction: 15.5 is noon of the 15th
};
// Year in characters 1 to 4, month in 5 and 6, day with its fraction from character 7 (at most 7
// characters). False for anything that is not a date of that form.
bool ParsePerihelionDate(const std::string& text, PerihelionDate& out);

// One line of the comet file, the fields as written (the window shows them as texts).
struct CometLine {
  std::string Name;        // 0
  std::string Perihelion;  // 2, YYYYMMDD.dddd
  std::string Q;           // 3, perihelion distance, AU
  std::string E;           // 4, eccentricity
  std::string Peri;        // 5, argument of perihelion, degrees
  std::string Node;        // 6, longitude of the ascending node, degrees
  std::string Incl;        // 7, inclination, degrees
  std::string MagH;        // 8, absolute magnitude H
  std::string MagK;        // 9, coefficient K of log10 r
  std::string Ref;         // 10, reference of the orbit (may be missing)
  PerihelionDate PerihelionTime;
};

constexpr int kCometFieldCount = 11;
constexpr size_t kMaxCometLineBytes = 4096;

// A line of the file; nullopt when a field is missing or unreadable (name empty, date not of the
// YYYYMMDD.dddd form, a number that is not one, q outside kMinCometQ..kMaxCometQ, e outside
// 0..kMaxCometE, i outside 0..180).
std::optional<CometLine> ParseCometLine(const std::string& line);

struct CometFile {
  std::vector<CometLine> Comets;  // in file order
  int SkippedLines = 0;           // non-empty lines that could not be read
};
// Blank lines are ignored; every other unreadable line is skipped and counted.
CometFile ParseCometLines(const std::vector<std::string>& lines);

// Cuts the lines of 8-bit comet text (CR LF, LF or CR) from bytes that come in pieces of any
// size and reads each line as it ends, keeping only the comets: memory follows the comets kept,
// not the size of the text (64 MiB of line breaks keep nothing). A line longer than
// kMaxCometLineBytes is not held, only counted as unreadable.
class CometTextReader {
 public:
  // A reader that only counts (a download's check) keeps no comet.
  explicit CometTextReader(bool keepComets = true) : keep_(keepComets) {}
  void Feed(std::string_view bytes);
  // Ends the last line (a last line without a line end counts) and gives what was read.
  CometFile Finish();
  // The comets read so far (kept or not) and the unreadable lines.
  size_t CometCount() const { return count_; }
  int SkippedLines() const { return file_.SkippedLines; }

 private:
  void EndLine();
  bool keep_;
  size_t count_ = 0;
  CometFile file_;
  std::string line_;  // the line being cut, at most kMaxCometLineBytes + 1 bytes
  bool lineOverlong_ = false;
  bool lineHasText_ = false;  // a byte other than a blank or a control character
  bool afterCr_ = false;      // an LF right after a CR ends nothing
};
// The comets of a whole text at once (a download's body), through the same reader.
CometFile ParseCometText(std::string_view bytes);
// Reads the file (8-bit text) block by block. False with a message when it cannot be read.
bool LoadCometFile(const std::string& path, CometFile& out, std::string* error = nullptr);
// The one message for the skipped lines of a file ("" when none was skipped).
std::string SkippedCometLinesMessage(int skipped);

// The search of the comet window: `text` upper-cased (a to z only) is looked for in each name at
// start positions 1 to 39; the first name (lowest index) that holds it wins, the first name when
// none does. -1 for an empty list.
int FindComet(const std::vector<std::string>& names, const std::string& text);

// The comet's elements, the Sun of one day and the place on the sky: engine/comet_orbit.h.
using engine::CometDaySun;
using engine::CometOrbit;
using engine::CometPosition;
using engine::CometPositionAt;

// The perihelion distances a table is computed for (sungrazers come within 0.005 AU).
constexpr double kMinCometQ = 1e-4;
constexpr double kMaxCometQ = 1000;
// Interstellar objects reach e = 6; beyond this no orbit is a comet's.
constexpr double kMaxCometE = 100;
// Every element finite, q and e within the ranges above.
bool IsUsableOrbit(const CometOrbit& orbit);

// The orbit from the texts of the element boxes (q, e, Peri, Node, Incl, MagH, MagK of `boxes`).
// False with the message for the first text that is not a number, or for a q or e out of range.
bool ReadCometOrbit(const CometLine& boxes, CometOrbit& out, std::string* error);

// The vector from the Earth to the Sun at a Julian day of dynamical time, referred to the J2000
// equator, in AU, from the VSOP87 Earth of the satellite library (good to a few 1e-6 AU). The
// engine's low-precision Sun is 5e-5 to 1.1e-4 AU off: seen from a comet 0.1 to 0.3 AU away, up to
// 2'.
std::array<double, 3> EarthToSunJ2000(double julianDay);

// The perihelion time as a Julian day (dynamical time, as the elements give it).
double PerihelionJulianDay(const PerihelionDate& perihelion);
// Days from the perihelion to an instant given as a Julian day of dynamical time.
double DaysSincePerihelion(const PerihelionDate& perihelion, double julianDay);

// The seven cells of a table row: date, RA, DEC, Delta, Elong., Phase, Magn. A value that is not
// finite shows as "-".
using CometRowTexts = std::array<std::string, 7>;
CometRowTexts FormatCometRow(int day, int month, int year, const CometPosition& position);

constexpr int kCometTableRows = 31;
constexpr int kMinCometDays = 5;
constexpr int kMaxCometDays = 31;

// The table: `calculate` runs the calculation for the main window's fields as they stand (which
// the caller has set from the comet window's) and leaves its records in `state`; it runs once
// before the table (the main window then shows the table's first day), then once per row, a day
// being added to the fields after each row. Each row places the comet and the Earth at the one
// instant of that calculation: the row's date at the fields' time, less the zone, plus deltaT.
// `days` is brought into 5..31; `pump` runs once per row (the message loop) and may be empty.
std::vector<CometRowTexts> ParabolicCometEphemeris(DateTimeFields& fields,
                                                   const engine::TEngineState& state,
                                                   const std::function<void()>& calculate,
                                                   const CometOrbit& orbit,
                                                   const PerihelionDate& perihelion, int days,
                                                   const std::function<void()>& pump = {});

// The texts of the element boxes that the report carries.
struct CometReportBoxes {
  std::string Name, Perihelion, Peri, Node, E, Incl, Q, MagH, Ref;
};
// The report's 50 lines: the header, the elements and always 31 table lines (missing rows as
// empty cells), each cell followed by two blanks.
std::vector<std::string> CometReportLines(const CometReportBoxes& boxes,
                                          const std::vector<CometRowTexts>& rows);

}  // namespace calculator
