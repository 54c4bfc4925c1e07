// Noctilane's windows in-process under Wine: the program's fourteen windows are created once in
// a program folder of the test's own, the main window is shown (which runs the start-up
// sequence), and the tests drive the windows with messages. The close test runs last: closing
// the main window ends the program's loop.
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
#include "test_support/test_files.h"
#include "test_support/test_images.h"
#include "test_support/wine_test_support.h"
#include "winui/application.h"
#include "winui/form_texts.h"
#include "winui/html_view.h"
#include "winui/memo_print.h"
#include "winui/shell_open.h"

namespace calculator {
namespace {

namespace fs = std::filesystem;
using namespace winui;
using calculator::DateTimeField;
using engine::ResultLabel;

struct Box {
  std::string text;
  UINT flags;
};
std::vector<Box> boxes;           // message boxes shown
std::vector<std::string> errors;  // errors that reached the default error box
fs::path programFolder;

using nltest::Pump;
using nltest::PumpUntil;

using nltest::ReadFile;

std::string Text(TControl* c) { return c->GetText(); }
std::string Panel(int i) { return Form1->StatusBar1->Panels()->Items(i)->GetText(); }
std::string ResultText(ResultLabel label) { return Form1->ResultControl(label)->GetText(); }

void Key(TControl* c, WORD key) {
  HWND h = c->Handle();
  SetFocus(h);
  PostMessageW(h, WM_KEYDOWN, key, 1);
  PostMessageW(h, WM_KEYUP, key, 0xC0000001);
  Pump();
}

// A click on a tab as the user makes it.
void ClickTab(TPageControl* pages, TTabSheet* sheet) {
  const RECT r = pages->TabRect(sheet->TabIndex());
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PostMessageW(pages->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(pages->Handle(), WM_LBUTTONUP, 0, at);
  Pump();
}

// A menu choice as the user makes it.
void Choose(TMenuItem* item) {
  SendMessageW(Form1->Handle(), WM_COMMAND, MAKEWPARAM(item->Command(), 0), 0);
  Pump();
}

void SetDate(int d, int m, int y, int h, int n, int s) {
  Form1->jour->SetValue(d);
  Form1->mois->SetValue(m);
  Form1->annee->SetValue(y);
  Form1->HH->SetValue(h);
  Form1->MM->SetValue(n);
  Form1->SS->SetValue(s);
}

// The texts an independent run of the engine gives for the same inputs.
engine::TEngineState Reference(int d, int m, int y, int h, int n, int s,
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
  engine::TEngineState state;
  calculator::Calculate(in, state, engine::EngineHooks{});
  return state;
}

// With NL_SHOT_DIR set, a window as the screen shows it, as a BMP for a person to look at;
// nothing is checked on it.
void SaveShot(TForm* form, const char* name) { nltest::SaveWindowShot(form->Handle(), name); }

// The pages of a print laid out on a white memory page of the given size: for each page, which
// bands of one line height hold ink.
struct MemoryPrint {
  int lineHeight = 0;
  std::vector<std::vector<bool>> pages;
};
MemoryPrint PrintOnMemoryPages(const std::vector<std::string>& lines, const TFont& font, int width,
                               int height) {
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
StartUpState beforeStart, afterStart;

// Whether the main window already had its skin when it was first activated, which is when it
// first stands on the screen: skinning it then leaves it unpainted meanwhile.
std::optional<bool> skinnedWhenFirstShown;
LRESULT CALLBACK NoteFirstActivation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && Form1 && reinterpret_cast<HWND>(wParam) == Form1->WindowHandle() &&
      !skinnedWhenFirstShown)
    skinnedWhenFirstShown = skin::win::TWinSkinForm::FromWindow(Form1->WindowHandle()) != nullptr;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

StartUpState Observe() {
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

// The boxes the windows show are noted and answered OK, without showing them.
int RecordBox(const std::string& text, const std::string&, UINT flags) {
  boxes.push_back({text, flags});
  return IDOK;
}

class NoctilaneEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    nltest::SetMessageLoop([] { Application->ProcessMessages(); });
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    programFolder = fs::path(temp) / ("noctilane-windows-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(programFolder / "DATABASE");
    fs::create_directories(programFolder / "LANG");
    fs::create_directories(programFolder / "HELPFILES");
    const fs::path data = nltest::DataPath("data");
    fs::copy_file(data / "DATABASE" / "city.csv", programFolder / "DATABASE" / "city.csv");
    fs::copy_file(data / "DATABASE" / "cometes.txt", programFolder / "DATABASE" / "cometes.txt");
    fs::create_directories(programFolder / "RESULT");
    for (const char* lang : {"fr", "uk", "de", "es", "it", "ua", "ru"}) {
      const std::string name = std::string("language_") + lang + ".ini";
      fs::copy_file(data / "LANG" / name, programFolder / "LANG" / name);
    }
    SetCurrentDirectoryW(programFolder.wstring().c_str());
    SetMessageBoxHook(RecordBox);
    Application->OnException = [](TObject*, const std::exception& e) {
      errors.emplace_back(e.what());
    };
    Application->SetTitle("Noctilane ");
    CreateNoctilaneForms();
    beforeStart = Observe();
    // Called before the skin's own hook, which skins a window as it is activated.
    HHOOK hook = SetWindowsHookExW(WH_CBT, NoteFirstActivation, nullptr, GetCurrentThreadId());
    Form1->Show();  // returns once the splash has closed
    UnhookWindowsHookEx(hook);
    afterStart = Observe();
  }
  void TearDown() override {
    SetCurrentDirectoryW(fs::path(programFolder).parent_path().wstring().c_str());
    std::error_code ec;
    fs::remove_all(programFolder, ec);
  }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new NoctilaneEnvironment);

// Every test starts from the program as it stands after the start-up: French checked, the
// table in French, Paris chosen in the settings window.
class NoctilaneWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    nltest::SetMessageLoop([] { Application->ProcessMessages(); });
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

// Creation: the order of the windows, the fields at the present moment, the language items of
// the files that exist; then showing the main window runs the start-up sequence in the splash.
TEST_F(NoctilaneWindows, StartUpSequence) {
  const std::vector<std::string> order = {"TForm1", "TForm7",  "TForm2",  "TForm3",  "TForm4",
                                          "TForm6", "TForm8",  "TForm9",  "TForm10", "TForm12",
                                          "TForm5", "TForm13", "TForm11", "TForm14"};
  std::vector<std::string> created;
  for (TCustomForm* f : Application->Forms()) created.push_back(f->ClassName());
  EXPECT_EQ(created, order);
  EXPECT_EQ(Application->MainForm(), Form1);
  EXPECT_EQ(Form1->GetCaption(), "Noctilane ");
  // 733 x 480 with the system's frame; the skin's frame keeps that client size.
  const HWND main = Form1->Handle();
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, DWORD(GetWindowLongW(main, GWL_STYLE)), TRUE,
                     DWORD(GetWindowLongW(main, GWL_EXSTYLE)));
  RECT client;
  GetClientRect(main, &client);
  EXPECT_EQ(client.right, 733 - (frame.right - frame.left));
  EXPECT_EQ(client.bottom, 480 - (frame.bottom - frame.top));
  EXPECT_TRUE(Form1->Anglais1->GetEnabled());
  // Before the sequence: no language loaded, the bare date, no site.
  EXPECT_EQ(beforeStart.dateText, "");
  EXPECT_EQ(beforeStart.latitude, 0);
  SYSTEMTIME now;
  GetLocalTime(&now);
  EXPECT_EQ(beforeStart.year, now.wYear);
  EXPECT_FALSE(beforeStart.sequenceDone);

  // Showing the main window returned once the splash had closed.
  EXPECT_TRUE(afterStart.sequenceDone);
  EXPECT_FALSE(afterStart.splashVisible);
  EXPECT_TRUE(afterStart.mainVisible);
  EXPECT_TRUE(afterStart.errors.empty()) << afterStart.errors.front();
  // The stored settings (none: the defaults) are applied: Paris, French.
  EXPECT_NEAR(afterStart.latitude, 48.8817, 1e-4);
  EXPECT_NEAR(afterStart.longitude, -2.4328, 1e-4);
  EXPECT_EQ(afterStart.dateText, "Date: ");
  EXPECT_EQ(afterStart.panel1.rfind("Date: ", 0), 0u) << afterStart.panel1;
  EXPECT_EQ(afterStart.panel3.rfind("Jour Julien: 24", 0), 0u) << afterStart.panel3;
  EXPECT_EQ(afterStart.altSun.rfind("Hauteur : ", 0), 0u) << afterStart.altSun;
  EXPECT_EQ(afterStart.label22, "-2°25'58\"");
  EXPECT_EQ(afterStart.label24, " UT+1h");
  EXPECT_EQ(afterStart.gridRise, "Lever");
  EXPECT_EQ(afterStart.gridSaturn, "Saturne");
  // The menu item shows the French file's own word for its language.
  EXPECT_EQ(afterStart.frenchItem,
            "FR " + core::IniFile("LANG/language_fr.ini").ReadString("menu", "m19", "French"));
}

// The fields are set, Enter in a field calculates, the labels show what the engine computes.
TEST_F(NoctilaneWindows, EnterInADateFieldCalculates) {
  SetDate(1, 1, 2007, 1, 0, 0);
  const std::string before = Panel(3);
  Key(Form1->SS, VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return Panel(3) != before; }));
  calculator::TCalculatorInputs in;
  const engine::TEngineState ref = Reference(1, 1, 2007, 1, 0, 0, in);
  for (ResultLabel label :
       {ResultLabel::StatusJulianDay, ResultLabel::ra_sun, ResultLabel::dec_lune,
        ResultLabel::alt_sun, ResultLabel::dist_mars, ResultLabel::val_full, ResultLabel::magn_jupi,
        ResultLabel::appsaturne}) {
    const std::string expected = ref.Texts.Text(label, in.LanguageTexts, in.Months);
    ASSERT_FALSE(expected.empty());
    const std::string shown = label == ResultLabel::StatusJulianDay ? Panel(3) : ResultText(label);
    EXPECT_EQ(shown, expected) << engine::LabelName(label);
  }
  // An impossible date moves forward through the day field.
  SetDate(31, 4, 2007, 12, 0, 0);
  Key(Form1->jour, VK_RETURN);
  EXPECT_EQ(Form1->jour->GetValue(), 1);
  EXPECT_EQ(Form1->mois->GetValue(), 5);
}

