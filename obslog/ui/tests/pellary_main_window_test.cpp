// Pellary's main window: the start with the reports, the settings and the language files;
// browsing, searching, duplicating, typing, deleting and the archive grid; closing, which writes
// the reports and the settings, and a damaged database that must never be saved over.
#include "obslog/ui/tests/pellary_windows_fixture.h"

namespace obslog::windows_test {
namespace {

TEST_F(PellaryWindows, StartsWithTheReportsTheSettingsAndTheLanguageFiles) {
  EXPECT_EQ(Form1->GetCaption(), "Pellary \"Astronomical Observation Manager\"");
  EXPECT_EQ(table().RecordCount(), static_cast<int>(kSampleCount));
  EXPECT_EQ(Form1->DBGrid1->GetRowCount(), static_cast<int>(kSampleCount) + 1);
  EXPECT_EQ(Form1->Label63->GetCaption(),
            "Nombre d'enregistrements total : " + std::to_string(kSampleCount));
  // Only the languages whose files exist can be chosen; LANGUE=1 checked French.
  std::vector<bool> enabled;
  for (TMenuItem* item : Form1->LanguageItems) enabled.push_back(item->GetEnabled());
  EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, false, false, false, true}));
  EXPECT_EQ(Form1->Find<TLabel>("Label2")->GetCaption(), "Lieu : ");
  EXPECT_TRUE(Form1->LanguageItems[0]->GetChecked());
  // SCALE_PICK=0: the Ciel-Extrême lists; no APP_PELLARY: the classic style.
  EXPECT_TRUE(Form1->EchelleCielExtrme1->GetChecked());
  EXPECT_FALSE(Form1->EchelledePickering1->GetChecked());
  EXPECT_EQ(Form1->DBComboBox4->GetItems()->Count(), 5);
  EXPECT_EQ(Form1->DBComboBox4->GetItems()->Get(0), "S1");
  EXPECT_TRUE(Form1->StyleWindowsClassique1->GetChecked());
  EXPECT_EQ(Form1->DBComboBox1->GetItems()->Count(), 3);
  // Filling the place list leaves the report's place shown.
  EXPECT_EQ(Form1->DBComboBox1->GetText(), Value("lieu"));
  EXPECT_EQ(Form1->ComboBox1->GetText(), "Nom");
  EXPECT_EQ(Form1->ComboBox1->GetItems()->Count(), 28);
  EXPECT_EQ(Form1->DBNavigator1->Hints()->Get(5), "Supprimer le CROA");
}

TEST_F(PellaryWindows, DraggedNearAScreenEdgeTheWindowSticksToIt) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = Form1->GetWidth(), height = Form1->GetHeight();
  auto drag = [&](int left, int top) {
    return nltest::Drag(Form1->Handle(), RECT{left, top, left + width, top + height});
  };
  RECT r = drag(work.left + 6, work.top + 40);
  EXPECT_EQ(r.left, work.left);
  EXPECT_EQ(r.top, work.top + 40);
  EXPECT_EQ(r.right - r.left, width);
  r = drag(work.left + 40, work.top - 5);
  EXPECT_EQ(r.left, work.left + 40);
  EXPECT_EQ(r.top, work.top);
  r = drag(work.right - width + 8, work.bottom - height - 3);
  EXPECT_EQ(r.right, work.right);
  EXPECT_EQ(r.bottom, work.bottom);
  EXPECT_EQ(r.bottom - r.top, height);
  // Away from the edges the window goes where it is dragged.
  r = drag(work.left + 40, work.top + 30);
  EXPECT_EQ(r.left, work.left + 40);
  EXPECT_EQ(r.top, work.top + 30);
}

TEST_F(PellaryWindows, BrowsingMovesTheEditorsAndTheCount) {
  Navigate(nbFirst);
  const std::string first = Value("nom");
  EXPECT_EQ(Form1->DBEdit1->GetText(), first);
  Navigate(nbNext);
  EXPECT_NE(Value("nom"), first);
  EXPECT_EQ(Form1->DBEdit1->GetText(), Value("nom"));
  EXPECT_EQ(Form1->Label63->GetCaption(),
            "Nombre d'enregistrements trouvés : " + std::to_string(kSampleCount));
  Navigate(nbLast);
  EXPECT_EQ(table().RecNo(), static_cast<int>(kSampleCount));
}

