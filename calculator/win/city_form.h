#pragma once
// "Ajouter une ville": appends a city to the city list that both programs share.
#include "winui/button.h"
#include "winui/combo_box.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/spin_edit.h"

namespace calculator {

class TForm13 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm13, winui::TForm)
 public:
  explicit TForm13(winui::TComponent* owner);

  winui::TEdit* ville;
  winui::TSpinEdit *lat_deg, *lat_min, *lat_sec, *lon_deg, *lon_min, *lon_sec;
  winui::TComboBox *lat_d, *lon_d;
  winui::TButton* Button1;

  void FormShow(winui::TObject* sender);
  void Button1Click(winui::TObject* sender = nullptr);  // "Ajouter la Ville"
};

}  // namespace calculator
