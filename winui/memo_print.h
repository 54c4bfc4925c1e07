#pragma once
// Printing the lines of a memo with tab stops, long lines continued on the next printed line and
// pages of a fixed number of lines (core/memo_print_layout.h). Both programs print their texts
// this way.
#include <functional>
#include <string>
#include <vector>

#include "winui/dialogs.h"
#include "winui/graphics.h"

namespace winui {

// Where the pages go: a canvas bound to a device context, its page size in pixels and what starts
// the next page.
struct TMemoPrintTarget {
  TCanvas* Canvas = nullptr;
  int PageWidth = 0;
  int PageHeight = 0;
  std::function<void()> NewPage;
};

// Draws the lines onto the target with the font (its size in points taken at the target's
// resolution): line height of "q/[]", tabs at 6 and 12 widths of "W", x = 10. Returns the number
// of pages drawn.
int DrawMemoTabbed(const std::vector<std::string>& lines, const TFont& font,
                   TMemoPrintTarget& target);

// One print job on the printer: begin, the pages, end (aborted on an error, which propagates).
void PrintMemoTabbed(const std::vector<std::string>& lines, const TFont& font, TPrinter& printer);

}  // namespace winui
