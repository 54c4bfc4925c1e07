#pragma once
// The plots' and charts' drawing calls on a GDI canvas of the class layer.
#include <windows.h>

#include <string>

#include "calculator/core/heliocentric_plots.h"
#include "winui/graphics.h"

namespace calculator {

class TGdiPlotCanvas : public TPlotCanvas {
 public:
  explicit TGdiPlotCanvas(winui::TCanvas& canvas) : canvas_(canvas) {}
  void SetPen(TPlotColour c) override { canvas_.Pen()->SetColor(ToColor(c)); }
  void SetBrush(TPlotColour c) override { canvas_.Brush()->SetColor(ToColor(c)); }
  void SetFontColour(TPlotColour c) override { canvas_.Font()->SetColor(ToColor(c)); }
  void Rectangle(int x1, int y1, int x2, int y2) override { canvas_.Rectangle(x1, y1, x2, y2); }
  void Ellipse(int x1, int y1, int x2, int y2) override { canvas_.Ellipse(x1, y1, x2, y2); }
  void Line(int x1, int y1, int x2, int y2) override {
    canvas_.MoveTo(x1, y1);
    canvas_.LineTo(x2, y2);
  }
  void Text(int x, int y, const std::string& text) override { canvas_.TextOut(x, y, text); }
  void SetFont(const TPlotFont& font) override {
    winui::TFont* f = canvas_.Font();
    if (!font.Face.empty()) f->SetName(font.Face);
    if (font.Height > 0) f->SetHeight(-font.Height);
    f->SetStyle(font.Bold ? winui::fsBold : 0);
  }
  int TextWidth(const std::string& text) override { return canvas_.TextWidth(text); }

  static winui::TColor ToColor(TPlotColour c) {
    return static_cast<winui::TColor>(RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
  }

 private:
  winui::TCanvas& canvas_;
};

}  // namespace calculator
