#pragma once
#include <string>

#include "calculator/core/ecliptic_chart.h"

#include "winui/form.h"
#include "winui/graphics.h"
#include "winui/image.h"
#include "winui/label.h"
#include "winui/panel.h"
#include "winui/speed_button.h"

namespace calculator {

// "Position des planètes sur l'écliptique": the Sun and the five planets by right ascension and
// declination over a star chart (the picture TEXTURES\ecliptic_chart.jpg made at build time).
class TForm6 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm6, winui::TForm)
 public:
  explicit TForm6(winui::TComponent* owner);

  winui::TPaintBox* Chart1;
  winui::TPanel* Panel1;
  winui::TPaintBox* Legend;
  winui::TLabel *Label71, *Label72, *Label73, *Label75, *Label76, *Label77;
  winui::TSpeedButton* SpeedButton1;

  void SpeedButton1Click(winui::TObject* sender = nullptr);  // "Quitter"
  // Takes the points of a calculation (kept until the next) and redraws.
  void SetPoints(const TEclipticPoints& points);
  const TEclipticPoints& Points() const { return points_; }
  // Reads the background picture; false with the reason in `BackgroundError()`, and the chart is
  // then drawn on black with that reason written in it.
  bool LoadBackground(const std::string& path);
  const std::string& BackgroundError() const { return backgroundError_; }
  // The chart as shown, into a bitmap of its size (the paint and the tests).
  void DrawChart(winui::TBitmap& out);

 private:
  void PaintChart(winui::TObject* sender);
  void PaintLegend(winui::TObject* sender);
  TEclipticPoints points_{};
  winui::TBitmap background_;
  bool backgroundTried_ = false;
  std::string backgroundError_;
};

}  // namespace calculator
