#include "calculator/win/ephemeris_form.h"

#include <string>
#include <vector>

#include "calculator/core/ephemeris_generator.h"
#include "calculator/win/engine_hooks.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/text_viewer_form.h"
#include "calculator/win/tool_form_support.h"
#include "winui/application.h"
#include "winui/form_builder.h"

namespace calculator {

using namespace winui;
using namespace tool_forms;

TForm11::TForm11(TComponent* owner) : TForm(owner) {
  SetName("Form11");
  SetCaption("Génerateur d'héphemerides");
  SetBorderStyle(bsToolWindow);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 480, 330);
  auto box = [](TCheckBox* TForm11::*member, const char* name, int top, const char* caption) {
    return Row(member, name, "GroupBox1", {10, top, 200, 20}, caption);
  };
  auto spin = [](TSpinEdit* TForm11::*member, const char* name, int left, int top, int width,
                 int minimum, int maximum, int value) {
    return Row(member, name, "", {left, top, width, 22}).Set(Range(minimum, maximum, value));
  };
  BuildForm(
      *this,
      {
          Row(&TForm11::GroupBox2, "GroupBox2", "", {10, 6, 220, 54}, "Corps Célestes"),
          Row(&TForm11::ComboBox1, "ComboBox1", "GroupBox2", {10, 22, 200, 22})
              .On(&TForm11::ComboBox1Change),
          Row(&TForm11::GroupBox1, "GroupBox1", "", {10, 66, 220, 196},
              "Options/Paramètres à générer"),
          box(&TForm11::CheckBox1, "CheckBox1", 22, "Coordonnées AD/DEC"),
          box(&TForm11::CheckBox2, "CheckBox2", 46, "Distance"),
          box(&TForm11::CheckBox3, "CheckBox3", 70, "Hauteur"),
          box(&TForm11::CheckBox4, "CheckBox4", 94, "Magnitude"),
          box(&TForm11::CheckBox5, "CheckBox5", 118, "Diamètre Apparent"),
          box(&TForm11::CheckBox6, "CheckBox6", 142, "Fraction Illuminée"),
          box(&TForm11::CheckBox7, "CheckBox7", 166, "Phase"),
          Row(&TForm11::Label2, "Label2", "", {240, 10, 220, 16}, "Date JJ/MM/AAAA :"),
          spin(&TForm11::jj, "jj", 240, 28, 46, 1, 31, 1),
          spin(&TForm11::mm, "mm", 290, 28, 46, 1, 12, 1),
          spin(&TForm11::aaaa, "aaaa", 340, 28, 60, 1000, 9999, 2000),
          Row(&TForm11::Label3, "Label3", "", {240, 60, 220, 16}, "Heure HH/MM/SS :"),
          spin(&TForm11::hh, "hh", 240, 78, 46, 0, 23, 0),
          spin(&TForm11::mmm, "mmm", 290, 78, 46, 0, 59, 0),
          spin(&TForm11::sss, "sss", 340, 78, 46, 0, 59, 0),
          Row(&TForm11::Label1, "Label1", "", {240, 112, 220, 16}, "Etendue de calcul (en jour) :"),
          spin(&TForm11::etend, "etend", 240, 130, 60, 1, 600, 5),
          Row(&TForm11::GroupBox3, "GroupBox3", "", {240, 164, 220, 54},
              "Nom du fichier de sortie"),
          Row(&TForm11::Edit1, "Edit1", "GroupBox3", {10, 22, 200, 22}, "ephemeride.txt"),
          Row(&TForm11::Button1, "Button1", "", {240, 228, 220, 30}, "Calculer")
              .On(&TForm11::Button1Click),
          Row(&TForm11::ProgressBar1, "ProgressBar1", "", {10, 272, 450, 16}),
      });
  for (const std::string& name : EphemerisBodyNames()) ComboBox1->Items()->Add(name);
  ComboBox1->SetText("...");
  const EphemerisColumns ticked = TEphemerisRequest{}.Ticked;
  for (int c = 0; c < kEphemerisColumnCount; ++c) ColumnBox(c)->SetChecked(ticked[c]);
  OnShow = [this](TObject* s) { FormShow(s); };
}

