#pragma once
// The link file "DATABASE/linkpellary.INI": Noctilane writes the date, the site and the positions
// of the seven bodies of its last calculation; Pellary's import copies the values into a report
// as they stand. All values are display texts.

#include <array>
#include <string>
#include <vector>

#include "core/city_list.h"

namespace core {

constexpr const char* kLinkFileRelativePath = "DATABASE/linkpellary.INI";

struct LinkBodyPosition {
  double RA = 0;        // hours
  double Dec = 0;       // degrees
  double Altitude = 0;  // degrees above the horizon
};

struct LinkFileData {
  int Day = 1, Month = 1, Year = 2000;
  int Hour = 0, Minute = 0;  // the local time as typed
  std::string City;
  TSiteFields Site;     // with the hemispheres
  double Altitude = 0;  // metres
  // Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn.
  std::array<LinkBodyPosition, 7> Bodies{};
};

struct LinkFileEntry {
  std::string Section, Key, Value;  // UTF-8
};
// The 27 keys in the order they are written.
std::vector<LinkFileEntry> LinkFileEntries(const LinkFileData& data);

// Writes the keys into the file at `path`, each replaced in place when the file exists (anything
// else in it stays). False with "Impossible d'écrire dans <path>" in `error`.
bool WriteLinkFile(const std::string& path, const LinkFileData& data, std::string* error);

}  // namespace core