TEST_F(PellaryWindows, SearchFiltersTheChosenFieldWithQuotesTakenLiterally) {
  // One report with light pollution of its own.
  Navigate(nbFirst);
  Navigate(nbNext);
  Navigate(nbNext);
  Form1->DataSource1->Edit();
  Form1->DataSource1->SetFieldText("pollution_lumin", "Forte, ville proche");
  Navigate(nbPost);
  struct Case {
    const char* choice;
    const char* text;
    const char* field;
    const char* contained;
  };
  const Case cases[] = {
      {"Nom", "d'Orion", "nom", "d'Orion"},
      {"Pollution Lumineuse", "FORTE", "pollution_lumin", "Forte"},
      {"Nom", "forte", "nom", nullptr},
      {"Lieu", "L'Isle", "lieu", "L'Isle"},
      {"Nom", "no such report", "nom", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.choice) + " / " + c.text);
    Form1->ComboBox1->SetItemIndex(Form1->ComboBox1->GetItems()->IndexOf(c.choice));
    Form1->Edit1->SetText(c.text);
    Form1->Button2Click(Form1->Button2);
    const int found = table().RecordCount();
    EXPECT_EQ(Form1->Label63->GetCaption(),
              "Nombre d'enregistrements trouvés : " + std::to_string(found));
    if (!c.contained) {
      EXPECT_EQ(found, 0);
      continue;
    }
    EXPECT_GT(found, 0);
    EXPECT_LT(found, static_cast<int>(kSampleCount)) << "the search let everything through";
    for (int i = 0; i < found; ++i)
      EXPECT_NE(Form1->DataSource1->RowText(i, c.field).find(c.contained), std::string::npos);
  }
  // Enter in the search text searches too; an empty text shows everything.
  Form1->Edit1->SetText("");
  WORD enter = VK_RETURN;
  Form1->Edit1KeyDown(Form1->Edit1, enter, 0);
  EXPECT_EQ(table().RecordCount(), static_cast<int>(kSampleCount));
  Form1->Edit1->SetText("Orion");
  Form1->Button2Click(nullptr);
  Form1->Button3Click(Form1->Button3);
  EXPECT_EQ(table().RecordCount(), static_cast<int>(kSampleCount));
  EXPECT_EQ(Form1->Label63->GetCaption(),
            "Nombre d'enregistrements total : " + std::to_string(kSampleCount));
}

TEST_F(PellaryWindows, SearchIgnoresTheCaseOfEveryScript) {
  Navigate(nbFirst);
  Form1->DataSource1->Edit();
  Form1->DataSource1->SetFieldText("lieu", "Łódź");
  Form1->DataSource1->SetFieldText("nom", "Čechy Hα, ΚΌΣΜΟΣ");
  Navigate(nbPost);
  const std::pair<const char*, const char*> cases[] = {
      {"Lieu", "łódź"}, {"Lieu", "ŁÓDŹ"}, {"Nom", "čechy hα"}, {"Nom", "κόσμος"}};
  for (const auto& [choice, text] : cases) {
    SCOPED_TRACE(text);
    Form1->ComboBox1->SetItemIndex(Form1->ComboBox1->GetItems()->IndexOf(choice));
    Form1->Edit1->SetText(text);
    Form1->Button2Click(Form1->Button2);
    ASSERT_EQ(table().RecordCount(), 1);
    EXPECT_EQ(Form1->DataSource1->RowText(0, "lieu"), "Łódź");
    if (std::string(text) == "łódź") nltest::SaveWindowShot(Form1->Handle(), "search-lodz.bmp");
  }
  Form1->Button3Click(Form1->Button3);
}

TEST_F(PellaryWindows, DuplicateAppendsACopyNamedAfterTheOriginal) {
  Navigate(nbFirst);
  Navigate(nbNext);
  std::vector<std::string> before;
  for (int i = 0; i < table().FieldCount(); ++i) before.push_back(table().Fields(i).AsString());
  const int count = table().RecordCount();
  Form1->CopierleCROA1->Click();
  ASSERT_EQ(table().RecordCount(), count + 1);
  Form1->DataSource1->Last();
  for (int i = 0; i < table().FieldCount(); ++i) {
    const Field& f = table().Fields(i);
    if (f.FieldName() == "nom")
      EXPECT_EQ(f.AsString(), "Copie de : " + before[static_cast<size_t>(i)]);
    else
      EXPECT_EQ(f.AsString(), before[static_cast<size_t>(i)]) << f.FieldName();
  }
  EXPECT_EQ(Form1->Label63->GetCaption(),
            "Nombre d'enregistrements trouvés : " + std::to_string(count + 1));
}

