// The one place core needs the Windows API: replacing a file in one step.
#include <windows.h>

#include <string>

#include "core/text.h"

namespace core {

bool ReplaceWithMove(const std::string& from, const std::string& to, std::string* error) {
  const std::wstring wfrom = Utf8ToWide(from);
  const std::wstring wto = Utf8ToWide(to);
  if (MoveFileExW(wfrom.c_str(), wto.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  const DWORD code = GetLastError();
  if (error) {
    // The system's own words for the reason, then its number.
    wchar_t* text = nullptr;
    std::string reason;
    if (FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                           FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr) &&
        text) {
      reason = WideToUtf8(text);
      LocalFree(text);
      while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                                 reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    }
    *error = "Cannot replace file " + to + ": " + (reason.empty() ? "error" : reason) + " (error " +
             std::to_string(code) + ")";
  }
  return false;
}

}  // namespace core