TCheckBox* TForm11::ColumnBox(int column) const {
  TCheckBox* const boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4,
                              CheckBox5, CheckBox6, CheckBox7};
  return boxes[column];
}

void TForm11::FormShow(TObject*) { CopyMainDate(jj, mm, aaaa); }

void TForm11::ComboBox1Change(TObject*) {
  const int body = ComboBox1->GetItemIndex();
  if (body < 0) return;
  const TEphemerisColumnBoxes boxes = ColumnBoxesForBody(body);
  for (int c = 0; c < kEphemerisColumnCount; ++c) {
    ColumnBox(c)->SetVisible(boxes.Shown[c]);
    ColumnBox(c)->SetChecked(boxes.Ticked[c]);
  }
}

TEphemerisRequest TForm11::RequestFromFields() const {
  TEphemerisRequest request;
  request.BodyText = ComboBox1->GetText();
  for (int c = 0; c < kEphemerisColumnCount; ++c) request.Ticked[c] = ColumnBox(c)->GetChecked();
  request.Day = jj->GetValue();
  request.Month = mm->GetValue();
  request.Year = aaaa->GetValue();
  request.Hour = hh->GetValue();
  request.Minute = mmm->GetValue();
  request.Second = sss->GetValue();
  request.Days = etend->GetValue();
  return request;
}

// The table of the request, day after day; false when the calculation failed (its error shown).
bool TForm11::GenerateLines(const TEphemerisRequest& request, std::vector<std::string>& lines) {
  // The days before the last are calculated into a state of their own: writing the main window's
  // hundred result texts every day would cost ten times the calculation. The last day is
  // "&Calculer" itself, so the main window ends with that day's results as the table has them.
  Form1->PrepareInputs();
  calculator::TCalculatorState dayState;
  int calculated = 0;
  try {
    lines = GenerateEphemeris(
        request, Form1->Inputs,
        [&](TCalculatorInputs& inputs) -> const engine::TEngineState& {
          if (++calculated == request.Days) {
            Form1->SpeedButton4Click();
            return Form1->State;
          }
          Calculate(inputs, dayState, NoctilaneSatxyfm());
          SwitchOffSatelliteOptionsOutsideLibraryYears(dayState.Satellites);
          return dayState;
        },
        [this](int done) {
          Application->ProcessMessages();
          ProgressBar1->SetPosition(done);
        });
  } catch (const std::exception& e) {
    Application->HandleException(e);
    return false;
  }
  return true;
}

// The table into its file of RESULT and its viewer, which replaces this window; a file that
// cannot be written or read back is said.
void TForm11::ShowTable(const std::string& name, const std::vector<std::string>& lines) {
  std::string error;
  if (!WriteResultFile("RESULT", name, lines, error)) {
    ShowMessage(error);
    return;
  }
  if (!Form14->LoadFile("RESULT\\" + name, error)) {
    ShowMessage(error);
    return;
  }
  Form14->Show();
  Close();
}

void TForm11::Button1Click(TObject*) {
  if (generating_) return;
  const std::string name = Edit1->GetText();
  const std::string refusal = ValidateResultFileName(name);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  const TEphemerisRequest request = RequestFromFields();

  // While the table is made, messages run once a day: nothing may start a second table or
  // recalculate the main window under it.
  generating_ = true;
  Button1->SetEnabled(false);
  // (Shown modally, the main window is already disabled by the modal loop, which enables it again.)
  const HWND main = Form1->Handle();
  const bool mainEnabled = IsWindowEnabled(main);
  if (mainEnabled) EnableWindow(main, FALSE);
  ScopeExit restore([&] {
    if (mainEnabled) EnableWindow(main, TRUE);
    Button1->SetEnabled(true);
    ProgressBar1->SetPosition(0);
    generating_ = false;
  });
  ProgressBar1->SetMax(request.Days);
  ProgressBar1->SetPosition(0);
  std::vector<std::string> lines;
  if (!GenerateLines(request, lines)) return;
  ShowTable(name, lines);
}

}  // namespace calculator
