#pragma once
// Shared fixture of the class-layer tests: a form with every control, created for each test,
// and helpers that drive real windows with messages and pump until a condition holds.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "test_support/wine_test_support.h"
#include "winui/winui.h"

namespace winui::testing {

using nltest::Pump;
using nltest::PumpUntil;

// A left click in the middle of a window (or at a client point).
inline void ClickAt(HWND h, int x, int y) {
  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
inline void Click(TControl* c) {
  RECT r;
  GetClientRect(c->Handle(), &r);
  ClickAt(c->Handle(), r.right / 2, r.bottom / 2);
}

// The mouse comes over a control: the pointer is put there (the system checks where it really
// is when it reports that the mouse left) and the move goes through the message loop.
inline void Hover(TControl* c, int x = 3, int y = 3) {
  POINT p = c->ClientToScreen(POINT{x, y});
  SetCursorPos(p.x, p.y);
  PostMessageW(c->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  Pump();
}

// Characters typed into the focused window, each through the message loop as a key press.
inline void Type(HWND h, const std::wstring& text) {
  for (wchar_t ch : text) PostMessageW(h, WM_CHAR, ch, 1);
  Pump();
}

// A key press through the message loop (shortcuts and dialog keys see it there).
inline void PressKey(HWND h, WORD key) {
  PostMessageW(h, WM_KEYDOWN, key, 1);
  PostMessageW(h, WM_KEYUP, key, 0xC0000001);
  Pump();
}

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

// Creates the form (visible) for each test and frees it after; errors that a handler lets
// escape are recorded instead of showing the error box.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application's loop, where shortcuts, dialog keys and hints are handled.
    nltest::SetMessageLoop([] { Application->ProcessMessages(); });
    errors.clear();
    Application->OnException = [this](TObject*, const std::exception& e) {
      errors.push_back(e.what());
    };
    form = Application->CreateForm<TAllControls>();
    form->Show();
    Pump();
  }
  void TearDown() override {
    delete form;
    Pump();
    Application->OnException = nullptr;
  }
  TAllControls* form = nullptr;
  std::vector<std::string> errors;
};

}  // namespace winui::testing
