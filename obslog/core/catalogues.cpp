#include "obslog/core/catalogues.h"

#include <string_view>

#include "core/files.h"
#include "core/number_text.h"
#include "core/text.h"

namespace obslog {

namespace {

std::string Field(const std::string& line, int n) { return core::ExtractField(line, ";", n); }

}  // namespace

std::string CatalogueItem(Catalogue catalogue, const std::string& line) {
  switch (catalogue) {
    case Catalogue::Messier:
      return Field(line, 0);
    case Catalogue::Caldwell:
      return Field(line, 1) + "  " + Field(line, 8);
    case Catalogue::Own:
      return Field(line, 0) + "  " + Field(line, 7);
  }
  return {};
}

std::optional<std::string> CaldwellType(const std::string& code) {
  static const std::pair<std::string_view, std::string_view> kTypes[] = {
      {"AO", "Amas ouvert"},          {"AG", "Amas globulaire"},      {"GS", "Galaxie spirale"},
      {"GE", "Galaxie elliptique"},   {"GI", "Galaxie irrégulière"},  {"DN", "Dark Nebula"},
      {"RSN", "Supernovae rémanent"}, {"NP", "Nébuleuse planétaire"}, {"ND", "Nébuleuse diffuse"},
  };
  for (const auto& [c, type] : kTypes)
    if (code == c) return std::string(type);
  return std::nullopt;
}

CatalogueValues MapCatalogueLine(Catalogue catalogue, const std::string& line) {
  CatalogueValues v;
  auto f = [&](int n) { return Field(line, n); };
  switch (catalogue) {
    case Catalogue::Messier:
      v.objet_obs = f(0) + ", " + f(1);
      v.constell = f(4);
      v.type = f(5);
      v.AD = f(6);
      v.DEC = f(7);
      v.magnitude = f(8);
      v.dimensions = f(9);
      break;
    case Catalogue::Caldwell:
      v.objet_obs = f(1) + "  " + f(8);
      v.constell = f(2);
      v.type = CaldwellType(f(3));
      v.AD = f(5);
      v.DEC = f(6);
      v.magnitude = f(4);
      v.dimensions = f(7);
      break;
    case Catalogue::Own:
      v.objet_obs = f(0) + "  " + f(7);
      v.constell = f(1);
      v.type = f(2);
      v.AD = f(4);
      v.DEC = f(5);
      v.magnitude = f(3);
      v.dimensions = f(6);
      break;
  }
  return v;
}

std::string ValidateOwnObject(const OwnObject& o) {
  if (o.number.empty()) return "Veuillez remplir tous les Champs";
  for (const std::string* text :
       {&o.number, &o.constell, &o.type, &o.magnitude, &o.ra, &o.dec, &o.size, &o.name}) {
    if (text->find_first_of(";\r\n") != std::string::npos)
      return "Le caractère \";\" et les retours à la ligne ne sont pas admis : « " + *text + " ».";
    std::string encoded;
    if (!core::Utf8ToCp1252(*text, encoded))
      return "« " + *text + " » contient un caractère que le catalogue ne peut pas enregistrer.";
  }
  return {};
}

void FillMissingWithQuestionMarks(OwnObject& o) {
  for (std::string* text : {&o.constell, &o.type, &o.magnitude, &o.ra, &o.dec, &o.size, &o.name})
    if (text->empty()) *text = "?";
}

std::string FormatOwnObject(const OwnObject& o) {
  return o.number + ";" + o.constell + ";" + o.type + ";" + o.magnitude + ";" + o.ra + ";" + o.dec +
         ";" + o.size + ";" + o.name;
}

bool AppendOwnObject(const std::string& path, const OwnObject& object, std::string* error) {
  const std::string why = ValidateOwnObject(object);
  if (!why.empty()) {
    if (error) *error = why;
    return false;
  }
  std::string line;
  core::Utf8ToCp1252(FormatOwnObject(object), line);
  std::string existing;
  if (core::FileExists(path)) {
    if (!core::ReadFileBytes(path, existing, error)) return false;
  }
  // The last object stays whole when the file lacks its final line break.
  const bool needsBreak = !existing.empty() && existing.back() != '\n' && existing.back() != '\r';
  return core::AppendFileBytes(path, (needsBreak ? "\r\n" : "") + line + "\r\n", error);
}

}  // namespace obslog
