#pragma once
// The texts of the settings window's "Aide ?" button, one per page, in French and in English.

#include <string>

namespace calculator {

constexpr int kSettingsPageCount = 4;

// The lines of the page's help joined with CR LF; empty for a page that does not exist.
std::string SettingsHelpText(int pageIndex, bool french);

}  // namespace calculator
