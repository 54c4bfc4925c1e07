#pragma once
// What the tests of Noctilane's windows share: the program started once in a program folder of
// the test's own (noctilane_windows_fixture.cpp), the state of its windows before and after the
// start-up, and the fixture every test starts from. The tests drive the windows with messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "calculator/core/language_table.h"
#include "calculator/core/meridian_line.h"
#include "calculator/core/settings_file.h"
#include "calculator/win/city_form.h"
#include "calculator/win/comet_forms.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/noctilane_program.h"
#include "calculator/win/pellary_link.h"
#include "calculator/win/settings_form.h"
#include "calculator/win/splash_form.h"
#include "calculator/win/tests/loopback_server.h"
#include "core/error.h"
#include "core/ini_file.h"
#include "core/number_text.h"
#include "core/text.h"
#include "engine/engine.h"
#include "engine/rise_transit_set.h"
#include "skin/win/skin_component.h"
#include "skin/win/skin_form.h"
#include "skin/win/tests/hit_test_map.h"
#include "test_support/caption_placement.h"
#include "test_support/program_windows.h"
#include "test_support/test_files.h"
#include "test_support/test_images.h"
#include "test_support/win_input.h"
#include "test_support/wine_test_support.h"
#include "winui/application.h"
#include "winui/form_texts.h"
#include "winui/html_view.h"
#include "winui/memo_print.h"
#include "winui/shell_open.h"

namespace calculator::windows_test {

namespace fs = std::filesystem;
using namespace winui;
using calculator::DateTimeField;
using calculator::ResultLabel;

inline nltest::ProgramWatch program;
inline std::vector<nltest::ShownBox>& boxes = program.boxes;  // message boxes shown
inline std::vector<std::string>& errors =
    program.errors;  // errors that reached the default error box
inline fs::path programFolder;

using nltest::Pump;
using nltest::PumpUntil;

using nltest::ReadFile;

inline std::string Text(TControl* c) { return c->GetText(); }
inline std::string Panel(int i) { return Form1->StatusBar1->Panels()->Items(i)->GetText(); }
inline std::string ResultText(ResultLabel label) { return Form1->ResultControl(label)->GetText(); }

// A key press on a control that has the focus.
inline void Key(TControl* c, WORD key) {
  SetFocus(c->Handle());
  nltest::PressKey(c->Handle(), key);
}

// A click on a tab as the user makes it.
inline void ClickTab(TPageControl* pages, TTabSheet* sheet) {
  const RECT r = pages->TabRect(sheet->TabIndex());
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PostMessageW(pages->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(pages->Handle(), WM_LBUTTONUP, 0, at);
  Pump();
}

// A menu choice as the user makes it.
inline void Choose(TMenuItem* item) {
  SendMessageW(Form1->Handle(), WM_COMMAND, MAKEWPARAM(item->Command(), 0), 0);
  Pump();
}

inline void SetDate(int d, int m, int y, int h, int n, int s) {
  Form1->jour->SetValue(d);
  Form1->mois->SetValue(m);
  Form1->annee->SetValue(y);
  Form1->HH->SetValue(h);
  Form1->MM->SetValue(n);
  Form1->SS->SetValue(s);
}

// The texts an independent run of the engine gives for the same inputs.
inline calculator::TCalculatorState Reference(int d, int m, int y, int h, int n, int s,
                                              calculator::TCalculatorInputs& in) {
  in = calculator::TCalculatorInputs{};
  in.Fields.SetValue(DateTimeField::annee, y);
  in.Fields.SetValue(DateTimeField::mois, m);
  in.Fields.SetValue(DateTimeField::jour, d);
  in.Fields.SetValue(DateTimeField::HH, h);
  in.Fields.SetValue(DateTimeField::MM, n);
  in.Fields.SetValue(DateTimeField::SS, s);
  in.TimeSettings = Form2->TimeSettings();
  in.Observer = Form1->Inputs.Observer;
  in.LanguageTexts = Form1->Inputs.LanguageTexts;
  in.Months = Form1->Inputs.Months;
  calculator::TCalculatorState state;
  calculator::Calculate(in, state, nullptr);
  return state;
}

// With NL_SHOT_DIR set, a window as the screen shows it, as a BMP for a person to look at;
// nothing is checked on it.
inline void SaveShot(TForm* form, const char* name) {
  nltest::SaveWindowShot(form->Handle(), name);
}

// The pages of a print laid out on a white memory page of the given size: for each page, which
// bands of one line height hold ink.
struct MemoryPrint {
  int lineHeight = 0;
  std::vector<std::vector<bool>> pages;
};
inline MemoryPrint PrintOnMemoryPages(const std::vector<std::string>& lines, const TFont& font,
                                      int width, int height) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  TCanvas canvas;
  canvas.SetHandle(dc);
  canvas.Font()->Assign(font);
  MemoryPrint print;
  print.lineHeight = canvas.TextHeight("q/[]");
  auto inkedBands = [&] {
    std::vector<bool> bands(static_cast<size_t>(height / print.lineHeight));
    for (size_t band = 0; band < bands.size(); ++band)
      for (int y = static_cast<int>(band) * print.lineHeight;
           y < static_cast<int>(band + 1) * print.lineHeight && !bands[band]; ++y)
        for (int x = 0; x < width && !bands[band]; ++x)
          bands[band] = GetPixel(dc, x, y) != RGB(255, 255, 255);
    return bands;
  };
  TMemoPrintTarget target;
  target.Canvas = &canvas;
  target.PageWidth = width;
  target.PageHeight = height;
  target.NewPage = [&] {
    print.pages.push_back(inkedBands());
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  };
  DrawMemoTabbed(lines, font, target);
  print.pages.push_back(inkedBands());
  canvas.SetHandle(nullptr);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return print;
}

// What the windows show just before and just after the start-up sequence, taken once when the
// program starts, so that the start-up can be checked whatever ran since.
struct StartUpState {
  std::string dateText;
  double latitude = 0, longitude = 0;
  int year = 0;
  bool sequenceDone = false;
  bool splashVisible = false, mainVisible = false;
  std::vector<std::string> errors;
  std::string panel1, panel3, altSun, label22, label24, gridRise, gridSaturn, frenchItem;
};
inline StartUpState beforeStart, afterStart;

// Whether the main window already had its skin when it was first activated, which is when it
// first stands on the screen: skinning it then leaves it unpainted meanwhile.
inline std::optional<bool> skinnedWhenFirstShown;
inline LRESULT CALLBACK NoteFirstActivation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && Form1 && reinterpret_cast<HWND>(wParam) == Form1->WindowHandle() &&
      !skinnedWhenFirstShown)
    skinnedWhenFirstShown = skin::win::TWinSkinForm::FromWindow(Form1->WindowHandle()) != nullptr;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