// One second more at the end of a year carries up to the year.
TEST_F(NoctilaneWindows, CarriesRippleThroughTheFields) {
  SetDate(31, 12, 2006, 23, 59, 59);
  Form1->SS->UpClick();
  EXPECT_EQ(Text(Form1->SS), "0");
  EXPECT_EQ(Text(Form1->MM), "0");
  EXPECT_EQ(Text(Form1->HH), "0");
  EXPECT_EQ(Form1->jour->GetValue(), 1);
  EXPECT_EQ(Form1->mois->GetValue(), 1);
  EXPECT_EQ(Form1->annee->GetValue(), 2007);
  Form1->MM->DownClick();
  EXPECT_EQ(Form1->MM->GetValue(), 0);
  EXPECT_EQ(Form1->HH->GetValue(), 0);
}

TEST_F(NoctilaneWindows, JupiterTabRecalculatesAndMoonTabDisablesTheMeridianCopy) {
  ClickTab(Form1->PageControl2, Form1->TabSheet4);
  SetDate(5, 3, 2007, 22, 0, 0);
  const std::string before = Panel(3);
  ClickTab(Form1->PageControl2, Form1->TabSheet9);
  ASSERT_EQ(Form1->PageControl2->GetActivePage(), Form1->TabSheet9);
  EXPECT_NE(Panel(3), before);  // the new date was calculated
  EXPECT_TRUE(Form1->Inputs.JupiterPageActive);
  EXPECT_TRUE(Form1->CopierMC1->GetEnabled());
  ClickTab(Form1->PageControl2, Form1->TabSheet5);
  EXPECT_FALSE(Form1->CopierMC1->GetEnabled());
  ClickTab(Form1->PageControl2, Form1->TabSheet6);
  EXPECT_TRUE(Form1->CopierMC1->GetEnabled());
  ClickTab(Form1->PageControl2, Form1->TabSheet4);
}

// Each body page shows its globe view, on top of what else lies there, with its zoom bar; the
// Jupiter bar at its end gives a focal length of 50.
TEST_F(NoctilaneWindows, GlobeViewsShowOnTheirPages) {
  winui::TTabSheet* const sheets[] = {Form1->TabSheet5, Form1->TabSheet6, Form1->TabSheet7,
                                      Form1->TabSheet8, Form1->TabSheet9, Form1->TabSheet10};
  for (int v = 0; v < kGlobeViewCount; ++v) {
    SCOPED_TRACE(v);
    ClickTab(Form1->PageControl2, sheets[v]);
    winui::TGLView* view = Form1->SkyViews->View(static_cast<TGlobeView>(v));
    ASSERT_TRUE(IsWindowVisible(view->Handle()));
    POINT centre{232 + 313 / 2, 8 + 249 / 2};
    EXPECT_EQ(ChildWindowFromPointEx(sheets[v]->Handle(), centre, CWP_SKIPINVISIBLE),
              view->Handle());
  }
  winui::TScrollBar* bar = Form1->SkyViews->ZoomBar(gvJupiter);
  bar->SetPosition(45);
  if (bar->OnChange) bar->OnChange(bar);
  EXPECT_EQ(Form1->SkyViews->Scene(gvJupiter).Camera.FocalLength, 50);
  bar->SetPosition(20);
  if (bar->OnChange) bar->OnChange(bar);
  EXPECT_EQ(Form1->SkyViews->Scene(gvJupiter).Camera.FocalLength, 25);
  ClickTab(Form1->PageControl2, Form1->TabSheet4);
}

// "Calculer les Heures de Levers..." fills the table for the date of the fields, in universal
// or local time as the radio buttons say.
TEST_F(NoctilaneWindows, RiseTransitSetTable) {
  SetDate(5, 3, 2007, 12, 0, 0);
  Form1->PrepareInputs();
  const engine::TRiseTransitSetTable ut =
      calculator::ComputeRiseTransitSetTable(Form1->Inputs, false);
  const engine::TRiseTransitSetTable local =
      calculator::ComputeRiseTransitSetTable(Form1->Inputs, true);
  Form1->RadioButton1->SetChecked(true);
  Form1->SpeedButton2Click(nullptr);
  for (int body = 0; body < engine::kBodyCount; ++body)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(Form1->grid->Cells(c + 1, body + 1), ut.Rows[body].Cells[c]);
  EXPECT_EQ(Form1->grid->Cells(1, 1).size(), 6u);  // "HHhMMm"
  Form1->RadioButton2->SetChecked(true);           // its click recomputes the table
  EXPECT_EQ(Form1->grid->Cells(2, 1), local.Rows[0].Cells[1]);
  EXPECT_NE(Form1->grid->Cells(2, 1), ut.Rows[0].Cells[1]);
  Form1->RadioButton1->SetChecked(true);
}

// Outside the satellite library's years the Mars and Saturn satellite options go off.
TEST_F(NoctilaneWindows, SatelliteOptionsGoOffOutsideTheLibraryYears) {
  Form2->CheckBox9->SetChecked(true);
  Form2->CheckBox7->SetChecked(true);
  SetDate(1, 6, 2007, 0, 0, 0);
  Form1->SpeedButton4Click();
  EXPECT_TRUE(Form2->CheckBox9->GetChecked());
  SetDate(1, 6, 2030, 0, 0, 0);
  Form1->SpeedButton4Click();
  EXPECT_FALSE(Form2->CheckBox9->GetChecked());
  EXPECT_FALSE(Form2->CheckBox7->GetChecked());
}

// The main window comes on the screen with its skin: made when it was first activated, the skin
// kept it unpainted for a moment, its labels and fields black rectangles.
TEST_F(NoctilaneWindows, MainWindowIsSkinnedBeforeItIsShown) {
  ASSERT_TRUE(skinnedWhenFirstShown.has_value());
  EXPECT_TRUE(*skinnedWhenFirstShown);
  EXPECT_NE(skin::win::TWinSkinForm::FromWindow(Form1->Handle()), nullptr);
}

// In English the texts the language file carries follow it; those the windows give in one
// language only keep it: the add-a-city window, the comet window's element names, the settings'
// body tabs and the download error in French, the recording's planet error in English.
TEST_F(NoctilaneWindows, EnglishFollowsTheFileWhereTheFileCarriesTheText) {
  Choose(Form1->Anglais1);
  auto caption = [](TForm* form, const char* name) {
    return dynamic_cast<TControl*>(form->FindComponent(name))->GetCaption();
  };
  // Carried by the file.
  EXPECT_EQ(caption(Form10, "Label1"), "Comet name:");
  EXPECT_EQ(caption(Form10, "GroupBox1"), "Orbital elements of the comet");
  EXPECT_EQ(caption(Form10, "Label10"), "Date DD/MM/YYYY :");
  EXPECT_EQ(caption(Form2, "TabSheet1"),
            core::IniFile("LANG/language_uk.ini").ReadString("config", "c1", "?"));
  // Given in one language.
  EXPECT_EQ(Form13->GetCaption(), "Ajouter une ville");
  EXPECT_EQ(caption(Form13, "Button1"), "Ajouter la Ville");
  EXPECT_EQ(caption(Form10, "Label2"), "Perihélie T :");
  EXPECT_EQ(caption(Form2, "TabSheet4"), "Lune");
  Choose(Form1->Francais1);
  EXPECT_EQ(caption(Form10, "Label1"), "Nom de la Comète:");
}

// The zone of the observatory page with its sign once, west of Greenwich too.
TEST_F(NoctilaneWindows, ObservatoryZoneReadsWithOneSign) {
  for (const auto& [zone, text] : {std::pair{-3, " UT-3h"}, std::pair{5, " UT+5h"},
                                   std::pair{0, " UT+0h"}, std::pair{1, " UT+1h"}}) {
    Form2->tu->SetValue(zone);
    ClickTab(Form1->PageControl1, Form1->TabSheet11);
    EXPECT_EQ(Text(Form1->Label24), text);
    ClickTab(Form1->PageControl1, Form1->TabSheet1);
  }
}

TEST_F(NoctilaneWindows, F1WithoutHelpFileShowsTheMessage) {
  boxes.clear();
  EXPECT_FALSE(Form1->Aide1->GetVisible());
  Key(Form1->jour, VK_F1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "--> L'aide HELPFILES\\help_noctilane.chm est introuvable.");
}

// The window magnet of the main window: the same rule as Pellary's (core::SnapToEdges), on the
// work area of the window's monitor.
TEST_F(NoctilaneWindows, DraggedNearAScreenEdgeTheWindowSticksToIt) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = Form1->GetWidth(), height = Form1->GetHeight();
  auto drag = [&](int left, int top) {
    RECT r{left, top, left + width, top + height};
    SendMessageW(Form1->Handle(), WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&r));
    return r;
  };
  RECT r = drag(work.left + 7, work.top + 30);
  EXPECT_EQ(r.left, work.left);
  EXPECT_EQ(r.top, work.top + 30);
  EXPECT_EQ(r.right - r.left, width);
  r = drag(work.right - width + 9, work.bottom - height - 4);
  EXPECT_EQ(r.right, work.right);
  EXPECT_EQ(r.bottom, work.bottom);
  r = drag(work.left + 30, work.top + 30);
  EXPECT_EQ(r.left, work.left + 30);
  EXPECT_EQ(r.top, work.top + 30);
  // Nearly as large as the work area, near all four edges: it sticks to the left and top.
  r = RECT{work.left + 3, work.top + 2, work.right - 2, work.bottom + 4};
  SendMessageW(Form1->Handle(), WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, work.left);
  EXPECT_EQ(r.top, work.top);
}

TEST_F(NoctilaneWindows, F1WithTheHelpFileHandsItToTheShell) {
  const fs::path help = programFolder / "HELPFILES" / "help_noctilane.chm";
  std::ofstream(help) << "help";
  std::vector<std::string> opened;
  SetShellOpenForTests([&](const std::string& target) { opened.push_back(target); });
  boxes.clear();
  Key(Form1->jour, VK_F1);
  SetShellOpenForTests(nullptr);
  fs::remove(help);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(opened, std::vector<std::string>{"HELPFILES\\help_noctilane.chm"});
}

#ifdef NL_HELP_FILE
fs::path HostPath(std::string path) {
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  return fs::path(path);
}

