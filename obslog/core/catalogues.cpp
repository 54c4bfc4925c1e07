#include "obslog/core/catalogues.h"

#include <string_view>

#include "core/files.h"
#include "core/number_text.h"
#include "core/text.h"
#include "obslog/core/report_columns.h"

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

std::vector<std::pair<std::string, std::string>> ReportValues(const CatalogueValues& v) {
  std::vector<std::pair<std::string, std::string>> values = {{"objet_obs", v.objet_obs},
                                                             {"constell", v.constell}};
  if (v.type) values.emplace_back("type", *v.type);
  for (const auto& [column, text] :
       {std::pair{"AD", &v.AD}, std::pair{"DEC", &v.DEC}, std::pair{"magnitude", &v.magnitude},
        std::pair{"dimensions", &v.dimensions}})
    values.emplace_back(column, *text);
  return values;
}

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
}  // namespace

bool ReadCatalogueLines(const std::string& path, std::vector<std::string>& lines,
                        std::string* error) {
  std::string bytes;
  if (!core::ReadFileBytes(path, bytes, error)) return false;
  if (std::string_view(bytes).substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    lines = core::SplitLines(std::string_view(bytes).substr(kUtf8Mark.size()));
    return true;
  }
  lines = core::SplitLines(bytes);
  for (std::string& line : lines) line = core::Cp1252ToUtf8(line);
  return true;
}

OwnObjectRefusal CheckOwnObject(const OwnObject& o) {
  using Kind = OwnObjectRefusal::Kind;
  if (o.number.empty()) return {Kind::MissingNumber, {}, {}, 0};
  for (const std::string* text :
       {&o.number, &o.constell, &o.type, &o.magnitude, &o.ra, &o.dec, &o.size, &o.name})
    if (text->find_first_of(";\r\n") != std::string::npos) return {Kind::Separator, *text, {}, 0};
  // What a pick of the object would write, checked as the report holds it.
  if (const auto overlong =
          FindOverlongValue(ReportValues(MapCatalogueLine(Catalogue::Own, FormatOwnObject(o)))))
    return {Kind::TooLong, overlong->text, overlong->column, overlong->width};
  return {};
}

std::string OwnObjectRefusalMessage(const OwnObjectRefusal& refusal, const TLanguageTexts& texts,
                                    std::string_view label) {
  switch (refusal.kind) {
    case OwnObjectRefusal::Kind::None:
      break;
    case OwnObjectRefusal::Kind::MissingNumber:
      return "Veuillez remplir tous les Champs";
    case OwnObjectRefusal::Kind::Separator:
      return FillMessage(texts.SeparatorRefused, {refusal.text});
    case OwnObjectRefusal::Kind::TooLong:
      return FillMessage(texts.ValueTooLong, {refusal.text, label, std::to_string(refusal.width)});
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
  if (const OwnObjectRefusal refusal = CheckOwnObject(object)) {
    if (error) *error = OwnObjectRefusalMessage(refusal, FrenchTexts(), refusal.column);
    return false;
  }
  const std::string line = FormatOwnObject(object);
  std::string existing;
  if (core::FileExists(path)) {
    if (!core::ReadFileBytes(path, existing, error)) return false;
  }
  // The last object stays whole when the file lacks its final line break.
  const bool needsBreak = !existing.empty() && existing.back() != '\n' && existing.back() != '\r';
  const std::string before = needsBreak ? "\r\n" : "";
  const bool utf8 = std::string_view(existing).substr(0, kUtf8Mark.size()) == kUtf8Mark;
  if (utf8) return core::AppendFileBytes(path, before + line + "\r\n", error);
  std::string encoded;
  if (core::Utf8ToCp1252(line, encoded))
    return core::AppendFileBytes(path, before + encoded + "\r\n", error);
  // A character the code page lacks: the file becomes UTF-8 as a whole, its lines and their
  // breaks as they were.
  std::string text(kUtf8Mark);
  text += core::Cp1252ToUtf8(existing) + before + line + "\r\n";
  return core::ReplaceFileAtomically(path, text, error);
}

}  // namespace obslog
