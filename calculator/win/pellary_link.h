#pragma once
// "Lancer Pellary" (the link file, then Pellary started beside Noctilane) and the central-meridian
// line on the clipboard: the main window's handlers live in pellary_link.cpp.
#include <functional>
#include <string>

#include "core/link_file.h"

namespace calculator {

// What the main window hands to Pellary: its date fields, the settings window's site and the
// positions of the last calculation.
core::LinkFileData CurrentLinkFileData();

// The shell call that starts a program; tests record it instead.
using ShellOpen = std::function<void(const std::string& file)>;
void SetShellOpenForTests(ShellOpen open);

}  // namespace calculator