// The help file the build compiled, in the program folder: F1 hands its path to the shell.
TEST_F(NoctilaneWindows, F1HandsTheBuiltHelpFileToTheShell) {
  const fs::path help = programFolder / "HELPFILES" / "help_noctilane.chm";
  fs::copy_file(HostPath(NL_HELP_FILE), help, fs::copy_options::overwrite_existing);
  EXPECT_GT(fs::file_size(help), 10000u);
  std::vector<std::string> opened;
  SetShellOpenForTests([&](const std::string& target) { opened.push_back(target); });
  boxes.clear();
  for (const char* language : {"Francais1", "Anglais1"}) {
    Choose(Form1->Find<TMenuItem>(language));
    Key(Form1->jour, VK_F1);
  }
  Choose(Form1->Francais1);
  SetShellOpenForTests(nullptr);
  fs::remove(help);
  EXPECT_TRUE(boxes.empty());
  // The same file in every language.
  EXPECT_EQ(opened, (std::vector<std::string>{"HELPFILES\\help_noctilane.chm",
                                              "HELPFILES\\help_noctilane.chm"}));
}

// The pages as the built file gives them back read in the class layer's page view: each shows
// its title and a table of what its fields and buttons do, in French, its links to other pages.
TEST_F(NoctilaneWindows, HelpPagesFromTheBuiltFileReadInThePageView) {
  auto* form = Application->CreateForm<TForm>();
  form->SetCaption("Aide de Noctilane");
  form->SetBounds(20, 20, 640, 560);
  auto* view = new THtmlView(form);
  view->SetParent(form);
  view->SetAlign(alClient);
  form->Show();
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(HostPath(NL_HELP_PAGES))) {
    SCOPED_TRACE(entry.path().filename().string());
    view->LoadFromFile(entry.path().string());
    Pump();
    std::string words;
    bool table = false, link = false;
    for (const html::TBox& box : view->PageLayout().Boxes) {
      if (box.Kind == html::TBox::kText) words += (box.SpaceBefore ? " " : "") + box.Text;
      table = table || box.Kind == html::TBox::kFrame;
      link = link || !box.Href.empty();
    }
    EXPECT_GT(words.size(), 150u);
    EXPECT_TRUE(link);
    if (entry.path().filename() != "a_propos.html") {
      EXPECT_TRUE(table);
    }
    EXPECT_EQ(words.find("\xC3\x83"), std::string::npos);  // no UTF-8 read twice
    if (entry.path().filename() == "fenetre_principale.html") {
      EXPECT_NE(words.find("La fenêtre principale"), std::string::npos);
      EXPECT_NE(words.find("Calculer"), std::string::npos);
      EXPECT_NE(words.find("Lever/Passage/Coucher"), std::string::npos);
      SaveShot(form, "help_fenetre_principale.bmp");
    }
    ++pages;
  }
  EXPECT_GE(pages, 14);
  delete form;
  Pump();
}
#endif

// The window's client size, and whether our skin frames it.
struct Look {
  bool skinned;
  int clientWidth, clientHeight;
  bool operator==(const Look&) const = default;
};
Look LookOf(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  return {skin::win::TWinSkinForm::FromWindow(window) != nullptr, r.right, r.bottom};
}

TEST_F(NoctilaneWindows, StyleItemsSwitchTheSkinAndWriteTheSettingsAtOnce) {
  std::error_code ec;
  fs::remove(programFolder / "Noctilane.INI", ec);
  boxes.clear();
  const HWND main = Form1->Handle();
  // The program starts skinned: no settings say otherwise.
  ASSERT_TRUE(PumpUntil([&] { return LookOf(main).skinned; }));
  const Look skinned = LookOf(main);
  const Look plain{false, skinned.clientWidth, skinned.clientHeight};

  Choose(Form1->StyleWindowsClassique1);
  EXPECT_FALSE(Form1->SkinData1.Active());
  EXPECT_FALSE(Form1->Image1->GetVisible());
  EXPECT_TRUE(Form1->StyleWindowsClassique1->GetChecked());
  EXPECT_FALSE(Form1->StyleNoctilane1->GetChecked());
  core::IniFile ini("Noctilane.INI");
  EXPECT_EQ(ini.ReadString("TEXTURES", "APP", "missing"), "0");
  EXPECT_EQ(ini.ReadString("OBSERVATOIRE", "VILLE", ""), "France: Paris");
  EXPECT_TRUE(PumpUntil([&] { return LookOf(main) == plain; }));

  Choose(Form1->StyleNoctilane1);
  EXPECT_TRUE(Form1->SkinData1.Active());
  EXPECT_TRUE(Form1->Image1->GetVisible());
  EXPECT_EQ(core::IniFile("Noctilane.INI").ReadString("TEXTURES", "APP", "missing"), "-1");
  EXPECT_TRUE(PumpUntil([&] { return LookOf(main) == skinned; }));
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(NoctilaneWindows, CorruptSkinFileShowsOneMessageAndTheProgramKeepsItsSkin) {
  const HWND main = Form1->Handle();
  if (!Form1->SkinData1.Active()) Choose(Form1->StyleNoctilane1);
  ASSERT_TRUE(PumpUntil([&] { return LookOf(main).skinned; }));
  const Look skinned = LookOf(main);
  boxes.clear();
  const fs::path file = programFolder / "broken.skn";
  {
    std::ofstream out(file, std::ios::binary);
    out << "no skin in here";
  }
  const skin::SkinLoadStatus status =
      skin::win::ProgramSkinManager().LoadSkinFile(Form1->SkinData1, file.string());
  EXPECT_FALSE(status);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("broken.skn"), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("The skin in use stays."), std::string::npos) << boxes[0].text;
  EXPECT_TRUE(Form1->SkinData1.Active());
  Pump();
  EXPECT_EQ(LookOf(main), skinned);
  // The program goes on.
  SetDate(1, 1, 2001, 0, 0, 0);
  Form1->SpeedButton4Click();
  EXPECT_FALSE(ResultText(ResultLabel::alt_sun).empty());
  fs::remove(file);
}

// A component without a skin (the stored one did not load): choosing the skinned style says so
// and leaves the settings as they are.
TEST_F(NoctilaneWindows, SkinnedStyleWithoutASkinSaysSo) {
  const HWND main = Form1->Handle();
  Choose(Form1->StyleWindowsClassique1);
  ASSERT_TRUE(PumpUntil([&] { return !LookOf(main).skinned; }));
  Form1->SkinData1.SkinBytes = {'n', 'o', ' ', 's', 'k', 'i', 'n'};
  ASSERT_FALSE(Form1->SkinData1.LoadSkin());
  boxes.clear();
  const std::string app = core::IniFile("Noctilane.INI").ReadString("TEXTURES", "APP", "missing");
  Choose(Form1->StyleNoctilane1);
  EXPECT_FALSE(Form1->SkinData1.Active());
  EXPECT_TRUE(Form1->StyleWindowsClassique1->GetChecked());
  EXPECT_FALSE(Form1->Image1->GetVisible());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("habillage"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(core::IniFile("Noctilane.INI").ReadString("TEXTURES", "APP", "missing"), app);

  // Our own skin back for the tests that follow.
  Form1->SkinData1.SkinBytes = skin::win::EmbeddedSkin();
  ASSERT_TRUE(Form1->SkinData1.LoadSkin());
  Choose(Form1->StyleNoctilane1);
  EXPECT_TRUE(PumpUntil([&] { return LookOf(main).skinned; }));
}

// The system's caption buttons stand a few pixels beside the skin's: skinned, the main window
// and the settings dialog answer none of them, and a real press where they were does nothing.
TEST_F(NoctilaneWindows, CaptionAnswersOnlyForTheSkinsButtons) {
  boxes.clear();
  auto style = [&](bool on) {
    Choose(on ? Form1->StyleNoctilane1 : Form1->StyleWindowsClassique1);
    PumpUntil([&] { return LookOf(Form1->Handle()).skinned == on; });
  };
  skin::testing::ExpectCaptionAnswersOnlyForTheSkinsButtons(Form1->Handle(), "Noctilane", style,
                                                            [&] { EXPECT_TRUE(boxes.empty()); });
  Form2->Show();
  ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == Form2->Handle(); }));
  auto dialogStyle = [&](bool on) {
    style(on);
    PumpUntil([&] { return LookOf(Form2->Handle()).skinned == on; });
  };
  skin::testing::ExpectCaptionAnswersOnlyForTheSkinsButtons(
      Form2->Handle(), "Noctilane's settings", dialogStyle, [&] { EXPECT_TRUE(boxes.empty()); });
  Form2->Close();
  Pump();
  style(true);
}

TEST_F(NoctilaneWindows, LanguageSwitchRelabelsMenusAndStatusPrefix) {
  SetDate(1, 1, 2001, 0, 0, 0);
  Choose(Form1->Allemand1);
  EXPECT_TRUE(Form1->Allemand1->GetChecked());
  EXPECT_FALSE(Form1->Francais1->GetChecked());
  EXPECT_EQ(Form1->Programme1->GetCaption(), "Programm");
  EXPECT_EQ(Form1->Outils1->GetCaption(), "Extras");
  EXPECT_EQ(Text(Form1->SpeedButton4), "Berechnen");
  EXPECT_EQ(Panel(1).rfind("Datum: ", 0), 0u) << Panel(1);
  EXPECT_EQ(Panel(3).rfind("Julianisches Datum: ", 0), 0u) << Panel(3);
  // "&Maintenant" ran: the fields hold the present moment again.
  SYSTEMTIME now;
  GetLocalTime(&now);
  EXPECT_EQ(Form1->annee->GetValue(), now.wYear);
  // The table follows at once, the page shown or not.
  EXPECT_EQ(Form1->grid->Cells(1, 0), "Aufgang");
  EXPECT_EQ(Form1->grid->Cells(0, 2), Form1->Inputs.LanguageTexts.MoonName);
  ClickTab(Form1->PageControl1, Form1->TabSheet11);
  Choose(Form1->Anglais1);
  EXPECT_EQ(Form1->grid->Cells(1, 0), "Rise");
  Choose(Form1->Francais1);
  EXPECT_EQ(Form1->grid->Cells(1, 0), "Lever");
  EXPECT_EQ(Form1->grid->Cells(2, 0), "Passage");
  EXPECT_EQ(Form1->grid->Cells(0, 2), "Lune");
  ClickTab(Form1->PageControl1, Form1->TabSheet1);
  Choose(Form1->Allemand1);
  // German is stored as 4; Italian is not stored: LANGUE keeps the 4.
  Form2->Button3Click();
  EXPECT_EQ(core::IniFile("Noctilane.INI").ReadInteger("OPTIONS", "LANGUE", 0), 4);
  Choose(Form1->Italien1);
  Form2->Button3Click();
  EXPECT_EQ(core::IniFile("Noctilane.INI").ReadInteger("OPTIONS", "LANGUE", 0), 4);
  // A file in UTF-8 (Russian) shows its own letters.
  Choose(Form1->RURusse1);
  const std::string russian = core::IniFile("LANG/language_ru.ini").ReadString("menu", "m1", "?");
  EXPECT_FALSE(core::IsValidUtf8(russian) && russian == "Programme");
  EXPECT_EQ(Form1->Programme1->GetCaption(), russian);
  Choose(Form1->Francais1);
  EXPECT_EQ(Form1->Programme1->GetCaption(), "Programme");
}

