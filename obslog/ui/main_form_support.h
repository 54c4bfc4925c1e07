#pragma once
// What the main window's files (main_form.cpp, main_form_editor.cpp) share.
#include <windows.h>

#include <string>

namespace obslog::main_form {

// The locale's texts for the date and time buttons and the clock.
std::string LocaleText(bool date, DWORD flags);

bool FileExists(const std::string& path);

}  // namespace obslog::main_form
