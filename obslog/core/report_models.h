#pragma once
// Report models ("DATABASE/<name>.mymod"): an INI file with one section "MyMod Pellary" holding a
// site, an instrument and a camera, and the import of what Noctilane leaves in its link file.
#include <string>
#include <vector>

#include "core/ini_file.h"
#include "obslog/core/language_table.h"
#include "obslog/core/report_writers.h"

namespace obslog {

constexpr const char* kModelSection = "MyMod Pellary";
constexpr const char* kLinkFilePath = "DATABASE/linkpellary.INI";

// The 13 keys in the order they are written, each with the report column it fills.
struct ModelKey {
  const char* key;
  const char* column;
};
const std::vector<ModelKey>& ModelKeys();

// Why `name` cannot be a model's file name, in words of `texts`' language (the empty name keeps
// its own ">> ERROR : Missing Name"), or empty. Any name the file system takes as one file name
// in DATABASE is a model's name, in any script: no folder separators, not "." or "..", none of
// <>:"/\|?* nor control characters, no trailing dot or blank, not a reserved device name (CON,
// NUL, COM1 ...).
std::string ValidateModelName(const std::string& name, const TLanguageTexts& texts = FrenchTexts());
// "DATABASE/<name>.mymod" below `dir` ("" for the current directory).
std::string ModelPath(const std::string& dir, const std::string& name);

// Writes the 13 keys (missing columns as empty texts) into the model file, keeping any other
// content of an existing file: Windows-1252, or UTF-8 after its mark when a value needs it (the
// reader takes both). False with a message in `error` (name refused, write failed).
bool WriteReportModel(const std::string& dir, const std::string& name, const ReportTexts& values,
                      std::string* error);
// The 13 columns from a model file; a missing key gives the empty text.
ReportTexts ReadReportModel(const core::IniFile& model);
// Why a model file gives a new report nothing (in the interface's language, naming the file), or
// empty when
// `values` (what ReadReportModel gave) holds a value: the file could not be read, has no section
// "MyMod Pellary", or none of its keys has a value.
std::string EmptyModelMessage(const core::IniFile& model, const ReportTexts& values,
                              const TLanguageTexts& texts);

// What the import window asks for.
struct LinkImportChoice {
  bool dateTime = true;  // [DATE] DATE, HEURE
  bool site = true;      // [OBS] LIEU, LATITUDE, LONGITUDE, ALTITUDE
  bool body = false;     // the coordinates and altitude of `bodyText`'s section
  std::string bodyText;  // "Soleil", "Lune", "Mercure", "Vénus", "Mars", "Jupiter", "Saturne"
};
// The report columns the import writes, values copied as they stand (a site written with or
// without its hemisphere letters alike). With a body: objet_obs, type "Planète" and, for a body
// of the table, AD, DEC and the comment "Hauteur de … : " followed by its altitude.
ReportTexts ImportFromLinkFile(const core::IniFile& link, const LinkImportChoice& choice);

}  // namespace obslog