// The texts of a window that are cut or that another control hides, in its current language:
// labels, check boxes and radio buttons against their own width and their neighbours, push
// buttons against their width, and the tabs of each page control against its width. A text
// needs the width of its ink, which may reach past the width GDI measures.
std::vector<std::string> TextFaults(TCustomForm* form) {
  std::vector<std::string> faults;
  const int glyph = GetSystemMetrics(SM_CXMENUCHECK) + 4;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(form->Components(i));
    if (!c || !c->GetVisible() || c->GetCaption().empty() || !c->Parent()) continue;
    const bool isLabel = dynamic_cast<TCustomLabel*>(c) != nullptr;
    const bool isButton =
        dynamic_cast<TCustomCheckBox*>(c) != nullptr || dynamic_cast<TRadioButton*>(c) != nullptr;
    const bool isPushButton = dynamic_cast<TButton*>(c) != nullptr ||
                              dynamic_cast<TSpeedButton*>(c) != nullptr ||
                              dynamic_cast<TBitBtn*>(c) != nullptr;
    if (!isLabel && !isButton && !isPushButton) continue;
    const int ink = std::max(
        TextWidth(*c, c->GetCaption()),
        DrawnTextWidth(c->Font()->Handle(), core::Utf8ToWide(c->GetCaption()), DT_SINGLELINE));
    const std::string name = form->GetName() + "." + c->GetName() + " \"" + c->GetCaption() + "\"";
    if (isPushButton) {
      // The frame and a little room on each side.
      if (ink + 8 > c->GetWidth())
        faults.push_back(name + " is cut: " + std::to_string(ink + 8) + " > " +
                         std::to_string(c->GetWidth()));
      continue;
    }
    const int needed = ink + (isButton ? glyph : 0);
    if (needed > c->GetWidth())
      faults.push_back(name + " is cut: " + std::to_string(needed) + " > " +
                       std::to_string(c->GetWidth()));
    const RECT text{c->GetLeft(), c->GetTop(), c->GetLeft() + std::min(needed, c->GetWidth()),
                    c->GetTop() + c->GetHeight()};
    TWinControl* parent = c->Parent();
    if (c->GetLeft() + needed > parent->GetClientWidth())
      faults.push_back(name + " leaves " + parent->GetName() + ": " +
                       std::to_string(c->GetLeft() + needed) + " > " +
                       std::to_string(parent->GetClientWidth()));
    for (int k = 0; k < parent->ControlCount(); ++k) {
      TControl* other = parent->Controls(k);
      if (other == c || !other->GetVisible()) continue;
      const RECT o{other->GetLeft(), other->GetTop(), other->GetLeft() + other->GetWidth(),
                   other->GetTop() + other->GetHeight()};
      RECT both;
      if (IntersectRect(&both, &text, &o))
        faults.push_back(name + " runs under " + other->GetName());
    }
  }
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* pages = dynamic_cast<TPageControl*>(form->Components(i));
    if (!pages || pages->GetMultiLine()) continue;
    pages->Handle();  // the tabs are measured by their window
    if (pages->TabCount() == 0) continue;
    const RECT last = pages->TabRect(pages->TabCount() - 1);
    if (last.right > pages->GetWidth())
      faults.push_back(form->GetName() + "." + pages->GetName() + ": the tabs need " +
                       std::to_string(last.right) + " > " + std::to_string(pages->GetWidth()));
  }
  return faults;
}

