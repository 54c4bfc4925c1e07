#include "core/link_file.h"

#include <cmath>

#include "core/ini_file.h"
#include "core/number_text.h"
#include "core/text.h"

namespace core {
namespace {

std::string TwoDigits(int value) {
  return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value);
}

// The site's letter, upper-cased; a typed text that is none of the two keeps the default.
std::string Hemisphere(const std::string& typed, char positive, char negative) {
  const std::string t = UpperCase(Trim(typed));
  if (t == std::string(1, negative)) return std::string(1, negative);
  return std::string(1, positive);
}

}  // namespace

std::vector<LinkFileEntry> LinkFileEntries(const LinkFileData& d) {
  std::vector<LinkFileEntry> e;
  e.push_back(
      {"DATE", "DATE",
       std::to_string(d.Day) + "/" + std::to_string(d.Month) + "/" + std::to_string(d.Year)});
  e.push_back({"DATE", "HEURE", TwoDigits(d.Hour) + "h" + TwoDigits(d.Minute)});
  e.push_back({"OBS", "LIEU", d.City});
  // The hemisphere letter keeps east apart from west and north from south.
  e.push_back(
      {"OBS", "LONGITUDE",
       FormatPaddedDms(d.Site.LongitudeDegrees, d.Site.LongitudeMinutes, d.Site.LongitudeSeconds) +
           Hemisphere(d.Site.LongitudeHemisphere, 'E', 'W')});
  e.push_back(
      {"OBS", "LATITUDE",
       FormatPaddedDms(d.Site.LatitudeDegrees, d.Site.LatitudeMinutes, d.Site.LatitudeSeconds) +
           Hemisphere(d.Site.LatitudeHemisphere, 'N', 'S')});
  e.push_back({"OBS", "ALTITUDE", FloatToStr(d.Altitude)});
  static const char* const kSections[] = {"SOLEIL", "LUNE",    "MERCURE", "VENUS",
                                          "MARS",   "JUPITER", "SATURNE"};
  for (size_t i = 0; i < d.Bodies.size(); ++i) {
    const LinkBodyPosition& b = d.Bodies[i];
    e.push_back({kSections[i], "RA", HoursToHmsStr(b.RA)});
    e.push_back({kSections[i], "DEC", DegToDmsStr(b.Dec, 3)});
    e.push_back({kSections[i], "ALT", FloatToStr(RoundTo(b.Altitude, -2)) + "°"});
  }
  return e;
}

bool WriteLinkFile(const std::string& path, const LinkFileData& data, std::string* error) {
  IniFile ini(path);
  // A file that exists but cannot be read would lose its other content if written over.
  if (ini.LoadError()) {
    if (error) *error = "Impossible d'écrire dans " + path;
    return false;
  }
  for (const LinkFileEntry& entry : LinkFileEntries(data))
    ini.WriteString(entry.Section, entry.Key, entry.Value);
  std::string why;
  if (!ini.Save(&why, true)) {
    if (error) *error = "Impossible d'écrire dans " + path;
    return false;
  }
  return true;
}

}  // namespace core
