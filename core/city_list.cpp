#include "core/city_list.h"

#include <cstdio>

#include "core/error.h"
#include "core/files.h"
#include "core/number_text.h"
#include "core/text.h"

namespace core {

namespace {

constexpr const char* kEmptyFieldsMessage = "Veuillez remplir tous les Champs";

// The file name as the user knows it.
std::string ShownPath(const std::string& path) {
  std::string shown = path;
  for (char& c : shown)
    if (c == '/') c = '\\';
  return shown;
}

int IntegerField(const std::string& line, int index) {
  int value;
  const std::string text = ExtractField(line, ";", index);
  if (!TryStrToInt(text, value)) throw Error("'" + text + "' is not a valid integer value");
  return value;
}

bool HasSeparatorOrLineBreak(const std::string& text) {
  return text.find_first_of(";\r\n") != std::string::npos;
}

}  // namespace

std::vector<std::string> ReadCityLines(const std::string& path) {
  std::vector<std::string> lines;
  std::string error;
  if (!FileExists(path))
    throw Error("Cannot open file \"" + ShownPath(path) + "\". The file does not exist.");
  if (!ReadTextLines(path, lines, &error))
    throw Error("Cannot open file \"" + ShownPath(path) + "\". " + error);
  return lines;
}

std::vector<std::string> CityNames(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  names.reserve(lines.size());
  for (const std::string& line : lines) names.push_back(ExtractField(line, ";", 0));
  return names;
}

bool ReadCityLine(const std::string& path, int index, std::string& line) {
  if (index < 0) return false;
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines, nullptr)) return false;
  if (static_cast<size_t>(index) >= lines.size()) return false;
  line = lines[static_cast<size_t>(index)];
  return true;
}

void ApplyCityLine(const std::string& line, TSiteFields& fields) {
  fields.LatitudeDegrees = IntegerField(line, 1);
  fields.LatitudeMinutes = IntegerField(line, 2);
  fields.LatitudeSeconds = IntegerField(line, 3);
  fields.LatitudeHemisphere = ExtractField(line, ";", 4);
  fields.LongitudeDegrees = IntegerField(line, 5);
  fields.LongitudeMinutes = IntegerField(line, 6);
  fields.LongitudeSeconds = IntegerField(line, 7);
  fields.LongitudeHemisphere = ExtractField(line, ";", 8);
}

std::string FormatCityLine(const TCityEntry& c) {
  return c.Name + ";" + std::to_string(c.LatitudeDegrees) + ";" +
         std::to_string(c.LatitudeMinutes) + ";" + std::to_string(c.LatitudeSeconds) + ";" +
         c.LatitudeHemisphere + ";" + std::to_string(c.LongitudeDegrees) + ";" +
         std::to_string(c.LongitudeMinutes) + ";" + std::to_string(c.LongitudeSeconds) + ";" +
         c.LongitudeHemisphere;
}

TCityRefusal CheckCityEntry(const TCityEntry& c) {
  if (c.Name.empty()) return TCityRefusal::EmptyName;
  if (HasSeparatorOrLineBreak(c.Name)) return TCityRefusal::NameSeparator;
  if (HasSeparatorOrLineBreak(c.LatitudeHemisphere) ||
      HasSeparatorOrLineBreak(c.LongitudeHemisphere))
    return TCityRefusal::HemisphereSeparator;
  std::string bytes;
  if (!Utf8ToCp1252(FormatCityLine(c), bytes)) return TCityRefusal::Unencodable;
  // A site off the globe would be read back by both programs as a wrong place.
  auto inRange = [](int v, int max) { return v >= 0 && v <= max; };
  if (!inRange(c.LatitudeDegrees, 90) || !inRange(c.LongitudeDegrees, 180) ||
      !inRange(c.LatitudeMinutes, 59) || !inRange(c.LatitudeSeconds, 59) ||
      !inRange(c.LongitudeMinutes, 59) || !inRange(c.LongitudeSeconds, 59))
    return TCityRefusal::OutOfRange;
  return TCityRefusal::None;
}

std::string ValidateCityEntry(const TCityEntry& c) {
  switch (CheckCityEntry(c)) {
    case TCityRefusal::None:
      break;
    case TCityRefusal::EmptyName:
      return kEmptyFieldsMessage;
    case TCityRefusal::NameSeparator:
      return "Le nom de la ville ne peut contenir ni \";\" ni retour à la ligne.";
    case TCityRefusal::HemisphereSeparator:
      return "Les hémisphères ne peuvent contenir ni \";\" ni retour à la ligne.";
    case TCityRefusal::Unencodable:
      return "Le nom de la ville contient un caractère que la liste des villes ne peut pas "
             "enregistrer.";
    case TCityRefusal::OutOfRange:
      return "Les degrés (0 à 90 en latitude, 0 à 180 en longitude), les minutes et les secondes "
             "(0 à 59) de la ville sont hors limites.";
  }
  return std::string();
}

void AppendCity(const std::string& path, const TCityEntry& city) {
  const std::string refusal = ValidateCityEntry(city);
  if (!refusal.empty()) throw Error(refusal);
  if (!FileExists(path))
    throw Error("Cannot open file \"" + ShownPath(path) + "\". The file does not exist.");
  std::string existing, error;
  if (!ReadFileBytes(path, existing, &error))
    throw Error("Cannot open file \"" + ShownPath(path) + "\". " + error);
  std::string bytes;
  Utf8ToCp1252(FormatCityLine(city), bytes);
  bytes += "\r\n";
  if (!existing.empty() && existing.back() != '\n' && existing.back() != '\r')
    bytes = "\r\n" + bytes;
  if (!AppendFileBytes(path, bytes, &error))
    throw Error("Cannot write file \"" + ShownPath(path) + "\". " + error);
}

}  // namespace core