TEST_F(PellaryWindows, TypedTextIsPostedAndANewReportInserted) {
  Navigate(nbFirst);
  const std::string name = Value("nom");
  TypeInto(Form1->DBEdit1, L" (revu)");
  EXPECT_EQ(Form1->DataSource1->State(), dsEdit);
  Navigate(nbPost);
  EXPECT_EQ(Value("nom"), name + " (revu)");

  const int count = table().RecordCount();
  Navigate(nbInsert);
  ASSERT_EQ(Form1->DataSource1->State(), dsInsert);
  TypeInto(Form1->DBEdit1, L"Nouveau CROA Véga");
  Navigate(nbPost);
  EXPECT_EQ(table().RecordCount(), count + 1);
  EXPECT_EQ(Value("nom"), "Nouveau CROA Véga");
  EXPECT_EQ(Form1->Label63->GetCaption(),
            "Nombre d'enregistrements trouvés : " + std::to_string(count + 1));
}

// The colour the report grid shows in the middle of a row's first column.
COLORREF GridRowColour(int row) {
  TDBGrid* grid = Form1->DBGrid1;
  grid->Invalidate();
  UpdateWindow(grid->Handle());
  const RECT cell = grid->CellRect(1, row);
  HDC dc = GetDC(grid->Handle());
  const COLORREF colour = GetPixel(dc, cell.right - 3, (cell.top + cell.bottom) / 2);
  ReleaseDC(grid->Handle(), dc);
  return colour;
}

// The archive grid shows a new report where it is inserted (or appended), as the current row;
// a search that finds nothing shows no selected row.
TEST_F(PellaryWindows, ArchiveGridShowsTheNewReportAndNoRowWhenNothingIsFound) {
  TDBGrid* grid = Form1->DBGrid1;
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const std::vector<std::string> names = ShownNames();
  Navigate(nbFirst);
  Navigate(nbNext);
  Navigate(nbNext);
  Navigate(nbInsert);
  ASSERT_EQ(Form1->DataSource1->State(), dsInsert);
  EXPECT_EQ(grid->GetRowCount(), static_cast<int>(kSampleCount) + 2);
  EXPECT_EQ(grid->GetRow(), 3);
  EXPECT_EQ(grid->CellText(1, 2), names[1]);
  EXPECT_EQ(grid->CellText(1, 3), "");
  EXPECT_EQ(grid->CellText(1, 4), names[2]);
  EXPECT_EQ(GridRowColour(3), highlight);
  Navigate(nbCancel);
  EXPECT_EQ(grid->GetRowCount(), static_cast<int>(kSampleCount) + 1);
  // A report appended to the table (as a duplicate is) shows at the end.
  table().Append();
  Application->ProcessMessages();
  EXPECT_EQ(grid->GetRow(), static_cast<int>(kSampleCount) + 1);
  EXPECT_EQ(grid->CellText(1, static_cast<int>(kSampleCount)), names.back());
  table().Cancel();
  Application->ProcessMessages();

  Form1->ComboBox1->SetItemIndex(0);
  Form1->Edit1->SetText("aucun rapport ne porte ce nom");
  Form1->Button2Click(nullptr);
  EXPECT_EQ(table().RecordCount(), 0);
  EXPECT_EQ(grid->GetRowCount(), 2);
  EXPECT_NE(GridRowColour(1), highlight);
}

TEST_F(PellaryWindows, DeleteKeyAsksFirstAndDeletesOnlyOnOk) {
  Navigate(nbLast);
  const std::string name = Value("nom");
  const int count = table().RecordCount();
  // The Del key pressed in the grid.
  auto pressDelete = [] {
    HWND grid = Form1->DBGrid1->Handle();
    SetFocus(grid);
    PostMessageW(grid, WM_KEYDOWN, VK_DELETE, 1);
    PostMessageW(grid, WM_KEYUP, VK_DELETE, 0xC0000001);
    Application->ProcessMessages();
  };
  Form1->PageControl1->SetActivePage(Form1->TabSheet1);
  answers = {IDCANCEL};
  pressDelete();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Supprimer l'enregistrement ?");
  EXPECT_EQ(table().RecordCount(), count);
  answers = {IDOK};
  pressDelete();
  EXPECT_EQ(table().RecordCount(), count - 1);
  const auto names = ShownNames();
  EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end());
}

