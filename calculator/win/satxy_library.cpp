#include "calculator/win/satxy_library.h"

#include "core/text.h"

namespace calculator {

namespace {

std::string SystemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string text = n ? core::Trim(core::WideToUtf8(std::wstring(buffer, n))) : std::string();
  if (buffer) LocalFree(buffer);
  if (text.empty()) text = "code " + std::to_string(code);
  return text;
}

}  // namespace

TSatxyLibrary::~TSatxyLibrary() {
  if (module_) FreeLibrary(module_);
}

bool TSatxyLibrary::Load(std::string& error) {
  if (Loaded()) return true;
  wchar_t dir[MAX_PATH * 2];
  const DWORD n = GetCurrentDirectoryW(MAX_PATH * 2, dir);
  std::wstring path = (n > 0 && n < MAX_PATH * 2) ? std::wstring(dir, n) : std::wstring(L".");
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path += kFileName;
  const std::string shown = core::WideToUtf8(kFileName);
  // Only the file under the program's folder: never a library of the same name elsewhere.
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module) {
    error = "La bibliothèque " + shown + " est introuvable ou ne peut pas être chargée (" +
            SystemMessage(GetLastError()) + ").\r\nNoctilane ne peut pas démarrer sans elle.";
    return false;
  }
  auto proc =
      reinterpret_cast<TSatxyfm>(reinterpret_cast<void*>(GetProcAddress(module, "Satxyfm")));
  if (!proc) {
    FreeLibrary(module);
    error = "La bibliothèque " + shown +
            " n'exporte pas la fonction Satxyfm.\r\n"
            "Noctilane ne peut pas démarrer sans elle.";
    return false;
  }
  module_ = module;
  satxyfm_ = proc;
  return true;
}

TSatxyLibrary& SatxyLibrary() {
  static TSatxyLibrary library;
  return library;
}

}  // namespace calculator
