#pragma once
// The settings file both programs share, Noctilane.INI in the program folder, and the keys both
// read and write. Each program rewrites only its own keys and these, and leaves every other line.

#include <string_view>

#include "core/ini_file.h"

namespace core {

constexpr const char* kSettingsFileName = "Noctilane.INI";

// [OPTIONS] LANGUE: the language both programs start in. Only French, English, Spanish and German
// have a number; choosing another language writes nothing.
constexpr std::string_view kOptionsSection = "OPTIONS";
constexpr std::string_view kLanguageKey = "LANGUE";
enum TStoredLanguage : int { slNone = 0, slFrench = 1, slEnglish = 2, slSpanish = 3, slGerman = 4 };
constexpr bool IsStoredLanguageNumber(int number) {
  return number >= slFrench && number <= slGerman;
}

// LANGUE as stored; French when missing or not an integer. A value outside 1..4 is read as it
// stands (neither program then applies a language at start).
int ReadStoredLanguage(const IniFile& file);
// Writes LANGUE for 1..4; for any other language the stored value stays.
void WriteStoredLanguage(IniFile& file, int language);

}  // namespace core