TEST_F(PellaryWindows, GridDoubleClickOpensTheEditorPageOnTheReport) {
  Form1->PageControl1->SetActivePage(Form1->TabSheet1);
  HWND grid = Form1->DBGrid1->Handle();
  // The click's first half selects the report under the mouse; its device names the sheet.
  ClickAt(grid, 100, 60);
  const auto sheet = DeviceSheetFor(Value("apareil_acqui"));
  ASSERT_TRUE(sheet.has_value()) << Value("apareil_acqui");
  Form1->PageControl2->SetActivePageIndex((*sheet + 1) % 3);
  SendMessageW(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 60));
  SendMessageW(grid, WM_LBUTTONUP, 0, MAKELPARAM(100, 60));
  Application->ProcessMessages();
  EXPECT_EQ(Form1->PageControl1->GetActivePage(), Form1->TabSheet2);
  EXPECT_EQ(Form1->PageControl2->GetActivePageIndex(), *sheet);
  // The deep-sky import follows the page the user chose.
  Form1->PageControl1Change(Form1->PageControl1);
  EXPECT_TRUE(Form1->Importer2->GetVisible());
  Form1->PageControl1->SetActivePage(Form1->TabSheet1);
  Form1->PageControl1Change(Form1->PageControl1);
  EXPECT_FALSE(Form1->Importer2->GetVisible());
}

// A save that cannot be made (here the file was made read-only while the program ran) asks
// whether to quit without it: "No" keeps the window with every report, "Yes" ends the program;
// either way the file and the settings stay as they were.
TEST_F(PellaryWindows, SaveFailureAsksWhetherToQuitWithoutSaving) {
  Navigate(nbFirst);
  const std::vector<std::string> names = ShownNames();
  const fs::path file = programFolder / "DATABASE" / "pellary.xml";
  const std::string bytes = ReadFile(file);
  SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_READONLY);
  answers = {IDNO};
  Form1->Close();
  Application->ProcessMessages();
  EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
  EXPECT_FALSE(Application->Terminated());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("est en lecture seule"), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find(kQuitWithoutSavingQuestion), std::string::npos) << boxes[0].text;
  EXPECT_EQ(boxes[0].flags & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(ShownNames(), names);

  boxes.clear();
  answers = {IDYES};
  Form1->Close();
  Application->ProcessMessages();
  SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(Application->Terminated());  // the main window's close ends the program
  EXPECT_EQ(ReadFile(file), bytes);
  EXPECT_EQ(ReadFile(programFolder / "Noctilane.INI"), kSettings);
}

// The same refusal in the language the user chose: the reason and the question are Russian.
TEST_F(PellaryWindows, SaveFailureSaysWhyInTheInterfacesLanguage) {
  Form1->LanguageItems[6]->Click();  // "RU Russe"
  const fs::path file = programFolder / "DATABASE" / "pellary.xml";
  SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_READONLY);
  answers = {IDYES};
  Form1->Close();
  Application->ProcessMessages();
  SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("\" доступен только для чтения: он не заменён"), std::string::npos)
      << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("Выйти из Pellary без сохранения изменений?"), std::string::npos)
      << boxes[0].text;
  EXPECT_EQ(boxes[0].text.find("lecture seule"), std::string::npos) << boxes[0].text;
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(PellaryWindows, CloseWritesTheReportsAndTheSettings) {
  Form1->EchelleCielExtrme1->Click();  // unchecks it: neither scale
  Form1->StyleNoctilane1->Click();
  Navigate(nbFirst);
  std::vector<std::string> names = ShownNames();
  TypeInto(Form1->DBEdit1, L" fin");  // typed, neither posted nor left
  names[0] += " fin";
  Form1->Close();
  Application->ProcessMessages();
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;

  ClientTable reread = ClientTable::MakeReportTable();
  const MergeResult merged =
      MergeDatabaseFile(reread, (programFolder / "DATABASE" / "pellary.xml").string());
  EXPECT_TRUE(merged.Lossless());
  std::vector<std::string> rereadNames;
  for (reread.First(); !reread.Eof(); reread.Next())
    rereadNames.push_back(reread.FieldByName("nom").AsString());
  // The file keeps the reports in the order they were stored, not the order browsed.
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  std::sort(rereadNames.begin(), rereadNames.end());
  EXPECT_EQ(rereadNames, sorted);

  const std::string ini = ReadFile(programFolder / "Noctilane.INI");
  EXPECT_EQ(ini,
            "[TEXTURES]\r\nAPP_NOCTILANE=1\r\nAPP_PELLARY=1\r\n[OPTIONS]\r\nSCALE_PICK=0\r\n"
            "COULEUR=12\r\nLANGUE=1\r\nSCALE_CE=0\r\n[SITE]\r\nVILLE=Lyon\r\n");
}

