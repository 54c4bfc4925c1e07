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

void Execute(const std::string& target, const wchar_t* verb, ULONG mask) {
  if (ShellOpenHook()) {
    ShellOpenHook()(target);
    return;
  }
  const std::wstring wide = core::Utf8ToWide(target);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // No error box of the shell's own: callers report nothing, as the programs always have.
  info.fMask = mask | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = verb;
  info.lpFile = wide.c_str();
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&info);
}

}  // namespace

void SetShellOpenForTests(ShellOpen open) { ShellOpenHook() = std::move(open); }

void StartProgram(const std::string& file) { Execute(file, nullptr, SEE_MASK_DOENVSUBST); }

void OpenAddress(const std::string& address) { Execute(address, L"open", 0); }

}  // namespace winui
