#pragma once
// The three object catalogues of DATABASE: Messier, Caldwell and the user's own ("autres.csv").
// ";"-separated lines without header or quoting; an item's position in a pick-list is its line
// number, blank lines included. Each catalogue maps a line to the report's observed-object fields.
#include <optional>
#include <string>
#include <vector>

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

// The Caldwell type codes, exact and case-sensitive ("ND" → "Nébuleuse diffuse").
std::optional<std::string> CaldwellType(const std::string& code);

// One object of the user's catalogue as typed in the editing window: number, constellation,
// type, magnitude, RA, DEC, size, name.
struct OwnObject {
  std::string number, constell, type, magnitude, ra, dec, size, name;
};
// Why the object cannot be added (a French message), or empty: the number is required; a ";" or
// a line break would shift or split the line.
std::string ValidateOwnObject(const OwnObject& object);
// Empty texts other than the number become "?" (the editors show it too).
void FillMissingWithQuestionMarks(OwnObject& object);
// "number;constell;type;magnitude;RA;DEC;size;name".
std::string FormatOwnObject(const OwnObject& object);
// Appends the object as one whole line, creating the file when missing; a file that does not end
// with a line break gets one first. False with a message in `error` (nothing written).
bool AppendOwnObject(const std::string& path, const OwnObject& object, std::string* error);

}  // namespace obslog
