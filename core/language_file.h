#pragma once
// The language files of both programs, "LANG\<stem><code>.ini" (Noctilane "language_fr.ini",
// Pellary "language_cr_fr.ini"): INI files in Windows-1252, or UTF-8 after a byte-order mark. The
// built-in French text of a key is its default, so a missing file, an unknown language or a
// missing key shows French.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/ini_file.h"

namespace core {

// A language both programs offer.
struct TLanguage {
  std::string_view Name;  // "francais", as the menus and the loaders name it
  std::string_view Code;  // "fr": the end of the file name
  int StoredNumber;       // [OPTIONS] LANGUE of Noctilane.INI; 0 when the language is not stored
};
constexpr int kLanguageCount = 7;
// French, English, German, Spanish, Italian, Ukrainian, Russian: the order of both menus.
const std::array<TLanguage, kLanguageCount>& SharedLanguages();
// The language of a name, or null.
const TLanguage* FindSharedLanguage(std::string_view name);
// The language of a stored LANGUE value 1..4, or null.
const TLanguage* SharedLanguageOfStoredNumber(int number);

constexpr std::string_view kNoctilaneLanguageStem = "language_";
constexpr std::string_view kPellaryLanguageStem = "language_cr_";
// "LANG/" + stem + code + ".ini", relative to the program folder.
std::string LanguageFilePath(std::string_view stem, const TLanguage& language);

// One language file as read; without a file every key gives its default.
class LanguageFile {
 public:
  LanguageFile() = default;  // no file: every default
  explicit LanguageFile(IniFile file) : file_(std::move(file)) {}
  // Reads the file at `path`; a missing file is one without keys.
  static LanguageFile Open(const std::string& path) { return LanguageFile(IniFile(path)); }

  bool HasFile() const { return file_.has_value(); }
  // The key's text up to a NUL (where a window's text ends), without leading and trailing
  // blanks; the default (cut and trimmed the same way) when
  // there is no file or no such key.
  std::string Text(std::string_view section, std::string_view key,
                   std::string_view frenchDefault) const;

 private:
  std::optional<IniFile> file_;
};

}  // namespace core