// The status panels whose text is cut: the texts they show now, and every text panel 0 shows
// (the hints of the main window's controls and the animation's text).
std::vector<std::string> StatusFaults() {
  std::vector<std::string> faults;
  TStatusBar* bar = Form1->StatusBar1;
  auto font = reinterpret_cast<HFONT>(SendMessageW(bar->Handle(), WM_GETFONT, 0, 0));
  if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  auto check = [&](int i, const std::string& text) {
    RECT r{};
    SendMessageW(bar->Handle(), SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    // What the window shows of the panel, less its borders and margins.
    const int shown = std::min<int>(r.right, bar->GetClientWidth()) - r.left;
    const int needed = DrawnTextWidth(font, core::Utf8ToWide(text), DT_SINGLELINE) + 6;
    if (needed > shown)
      faults.push_back("panel " + std::to_string(i) + " \"" + text +
                       "\" is cut: " + std::to_string(needed) + " > " + std::to_string(shown));
  };
  for (int i = 1; i < bar->Panels()->Count(); ++i)
    if (!Panel(i).empty()) check(i, Panel(i));
  std::vector<std::string> hints;
  for (int i = 0; i < Form1->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TControl*>(Form1->Components(i)); c && !c->GetHint().empty())
      hints.push_back(GetLongHint(c->GetHint()));
  const TLanguageTexts& t = Form1->Inputs.LanguageTexts;
  for (const std::string& text : {t.EnlargeHint, t.ReduceHint, t.AnimationRunning})
    hints.push_back(text);
  for (const std::string& text : hints) check(0, text);
  return faults;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// In every language the pages keep their place: the page control as wide as in French, the body
// pages filling the planet page (no grey band beside them) and as much of the picture beside them
// shown, the tabs on one line within it.
TEST_F(NoctilaneWindows, EveryLanguageKeepsThePagesAndThePictureInPlace) {
  const int pagesWidth = Form1->PageControl1->GetWidth();
  const int pictureShown = Form1->Image1->GetLeft() + Form1->Image1->GetWidth() - pagesWidth -
                           Form1->PageControl1->GetLeft();
  ASSERT_GT(pictureShown, 100);
  for (TMenuItem* item : {Form1->Anglais1, Form1->Allemand1, Form1->Espagnol1, Form1->Italien1,
                          Form1->AUUkrainien1, Form1->RURusse1, Form1->Francais1}) {
    Choose(item);
    SCOPED_TRACE(item->GetName());
    TPageControl* pages = Form1->PageControl1;
    EXPECT_EQ(pages->GetWidth(), pagesWidth);
    const RECT last = pages->TabRect(pages->TabCount() - 1);
    EXPECT_LE(last.right, pages->GetWidth());
    EXPECT_EQ(pages->TabRect(0).top, last.top);  // one row
    EXPECT_GE(Form1->PageControl2->GetLeft() + Form1->PageControl2->GetWidth(),
              Form1->TabSheet1->GetClientWidth() - 4);
    EXPECT_EQ(
        Form1->Image1->GetLeft() + Form1->Image1->GetWidth() - pages->GetLeft() - pages->GetWidth(),
        pictureShown);
  }
}

// In every language the main and settings windows show each text whole and beside, not under,
// its neighbours, also the results of a calculation: one instant with negative values
// (declinations, altitudes, magnitudes) and three-digit angles, one with other values, so that a
// label sized for one value cuts the next. The status panels show their whole texts.
TEST_F(NoctilaneWindows, EveryLanguageShowsItsTextsWhole) {
  struct Instant {
    int d, m, y, h;
  };
  const Instant instants[] = {{15, 6, 2026, 3}, {20, 12, 2025, 22}};
  // The first instant holds the values it is chosen for.
  SetDate(15, 6, 2026, 3, 0, 0);
  Form1->SpeedButton4Click();
  const engine::TEngineState& s = Form1->State;
  EXPECT_LT(s.Planets[engine::piVenus].Magnitude, -3);
  EXPECT_GE(s.Planets[engine::piMercury].PhaseAngle, 100);
  EXPECT_GE(s.Moon.PhaseAngle, 100);
  EXPECT_LT(s.BodyAltitude[0], 0);
  for (TMenuItem* item : {Form1->Francais1, Form1->Anglais1, Form1->Allemand1, Form1->Espagnol1,
                          Form1->Italien1, Form1->AUUkrainien1, Form1->RURusse1}) {
    Choose(item);
    ASSERT_TRUE(item->GetChecked());
    SCOPED_TRACE(item->GetName());
    // The clock takes the language's prefix at its next tick.
    const std::string clock = Form1->Inputs.LanguageTexts.Time;
    EXPECT_TRUE(PumpUntil([&] { return Panel(2).rfind(clock, 0) == 0; }, 3000)) << Panel(2);
    // Laid out as when it is shown (its windows are made when first needed).
    Form2->HandleNeeded();
    EXPECT_EQ(Lines(TextFaults(Form2)), "");
    EXPECT_EQ(Lines(StatusFaults()), "");
    for (const Instant& at : instants) {
      SCOPED_TRACE(std::to_string(at.d) + "/" + std::to_string(at.m));
      SetDate(at.d, at.m, at.y, at.h, 0, 0);
      Form1->SpeedButton4Click();
      ClickTab(Form1->PageControl1, Form1->TabSheet11);  // the observatory's values
      ClickTab(Form1->PageControl1, Form1->TabSheet1);
      EXPECT_EQ(Lines(TextFaults(Form1)), "");
      EXPECT_EQ(Lines(StatusFaults()), "");
      // With NL_SHOT_DIR, the pages with results to look at.
      for (TTabSheet* page : {Form1->TabSheet5, Form1->TabSheet6, Form1->TabSheet9}) {
        Form1->PageControl2->SetActivePage(page);
        SaveShot(Form1,
                 (item->GetName() + "-" + std::to_string(at.m) + "-" + page->GetName() + ".bmp")
                     .c_str());
      }
      Form1->PageControl2->SetActivePage(Form1->TabSheet4);
    }
  }
  Choose(Form1->Francais1);
}

// Under the skin a result label shows the page's face beyond its text, not a band of another
// colour (each keeps the room left of the globe view, so its background shows).
TEST_F(NoctilaneWindows, ResultLabelsShowThePagesFace) {
  ASSERT_TRUE(Form1->SkinData1.Active());
  SetDate(15, 6, 2026, 3, 0, 0);
  Form1->SpeedButton4Click();
  Form1->PageControl2->SetActivePage(Form1->TabSheet6);
  TControl* label = Form1->ResultControl(ResultLabel::alt_mercure);
  HWND sheet = Form1->TabSheet6->Handle();
  RedrawWindow(Form1->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  HDC dc = GetDC(sheet);
  const COLORREF page = GetPixel(dc, 3, label->GetTop() + 8);
  ReleaseDC(sheet, dc);
  dc = GetDC(label->Handle());
  const COLORREF end = GetPixel(dc, label->GetWidth() - 3, 8);
  ReleaseDC(label->Handle(), dc);
  EXPECT_EQ(end, page);
  Form1->PageControl2->SetActivePage(Form1->TabSheet4);
}

// The hint of the button under the mouse does not stay in the status bar in the old language.
TEST_F(NoctilaneWindows, LanguageSwitchClearsTheStatusBarHint) {
  // The pointer really over the button, as the system checks when the mouse leaves.
  RECT r;
  GetWindowRect(Form1->SpeedButton4->Handle(), &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PostMessageW(Form1->SpeedButton4->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  Pump();
  const std::string french = Panel(0);
  ASSERT_FALSE(french.empty());
  EXPECT_EQ(french, GetLongHint(Form1->SpeedButton4->GetHint()));
  Choose(Form1->Anglais1);
  EXPECT_EQ(Panel(0), "");
}

// What each caption of the language table names: the field it stands beside, the mark it
// explains, the field it heads or runs across, or a control its group or page holds.
struct CaptionSubject {
  const char* form;
  const char* control;
  nltest::TPlacement placement;
  const char* field;
};
using P = nltest::TPlacement;
const CaptionSubject kCaptionSubjects[] = {
    {"TForm1", "TabSheet1", P::Around, "PageControl2"},
    {"TForm1", "TabSheet2", P::Around, "Chart4"},
    {"TForm1", "TabSheet3", P::Around, "PaintBox2"},
    {"TForm1", "TabSheet11", P::Around, "grid"},
    {"TForm1", "TabSheet4", P::Around, "Panel28"},
    {"TForm1", "TabSheet5", P::Around, "alt_moon"},
    {"TForm1", "TabSheet6", P::Around, "alt_mercure"},
    {"TForm1", "TabSheet7", P::Around, "alt_venus"},
    {"TForm1", "TabSheet8", P::Around, "alt_mars"},
    {"TForm1", "TabSheet9", P::Around, "alt_jupiter"},
    {"TForm1", "TabSheet10", P::Around, "alt_saturne"},
    {"TForm1", "JvLabel1", P::Beside, "jour"},
    {"TForm1", "JvLabel2", P::Beside, "HH"},
    {"TForm1", "Label6", P::Above, "Label9"},
    {"TForm1", "Label9", P::Beside, "Label21"},
    {"TForm1", "Label11", P::Beside, "Label22"},
    {"TForm1", "Label15", P::Beside, "Label23"},
    {"TForm1", "Label17", P::Beside, "Label24"},
    {"TForm1", "Label18", P::Beside, "RadioButton1"},
    {"TForm1", "Label7", P::After, "HelioDot1"},
    {"TForm1", "Label8", P::After, "HelioDot2"},
    {"TForm1", "Label10", P::After, "HelioDot3"},
    {"TForm1", "Label12", P::After, "HelioDot4"},
    {"TForm1", "Label13", P::After, "HelioDot5"},
    {"TForm1", "Label14", P::After, "HelioDot6"},
    {"TForm1", "Label32", P::After, "HelioDot7"},
    {"TForm1", "lbl_firstquart", P::Above, "val_firstquart"},
    {"TForm1", "lbl_full", P::Above, "val_full"},
    {"TForm1", "lbl_lastquart", P::Above, "val_lastquart"},
    {"TForm1", "lbl_nextnew", P::Above, "val_nextnew"},
    {"TForm2", "TabSheet1", P::Around, "lat_deg"},
    {"TForm2", "TabSheet2", P::Around, "CheckBox4"},
    {"TForm2", "TabSheet3", P::Around, "RadioButton1"},
    {"TForm2", "TabSheet8", P::Around, "map_moon"},
    {"TForm2", "GroupBox1", P::Around, "tu"},
    {"TForm2", "GroupBox2", P::Around, "lat_deg"},
    {"TForm2", "GroupBox5", P::Around, "RadioButton3"},
    {"TForm2", "GroupBox8", P::Around, "CheckBox4"},
    {"TForm2", "Label1", P::Beside, "ville"},
    {"TForm2", "Label2", P::Beside, "lat_deg"},
    {"TForm2", "Label3", P::Beside, "lon_deg"},
    {"TForm2", "JvLabel1", P::Beside, "alt"},
    {"TForm2", "Label4", P::Beside, "posGTR"},
    {"TForm2", "JvHotLink1", P::Inside, "TabSheet9"},  // more on the GTR, on the Jupiter page
    {"TForm2", "Label7", P::Across, "tu"},
    {"TForm2", "Label6", P::Beside, "map_moon"},
    {"TForm2", "Label9", P::Beside, "map_mercury"},
    {"TForm2", "Label10", P::Beside, "map_venus"},
    {"TForm2", "Label11", P::Beside, "map_mars"},
    {"TForm2", "Label12", P::Beside, "map_jupiter"},
    {"TForm2", "Label13", P::Beside, "map_saturn"},
    {"TForm3", "GroupBox1", P::Around, "ComboBox1"},
    {"TForm6", "Label71", P::After, "Legend"},
    {"TForm6", "Label72", P::After, "Legend"},
    {"TForm6", "Label73", P::After, "Legend"},
    {"TForm6", "Label75", P::After, "Legend"},
    {"TForm6", "Label76", P::After, "Legend"},
    {"TForm6", "Label77", P::After, "Legend"},
    {"TForm8", "Label2", P::Above, "Label1"},
    {"TForm10", "Label1", P::Beside, "com_nom"},
    {"TForm10", "Label10", P::Beside, "jour"},
    {"TForm10", "Label11", P::Beside, "HH"},
    {"TForm10", "Label12", P::Beside, "etend"},
    {"TForm10", "GroupBox1", P::Around, "com_nom"},
    {"TForm10", "GroupBox2", P::Around, "etend"},
    {"TForm11", "GroupBox1", P::Around, "CheckBox1"},
    {"TForm11", "GroupBox2", P::Around, "ComboBox1"},
    {"TForm11", "GroupBox3", P::Around, "Edit1"},
    {"TForm11", "Label1", P::Above, "etend"},
    {"TForm11", "Label2", P::Above, "jj"},
    {"TForm11", "Label3", P::Above, "hh"},
    {"TForm12", "Label1", P::Beside, "Edit1"},
    {"TForm12", "Label2", P::Beside, "Edit2"},
    {"TForm12", "Label3", P::Above, "Label1"},
};

TCustomForm* FormOfClass(std::string_view name) {
  for (TCustomForm* f : Application->Forms())
    if (f->ClassName() == name) return f;
  return nullptr;
}

// Every window text of the key table lands where the loader sets it: the window, the control, and
// for a memo line a memo.
TEST_F(NoctilaneWindows, EveryLanguageKeyFindsItsTarget) {
  EXPECT_EQ(core::MissingTargets(calculator::LanguageKeys(), TFormTextSink::HasTarget),
            std::vector<std::string>{});
}

// A caption of the language table stands by its own field. (Whether each language's texts fit is
// the layout's test.)
TEST_F(NoctilaneWindows, EveryLanguageTextLandsBesideItsOwnField) {
  std::set<std::pair<std::string, std::string>> described;
  for (const calculator::TLanguageKey& key : calculator::LanguageKeys()) {
    for (const calculator::TKeyUse& use : key.Uses) {
      if (use.Form.empty() || use.Control.empty()) continue;  // a stored text or a title
      const std::string where =
          std::string(key.Key) + " -> " + std::string(use.Form) + "." + std::string(use.Control);
      TCustomForm* form = FormOfClass(use.Form);
      ASSERT_NE(form, nullptr) << where;
      auto* target = dynamic_cast<TControl*>(form->FindComponent(std::string(use.Control)));
      if (!target) continue;  // a menu item, or missing: the test above says which
      const auto* subject = std::find_if(
          std::begin(kCaptionSubjects), std::end(kCaptionSubjects),
          [&](const CaptionSubject& s) { return s.form == use.Form && s.control == use.Control; });
      const bool link = target->GetName().rfind("JvHotLink", 0) == 0;
      const bool caption = (dynamic_cast<TCustomLabel*>(target) && !link) ||
                           dynamic_cast<TGroupBox*>(target) || dynamic_cast<TTabSheet*>(target);
      if (subject == std::end(kCaptionSubjects)) {
        // Buttons, check boxes, charts and links name themselves.
        EXPECT_FALSE(caption) << where << ": a caption with no field said for it";
        continue;
      }
      described.insert({subject->form, subject->control});
      auto* field = dynamic_cast<TControl*>(form->FindComponent(subject->field));
      ASSERT_NE(field, nullptr) << where << ": no field " << subject->field;
      EXPECT_EQ(nltest::CheckPlacement(target, field, subject->placement), "") << where;
    }
  }
  // The table above names no caption that the language table has left behind.
  EXPECT_EQ(described.size(), std::size(kCaptionSubjects));
}

TEST_F(NoctilaneWindows, SettingsWindowSiteCityAndHelp) {
  // A city chosen from the list sets the fields and the site at once.
  int santiago = -1;
  for (int i = 0; i < Form2->ville->Items()->Count(); ++i)
    if (Form2->ville->Items()->Get(i).rfind("Chile: Santiago", 0) == 0) santiago = i;
  ASSERT_GE(santiago, 0);
  Form2->ville->SetItemIndex(santiago);
  Form2->villeChange(Form2->ville);
  EXPECT_EQ(Form2->lat_d->GetText(), "S");
  EXPECT_NEAR(Form1->Inputs.Observer.Latitude, -33.4, 0.1);
  EXPECT_GT(Form1->Inputs.Observer.Longitude, 70);
  // "OK" keeps that site and refreshes the main window's observatory panel on closing.
  Form2->Show();
  Form2->Button2Click();
  EXPECT_FALSE(Form2->GetVisible());
  EXPECT_EQ(Text(Form1->Label21).rfind("-33°", 0), 0u) << Text(Form1->Label21);
  // Help of the page shown, in French while French is checked.
  boxes.clear();
  Form2->PageControl1->SetActivePageIndex(3);
  Form2->Button15Click(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].flags & MB_ICONINFORMATION, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(boxes[0].text.rfind("Cette section permet de configurer quelques", 0), 0u);
  Form2->PageControl1->SetActivePageIndex(0);
  // Back to Paris for the tests that follow.
  for (int i = 0; i < Form2->ville->Items()->Count(); ++i)
    if (Form2->ville->Items()->Get(i) == "France: Paris") Form2->ville->SetItemIndex(i);
  Form2->villeChange(Form2->ville);
  EXPECT_NEAR(Form1->Inputs.Observer.Latitude, 48.8817, 1e-4);
}

// A map that fails is reported once, with why, however often the settings are applied ("OK" of
// the settings here; the start-up applies them twice); another failure is shown.
TEST_F(NoctilaneWindows, AFailedMapIsReportedOnceWithItsReason) {
  winui::TEdit* field = Form2->MapFields()[0];
  const std::string before = field->GetText();
  fs::create_directories(programFolder / "TEXTURES");
  std::ofstream(programFolder / "TEXTURES" / "empty.jpg", std::ios::binary).flush();
  std::ofstream(programFolder / "TEXTURES" / "huge.jpg", std::ios::binary)
      << imaging::MakeJpegClaiming(30000, 30000);
  boxes.clear();
  field->SetText("TEXTURES\\empty.jpg");
  for (int i = 0; i < 3; ++i) {
    Form2->Show();
    Form2->Button2Click();
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Error loading Maps\nTEXTURES\\empty.jpg (the file is empty)"),
            std::string::npos)
      << boxes[0].text;
  field->SetText("TEXTURES\\huge.jpg");
  Form2->Button2Click();
  Form2->Button2Click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].text.find("30000 x 30000 pixels is too large"), std::string::npos)
      << boxes[1].text;
  field->SetText("TEXTURES\\empty.jpg");  // another failure than the last one shown: shown
  Form2->Button2Click();
  EXPECT_EQ(boxes.size(), 3u);
  field->SetText(before);
  Form2->Button2Click();
}

// The calculation reads the site from its record, which the site handlers write whole ("OK"
// here); an altitude being typed is not taken before.
TEST_F(NoctilaneWindows, SiteHandlersWriteTheWholeSiteRecord) {
  const double before = Form1->Inputs.Observer.Altitude;
  Form2->alt->SetText("35.5");
  Form1->SpeedButton4Click();
  EXPECT_EQ(Form1->Inputs.Observer.Altitude, before);
  Form2->Show();
  Form2->Button2Click();
  EXPECT_EQ(Form1->Inputs.Observer.Altitude, 35.5);
  EXPECT_EQ(Form1->Inputs.Observer.City, Form2->ville->GetText());
  EXPECT_NEAR(Form1->Inputs.Observer.Latitude, 48.8817, 1e-4);
  Form2->alt->SetText("0");
  Form2->Show();
  Form2->Button2Click();
  EXPECT_EQ(Form1->Inputs.Observer.Altitude, 0);
}

TEST_F(NoctilaneWindows, AddingACity) {
  const fs::path list = programFolder / "DATABASE" / "city.csv";
  const std::string original = ReadFile(list);
  const int count = Form2->ville->Items()->Count();
  Form2->SpeedButton1Click(nullptr);
  ASSERT_TRUE(Form13->GetVisible());
  boxes.clear();
  Form13->ville->SetText("Lyon;45");
  Form13->Button1Click();
  ASSERT_EQ(boxes.size(), 1u);  // refused: it would split the line for both programs
  EXPECT_EQ(ReadFile(list), original);
  Form13->ville->SetText("");
  Form13->Button1Click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "Veuillez remplir tous les Champs");
  Form13->ville->SetText("Lyon");
  Form13->lat_deg->SetValue(45);
  Form13->lat_min->SetValue(45);
  Form13->lon_deg->SetValue(4);
  Form13->lon_min->SetValue(50);
  Form13->Button1Click();
  EXPECT_FALSE(Form13->GetVisible());
  EXPECT_EQ(ReadFile(list), original + "Lyon;45;45;0;N;4;50;0;E\r\n");
  ASSERT_EQ(Form2->ville->Items()->Count(), count + 1);
  EXPECT_EQ(Form2->ville->Items()->Get(count), "Lyon");
}

// Settings window, "+", then "Ajouter une ville" closed (its close box or its button): the
// settings window is in front with the focus, and a click on it lands on it, not on the main
// window behind.
TEST_F(NoctilaneWindows, ClosingAddACityBringsBackTheSettingsWindow) {
  auto landsOnSettings = [] {
    RECT r;
    GetWindowRect(Form2->Handle(), &r);
    HWND under = WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return under == Form2->Handle() || IsChild(Form2->Handle(), under);
  };
  for (bool closeBox : {true, false}) {
    SCOPED_TRACE(closeBox ? "close box" : "button");
    Form2->Show();
    ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == Form2->Handle(); }));
    Form2->SpeedButton1Click(nullptr);
    ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == Form13->Handle(); }));
    if (closeBox) {
      SendMessageW(Form13->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
      Form13->ville->SetText("Nantes");
      Form13->Button1Click();
    }
    Pump();
    EXPECT_FALSE(Form13->GetVisible());
    EXPECT_EQ(GetForegroundWindow(), Form2->Handle());
    HWND focus = GetFocus();
    EXPECT_TRUE(focus && IsChild(Form2->Handle(), focus));
    EXPECT_TRUE(landsOnSettings());
    Form2->Close();
    Pump();
  }
}

