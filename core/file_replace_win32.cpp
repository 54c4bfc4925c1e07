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
  if (error) *error = "Cannot replace file " + to + " (error " + std::to_string(GetLastError()) + ")";
  return false;
}

}  // namespace core
