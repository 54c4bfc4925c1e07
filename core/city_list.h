#pragma once
// The city list "DATABASE\city.csv", shared with Pellary: one city a line, nine ";"-separated
// fields (name; latitude degrees; minutes; seconds; N|S; longitude degrees; minutes; seconds;
// E|W), no header, no quoting, CR LF, Windows-1252. A city is known by its line number.

#include <string>
#include <vector>

namespace core {

constexpr const char* kCityListPath = "DATABASE/city.csv";

// A site as the settings windows show it: sexagesimal degrees and a hemisphere letter.
struct TSiteFields {
  int LatitudeDegrees = 0, LatitudeMinutes = 0, LatitudeSeconds = 0;
  std::string LatitudeHemisphere = "N";  // "N" or "S"; typed text possible
  int LongitudeDegrees = 0, LongitudeMinutes = 0, LongitudeSeconds = 0;
  std::string LongitudeHemisphere = "E";  // "E" or "W"

  bool operator==(const TSiteFields&) const = default;
};

struct TCityEntry {
  std::string Name;
  int LatitudeDegrees = 0, LatitudeMinutes = 0, LatitudeSeconds = 0;
  std::string LatitudeHemisphere = "N";
  int LongitudeDegrees = 0, LongitudeMinutes = 0, LongitudeSeconds = 0;
  std::string LongitudeHemisphere = "E";
};

// Every line of the list. Throws Error naming the file when it cannot be read.
std::vector<std::string> ReadCityLines(const std::string& path);
// Field 0 of every line, in file order.
std::vector<std::string> CityNames(const std::vector<std::string>& lines);
// Reads lines 0..index of the file; false (line untouched) when the file is shorter or unreadable.
bool ReadCityLine(const std::string& path, int index, std::string& line);

// Puts fields 1..8 of a city line into the site fields in their order. Throws Error at the
// first number field that is not an integer; the fields before it keep their new values.
void ApplyCityLine(const std::string& line, TSiteFields& fields);

// "Name;45;45;0;N;4;50;0;E".
std::string FormatCityLine(const TCityEntry& city);
// Why the city cannot be added: an empty name, a ";" or a line break in a text (it would shift
// the fields of the line or split it, for both programs), a character the 8-bit list cannot
// store, or a site off the globe. A program says it in its own words.
enum class TCityRefusal {
  None,
  EmptyName,
  NameSeparator,
  HemisphereSeparator,
  Unencodable,
  OutOfRange
};
TCityRefusal CheckCityEntry(const TCityEntry& city);
// The same as a French message for the user, or empty when the city can be added.
std::string ValidateCityEntry(const TCityEntry& city);
// Appends the city as one whole line. A file that does not end with a line break gets one first,
// so that the last city stays intact. Throws Error when the entry is refused or the file is
// missing or cannot be written; nothing is written then.
void AppendCity(const std::string& path, const TCityEntry& city);

}  // namespace core
