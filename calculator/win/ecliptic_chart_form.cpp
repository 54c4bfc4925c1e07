#include "calculator/win/ecliptic_chart_form.h"

#include "calculator/win/picture_bitmap.h"
#include "calculator/win/plot_canvas.h"
#include "core/error.h"
#include "imaging/image_decoder.h"
#include "winui/form_builder.h"

namespace calculator {

using namespace winui;

namespace {
constexpr int kChartMargin = 4, kLegendWidth = 110;
}  // namespace

TForm6::TForm6(TComponent* o) : TForm(o) {
  SetName("Form6");
  SetCaption("Position des planètes sur l'écliptique");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetClientWidth(kEclipticChartWidth + 3 * kChartMargin + kLegendWidth);
  SetClientHeight(kEclipticChartHeight + 2 * kChartMargin);
  const int panelLeft = kEclipticChartWidth + 2 * kChartMargin;
  auto legend = [](TLabel* TForm6::*member, const char* name, int row, const char* caption) {
    return Row(member, name, "Panel1", {30, 12 + row * 26, 76, 16}, caption);
  };
  BuildForm(*this, {
                       Row(&TForm6::Chart1, "Chart1", "",
                           {kChartMargin, kChartMargin, kEclipticChartWidth, kEclipticChartHeight}),
                       Row(&TForm6::Panel1, "Panel1", "",
                           {panelLeft, kChartMargin, kLegendWidth, kEclipticChartHeight}, ""),
                       Row(&TForm6::Legend, "Legend", "Panel1", {6, 8, 20, 6 * 26}),
                       legend(&TForm6::Label71, "Label71", 0, "Soleil"),
                       legend(&TForm6::Label72, "Label72", 1, "Mercure"),
                       legend(&TForm6::Label73, "Label73", 2, "Vénus"),
                       legend(&TForm6::Label75, "Label75", 3, "Mars"),
                       legend(&TForm6::Label76, "Label76", 4, "Jupiter"),
                       legend(&TForm6::Label77, "Label77", 5, "Saturne"),
                       Row(&TForm6::SpeedButton1, "SpeedButton1", "Panel1",
                           {8, kEclipticChartHeight - 34, kLegendWidth - 16, 26}, "Quitter")
                           .On(&TForm6::SpeedButton1Click),
                   });
  Chart1->OnPaint = [this](TObject* sender) { PaintChart(sender); };
  Legend->OnPaint = [this](TObject* sender) { PaintLegend(sender); };
}

void TForm6::SpeedButton1Click(TObject*) { Close(); }

void TForm6::SetPoints(const TEclipticPoints& points) {
  points_ = points;
  Chart1->Invalidate();
}

bool TForm6::LoadBackground(const std::string& path) {
  backgroundTried_ = true;
  try {
    const imaging::TDecodedImage image = imaging::DefaultImageDecoder().DecodeFile(path);
    AssignDecodedImage(background_, image);
    backgroundError_.clear();
    return true;
  } catch (const core::Error& e) {
    background_.Clear();
    backgroundError_ = e.what();
    return false;
  }
}

void TForm6::DrawChart(TBitmap& out) {
  if (!backgroundTried_) LoadBackground(std::string("TEXTURES\\") + kEclipticChartPicture);
  out.SetSize(kEclipticChartWidth, kEclipticChartHeight);
  TCanvas& canvas = *out.Canvas();
  const RECT all{0, 0, kEclipticChartWidth, kEclipticChartHeight};
  if (!background_.Empty()) {
    canvas.StretchDraw(all, background_);
  } else {
    canvas.Brush()->SetColor(clBlack);
    canvas.FillRect(all);
    canvas.Font()->SetColor(clWhite);
    canvas.TextOut(8, 8, backgroundError_);
  }
  TGdiPlotCanvas plot(canvas);
  DrawEclipticPoints(points_, kEclipticChartWidth, kEclipticChartHeight, plot);
}

void TForm6::PaintChart(TObject*) {
  TBitmap bitmap;
  DrawChart(bitmap);
  Chart1->Canvas()->Draw(0, 0, bitmap);
}

void TForm6::PaintLegend(TObject*) {
  TCanvas& canvas = *Legend->Canvas();
  for (int i = 0; i < 6; ++i) {
    const TEclipticSeries& series = kEclipticSeries[i];
    canvas.Pen()->SetColor(clBlack);
    canvas.Brush()->SetColor(TGdiPlotCanvas::ToColor(series.Colour));
    const int y = 4 + i * 26 + 8;
    canvas.Ellipse(4, y - 6, 17, y + 7);
  }
}

}  // namespace calculator