// Leaving the settings pages for a button below saves the settings before the button acts.
TEST_F(NoctilaneWindows, LeavingTheSettingsPagesSaves) {
  std::error_code ec;
  fs::remove(programFolder / "Noctilane.INI", ec);
  Form2->Show();
  Form2->lat_deg->SetFocus();
  Pump();
  EXPECT_FALSE(fs::exists(programFolder / "Noctilane.INI"));
  Form2->Button15->SetFocus();
  Pump();
  EXPECT_TRUE(fs::exists(programFolder / "Noctilane.INI"));
  Form2->Close();
  Pump();
}

// A button pressed with the mouse, through the system's input as the user's hand does it.
void MouseButton(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}
void PointAt(TControl* c) {
  RECT r;
  GetClientRect(c->Handle(), &r);
  const POINT p = c->ClientToScreen(POINT{r.right / 2, r.bottom / 2});
  SetCursorPos(p.x, p.y);
}

// Message boxes on the screen, answered as the user does: the mouse button comes up while the box
// shows (the box's loop takes the release), then Enter. Runs from a timer inside the box's own
// loop; every box that appears is answered, so none is left waiting.
std::vector<std::string> answeredBoxes;
HWND boxBeingAnswered = nullptr;
void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM found) {
        wchar_t name[16] = {};
        GetClassNameW(h, name, 16);
        if (IsWindowVisible(h) && std::wstring(name) == L"#32770") {
          *reinterpret_cast<HWND*>(found) = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&box));
  if (!box) return;
  if (box != boxBeingAnswered) {
    boxBeingAnswered = box;
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);  // the box's message
    answeredBoxes.push_back(core::WideToUtf8(text));
    MouseButton(MOUSEEVENTF_LEFTUP);
    return;
  }
  if (HIWORD(GetQueueStatus(QS_MOUSEBUTTON)) != 0) return;  // the release is not taken yet
  PostMessageW(box, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageW(box, WM_KEYUP, VK_RETURN, 0xC0000001);
}

// "Sauver" pressed with the mouse while the latitude holds 75 minutes: leaving the pages shows the
// error in a real box, which names the field and its range; once it is answered with Enter the
// mouse works again in the settings window and in the main window (no control is left holding
// the capture).
TEST_F(NoctilaneWindows, MouseWorksAfterTheSiteErrorBox) {
  // Skinned (the skin draws and presses the buttons) and in the system's style.
  for (TMenuItem* style : {Form1->StyleNoctilane1, Form1->StyleWindowsClassique1}) {
    const bool skinned = style == Form1->StyleNoctilane1;
    SCOPED_TRACE(skinned ? "skinned" : "system style");
    Choose(style);
    ASSERT_TRUE(PumpUntil([&] { return LookOf(Form1->Handle()).skinned == skinned; }));
    Form2->Show();
    ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == Form2->Handle(); }));
    ASSERT_TRUE(PumpUntil([&] { return LookOf(Form2->Handle()).skinned == skinned; }));
    Form2->PageControl1->SetActivePageIndex(0);
    Form2->lat_min->SetValue(75);
    Form2->lat_min->SetFocus();
    Pump();
    const auto recordErrors = Application->OnException;
    Application->OnException = nullptr;  // the default error box, on the screen
    SetMessageBoxHook(nullptr);
    answeredBoxes.clear();
    boxBeingAnswered = nullptr;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, AnswerBoxes);

    PointAt(Form2->Button3);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    const bool answered = PumpUntil([] {
      return !answeredBoxes.empty() && !IsWindow(boxBeingAnswered) &&
             HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0;
    });
    const std::vector<std::string> shown = answeredBoxes;
    const HWND capture = GetCapture();
    KillTimer(nullptr, timer);
    SetMessageBoxHook(RecordBox);
    Application->OnException = recordErrors;
    ASSERT_TRUE(answered);
    // One box: the press that brought it did not come back as a click once the box was gone.
    EXPECT_EQ(shown, std::vector<std::string>{
                         "Latitude (minutes) : la valeur 75 est hors des limites (0 à 60)."});
    EXPECT_EQ(capture, nullptr);

    // A click on a field of the settings window gives it the focus; one on the main window's
    // date field too.
    PointAt(Form2->alt);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(PumpUntil([] { return GetFocus() == Form2->alt->Handle(); }));
    Form2->lat_min->SetValue(52);
    Form2->Close();
    Pump();
    PumpUntil([] { return GetForegroundWindow() == Form1->Handle(); });
    PointAt(Form1->annee);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(PumpUntil([] {
      const HWND focus = GetFocus();
      return focus == Form1->annee->Handle() || IsChild(Form1->annee->Handle(), focus);
    }));
  }
  Choose(Form1->StyleNoctilane1);
  EXPECT_TRUE(PumpUntil([] { return LookOf(Form1->Handle()).skinned; }));
}

