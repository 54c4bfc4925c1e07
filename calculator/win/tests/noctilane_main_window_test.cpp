// Noctilane's main window: the start-up sequence, the date fields and their carries, the pages,
// the help key, the comet table, the link to Pellary, the meridian on the clipboard and the
// closing that writes the settings.
#include "calculator/win/tests/noctilane_windows_fixture.h"

namespace calculator::windows_test {
namespace {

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
  const calculator::TCalculatorState ref = Reference(1, 1, 2007, 1, 0, 0, in);
  for (ResultLabel label :
       {ResultLabel::StatusJulianDay, ResultLabel::ra_sun, ResultLabel::dec_lune,
        ResultLabel::alt_sun, ResultLabel::dist_mars, ResultLabel::val_full, ResultLabel::magn_jupi,
        ResultLabel::appsaturne}) {
    const std::string expected = ref.Texts.Text(label, in.LanguageTexts, in.Months);
    ASSERT_FALSE(expected.empty());
    const std::string shown = label == ResultLabel::StatusJulianDay ? Panel(3) : ResultText(label);
    EXPECT_EQ(shown, expected) << calculator::LabelName(label);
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
      EXPECT_EQ(Form1->grid->Cells(c + 1, body + 1),
                calculator::RiseTransitSetCells(ut.Rows[body])[c]);
  EXPECT_EQ(Form1->grid->Cells(1, 1).size(), 6u);  // "HHhMMm"
  Form1->RadioButton2->SetChecked(true);           // its click recomputes the table
  EXPECT_EQ(Form1->grid->Cells(2, 1), calculator::RiseTransitSetCells(local.Rows[0])[1]);
  EXPECT_NE(Form1->grid->Cells(2, 1), calculator::RiseTransitSetCells(ut.Rows[0])[1]);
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

// The zone of the observatory page with its sign once, west of Greenwich too, and its minutes.
TEST_F(NoctilaneWindows, ObservatoryZoneReadsWithOneSign) {
  struct Zone {
    int hours, minutes;
    const char* text;
  };
  for (const Zone& z : {Zone{-3, 0, " UT-3h"}, Zone{5, 0, " UT+5h"}, Zone{0, 0, " UT+0h"},
                        Zone{1, 0, " UT+1h"}, Zone{5, 30, " UT+5h30"}, Zone{-4, 30, " UT-3h30"}}) {
    Form2->tu->SetValue(z.hours);
    Form2->tu_min->SetValue(z.minutes);
    ClickTab(Form1->PageControl1, Form1->TabSheet11);
    EXPECT_EQ(Text(Form1->Label24), z.text);
    ClickTab(Form1->PageControl1, Form1->TabSheet1);
  }
  Form2->tu_min->SetValue(0);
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
    return nltest::Drag(Form1->Handle(), RECT{left, top, left + width, top + height});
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
  r = nltest::Drag(Form1->Handle(),
                   RECT{work.left + 3, work.top + 2, work.right - 2, work.bottom + 4});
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

// F1 in the settings window and in the comet window opens the help at that window's page, through
// the system's viewer with the file's full path; without the file, the message that it is missing.
TEST_F(NoctilaneWindows, F1InAToolWindowOpensTheHelpAtItsPage) {
  const fs::path help = programFolder / "HELPFILES" / "help_noctilane.chm";
  std::ofstream(help) << "help";
  std::vector<std::string> opened;
  SetShellOpenForTests([&](const std::string& target) { opened.push_back(target); });
  boxes.clear();
  struct Case {
    TForm* form;
    TControl* field;
    const char* page;
  };
  const Case cases[] = {{Form2, Form2->alt, "configuration.html"},
                        {Form10, Form10->com_q, "cometes.html"},
                        {Form10, Form10->ListBox1, "cometes.html"}};
  for (const Case& c : cases) {
    c.form->Show();
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == c.form->Handle(); }));
    opened.clear();
    Key(c.field, VK_F1);
    ASSERT_EQ(opened.size(), 1u) << c.page;
    const std::string end = "\\HELPFILES\\help_noctilane.chm::/pages/" + std::string(c.page);
    EXPECT_EQ(opened[0].rfind("hh.exe ", 0), 0u) << opened[0];
    EXPECT_EQ(opened[0].substr(8, 2), ":\\")
        << opened[0];  // a full path: the viewer has its own folder
    ASSERT_GE(opened[0].size(), end.size());
    EXPECT_EQ(opened[0].substr(opened[0].size() - end.size()), end) << opened[0];
    c.form->Hide();
    Pump();
  }
  fs::remove(help);
  Form10->Show();
  ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == Form10->Handle(); }));
  opened.clear();
  Key(Form10->com_q, VK_F1);
  Form10->Hide();
  SetShellOpenForTests(nullptr);
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "--> L'aide HELPFILES\\help_noctilane.chm est introuvable.");
  boxes.clear();
}

