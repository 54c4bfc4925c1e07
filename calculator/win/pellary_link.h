#pragma once
// "Lancer Pellary" (the link file, then Pellary started beside Noctilane) and the central-meridian
// line on the clipboard: the main window's handlers live in pellary_link.cpp.
#include "core/link_file.h"

namespace calculator {

// What the main window hands to Pellary: its date fields, the settings window's site and the
// positions of the last calculation.
core::LinkFileData CurrentLinkFileData();

}  // namespace calculator
