#pragma once
// The satellite library "DATABASE\SATXY.DLL" and its one export `Satxyfm`, bound once when the
// program starts. Noctilane does not start without it.
#include <windows.h>

#include <string>

#include "engine/satellites.h"

namespace calculator {

// Julian day, body (4 Mars, 6 Saturn), two arrays of 8 doubles; 0 on success. (One calling
// convention on x64.)
using TSatxyfm = engine::SatxyFunction;

class TSatxyLibrary {
 public:
  static constexpr const wchar_t* kFileName = L"DATABASE\\SATXY.DLL";

  TSatxyLibrary() = default;
  ~TSatxyLibrary();
  TSatxyLibrary(const TSatxyLibrary&) = delete;
  TSatxyLibrary& operator=(const TSatxyLibrary&) = delete;

  // Binds the export from the file under the current directory. False with a message for the
  // user that names the file and the reason.
  bool Load(std::string& error);
  bool Loaded() const { return satxyfm_ != nullptr; }
  // The export, or null when the library is not bound.
  TSatxyfm Function() const { return satxyfm_; }

 private:
  HMODULE module_ = nullptr;
  TSatxyfm satxyfm_ = nullptr;
};

// The program's binding.
TSatxyLibrary& SatxyLibrary();

}  // namespace calculator
