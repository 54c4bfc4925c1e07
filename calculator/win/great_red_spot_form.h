#pragma once
#include "winui/bars.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/label.h"
#include "winui/speed_button.h"
#include "winui/spin_edit.h"

namespace calculator {

// "Passage de la GTR ": the Great Red Spot's transits (Jupiter System II at the settings'
// longitude) on one day.
class TForm8 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm8, winui::TForm)
 public:
  explicit TForm8(winui::TComponent* owner);

  winui::TLabel *Label1, *Label2;
  winui::TSpinEdit *jour, *mois, *annee;
  winui::TProgressBar* Gauge1;
  winui::TMemo* Memo1;
  winui::TSpeedButton *SpeedButton1, *SpeedButton3;

  void SpeedButton1Click(winui::TObject* sender = nullptr);  // "Calculer"
  void SpeedButton3Click(winui::TObject* sender = nullptr);  // "Quitter"
  bool Searching() const { return searching_; }

 private:
  bool searching_ = false;
};

}  // namespace calculator
