#pragma once
// Prints the lines of a text viewer's memo: the memo's font, tab stops at six and twelve widths
// of "W", long lines cut by characters onto the next printed line.
#include <string>
#include <vector>

#include "winui/dialogs.h"
#include "winui/graphics.h"

namespace obslog {

void PrintMemoTabbed(winui::TPrinter& printer, const std::vector<std::string>& lines,
                     winui::TFont& font);

}  // namespace obslog