inline StartUpState Observe() {
  StartUpState s;
  s.dateText = Form1->Inputs.LanguageTexts.Date;
  s.latitude = Form1->Inputs.Observer.Latitude;
  s.longitude = Form1->Inputs.Observer.Longitude;
  s.year = Form1->annee->GetValue();
  s.sequenceDone = Form7->SequenceDone();
  s.splashVisible = Form7->GetVisible();
  s.mainVisible = Form1->GetVisible();
  s.errors = errors;
  s.panel1 = Panel(1);
  s.panel3 = Panel(3);
  s.altSun = ResultText(ResultLabel::alt_sun);
  s.label22 = Text(Form1->Label22);
  s.label24 = Text(Form1->Label24);
  s.gridRise = Form1->grid->Cells(1, 0);
  s.gridSaturn = Form1->grid->Cells(0, 7);
  s.frenchItem = Form1->Francais1->GetCaption();
  return s;
}

// Every test starts from the program as it stands after the start-up: French checked, the
// table in French, Paris chosen in the settings window.
class NoctilaneWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    nltest::UseApplicationLoop();
    if (!Form1->Francais1->GetChecked()) Choose(Form1->Francais1);
    if (Form2->ville->GetText() != "France: Paris") {
      for (int i = 0; i < Form2->ville->Items()->Count(); ++i)
        if (Form2->ville->Items()->Get(i) == "France: Paris") Form2->ville->SetItemIndex(i);
      Form2->villeChange(Form2->ville);
    }
    if (Form1->grid->Cells(1, 0) != "Lever") {
      ClickTab(Form1->PageControl1, Form1->TabSheet11);
      ClickTab(Form1->PageControl1, Form1->TabSheet1);
    }
    errors.clear();
  }
};

}  // namespace calculator::windows_test
