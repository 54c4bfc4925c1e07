#include "obslog/core/report_models.h"

#include <algorithm>
#include <string_view>

#include "core/files.h"
#include "core/text.h"

namespace obslog {

const std::vector<ModelKey>& ModelKeys() {
  static const std::vector<ModelKey> kKeys = {
      {"LIEU", "lieu"},
      {"LATITUDE", "latitude"},
      {"LONGITUDE", "longitude"},
      {"ALTITUDE", "altitude"},
      {"INSTRUMENT", "instrument"},
      {"DIAMETRE", "diametre"},
      {"FOCALE", "focale"},
      {"F/D", "rapportouv"},
      {"OCULAIRE", "oculaire"},
      {"MONTURE", "monture"},
      {"APAREIL_ACQU", "apareil_acqui"},
      {"MODELE", "modele"},
      {"FILTRE", "filtre"},
  };
  return kKeys;
}

std::string ValidateModelName(const std::string& name, const TLanguageTexts& texts) {
  if (name.empty()) return ">> ERROR : Missing Name";
  const std::string refused = FillMessage(texts.ModelNameRefused, {name});
  if (name == "." || name == ".." || !core::IsValidUtf8(name)) return refused;
  for (const unsigned char c : name)
    if (c < 0x20 || c == 0x7F ||
        std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos)
      return refused;
  if (name.back() == '.' || name.back() == ' ') return refused;
  // Windows opens a device for these names, whatever the extension.
  std::string stem = core::UpperCase(name.substr(0, name.find('.')));
  static const char* const kDevices[] = {
      "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
      "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
  for (const char* device : kDevices)
    if (stem == device) return refused;
  // Letters of any script: the file is opened, listed and written by its Unicode name.
  return {};
}

std::string ModelPath(const std::string& dir, const std::string& name) {
  return (dir.empty() ? "" : dir + "/") + "DATABASE/" + name + ".mymod";
}

bool WriteReportModel(const std::string& dir, const std::string& name, const ReportTexts& values,
                      std::string* error) {
  const std::string why = ValidateModelName(name);
  if (!why.empty()) {
    if (error) *error = why;
    return false;
  }
  core::IniFile model(ModelPath(dir, name));
  // A model is a file for people: a place in Cyrillic makes it UTF-8 rather than unwritable.
  model.SetUtf8WhenNeeded(true);
  if (model.LoadError()) {
    if (error) *error = model.LoadErrorText();
    return false;
  }
  for (const ModelKey& k : ModelKeys()) {
    const auto it = values.find(k.column);
    model.WriteString(kModelSection, k.key, it == values.end() ? "" : it->second);
  }
  return model.Save(error, true);
}

ReportTexts ReadReportModel(const core::IniFile& model) {
  ReportTexts values;
  for (const ModelKey& k : ModelKeys())
    values[k.column] = model.ReadString(kModelSection, k.key, "");
  return values;
}

std::string EmptyModelMessage(const core::IniFile& model, const ReportTexts& values,
                              const TLanguageTexts& texts) {
  for (const auto& [column, text] : values)
    if (!text.empty()) return {};
  const std::vector<std::string> sections = model.ReadSections();
  std::string why;
  if (model.LoadError())
    why = FillMessage(texts.EmptyModelUnreadable, {model.LoadErrorText()});
  else if (!core::FileExists(model.Path()))
    why = texts.EmptyModelMissing;
  else if (std::none_of(sections.begin(), sections.end(), [](const std::string& name) {
             return core::SameTextNoCase(name, kModelSection);
           }))
    why = FillMessage(texts.EmptyModelNoSection, {kModelSection});
  else
    why = texts.EmptyModelNoValue;
  return FillMessage(texts.EmptyModel, {model.Path(), why});
}

ReportTexts ImportFromLinkFile(const core::IniFile& link, const LinkImportChoice& choice) {
  ReportTexts r;
  auto read = [&](const char* section, const char* key) {
    return link.ReadString(section, key, "");
  };
  if (choice.dateTime) {
    r["Date"] = read("DATE", "DATE");
    r["heure"] = read("DATE", "HEURE");
  }
  if (choice.site) {
    r["lieu"] = read("OBS", "LIEU");
    r["latitude"] = read("OBS", "LATITUDE");
    r["longitude"] = read("OBS", "LONGITUDE");
    r["altitude"] = read("OBS", "ALTITUDE");
  }
  if (choice.body) {
    static const struct {
      const char* text;
      const char* section;
      const char* prefix;
    } kBodies[] = {
        {"Soleil", "SOLEIL", "Hauteur du Soleil : "},
        {"Lune", "LUNE", "Hauteur de la Lune : "},
        {"Mercure", "MERCURE", "Hauteur de Mercure : "},
        {"Vénus", "VENUS", "Hauteur de Vénus : "},
        {"Mars", "MARS", "Hauteur de Mars : "},
        {"Jupiter", "JUPITER", "Hauteur de Jupiter : "},
        {"Saturne", "SATURNE", "Hauteur de Saturne : "},
    };
    r["objet_obs"] = choice.bodyText;
    r["type"] = "Planète";
    for (const auto& b : kBodies) {
      if (choice.bodyText != b.text) continue;
      // The Sun and the Moon are no planets: their reports carry no type.
      if (choice.bodyText == "Soleil" || choice.bodyText == "Lune") r["type"] = "";
      r["AD"] = read(b.section, "RA");
      r["DEC"] = read(b.section, "DEC");
      r["commentaires"] = b.prefix + read(b.section, "ALT");
    }
  }
  return r;
}

}  // namespace obslog
