#include "sharedwin/locale_decimal.h"

#include <windows.h>

namespace sharedwin {

char LocaleDecimalSeparator() {
  wchar_t buffer[8] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) > 0 && buffer[0] < 128)
    return static_cast<char>(buffer[0]);
  return '.';
}

}  // namespace sharedwin
