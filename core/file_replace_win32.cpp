// One of the places core needs the Windows API: replacing a file in one step, and the room left on
// an open file's disk.
#include <io.h>
#include <windows.h>
#include <winternl.h>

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

uintmax_t FreeDiskBytes(int fd) {
  // Asked of the file itself, not of its drive's root: Wine answers for a drive's root
  // (GetDiskFreeSpaceEx) from the file system of that root, not from the one the file is on.
  using Query = NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, FS_INFORMATION_CLASS);
  static const Query query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryVolumeInformationFile")));
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  FILE_FS_FULL_SIZE_INFORMATION info{};
  IO_STATUS_BLOCK status{};
  if (!query || file == INVALID_HANDLE_VALUE ||
      query(file, &status, &info, sizeof info, FileFsFullSizeInformation) != 0)
    return UINTMAX_MAX;
  return static_cast<uintmax_t>(info.CallerAvailableAllocationUnits.QuadPart) *
         info.SectorsPerAllocationUnit * info.BytesPerSector;
}

}  // namespace core
