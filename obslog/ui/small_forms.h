#pragma once
// Pellary's small windows that the main window's menus and popups open; the catalogues, the model
// window, the HTML viewer, the scale links and the about box have files of their own.
#include <string>
#include <vector>
#include "obslog/ui/about_forms.h"
#include "obslog/ui/catalogue_forms.h"
#include "obslog/ui/html_export_form.h"
#include "obslog/ui/model_form.h"

#include "winui/form_builder.h"

namespace obslog {

// The text viewer: the exported plain and tagged texts, and what the print button prints.
class TForm4 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm4, winui::TForm)
 public:
  explicit TForm4(winui::TComponent* owner);
  winui::TMemo* Memo1 = nullptr;
  winui::TButton* Button1 = nullptr;  // copies the whole text
  winui::TButton* Button2 = nullptr;  // closes
  // Replaces the text with `lines`, shown from the first line.
  void LoadLines(const std::vector<std::string>& lines);
  void Button1Click(winui::TObject* sender);
  void Button2Click(winui::TObject* sender);
};

// Imports what Noctilane left in its link file into a new report.
class TForm6 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm6, winui::TForm)
 public:
  explicit TForm6(winui::TComponent* owner);
  winui::TCheckBox* CheckBox1 = nullptr;  // date and time
  winui::TCheckBox* CheckBox2 = nullptr;  // a body's coordinates
  winui::TCheckBox* CheckBox3 = nullptr;  // the observatory
  winui::TComboBox* planimp = nullptr;
  winui::TImage* Image1 = nullptr;  // the program's picture, in the group
  winui::TButton* Button1 = nullptr;
  void CheckBox2Click(winui::TObject* sender);
  void Button1Click(winui::TObject* sender);
};

// The instrument calculator: a telescope's figures, a Barlow or eyepiece in projection, the field
// of a sensor, the longest focal length for an object, the field from a star's drift.
class TForm16 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm16, winui::TForm)
 public:
  explicit TForm16(winui::TComponent* owner);
  winui::TPageControl* PageControl1 = nullptr;
  void Button6Click(winui::TObject* sender);  // general figures
  void Button1Click(winui::TObject* sender);  // Barlow
  void Button2Click(winui::TObject* sender);  // eyepiece projection
  void Button4Click(winui::TObject* sender);  // sensor field
  void Button5Click(winui::TObject* sender);  // longest focal length
  void Button3Click(winui::TObject* sender);  // drift field
  std::string Text(const char* edit) const;
  void SetText(const char* edit, const std::string& text);
};

// Adds a city to the shared city list; the main window's place list then ends with it.
class TForm7 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm7, winui::TForm)
 public:
  explicit TForm7(winui::TComponent* owner);
  winui::TEdit* ville = nullptr;
  winui::TSpinEdit *lat_deg = nullptr, *lat_min = nullptr, *lat_sec = nullptr;
  winui::TSpinEdit *lon_deg = nullptr, *lon_min = nullptr, *lon_sec = nullptr;
  winui::TComboBox *lat_d = nullptr, *lon_d = nullptr;
  winui::TButton* Button1 = nullptr;
  void FormShow(winui::TObject* sender);
  void Button1Click(winui::TObject* sender);
};

}  // namespace obslog
