#include "winui/shell_open.h"

#include <windows.h>

#include <shellapi.h>

#include "core/text.h"

namespace winui {

namespace {

ShellOpen& ShellOpenHook() {
  static ShellOpen hook;
  return hook;
}

void Execute(const std::string& target, const wchar_t* verb, ULONG mask,
             const std::string& parameters = {}) {
  if (ShellOpenHook()) {
    ShellOpenHook()(parameters.empty() ? target : target + " " + parameters);
    return;
  }
  const std::wstring wide = core::Utf8ToWide(target);
  const std::wstring wideParameters = core::Utf8ToWide(parameters);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // No error box of the shell's own: callers report nothing, as the programs always have.
  info.fMask = mask | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = verb;
  info.lpFile = wide.c_str();
  if (!parameters.empty()) info.lpParameters = wideParameters.c_str();
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&info);
}

}  // namespace

void SetShellOpenForTests(ShellOpen open) { ShellOpenHook() = std::move(open); }

void StartProgram(const std::string& file) { Execute(file, nullptr, SEE_MASK_DOENVSUBST); }

void OpenAddress(const std::string& address) { Execute(address, L"open", 0); }

void OpenHelpPage(const std::string& file, const std::string& page) {
  // The viewer is started in its own folder: the file is named by its full path.
  const std::wstring wide = core::Utf8ToWide(file);
  std::wstring full(MAX_PATH, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), MAX_PATH, full.data(), nullptr);
  const std::string path = length > 0 && length < MAX_PATH
                               ? core::WideToUtf8(std::wstring_view(full.data(), length))
                               : file;
  Execute("hh.exe", nullptr, 0, path + "::/" + page);
}

}  // namespace winui
