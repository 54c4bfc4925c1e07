#include "core/language_file.h"

#include "core/text.h"

namespace core {

const std::array<TLanguage, kLanguageCount>& SharedLanguages() {
  static const std::array<TLanguage, kLanguageCount> languages = {{
      {"francais", "fr", 1},
      {"anglais", "uk", 2},
      {"allemand", "de", 4},
      {"espanol", "es", 3},
      {"italien", "it", 0},
      {"ukrainien", "ua", 0},
      {"russe", "ru", 0},
  }};
  return languages;
}

const TLanguage* FindSharedLanguage(std::string_view name) {
  for (const TLanguage& l : SharedLanguages())
    if (l.Name == name) return &l;
  return nullptr;
}

const TLanguage* SharedLanguageOfStoredNumber(int number) {
  if (number < 1 || number > 4) return nullptr;
  for (const TLanguage& l : SharedLanguages())
    if (l.StoredNumber == number) return &l;
  return nullptr;
}

std::string LanguageFilePath(std::string_view stem, const TLanguage& language) {
  std::string path = "LANG/";
  path += stem;
  path += language.Code;
  path += ".ini";
  return path;
}

namespace {
// A text ends at a NUL, as a window's text does: both programs show the same.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }
}  // namespace

std::string LanguageFile::Text(std::string_view section, std::string_view key,
                               std::string_view frenchDefault) const {
  // The profile routines drop the trailing blanks of a default as of a value.
  std::string def = Trim(UpToNul(frenchDefault));
  if (!file_) return def;
  return Trim(UpToNul(file_->ReadString(std::string(section), std::string(key), def)));
}

}  // namespace core
