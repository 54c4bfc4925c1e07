#include "obslog/ui/catalogue_forms.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <vector>

#include "core/files.h"
#include "obslog/core/report_columns.h"
#include "obslog/core/report_writers.h"
#include "obslog/ui/forms.h"
#include "obslog/ui/main_form.h"
#include "winui/application.h"

namespace obslog {

using namespace winui;

namespace {
const char* Path(Catalogue catalogue) {
  switch (catalogue) {
    case Catalogue::Messier:
      return kMessierPath;
    case Catalogue::Caldwell:
      return kCaldwellPath;
    case Catalogue::Own:
      break;
  }
  return kOwnCataloguePath;
}

void ToolWindow(TForm& form, const char* name, const char* caption, int width, int height) {
  form.SetName(name);
  form.SetCaption(caption);
  form.SetPosition(poScreenCenter);
  form.SetBorderStyle(bsToolWindow);
  form.SetBounds(0, 0, width, height);
}
}  // namespace

TCatalogueForm::TCatalogueForm(TComponent* owner, Catalogue catalogue)
    : TForm(owner), catalogue_(catalogue) {
  BuildForm(*this,
            {
                Row(kComboList, &TCatalogueForm::ComboBox1, "ComboBox1", "", {8, 12, 300, 22}),
                Row(&TCatalogueForm::Button1, "Button1", "", {316, 10, 60, 26}, "OK")
                    .On(&TCatalogueForm::Button1Click),
            });
}

void TCatalogueForm::FormCreate(TObject*) {
  ComboBox1->GetItems()->Clear();
  std::vector<std::string> lines;
  std::string error;
  if (!ReadCatalogueLines(Path(catalogue_), lines, &error)) {
    // The program runs on with an empty list.
    std::string shown = Path(catalogue_);
    std::replace(shown.begin(), shown.end(), '/', '\\');
    ShowMessage("Fichier introuvable : " + shown);
    return;
  }
  for (const std::string& line : lines) ComboBox1->GetItems()->Add(CatalogueItem(catalogue_, line));
}

void TCatalogueForm::Button1Click(TObject*) {
  const int index = ComboBox1->GetItemIndex();
  TReportSource* report = Form1 ? Form1->DataSource1 : nullptr;
  std::vector<std::string> lines;
  // No choice, an unreadable file or a report not being edited: the report stays as it was.
  if (index >= 0 && report && report->Editing() && ReadCatalogueLines(Path(catalogue_), lines) &&
      index < static_cast<int>(lines.size())) {
    const auto values = ReportValues(MapCatalogueLine(catalogue_, lines[index]));
    try {
      // A value longer than its column (a file edited by hand, an object added before the
      // editors were limited) is said, and none of the line is written.
      if (!Form1->RefuseOverlong(values))
        for (const auto& [column, text] : values) report->SetFieldText(column, text);
    } catch (const std::exception&) {
      // What was written stays; the window closes all the same.
    }
  }
  Close();
}

TForm10::TForm10(TComponent* owner) : TCatalogueForm(owner, Catalogue::Messier) {
  ToolWindow(*this, "Form10", "Objet Messier....", 400, 90);
  FormCreate(this);
}

TForm11::TForm11(TComponent* owner) : TCatalogueForm(owner, Catalogue::Caldwell) {
  ToolWindow(*this, "Form11", "Catalogue de Caldwell...", 400, 90);
  FormCreate(this);
}

TForm2::TForm2(TComponent* owner) : TCatalogueForm(owner, Catalogue::Own) {
  ToolWindow(*this, "Form2", "Catalogue Autres....", 440, 110);
  BuildForm(*this, {
                       Row(&TForm2::Button2, "Button2", "", {382, 10, 30, 26}, "+")
                           .On(&TForm2::Button2Click)
                           .Set([](TButton& b) {
                             b.SetHint("Ajouter un objet.");
                             b.SetShowHint(true);
                           }),
                       Row<TStatusBar>("StatusBar1", "", {}).Set([](TStatusBar& s) {
                         s.SetSimplePanel(true);
                         s.SetAutoHint(true);
                       }),
                   });
  FormCreate(this);
}

void TForm2::Button2Click(TObject*) {
  if (Form12) Form12->Show();
}

TForm12::TForm12(TComponent* owner) : TForm(owner) {
  ToolWindow(*this, "Form12", "Edition Catalogue Autres....", 360, 320);
  struct Editor {
    TEdit* TForm12::*member;
    const char* name;
    const char* label;
    const char* hint;
  };
  static const Editor editors[] = {
      {&TForm12::Edit1, "Edit1", "N° de l'objet :", "N° de l'objet (EX:HR 7417 HD183912)"},
      {&TForm12::Edit3, "Edit3", "Constellation :", "Constellation (EX : Cygne)"},
      {&TForm12::Edit2, "Edit2", "Type d'objet :", "Type d'objet (EX: Etoile double)"},
      {&TForm12::Edit6, "Edit6", "Magnitude :", ""},
      {&TForm12::Edit4, "Edit4", "RA :", ""},
      {&TForm12::Edit5, "Edit5", "DEC :", ""},
      {&TForm12::Edit7, "Edit7", "Taille (min-arc) :", ""},
      {&TForm12::Edit8, "Edit8", "Nom :", "Nom (EX : Albiréo)"},
  };
  int top = 8;
  int labelNo = 1;
  // Each editor holds no more than the report column a pick of the object fills; the number
  // and the name share objet_obs with two blanks between them (their sum is checked on "OK").
  const int objectWidth = ReportColumnWidth("objet_obs") - 2;
  const std::map<std::string, int> widths = {
      {"Edit1", objectWidth},
      {"Edit3", ReportColumnWidth("constell")},
      {"Edit2", ReportColumnWidth("type")},
      {"Edit6", ReportColumnWidth("magnitude")},
      {"Edit4", ReportColumnWidth("AD")},
      {"Edit5", ReportColumnWidth("DEC")},
      {"Edit7", ReportColumnWidth("dimensions")},
      {"Edit8", objectWidth},
  };
  for (const Editor& e : editors) {
    BuildForm(*this,
              Row<TLabel>("Label" + std::to_string(labelNo++), "", {8, top + 3, 120, 16}, e.label));
    auto* edit = static_cast<TEdit*>(BuildForm(*this, Row<TEdit>(e.name, "", {130, top, 200, 22})));
    edit->SetMaxLength(widths.at(e.name));
    if (*e.hint) {
      edit->SetHint(e.hint);
      edit->SetShowHint(true);
    }
    this->*e.member = edit;
    top += 28;
  }
  BuildForm(*this, {
                       Row(&TForm12::Button1, "Button1", "", {140, top + 4, 75, 26}, "OK")
                           .On(&TForm12::Button1Click),
                       Row<TStatusBar>("StatusBar1", "", {}).Set([](TStatusBar& s) {
                         s.SetSimplePanel(true);
                         s.SetAutoHint(true);
                       }),
                   });
}

void TForm12::Button1Click(TObject*) {
  if (Edit1->GetText().empty()) {
    ShowMessage("Veuillez remplir tous les Champs");
    return;
  }
  OwnObject object{Edit1->GetText(), Edit3->GetText(), Edit2->GetText(), Edit6->GetText(),
                   Edit4->GetText(), Edit5->GetText(), Edit7->GetText(), Edit8->GetText()};
  FillMissingWithQuestionMarks(object);
  Edit3->SetText(object.constell);
  Edit2->SetText(object.type);
  Edit6->SetText(object.magnitude);
  Edit4->SetText(object.ra);
  Edit5->SetText(object.dec);
  Edit7->SetText(object.size);
  Edit8->SetText(object.name);
  // Refused or not written: nothing was written, and the window stays for a correction.
  if (const OwnObjectRefusal refusal = CheckOwnObject(object)) {
    ShowMessage(
        OwnObjectRefusalMessage(refusal, Form1->Texts(), Form1->FieldLabel(refusal.column)));
    return;
  }
  std::string error;
  if (!AppendOwnObject(kOwnCataloguePath, object, &error)) {
    ShowMessage(FileNotWrittenMessage(Form1->CurrentLanguage(),
                                      core::CurrentDirectory() + "/" + kOwnCataloguePath,
                                      SystemReason(error)));
    return;
  }
  if (Form2) Form2->FormCreate(this);
  Close();
}

}  // namespace obslog
