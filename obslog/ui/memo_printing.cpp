#include "obslog/ui/memo_printing.h"

#include <windows.h>

#include "core/memo_print_layout.h"
#include "core/text.h"

namespace obslog {

void PrintMemoTabbed(winui::TPrinter& printer, const std::vector<std::string>& lines,
                     winui::TFont& font) {
  printer.BeginDoc();
  winui::TCanvas* canvas = printer.Canvas();
  canvas->Font()->SetName(font.GetName());
  canvas->Font()->SetSize(font.GetSize());
  canvas->Font()->SetColor(font.GetColor());
  const int lineHeight = std::max(1, canvas->TextHeight("q/[]"));
  const int w = canvas->TextWidth("W");
  INT tabs[2] = {6 * w, 12 * w};
  HDC dc = canvas->GetHandle();
  core::MemoPrintMetrics metrics;
  metrics.pageWidth = printer.PageWidth();
  metrics.linesPerPage = std::max(1, printer.PageHeight() / lineHeight - 2);
  metrics.tabbedWidth = [dc, &tabs](const std::string& utf8) {
    const std::wstring text = core::Utf8ToWide(utf8);
    return static_cast<int>(
        LOWORD(GetTabbedTextExtentW(dc, text.c_str(), static_cast<int>(text.size()), 2, tabs)));
  };
  const auto pages = core::LayoutMemoForPrinting(lines, metrics);
  for (size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) printer.NewPage();
    int y = 0;
    for (const std::string& line : pages[p]) {
      const std::wstring text = core::Utf8ToWide(line);
      TabbedTextOutW(dc, 10, y, text.c_str(), static_cast<int>(text.size()), 2, tabs, 10);
      y += lineHeight;
    }
  }
  printer.EndDoc();
}

}  // namespace obslog
