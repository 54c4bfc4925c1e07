#include "core/shared_settings.h"

#include <string>

namespace core {

int ReadStoredLanguage(const IniFile& file) {
  return file.ReadInteger(std::string(kOptionsSection), std::string(kLanguageKey), slFrench);
}

void WriteStoredLanguage(IniFile& file, int language) {
  if (IsStoredLanguageNumber(language))
    file.WriteInteger(std::string(kOptionsSection), std::string(kLanguageKey), language);
}

}  // namespace core
