#pragma once
// The catalogue pick-lists (Messier, Caldwell, the user's own) that fill the observed object of
// the current report, and the window that adds an object to the user's catalogue.
#include <string>

#include "obslog/core/catalogues.h"
#include "winui/form_builder.h"

namespace obslog {

// One pick-list: the list is read from its file at creation; "OK" writes the chosen line into
// the report (which the main window put into edit or insert mode) and closes.
class TCatalogueForm : public winui::TForm {
  WINUI_SIMPLE_CLASS(TCatalogueForm, winui::TForm)
 public:
  TCatalogueForm(winui::TComponent* owner, Catalogue catalogue);
  winui::TComboBox* ComboBox1 = nullptr;
  winui::TButton* Button1 = nullptr;
  void FormCreate(winui::TObject* sender);  // (re)reads the list from the file
  void Button1Click(winui::TObject* sender);

 private:
  Catalogue catalogue_;
};

class TForm10 : public TCatalogueForm {
  WINUI_SIMPLE_CLASS(TForm10, TCatalogueForm)
 public:
  explicit TForm10(winui::TComponent* owner);
};

class TForm11 : public TCatalogueForm {
  WINUI_SIMPLE_CLASS(TForm11, TCatalogueForm)
 public:
  explicit TForm11(winui::TComponent* owner);
};

class TForm2 : public TCatalogueForm {
  WINUI_SIMPLE_CLASS(TForm2, TCatalogueForm)
 public:
  explicit TForm2(winui::TComponent* owner);
  winui::TButton* Button2 = nullptr;  // "+"
  void Button2Click(winui::TObject* sender);
};

// Adds one object to the user's catalogue.
class TForm12 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm12, winui::TForm)
 public:
  explicit TForm12(winui::TComponent* owner);
  winui::TEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
               *Edit5 = nullptr, *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr;
  winui::TButton* Button1 = nullptr;
  void Button1Click(winui::TObject* sender);
};

}  // namespace obslog