#ifdef NL_HELP_FILE
// The help file the build compiled, in the program folder: F1 hands its path to the shell.
TEST_F(NoctilaneWindows, F1HandsTheBuiltHelpFileToTheShell) {
  const fs::path help = programFolder / "HELPFILES" / "help_noctilane.chm";
  fs::copy_file(nltest::HostPath(NL_HELP_FILE), help, fs::copy_options::overwrite_existing);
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
  for (const auto& entry : fs::directory_iterator(nltest::HostPath(NL_HELP_PAGES))) {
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
  calculator::TCalculatorState state;
  CometOrbit orbit;
  std::string error;
  ASSERT_TRUE(ReadCometOrbit(Form10->Comets().Comets[8], orbit, &error)) << error;
  const auto rows = ParabolicCometEphemeris(
      in.Fields, state, [&] { calculator::Calculate(in, state, nullptr); }, orbit,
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
  // Shown again, the window starts at the list's first comet; a second report still carries the
  // comet of the table's rows and its elements.
  Form10->Hide();
  Pump();
  Form10->Show();
  ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == Form10->Handle(); }));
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

// Dialogs on the screen answered as the user does: each one that appears is cancelled (a message
// box's only button does the same), from a timer inside the dialog's own loop; their texts are
// kept.
std::vector<std::string> cancelledDialogs;
void CALLBACK CancelDialogs(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM) {
        wchar_t name[16] = {};
        GetClassNameW(h, name, 16);
        if (IsWindowVisible(h) && std::wstring(name) == L"#32770") {
          wchar_t text[512] = {};
          GetDlgItemTextW(h, 0xFFFF, text, 512);  // a message box's message
          cancelledDialogs.push_back(core::WideToUtf8(text));
          PostMessageW(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
        return TRUE;
      },
      0);
}

// A comet chosen in the list and a mistyped q: the conversion message in a real box, then the
// print dialog; as each closes the window becomes active again and still shows the chosen comet
// with what was typed, ready to be mended.
TEST_F(NoctilaneWindows, CometWindowKeepsWhatWasTypedAcrossItsDialogs) {
  Form10->Show();
  ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == Form10->Handle(); }));
  ASSERT_EQ(Text(Form10->com_nom), "1P/Halley");
  const int chosen = 5;
  ASSERT_EQ(Form10->ListBox1->Items()->Get(chosen), "67P/Churyumov-Gerasimenko");
  RECT item{};
  SendMessageW(Form10->ListBox1->Handle(), LB_GETITEMRECT, chosen, reinterpret_cast<LPARAM>(&item));
  nltest::ClickAt(Form10->ListBox1->Handle(), item.left + 4, (item.top + item.bottom) / 2);
  Pump();
  ASSERT_EQ(Text(Form10->com_nom), "67P/Churyumov-Gerasimenko");
  const std::string incl = Text(Form10->com_incl);
  Form10->com_q->SetFocus();
  SendMessageW(Form10->com_q->Handle(), EM_SETSEL, 0, -1);
  nltest::Type(Form10->com_q->Handle(), L"0.8abc");
  Form10->com_node->SetText("51.5");
  ASSERT_EQ(Text(Form10->com_q), "0.8abc");

  const auto recordErrors = Application->OnException;
  Application->OnException = nullptr;
  program.StopBoxes();
  cancelledDialogs.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, CancelDialogs);
  nltest::Click(Form10->Button1);  // "Calculer "
  const bool boxAnswered = PumpUntil(
      [] { return !cancelledDialogs.empty() && GetForegroundWindow() == Form10->Handle(); });
  const std::vector<std::string> afterCalculate = cancelledDialogs;
  const std::string nameAfterBox = Text(Form10->com_nom), qAfterBox = Text(Form10->com_q),
                    nodeAfterBox = Text(Form10->com_node);
  const int indexAfterBox = Form10->ListBox1->GetItemIndex();

  // "Imprimer": the report, then the print dialog, cancelled.
  const auto print = Form10->PrintLines;
  Form10->PrintLines = [](const std::vector<std::string>&, const TFont&) {
    Form10->PrintDialog1->Execute();
  };
  cancelledDialogs.clear();
  nltest::Click(Form10->Button2);
  const bool printAnswered = PumpUntil(
      [] { return !cancelledDialogs.empty() && GetForegroundWindow() == Form10->Handle(); });
  KillTimer(nullptr, timer);
  Form10->PrintLines = print;
  program.WatchBoxes();
  Application->OnException = recordErrors;

  ASSERT_TRUE(boxAnswered);
  ASSERT_EQ(afterCalculate.size(), 1u);
  EXPECT_NE(afterCalculate[0].find("0.8abc"), std::string::npos) << afterCalculate[0];
  EXPECT_EQ(nameAfterBox, "67P/Churyumov-Gerasimenko");
  EXPECT_EQ(indexAfterBox, chosen);
  EXPECT_EQ(qAfterBox, "0.8abc");
  EXPECT_EQ(nodeAfterBox, "51.5");
  EXPECT_TRUE(printAnswered);
  EXPECT_EQ(Text(Form10->com_nom), "67P/Churyumov-Gerasimenko");
  EXPECT_EQ(Form10->ListBox1->GetItemIndex(), chosen);
  EXPECT_EQ(Text(Form10->com_q), "0.8abc");
  EXPECT_EQ(Text(Form10->com_node), "51.5");
  EXPECT_EQ(Text(Form10->com_incl), incl);
  Form10->Hide();
  Pump();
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
}  // namespace calculator::windows_test
