#pragma once
#include "winui/bars.h"
#include "winui/button.h"
#include "winui/combo_box.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/label.h"
#include "winui/spin_edit.h"

namespace calculator {

// "Passage au méridien...": the transits of any whole-degree longitude of Saturn or Jupiter in
// System I, II or III on one day.
class TForm9 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm9, winui::TForm)
 public:
  explicit TForm9(winui::TComponent* owner);

  winui::TLabel *Label1, *Label2;
  winui::TComboBox *plan, *syst;
  winui::TSpinEdit *long_, *jour, *mois, *annee;
  winui::TProgressBar* Bar1;
  winui::TButton* Button1;
  winui::TMemo* Memo1;

  void Button1Click(winui::TObject* sender = nullptr);  // "Calculer "
  bool Searching() const { return searching_; }

 private:
  bool searching_ = false;
};

}  // namespace calculator