// The reload of the start-up sequence applies what the file holds; a skin switch that is no
// truth value takes its default and the keys after it still apply.
TEST_F(NoctilaneWindows, ReloadAppliesTheStoredSettings) {
  {
    std::ofstream ini(programFolder / "Noctilane.INI", std::ios::binary);
    ini << "[OBSERVATOIRE]\r\nLATITUDE_deg=45\r\nLATITUDE_min=45\r\nLONGITUDE_deg=4\r\nLONGITUDE_"
           "min=50\r\n"
           "LONGITUDE_sec=0\r\nLATITUDE_sec=0\r\nALTITUDE=35.5\r\nVILLE=Lyon\r\n"
           "[DATE]\r\nTU_MIN=45\r\n[TEXTURES]\r\nAPP=peut-etre\r\n[OPTIONS]\r\nLANGUE=3\r\n"
           "[MAP]\r\nMOON=C:\\cartes\\lune.jpg\r\n";
  }
  Form2->Button4Click();
  EXPECT_NEAR(Form1->Inputs.Observer.Latitude, 45.75, 1e-9);
  EXPECT_NEAR(Form1->Inputs.Observer.Longitude, -(4 + 50 / 60.0), 1e-9);
  EXPECT_EQ(Form2->AltitudeValue(), 35.5);
  EXPECT_EQ(Form2->tu_min->GetValue(), 30);  // clamped to its range
  EXPECT_TRUE(Form1->SkinData1.Active());    // the default of a bad value
  EXPECT_TRUE(Form1->Espagnol1->GetChecked());
  EXPECT_FALSE(Form1->Francais1->GetChecked());
  EXPECT_EQ(Form2->map_moon->GetText(), "C:\\cartes\\lune.jpg");
  EXPECT_EQ(Form1->Programme1->GetCaption(),
            core::IniFile("LANG/language_es.ini").ReadString("menu", "m1", "?"));
  // Saving keeps all of it; then back to the defaults for the tests that follow.
  Form2->Button3Click();
  const TNoctilaneSettings saved = LoadSettingsFile("Noctilane.INI");
  EXPECT_EQ(saved.Language, slSpanish);
  EXPECT_EQ(saved.Altitude, 35.5);
  EXPECT_EQ(saved.Maps[miMoon], "C:\\cartes\\lune.jpg");
  std::error_code ec;
  fs::remove(programFolder / "Noctilane.INI", ec);
  Form2->Button4Click();
  EXPECT_TRUE(Form1->Francais1->GetChecked());
  EXPECT_NEAR(Form1->Inputs.Observer.Latitude, 48.8817, 1e-4);
}

