#pragma once
#include <string>
#include <vector>

#include "calculator/core/ephemeris_generator.h"
#include "winui/bars.h"
#include "winui/button.h"
#include "winui/check_box.h"
#include "winui/combo_box.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/label.h"
#include "winui/panel.h"
#include "winui/spin_edit.h"

namespace calculator {

// "Génerateur d'héphemerides": a day-by-day table of one body into a file of RESULT.
class TForm11 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm11, winui::TForm)
 public:
  explicit TForm11(winui::TComponent* owner);

  winui::TComboBox* ComboBox1;
  winui::TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6,
      *CheckBox7;
  winui::TSpinEdit *jj, *mm, *aaaa, *hh, *mmm, *sss, *etend;
  winui::TEdit* Edit1;
  winui::TProgressBar* ProgressBar1;
  winui::TButton* Button1;
  winui::TLabel *Label1, *Label2, *Label3;
  winui::TGroupBox *GroupBox1, *GroupBox2, *GroupBox3;

  void FormShow(winui::TObject* sender);
  void ComboBox1Change(winui::TObject* sender = nullptr);
  void Button1Click(winui::TObject* sender = nullptr);  // "Calculer"
  bool Generating() const { return generating_; }

 private:
  winui::TCheckBox* ColumnBox(int column) const;
  TEphemerisRequest RequestFromFields() const;
  bool GenerateLines(const TEphemerisRequest& request, std::vector<std::string>& lines);
  void ShowTable(const std::string& name, const std::vector<std::string>& lines);
  bool generating_ = false;
};

}  // namespace calculator
