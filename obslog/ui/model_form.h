#pragma once
// The report-model window: a site, an instrument and a camera saved under a name, for the main
// window to load into a new report.
#include <map>
#include <string>
#include <vector>

#include "sharedwin/field_columns.h"
#include "winui/form_builder.h"

namespace obslog {

class TForm5 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm5, winui::TForm)
 public:
  explicit TForm5(winui::TComponent* owner);
  winui::TEdit* Edit1 = nullptr;          // the model's name
  winui::TComboBox* ComboBox1 = nullptr;  // place
  winui::TEdit *Edit2 = nullptr, *Edit3 = nullptr,
               *Edit4 = nullptr;          // latitude, longitude, altitude
  winui::TComboBox* ComboBox2 = nullptr;  // instrument
  winui::TEdit *dbedit8 = nullptr, *dbedit9 = nullptr, *dbedit10 = nullptr, *Edit8 = nullptr;
  winui::TComboBox* ComboBox5 = nullptr;  // mount
  winui::TComboBox* ComboBox3 = nullptr;  // acquisition device
  winui::TComboBox* ComboBox4 = nullptr;  // camera
  winui::TEdit* Edit10 = nullptr;         // filter
  winui::TButton *Button1 = nullptr, *Button2 = nullptr;

  void FormShow(winui::TObject* sender);
  void FormActivate(winui::TObject* sender);
  void ComboBox1Change(winui::TObject* sender);
  void ComboBox2Change(winui::TObject* sender);
  void dbedit10click(winui::TObject* sender);
  void Button1Click(winui::TObject* sender);
  void Button2Click(winui::TObject* sender);

  // After the language's labels are fitted: the fields of each group start right of its longest
  // label; a group too narrow for a field's usual value grows, and the window with it.
  void LineUpFields();

 private:
  // Each showing starts empty; activations after that (a message box closing) keep what the
  // user typed.
  bool emptyOnActivate_ = false;
  std::map<winui::TControl*, std::vector<sharedwin::TFieldRow>> fieldColumns_;
  std::map<winui::TControl*, winui::TBounds> built_;  // the groups and buttons as built
  int builtWidth_ = 0;
  std::map<winui::TControl*, std::string> fieldOf_;  // the report field each field shows
};

}  // namespace obslog
