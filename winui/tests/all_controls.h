#pragma once
// The form of the class-layer tests that holds every kind of control, created for each test.
#include <gtest/gtest.h>
#include <windows.h>

#include "test_support/form_test.h"
#include "test_support/win_input.h"
#include "test_support/wine_test_support.h"
#include "winui/winui.h"

namespace winui::testing {

using nltest::Click;
using nltest::ClickAt;
using nltest::Hover;
using nltest::PressKey;
using nltest::Pump;
using nltest::PumpUntil;
using nltest::Type;

// The form every test starts from: each kind of control, laid out from a table.
class TAllControls : public TForm {
  WINUI_SIMPLE_CLASS(TAllControls, TForm)
 public:
  explicit TAllControls(TComponent* owner) : TForm(owner) {
    SetCaption("All controls");
    SetBounds(40, 40, 640, 480);
    BuildForm(*this,
              {
                  Row<TLabel>("Label1", "", {8, 8, 80, 16}, "Jour :"),
                  Row<TSpinEdit>("jour", "", {90, 6, 60, 22}, "1"),
                  Row<TSpinEdit>("mois", "", {154, 6, 60, 22}, "1"),
                  Row<TEdit>("Edit1", "", {220, 6, 100, 22}),
                  Row<TButton>("Button1", "", {330, 6, 80, 24}, "OK"),
                  Row<TBitBtn>("BitBtn1", "", {416, 6, 80, 24}, "Imprimer"),
                  Row<TSpeedButton>("SpeedButton1", "", {500, 6, 40, 24}, "A"),
                  Row<TSpeedButton>("SpeedButton2", "", {544, 6, 40, 24}, "B"),
                  Row<TCheckBox>("CheckBox1", "", {8, 36, 120, 20}, "Axes"),
                  Row<TPanel>("Panel1", "", {140, 34, 200, 60}),
                  Row<TRadioButton>("RadioButton1", "Panel1", {4, 4, 100, 20}, "Heure TU"),
                  Row<TRadioButton>("RadioButton2", "Panel1", {4, 28, 100, 20}, "Heure locale"),
                  Row<TRadioGroup>("RadioGroup1", "", {350, 34, 150, 80}, "Echelle"),
                  Row<TGroupBox>("GroupBox1", "", {8, 100, 200, 80}, "Site"),
                  Row<TComboBox>("ville", "GroupBox1", {8, 20, 150, 22}),
                  Row<TComboBox>("ComboBox1", "GroupBox1", {8, 48, 150, 22}),
                  Row<TListBox>("ListBox1", "", {220, 100, 100, 80}),
                  Row<TMemo>("Memo1", "", {330, 120, 160, 60}),
                  Row<TPageControl>("PageControl1", "", {8, 190, 300, 150}),
                  Row<TTabSheet>("TabSheet1", "PageControl1", {0, 0, 0, 0}, "Soleil"),
                  Row<TTabSheet>("TabSheet2", "PageControl1", {0, 0, 0, 0}, "Lune"),
                  Row<TTabSheet>("TabSheet3", "PageControl1", {0, 0, 0, 0}, "Jupiter"),
                  Row<TLabel>("Label2", "TabSheet2", {8, 8, 80, 16}, "Phase"),
                  Row<TStringGrid>("grid", "", {316, 190, 300, 150}),
                  Row<TImage>("Image1", "", {8, 346, 60, 40}),
                  Row<TPaintBox>("PaintBox1", "", {72, 346, 60, 40}),
                  Row<TTrackBar>("TrackBar1", "", {140, 346, 120, 30}),
                  Row<TScrollBar>("ScrollBar1", "", {270, 350, 120, 17}),
                  Row<TProgressBar>("ProgressBar1", "", {400, 350, 120, 16}),
                  Row<TStatusBar>("StatusBar1", "", {0, 0, 0, 19}),
              });
  }
  template <class T>
  T* C(const char* name) {
    return Find<T>(name);
  }
};

// The form, shown, for each test; the application's loop handles the waiting messages.
class FormTest : public nltest::FormTest<TAllControls> {
 protected:
  void SetUp() override {
    nltest::UseApplicationLoop();
    nltest::FormTest<TAllControls>::SetUp();
    form->Show();
    Pump();
  }
};

}  // namespace winui::testing
