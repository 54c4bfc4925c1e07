#pragma once
// The three object catalogues of DATABASE: Messier, Caldwell and the user's own ("autres.csv").
// ";"-separated lines without header or quoting; an item's position in a pick-list is its line
// number, blank lines included. Each catalogue maps a line to the report's observed-object fields.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "obslog/core/language_table.h"

namespace obslog {

enum class Catalogue { Messier, Caldwell, Own };

constexpr const char* kMessierPath = "DATABASE/messier.csv";
constexpr const char* kCaldwellPath = "DATABASE/caldwell.csv";
constexpr const char* kOwnCataloguePath = "DATABASE/autres.csv";

// The pick-list text of one line ("M 31"; Caldwell "C 14  NGC 869"; own "HR 7417  Albiréo").
std::string CatalogueItem(Catalogue catalogue, const std::string& line);

// What a chosen line writes into the report. `type` is empty when the report's type stays as it
// was (a Caldwell code outside the table).
struct CatalogueValues {
  std::string objet_obs, constell, AD, DEC, magnitude, dimensions;
  std::optional<std::string> type;
};
CatalogueValues MapCatalogueLine(Catalogue catalogue, const std::string& line);
// The report columns and their texts, in the order they are written.
std::vector<std::pair<std::string, std::string>> ReportValues(const CatalogueValues& values);

// The lines of a catalogue file as UTF-8: Windows-1252, or UTF-8 after its byte-order mark (the
// own catalogue once it holds a character Windows-1252 lacks). False with a message in `error`.
bool ReadCatalogueLines(const std::string& path, std::vector<std::string>& lines,
                        std::string* error = nullptr);

// The Caldwell type codes, exact and case-sensitive ("ND" → "Nébuleuse diffuse").
std::optional<std::string> CaldwellType(const std::string& code);

// One object of the user's catalogue as typed in the editing window: number, constellation,
// type, magnitude, RA, DEC, size, name.
struct OwnObject {
  std::string number, constell, type, magnitude, ra, dec, size, name;
};
// Why an object cannot be added: the number is required; a ";" or a line break would shift or
// split the line; a value longer than the report column a pick of it fills would be cut there
// (the number, two blanks and the name fill objet_obs).
struct OwnObjectRefusal {
  enum class Kind { None, MissingNumber, Separator, TooLong };
  Kind kind = Kind::None;
  std::string text;    // Separator and TooLong: the text refused
  std::string column;  // TooLong: the report column
  int width = 0;       // TooLong: its width in characters
  explicit operator bool() const { return kind != Kind::None; }
};
OwnObjectRefusal CheckOwnObject(const OwnObject& object);
// The refusal in words of `texts`' language, the column named by `label` (the empty number keeps
// its own text, "Veuillez remplir tous les Champs"); empty for no refusal.
std::string OwnObjectRefusalMessage(const OwnObjectRefusal& refusal, const TLanguageTexts& texts,
                                    std::string_view label);
// Empty texts other than the number become "?" (the editors show it too).
void FillMissingWithQuestionMarks(OwnObject& object);
// "number;constell;type;magnitude;RA;DEC;size;name".
std::string FormatOwnObject(const OwnObject& object);
// Appends the object as one whole line, creating the file when missing; a file that does not end
// with a line break gets one first. The file stays 8-bit Windows-1252 while every character fits
// (its bytes before the new line untouched); a character it lacks makes the whole file UTF-8
// after its byte-order mark, replaced in one step, every line reading back the same. False with a
// message in `error` (nothing written).
bool AppendOwnObject(const std::string& path, const OwnObject& object, std::string* error);

}  // namespace obslog