// A file whose header is damaged yields no report: the program says so, shows an empty base
// that refuses changes, and its close leaves the file as it was, with no copy beside it.
class PellaryWindowsHeaderDamaged : public PellaryWindows {
 protected:
  std::string DatabaseBytes() const override {
    std::string bytes = MakeSampleDatabase(kSampleCount);
    bytes[bytes.find("<ROWDATA>") + 4] ^= 0x20;  // "<ROwDATA>": one flipped bit
    return bytes;
  }
};

TEST_F(PellaryWindowsHeaderDamaged, OpensReadOnlyAndNeverSavesAnEmptyBaseOverTheFile) {
  const fs::path file = programFolder / "DATABASE" / "pellary.xml";
  const std::string bytes = DatabaseBytes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("lecture seule"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(table().RecordCount(), 0);
  EXPECT_TRUE(table().ReadOnly());
  boxes.clear();
  Form1->Close();
  Application->ProcessMessages();
  EXPECT_EQ(ReadFile(file), bytes);
  for (const auto& entry : fs::directory_iterator(programFolder / "DATABASE"))
    EXPECT_EQ(entry.path().filename().string().find("pellary.xml.bad-"), std::string::npos)
        << entry.path().string();
}

// DATABASE\pellary.xml marked read-only (as a copy from a disc leaves it) in a folder that can
// be written: the program says so at the start and shows the reports in a base that refuses
// changes; its close ends the program with no further word and leaves the file as it was.
class PellaryWindowsFileReadOnly : public PellaryWindows {
 protected:
  void PrepareFolder() override {
    SetFileAttributesW(File().wstring().c_str(), FILE_ATTRIBUTE_READONLY);
  }
  void TearDown() override {
    SetFileAttributesW(File().wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    PellaryWindows::TearDown();
  }
  static fs::path File() { return programFolder / "DATABASE" / "pellary.xml"; }
};

TEST_F(PellaryWindowsFileReadOnly, OpensReadOnlyWithAWordAndClosesLeavingTheFile) {
  const std::string bytes = ReadFile(File());
  ASSERT_EQ(boxes.size(), 1u) << boxes.back().text;
  EXPECT_NE(boxes[0].text.find("lecture seule"), std::string::npos) << boxes[0].text;
  EXPECT_TRUE(table().ReadOnly());
  EXPECT_EQ(table().RecordCount(), static_cast<int>(kSampleCount));
  boxes.clear();

  Navigate(nbFirst);
  const std::vector<std::string> names = ShownNames();
  TypeInto(Form1->DBEdit1, L" fin");
  EXPECT_FALSE(Form1->DataSource1->Editing());
  EXPECT_EQ(ShownNames(), names);

  Form1->Close();
  Application->ProcessMessages();
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_TRUE(Application->Terminated());  // the main window's close ends the program
  EXPECT_EQ(ReadFile(File()), bytes);
  EXPECT_NE(GetFileAttributesW(File().wstring().c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
}

// The same file, with the program set to start in English: the word at the start is English,
// and so is the refusal of a change.
class PellaryWindowsFileReadOnlyInEnglish : public PellaryWindowsFileReadOnly {
 protected:
  void PrepareFolder() override {
    PellaryWindowsFileReadOnly::PrepareFolder();
    WriteFile(programFolder / "LANG" / "language_cr_uk.ini",
              ReadFile(nltest::SourcePath("data/LANG/language_cr_uk.ini")));
    std::string settings = kSettings;
    settings.replace(settings.find("LANGUE=1"), 8, "LANGUE=2");
    WriteFile(programFolder / "Noctilane.INI", settings);
  }
};

TEST_F(PellaryWindowsFileReadOnlyInEnglish, SaysSoInTheInterfacesLanguage) {
  ASSERT_EQ(boxes.size(), 1u) << boxes.back().text;
  EXPECT_EQ(boxes[0].text,
            "The file DATABASE\\pellary.xml is read-only. The database is open read-only: "
            "changes cannot be saved.");
  EXPECT_TRUE(table().ReadOnly());
  EXPECT_TRUE(Form1->LanguageItems[1]->GetChecked());
  try {
    table().Edit();
    ADD_FAILURE() << "a read-only table took an edit";
  } catch (const core::Error& e) {
    EXPECT_STREQ(e.what(), "The database is open read-only: it cannot be changed.");
  }
  boxes.clear();
  Form1->Close();
  Application->ProcessMessages();
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_TRUE(Application->Terminated());
}

}  // namespace
}  // namespace obslog::windows_test
