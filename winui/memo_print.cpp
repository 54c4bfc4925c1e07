#include "winui/memo_print.h"

#include <windows.h>

#include <algorithm>

#include "core/memo_print_layout.h"
#include "core/text.h"

namespace winui {

int DrawMemoTabbed(const std::vector<std::string>& lines, const TFont& font,
                   TMemoPrintTarget& target) {
  TCanvas& canvas = *target.Canvas;
  const int points = font.GetSize();
  canvas.Font()->Assign(font);
  canvas.Font()->SetHeight(-MulDiv(points, GetDeviceCaps(canvas.GetHandle(), LOGPIXELSY), 72));
  canvas.Brush()->SetStyle(bsClear);
  const int lineHeight = std::max(1, canvas.TextHeight("q/[]"));
  const int w = canvas.TextWidth("W");
  INT stops[2] = {6 * w, 12 * w};
  const HDC dc = canvas.GetHandle();

  core::MemoPrintMetrics metrics;
  metrics.pageWidth = target.PageWidth;
  metrics.linesPerPage = target.PageHeight / lineHeight - 2;
  metrics.tabbedWidth = [&](const std::string& text) {
    const std::wstring wide = core::Utf8ToWide(text);
    return static_cast<int>(
        LOWORD(GetTabbedTextExtentW(dc, wide.c_str(), static_cast<int>(wide.size()), 2, stops)));
  };
  const auto pages = core::LayoutMemoForPrinting(lines, metrics);
  for (size_t p = 0; p < pages.size(); ++p) {
    if (p > 0 && target.NewPage) target.NewPage();
    canvas.TextHeight("q");  // selects the font into the context again after a new page
    int y = 0;
    for (const std::string& line : pages[p]) {
      const std::wstring wide = core::Utf8ToWide(line);
      TabbedTextOutW(canvas.GetHandle(), 10, y, wide.c_str(), static_cast<int>(wide.size()), 2,
                     stops, 10);
      y += lineHeight;
    }
  }
  return static_cast<int>(pages.size());
}

void PrintMemoTabbed(const std::vector<std::string>& lines, const TFont& font, TPrinter& printer) {
  printer.BeginDoc();
  try {
    TMemoPrintTarget target;
    target.Canvas = printer.Canvas();
    target.PageWidth = printer.PageWidth();
    target.PageHeight = printer.PageHeight();
    target.NewPage = [&printer] { printer.NewPage(); };
    DrawMemoTabbed(lines, font, target);
  } catch (...) {
    printer.Abort();
    throw;
  }
  printer.EndDoc();
}

}  // namespace winui