// The comet window: the list of the sample file, the search, the table against the same
// computation run apart, a typed q taken as typed, and the report.
TEST_F(NoctilaneWindows, CometTableAndReport) {
  ASSERT_GE(Form10->ListBox1->Items()->Count(), 12);
  EXPECT_EQ(Form10->ListBox1->Items()->Get(0), "1P/Halley");
  Form10->Show();
  Form10->Edit1->SetText("hale-bopp");  // the search runs on each change
  Pump();
  EXPECT_EQ(Text(Form10->com_nom), "C/1995 O1 (Hale-Bopp)");
  EXPECT_EQ(Text(Form10->com_peri_t), "19970401.1373");
  EXPECT_EQ(Text(Form10->com_magn_h), "-0.8");
  Form10->jour->SetValue(30);
  Form10->mois->SetValue(3);
  Form10->annee->SetValue(1997);
  Form10->HH->SetValue(20);
  Form10->MM->SetValue(0);
  Form10->SS->SetValue(0);
  Form10->etend->SetValue(5);
  Form10->Button1Click();
  EXPECT_TRUE(errors.empty());

  calculator::TCalculatorInputs in;
  Reference(30, 3, 1997, 20, 0, 0, in);
  engine::TEngineState state;
  CometOrbit orbit;
  std::string error;
  ASSERT_TRUE(ReadCometOrbit(Form10->Comets().Comets[8], orbit, &error)) << error;
  const auto rows = ParabolicCometEphemeris(
      in.Fields, state, [&] { calculator::Calculate(in, state, engine::EngineHooks{}); }, orbit,
      Form10->Comets().Comets[8].PerihelionTime, 5);
  for (int r = 1; r <= 5; ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(Form10->ress->Cells(c, r), rows[r - 1][c]) << r << c;
  SaveShot(Form10, "comet_window.bmp");
  EXPECT_EQ(Form10->ress->Cells(0, 3), "1/4/1997");
  EXPECT_EQ(Form10->ress->Cells(0, 6), "");
  // The main window is left at the day after the last row.
  EXPECT_EQ(Form1->jour->GetValue(), 4);
  EXPECT_EQ(Form1->mois->GetValue(), 4);

  std::vector<std::string> printed;
  MemoryPrint print;
  const int pageWidth = 900, pageHeight = 400;
  Form10->PrintLines = [&](const std::vector<std::string>& memo, const TFont& font) {
    printed = memo;
    print = PrintOnMemoryPages(memo, font, pageWidth, pageHeight);
  };
  Form10->Button2Click();
  const std::string report = ReadFile(programFolder / "RESULT" / "res_cometes.txt");
  std::vector<std::string> lines;
  for (size_t at = 0; at < report.size();) {
    const size_t end = report.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(report.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[5], "Nom de la Com\xE8tes : C/1995 O1 (Hale-Bopp)");
  EXPECT_EQ(lines[19].rfind("30/3/1997  ", 0), 0u) << lines[19];
  EXPECT_EQ(lines[49], std::string(14, ' '));

  // The report is printed from the hidden memo: its 50 lines on pages of (height / line height -
  // 2) lines, a band of ink for each line with text and none for a blank one.
  ASSERT_EQ(printed.size(), 50u);
  EXPECT_EQ(printed[5], "Nom de la Comètes : C/1995 O1 (Hale-Bopp)");
  EXPECT_FALSE(Form10->Memo1->GetVisible());
  ASSERT_GT(print.lineHeight, 0);
  const size_t perPage = static_cast<size_t>(pageHeight / print.lineHeight - 2);
  ASSERT_EQ(print.pages.size(), (50 + perPage - 1) / perPage);
  for (size_t p = 0; p < print.pages.size(); ++p) {
    for (size_t band = 0; band < print.pages[p].size(); ++band) {
      const size_t line = p * perPage + band;
      const bool text = band < perPage && line < printed.size() &&
                        printed[line].find_first_not_of(' ') != std::string::npos;
      EXPECT_EQ(print.pages[p][band], text) << "page " << p << " band " << band;
    }
  }
  // Back from the print dialog the window is activated again and shows the list's first comet;
  // a second report still carries the comet of the table's rows and its elements.
  Form10->FormActivate();
  EXPECT_EQ(Text(Form10->com_nom), "1P/Halley");
  Form10->Button2Click();
  EXPECT_EQ(ReadFile(programFolder / "RESULT" / "res_cometes.txt"), report);

  // A failed print says so; the report stays written.
  boxes.clear();
  Form10->PrintLines = [](const std::vector<std::string>&, const TFont&) {
    throw core::Error("Printing could not start");
  };
  Form10->Button2Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Le Fichier Est illisible !...");
  EXPECT_EQ(ReadFile(programFolder / "RESULT" / "res_cometes.txt"), report);
  boxes.clear();

  // A q typed into its box is used as typed.
  const std::string before = Form10->ress->Cells(3, 1);
  Form10->com_q->SetText("2.5");
  Form10->jour->SetValue(30);
  Form10->mois->SetValue(3);
  Form10->Button1Click();
  EXPECT_NE(Form10->ress->Cells(3, 1), before);
  Form10->Hide();
}

// "Lancer Pellary": the link file with the date, the site with its hemispheres and the positions
// of the last calculation, then one Pellary started per hand-over.
TEST_F(NoctilaneWindows, LancerPellaryWritesTheLinkFileAndStartsPellary) {
  std::vector<std::string> started;
  SetShellOpenForTests([&](const std::string& file) { started.push_back(file); });
  SetDate(5, 3, 2007, 9, 5, 0);
  Form1->SpeedButton4Click();
  Choose(Form1->LancerPellary1);
  Choose(Form1->LancerPellary1);
  SetShellOpenForTests(nullptr);
  EXPECT_EQ(started, (std::vector<std::string>{"Pellary.exe", "Pellary.exe"}));
  const core::IniFile link((programFolder / "DATABASE" / "linkpellary.INI").string());
  EXPECT_EQ(link.ReadString("DATE", "DATE", ""), "5/3/2007");
  EXPECT_EQ(link.ReadString("DATE", "HEURE", ""), "09h05");
  EXPECT_EQ(link.ReadString("OBS", "LIEU", "?"), Form2->ville->GetText());
  const std::string latitude = link.ReadString("OBS", "LATITUDE", "");
  ASSERT_FALSE(latitude.empty());
  EXPECT_EQ(latitude.back(), Form2->lat_d->GetText() == "S" ? 'S' : 'N');
  EXPECT_EQ(link.ReadString("SOLEIL", "RA", ""), core::HoursToHmsStr(Form1->State.Sun.RA));
  EXPECT_EQ(link.ReadString("SATURNE", "DEC", ""),
            core::DegToDmsStr(Form1->State.Planets[engine::piSaturn].Dec, 3));
  EXPECT_EQ(link.ReadSectionKeys("LUNE"), (std::vector<std::string>{"RA", "DEC", "ALT"}));
  const std::string bytes = ReadFile(programFolder / "DATABASE" / "linkpellary.INI");
  EXPECT_NE(bytes.find("\xB0"), std::string::npos);
}

// The central-meridian line on the clipboard carries universal time.
TEST_F(NoctilaneWindows, MeridianLineOnTheClipboard) {
  SetDate(5, 3, 2007, 0, 30, 0);
  Form1->SpeedButton4Click();
  ClickTab(Form1->PageControl2, Form1->TabSheet9);
  ASSERT_EQ(Form1->PageControl2->GetActivePage(), Form1->TabSheet9);
  Form1->CopierMC1Click();
  ASSERT_TRUE(OpenClipboard(Form1->Handle()));
  std::string text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = core::WideToUtf8(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
  }
  CloseClipboard();
  const engine::CivilDateTime ut = UniversalTimeOf({2007, 3, 5, 0, 30, 0}, Form2->TimeSettings());
  EXPECT_EQ(text, CentralMeridianLine(engine::biJupiter, ut, Form1->State));
  EXPECT_NE(text.find(", CM  I="), std::string::npos) << text;
  ClickTab(Form1->PageControl2, Form1->TabSheet4);
}

// The download windows against a server of the test: a good reply replaces the comet file and
// reloads the list; an error page, a refused address or one failed transfer of two keeps the file.
TEST_F(NoctilaneWindows, DownloadWindowsReplaceOnlyWithACompleteReply) {
  testing::LoopbackServer server;
  const fs::path comets = programFolder / "DATABASE" / "cometes.txt";
  const std::string sample = ReadFile(comets);
  struct Case {
    std::string url;
    bool replaced;
    const char* why = "";  // in the message of a refused reply
  };
  // Closing the window without a download reloads the list: each comet still stands once.
  const int count = Form10->ListBox1->Items()->Count();
  for (int i = 0; i < 2; ++i) {
    Form12->Show();
    Form12->Button2Click();
  }
  EXPECT_EQ(Form10->ListBox1->Items()->Count(), count);
  const Case cases[] = {
      {server.Url("/missing"), false, "404"},
      {"ftp://127.0.0.1/cometes.txt", false, "ftp://"},
      {server.Url("/empty"), false, "vide"},
      {server.Url("/html"), false, "HTML"},
      {server.Url("/nolength-cut"), false, "non vérifiable"},
      {server.Url("/chunk-lines-cut"), false, "au milieu d'un morceau"},
      {server.Url("/ok"), true},
  };
  for (const Case& c : cases) {
    boxes.clear();
    Form12->Show();
    Form12->Edit1->SetText(c.url);
    Form12->Button1Click();
    ASSERT_EQ(boxes.size(), 1u) << c.url;
    EXPECT_FALSE(Form12->GetVisible());
    if (c.replaced) {
      EXPECT_EQ(boxes[0].text, "Fichier Téléchargé avec succès...");
      EXPECT_EQ(ReadFile(comets), testing::LoopbackServer::kBody);
      ASSERT_EQ(Form10->ListBox1->Items()->Count(), 1);
      EXPECT_EQ(Form10->ListBox1->Items()->Get(0), "C/1995 O1 (Hale-Bopp)");
    } else {
      EXPECT_EQ(boxes[0].text.rfind("Erreur : ", 0), 0u) << boxes[0].text;
      EXPECT_NE(boxes[0].text.find(c.why), std::string::npos) << boxes[0].text;
      EXPECT_TRUE(boxes[0].flags & MB_ICONINFORMATION);
      EXPECT_EQ(ReadFile(comets), sample) << c.url;
    }
  }
  std::ofstream(comets, std::ios::binary) << sample;
  Form10->FormCreate();

  // Two files into one: both or nothing.
  const fs::path target = programFolder / "RESULT" / "asteroides.txt";
  std::ofstream(target, std::ios::binary) << "old";
  Form5->Edit2->SetText("RESULT\\asteroides.txt");
  Form5->Edit1->SetText(server.Url("/ok"));
  Form5->Edit3->SetText(server.Url("/missing"));
  boxes.clear();
  Form5->Show();
  Form5->Button1Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind("Erreur : ", 0), 0u);
  EXPECT_EQ(ReadFile(target), "old");
  Form5->Edit3->SetText(server.Url("/ok"));
  boxes.clear();
  Form5->Show();
  Form5->Button1Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Fichiers Téléchargés avec succès...");
  EXPECT_EQ(ReadFile(target),
            std::string(testing::LoopbackServer::kBody) + testing::LoopbackServer::kBody);
  boxes.clear();
}

// The Sun tab's pictures from a server of the test serving a small GIF: the picture decoded into
// the tab with its credits line; a refused address, an error page, a reply cut short or a reply
// that is not a GIF says so and leaves the tab as it was.
TEST_F(NoctilaneWindows, SolarPicturesFromAServer) {
  testing::LoopbackServer server;
  const int size = 200;
  const std::string gif = imaging::MakeTestDiscGif(size);
  server.Add("/sun.gif", gif, "image/gif");
  server.Add("/page.html", "<html>maintenance</html>", "text/html");
  ClickTab(Form1->PageControl2, Form1->TabSheet4);
  auto item = [](const char* name) {
    for (TMenuItem* i : Form1->PopupMenu5->AllItems())
      if (i->GetName() == name) return i;
    return static_cast<TMenuItem*>(nullptr);
  };
  TMenuItem* const eit = item("EIT3041");
  TMenuItem* const mdi = item("SoleilMDIContinuum1");
  ASSERT_TRUE(eit && mdi);
  const HttpFetch platform = Form1->SolarFetch;
  std::vector<std::string> asked;
  std::string served;
  std::vector<int> barMaxima;
  Form1->SolarFetch = [&](const std::string& address) {
    asked.push_back(address);
    EXPECT_TRUE(Form1->ProgressBar->GetVisible());
    EXPECT_FALSE(Form1->Memo1->GetVisible());
    HttpReply reply = platform(served);
    barMaxima.push_back(Form1->ProgressBar->GetMax());
    return reply;
  };
  TBitmap* picture = Form1->Image4->Picture();
  auto pixel = [&](int x, int y) { return GetPixel(picture->Canvas()->GetHandle(), x, y); };
  struct Case {
    std::string url;
    TMenuItem* item;
    const char* message;  // "" when the picture is shown
  };
  const Case cases[] = {
      {server.Url("/missing"), eit, kSolarPictureUnavailable},
      {"ftp://127.0.0.1/sun.gif", eit, kSolarPictureUnavailable},
      {server.Url("/sun.gif"), eit, ""},
      {server.Url("/page.html"), mdi,
       "Image refusée : la réponse du serveur n'est pas une image GIF"},
      {server.Url("/cut"), mdi, kSolarPictureUnavailable},
      {server.Url("/sun.gif"), mdi, ""},
  };
  bool shown = false;
  std::string credit = Form1->Label30->GetCaption();
  for (const Case& c : cases) {
    boxes.clear();
    served = c.url;
    c.item->Click();
    EXPECT_EQ(asked.back(),
              SolarPictureSource(c.item == eit ? SolarPicture::Eit304 : SolarPicture::MdiContinuum)
                  .Address);
    EXPECT_FALSE(Form1->ProgressBar->GetVisible()) << c.url;
    EXPECT_EQ(Form1->ProgressBar->GetPosition(), 0);
    if (*c.message) {
      ASSERT_EQ(boxes.size(), 1u) << c.url;
      EXPECT_EQ(boxes[0].text, c.message);
    } else {
      EXPECT_TRUE(boxes.empty()) << boxes[0].text;
      shown = true;
      credit = c.item == eit ? "Credit : SOHO/EIT 304" : "Credit : SOHO/MDI Continuum";
      EXPECT_EQ(barMaxima.back(), static_cast<int>(gif.size()));
    }
    // The hint stands until a picture is shown; the picture and credits stay until another
    // one is.
    EXPECT_EQ(Form1->Memo1->GetVisible(), !shown) << c.url;
    EXPECT_EQ(Form1->Label30->GetCaption(), credit) << c.url;
    if (!shown) {
      EXPECT_TRUE(picture->Empty()) << c.url;
      continue;
    }
    ASSERT_EQ(picture->GetWidth(), size) << c.url;
    ASSERT_EQ(picture->GetHeight(), size) << c.url;
    // The corner, the orange ring and the yellow core.
    const std::pair<int, int> places[] = {
        {3, 3}, {size / 2 + size * 33 / 100, size / 2}, {size / 2, size / 2}};
    const int colours[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
      const COLORREF p = pixel(places[i].first, places[i].second);
      const uint8_t* rgb = imaging::kDiscColours[colours[i]];
      EXPECT_EQ(p, RGB(rgb[0], rgb[1], rgb[2])) << c.url << " " << i;
    }
  }
  SaveShot(Form1, "sun_page.bmp");
  Form1->SolarFetch = platform;
  boxes.clear();
}

// The web-page item and the links of the Sun tab, of the settings window and of the comet download
// window open their addresses through the shell.
TEST_F(NoctilaneWindows, WebPagesOpenThroughTheShell) {
  std::vector<std::string> opened;
  SetShellOpenForTests([&](const std::string& target) { opened.push_back(target); });
  Choose(Form1->SiteInternetNoctilane1);
  Form1->Label30->Click();
  Form2->JvHotLink1->Click();
  Form12->JvHotLink1->Click();
  SetShellOpenForTests(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{kProgramWebPage, kSolarPicturesPage,
                                              "https://fr.wikipedia.org/wiki/Grande_Tache_rouge",
                                              kCometElementsInfoAddress}));
}

// Last: closing ends the program's loop. A site the settings cannot hold keeps the window open
// with the error; then closing writes the settings file.
TEST_F(NoctilaneWindows, ClosingWritesTheSettingsFile) {
  std::error_code ec;
  fs::remove(programFolder / "Noctilane.INI", ec);
  errors.clear();
  Form2->lat_min->SetValue(75);
  Form1->Close();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Latitude (minutes) : la valeur 75 est hors des limites (0 à 60).");
  EXPECT_TRUE(Form1->GetVisible());
  EXPECT_FALSE(fs::exists(programFolder / "Noctilane.INI"));
  Form2->lat_min->SetValue(52);
  Form1->Close();
  EXPECT_TRUE(fs::exists(programFolder / "Noctilane.INI"));
  const TNoctilaneSettings saved = LoadSettingsFile("Noctilane.INI");
  EXPECT_EQ(saved.Site.LatitudeMinutes, 52);
  EXPECT_EQ(saved.Language, slFrench);
  EXPECT_TRUE(saved.SkinActive);
}

}  // namespace
}  // namespace calculator
