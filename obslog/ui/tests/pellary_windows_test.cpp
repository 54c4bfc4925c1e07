// Pellary's windows in-process under Wine: each test creates the thirteen windows in a program
// folder of its own, holding sample reports, a city list and a settings file that Noctilane
// shares; the tests drive the main window with messages and its own handlers.
#include <windows.h>
#include <windowsx.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/ini_file.h"
#include "core/text.h"
#include "imaging/picture_size.h"
#include "obslog/core/editor_lists.h"
#include "obslog/core/language_table.h"
#include "obslog/core/picture_link.h"
#include "obslog/core/report_columns.h"
#include "obslog/core/report_database.h"
#include "obslog/tools/sample_reports.h"
#include "obslog/ui/forms.h"
#include "obslog/ui/html_export_form.h"
#include "obslog/ui/main_form.h"
#include "obslog/ui/small_forms.h"
#include "skin/win/skin_component.h"
#include "skin/win/skin_form.h"
#include "skin/win/skin_host.h"
#include "skin/win/tests/hit_test_map.h"
#include "test_support/caption_placement.h"
#include "test_support/test_files.h"
#include "test_support/test_images.h"
#include "test_support/wine_test_support.h"
#include "winui/application.h"
#include "winui/form_texts.h"

namespace obslog {
namespace {

namespace fs = std::filesystem;
using namespace winui;

constexpr size_t kSampleCount = 12;

struct Box {
  std::string text;
  UINT flags;
};
std::vector<Box> boxes;
std::vector<int> answers;  // the buttons the next boxes get (IDOK when none is left)
std::vector<std::string> errors;
fs::path programFolder;

using nltest::PumpUntil;

using nltest::ReadFile;
using nltest::WriteFile;

fs::path SourceDir() {
  std::string dir = std::getenv("NL_SOURCE_DIR") ? std::getenv("NL_SOURCE_DIR") : "";
  if (!dir.empty() && dir[0] == '/') dir = "Z:" + dir;  // a Unix path as Wine sees it
  return fs::path(dir);
}

const char* const kSettings =
    "[TEXTURES]\r\nAPP_NOCTILANE=1\r\n[OPTIONS]\r\nSCALE_PICK=0\r\nCOULEUR=12\r\nLANGUE=1\r\n"
    "[SITE]\r\nVILLE=Lyon\r\n";

// Answers every message box for the whole run: the tests queue answers and read the boxes.
class MessageBoxEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    nltest::SetMessageLoop([] { Application->ProcessMessages(); });
    SetMessageBoxHook([](const std::string& text, const std::string&, UINT flags) {
      boxes.push_back({text, flags});
      if (answers.empty()) return IDOK;
      const int answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    });
  }
  void TearDown() override { SetMessageBoxHook(nullptr); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new MessageBoxEnvironment);

// Every test gets a program folder, an application and windows of its own, so that no test
// sees what another one saved, deleted or closed, whatever order they run in.
class PellaryWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    boxes.clear();
    answers.clear();
    errors.clear();
    static int folderNumber = 0;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    programFolder = fs::path(temp) / ("pellary-windows-" + std::to_string(GetCurrentProcessId()) +
                                      "-" + std::to_string(++folderNumber));
    std::error_code ec;
    fs::remove_all(programFolder, ec);  // left by an earlier run that was stopped
    fs::create_directories(programFolder / "DATABASE");
    fs::create_directories(programFolder / "LANG");
    WriteFile(programFolder / "DATABASE" / "pellary.xml", DatabaseBytes());
    WriteFile(
        programFolder / "DATABASE" / "city.csv",
        "Paris;48;51;24;N;2;21;3;E\r\nCassée;4x;0;0;N;1;0;0;E\r\nLyon;45;45;0;N;4;50;0;E\r\n");
    WriteFile(programFolder / "LANG" / "language_cr_fr.ini", "[francais]\r\n");
    fs::copy_file(SourceDir() / "data" / "LANG" / "language_cr_ru.ini",
                  programFolder / "LANG" / "language_cr_ru.ini");
    // The catalogues come with the program: the catalogue windows read them when created.
    for (const char* catalogue : {"messier.csv", "caldwell.csv", "autres.csv"})
      fs::copy_file(SourceDir() / "data" / "DATABASE" / catalogue,
                    programFolder / "DATABASE" / catalogue);
    WriteFile(programFolder / "Noctilane.INI", kSettings);
    SetCurrentDirectoryW(programFolder.wstring().c_str());
    sharedApplication_ = Application;
    Application = new TApplication;
    Application->OnException = [](TObject*, const std::exception& e) {
      errors.emplace_back(e.what());
    };
    Application->SetTitle("Pellary");
    CreatePellaryForms();
    Form1->Show();
    ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Form1->Handle()) != 0; }));
  }
  void TearDown() override {
    EXPECT_TRUE(errors.empty()) << errors.front();
    if (Form1->DataSource1->Editing()) Form1->DataSource1->Cancel();
    Form1->Button3Click(nullptr);
    // A quit request still queued would end the next test's application.
    Application->ProcessMessages();
    delete Application;
    Application = sharedApplication_;
    SetCurrentDirectoryW(programFolder.parent_path().wstring().c_str());
    std::error_code ec;
    fs::remove_all(programFolder, ec);
  }
  // What DATABASE\pellary.xml holds when the program starts.
  virtual std::string DatabaseBytes() const { return MakeSampleDatabase(kSampleCount); }
  ClientTable& table() { return Form1->cds1; }
  std::string Value(const char* field) { return table().FieldByName(field).AsString(); }
  // The names of the reports the table shows, in order.
  std::vector<std::string> ShownNames() {
    std::vector<std::string> names;
    for (int i = 0; i < table().RecordCount(); ++i)
      names.push_back(Form1->DataSource1->RowText(i, "nom"));
    return names;
  }
  static void ClickAt(HWND h, int x, int y) {
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    Application->ProcessMessages();
  }
  void Navigate(TNavigateBtn button) {
    Form1->DBNavigator1->BtnClick(button);
    Application->ProcessMessages();
  }
  // Types at the end of the control's text.
  void TypeInto(TWinControl* c, const std::wstring& text) {
    SetFocus(c->Handle());
    SendMessageW(c->Handle(), EM_SETSEL, 0x7FFF, 0x7FFF);
    for (wchar_t ch : text) SendMessageW(c->Handle(), WM_CHAR, ch, 1);
    Application->ProcessMessages();
  }
  void ChooseItem(TCustomComboBox* box, int index) {
    SendMessageW(box->Handle(), CB_SETCURSEL, index, 0);
    SendMessageW(GetParent(box->Handle()), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(box->Handle()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box->Handle()));
    Application->ProcessMessages();
  }

 private:
  TApplication* sharedApplication_ = nullptr;
};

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

TEST_F(PellaryWindows, LanguageSwitchRelabelsTheWindowAndKeepsTheCount) {
  const core::IniFile russian((programFolder / "LANG" / "language_cr_ru.ini").string());
  Form1->LanguageItems[6]->Click();
  EXPECT_TRUE(Form1->LanguageItems[6]->GetChecked());
  EXPECT_FALSE(Form1->LanguageItems[0]->GetChecked());
  EXPECT_EQ(Form1->MainMenu1->Items()->Items(0)->GetCaption(),
            russian.ReadString("menu", "m1", "?"));
  EXPECT_EQ(Form1->Find<TLabel>("Label2")->GetCaption(),
            russian.ReadString("main", "a5", "?") + " : ");
  EXPECT_EQ(Form1->DBGrid1->Columns(3)->GetTitle(), russian.ReadString("main", "a5", "?"));
  EXPECT_EQ(Form1->Label63->GetCaption(),
            russian.ReadString("main", "a89", "?") + " : " + std::to_string(table().RecordCount()));
  EXPECT_EQ(Form1->DBComboBox10->GetItems()->Get(0), "DSLR");
  Form1->LanguageItems[0]->Click();
  EXPECT_EQ(Form1->MainMenu1->Items()->Items(0)->GetCaption(), "Programme");
  EXPECT_EQ(Form1->Find<TLabel>("Label2")->GetCaption(), "Lieu : ");
  EXPECT_EQ(Form1->DBComboBox10->GetItems()->Get(0), "APN");
}

// What each caption of the language table names: the field it stands beside, the column it
// heads or the field its group holds. A field is a report column (the main window's editor
// bound to it) or a control's name.
struct CaptionSubject {
  const char* form;
  const char* control;
  nltest::TPlacement placement;
  const char* field;
};
const CaptionSubject kCaptionSubjects[] = {
    {"TForm1", "TabSheet1", nltest::TPlacement::Around, "DBGrid1"},
    {"TForm1", "TabSheet2", nltest::TPlacement::Around, "nom"},
    {"TForm1", "TabSheet3", nltest::TPlacement::Around, "apn_iso"},
    {"TForm1", "GroupBox1", nltest::TPlacement::Around, "lieu"},
    {"TForm1", "GroupBox2", nltest::TPlacement::Around, "instrument"},
    {"TForm1", "GroupBox3", nltest::TPlacement::Around, "commentaires"},
    {"TForm1", "GroupBox4", nltest::TPlacement::Around, "objet_obs"},
    {"TForm1", "GroupBox5", nltest::TPlacement::Around, "seeing_turbu"},
    {"TForm1", "GroupBox6", nltest::TPlacement::Around, "objet_photo"},
    {"TForm1", "Label1", nltest::TPlacement::Beside, "nom"},
    {"TForm1", "Label2", nltest::TPlacement::Beside, "lieu"},
    {"TForm1", "Label3", nltest::TPlacement::Beside, "latitude"},
    {"TForm1", "Label4", nltest::TPlacement::Beside, "longitude"},
    {"TForm1", "Label5", nltest::TPlacement::Beside, "altitude"},
    {"TForm1", "Label6", nltest::TPlacement::Beside, "Date"},
    {"TForm1", "Label7", nltest::TPlacement::Beside, "heure"},
    {"TForm1", "Label8", nltest::TPlacement::Beside, "duree"},
    {"TForm1", "Label9", nltest::TPlacement::Beside, "instrument"},
    {"TForm1", "Label10", nltest::TPlacement::Beside, "diametre"},
    {"TForm1", "Label11", nltest::TPlacement::Beside, "focale"},
    {"TForm1", "Label12", nltest::TPlacement::Beside, "rapportouv"},
    {"TForm1", "Label40", nltest::TPlacement::Beside, "oculaire"},
    {"TForm1", "Label59", nltest::TPlacement::Beside, "monture"},
    {"TForm1", "Label13", nltest::TPlacement::Beside, "objet_obs"},
    {"TForm1", "Label14", nltest::TPlacement::Beside, "type"},
    {"TForm1", "Label15", nltest::TPlacement::Beside, "AD"},
    {"TForm1", "Label16", nltest::TPlacement::Beside, "DEC"},
    {"TForm1", "Label17", nltest::TPlacement::Beside, "constell"},
    {"TForm1", "Label57", nltest::TPlacement::Beside, "magnitude"},
    {"TForm1", "Label58", nltest::TPlacement::Beside, "dimensions"},
    {"TForm1", "Label18", nltest::TPlacement::Beside, "seeing_turbu"},
    {"TForm1", "Label19", nltest::TPlacement::Beside, "transparence"},
    {"TForm1", "Label20", nltest::TPlacement::Beside, "pollution_lumin"},
    {"TForm1", "Label21", nltest::TPlacement::Beside, "mvlon"},
    {"TForm1", "Label22", nltest::TPlacement::Beside, "temperature"},
    {"TForm1", "Label23", nltest::TPlacement::Beside, "vent"},
    {"TForm1", "Label24", nltest::TPlacement::Beside, "objet_photo"},
    {"TForm1", "Label25", nltest::TPlacement::Beside, "apareil_acqui"},
    {"TForm1", "Label26", nltest::TPlacement::Beside, "modele"},
    {"TForm1", "Label27", nltest::TPlacement::Beside, "filtre"},
    {"TForm1", "Label28", nltest::TPlacement::Beside, "logiciel_traitement_1"},
    {"TForm1", "Label60", nltest::TPlacement::Beside, "logiciel_pre"},
    {"TForm1", "Label41", nltest::TPlacement::Beside, "apn_iso"},
    {"TForm1", "Label42", nltest::TPlacement::Beside, "apn_nb_de_pose"},
    {"TForm1", "Label43", nltest::TPlacement::Beside, "apn_flat"},
    {"TForm1", "Label44", nltest::TPlacement::Beside, "apn_dark"},
    {"TForm1", "Label45", nltest::TPlacement::Beside, "apn_tps_de_pose"},
    {"TForm1", "Label29", nltest::TPlacement::Beside, "web_logiciel"},
    {"TForm1", "Label31", nltest::TPlacement::Beside, "web_nb/s"},
    {"TForm1", "Label32", nltest::TPlacement::Beside, "web_nb_de_pose"},
    {"TForm1", "Label33", nltest::TPlacement::Beside, "web_flat"},
    {"TForm1", "Label34", nltest::TPlacement::Beside, "web_dark"},
    {"TForm1", "Label35", nltest::TPlacement::Beside, "web_luminosite"},
    {"TForm1", "Label36", nltest::TPlacement::Beside, "web_contraste"},
    {"TForm1", "Label37", nltest::TPlacement::Beside, "web_gamma"},
    {"TForm1", "Label38", nltest::TPlacement::Beside, "web_gain"},
    {"TForm1", "Label39", nltest::TPlacement::Beside, "web_satur"},
    {"TForm1", "Label30", nltest::TPlacement::Beside, "web_tps_de_pose"},
    {"TForm1", "Label46", nltest::TPlacement::Beside, "ccd_temp"},
    {"TForm1", "Label47", nltest::TPlacement::Beside, "ccd_luminance_pose"},
    {"TForm1", "Label48", nltest::TPlacement::Above, "ccd_luminance_pose"},
    {"TForm1", "Label49", nltest::TPlacement::Above, "ccd_luminance_duree"},
    {"TForm1", "Label53", nltest::TPlacement::Beside, "ccd_offset"},
    {"TForm1", "Label54", nltest::TPlacement::Beside, "ccd_dark"},
    {"TForm1", "Label55", nltest::TPlacement::Beside, "ccd_flat"},
    {"TForm1", "Label56", nltest::TPlacement::Beside, "lien"},
    {"TForm1", "Label61", nltest::TPlacement::Beside, "Edit1"},
    {"TForm1", "Label62", nltest::TPlacement::Beside, "ComboBox1"},
    {"TForm5", "GroupBox1", nltest::TPlacement::Around, "ComboBox1"},
    {"TForm5", "GroupBox2", nltest::TPlacement::Around, "ComboBox2"},
    {"TForm5", "GroupBox6", nltest::TPlacement::Around, "ComboBox3"},
    {"TForm5", "Label1", nltest::TPlacement::Beside, "Edit1"},
    {"TForm5", "Label2", nltest::TPlacement::Beside, "ComboBox1"},
    {"TForm5", "Label3", nltest::TPlacement::Beside, "Edit2"},
    {"TForm5", "Label4", nltest::TPlacement::Beside, "Edit3"},
    {"TForm5", "Label5", nltest::TPlacement::Beside, "Edit4"},
    {"TForm5", "Label9", nltest::TPlacement::Beside, "ComboBox2"},
    {"TForm5", "Label10", nltest::TPlacement::Beside, "dbedit8"},
    {"TForm5", "Label11", nltest::TPlacement::Beside, "dbedit9"},
    {"TForm5", "Label12", nltest::TPlacement::Beside, "dbedit10"},
    {"TForm5", "Label40", nltest::TPlacement::Beside, "Edit8"},
    {"TForm5", "Label59", nltest::TPlacement::Beside, "ComboBox5"},
    {"TForm5", "Label25", nltest::TPlacement::Beside, "ComboBox3"},
    {"TForm5", "Label26", nltest::TPlacement::Beside, "ComboBox4"},
    {"TForm5", "Label27", nltest::TPlacement::Beside, "Edit10"},
    {"TForm6", "Panel1", nltest::TPlacement::Around, "CheckBox1"},
    {"TForm8", "JvHotLink1", nltest::TPlacement::Inside, "GroupBox1"},  // "Echelle 1"
    {"TForm8", "JvHotLink2", nltest::TPlacement::Inside, "GroupBox2"},  // "Echelle 2"
    {"TForm7", "Label1", nltest::TPlacement::Beside, "ville"},
    {"TForm7", "Label2", nltest::TPlacement::Beside, "lon_deg"},
    {"TForm7", "Label3", nltest::TPlacement::Beside, "lat_deg"},
};
// Report columns of the archive grid's column titles.
const std::map<int, std::string> kGridColumnFields = {
    {0, "nom"}, {2, "heure"}, {3, "lieu"}, {4, "objet_obs"}, {5, "instrument"}};

TCustomForm* FormOfClass(std::string_view name) {
  for (TCustomForm* f : Application->Forms())
    if (f->ClassName() == name) return f;
  return nullptr;
}

// A report column's editor on the main window, or a control by name.
TControl* FieldControl(TCustomForm* form, const std::string& field) {
  for (int i = 0; form == Form1 && i < form->ComponentCount(); ++i) {
    TComponent* c = form->Components(i);
    const std::string bound = dynamic_cast<TDBEdit*>(c) ? static_cast<TDBEdit*>(c)->GetDataField()
                              : dynamic_cast<TDBComboBox*>(c)
                                  ? static_cast<TDBComboBox*>(c)->GetDataField()
                              : dynamic_cast<TDBMemo*>(c) ? static_cast<TDBMemo*>(c)->GetDataField()
                                                          : std::string();
    if (bound == field) return static_cast<TControl*>(c);
  }
  return dynamic_cast<TControl*>(form->FindComponent(field));
}

// Every window text of the key table lands where the loader sets it: the window, the control, and
// for a column title the grid's column of that field.
TEST_F(PellaryWindows, EveryLanguageKeyFindsItsTarget) {
  EXPECT_EQ(core::MissingTargets(LanguageKeys(), TFormTextSink::HasTarget),
            std::vector<std::string>{});
}

// A caption of the language table stands by its own field, and a column title names its
// column's field. (Whether each language's texts fit is the layout's test.)
TEST_F(PellaryWindows, EveryLanguageTextLandsBesideItsOwnField) {
  std::set<std::pair<std::string, std::string>> described;
  for (const TLanguageKey& key : LanguageKeys()) {
    for (const TKeyUse& use : key.Uses) {
      if (use.Form.empty() || use.Control.empty()) continue;  // a count prefix or a title
      const std::string where =
          std::string(key.Key) + " -> " + std::string(use.Form) + "." + std::string(use.Control);
      TCustomForm* form = FormOfClass(use.Form);
      ASSERT_NE(form, nullptr) << where;
      TComponent* target = form->FindComponent(std::string(use.Control));
      if (!target) continue;  // the test above says which
      if (use.Property == TTextProperty::ColumnTitle) {
        auto* grid = dynamic_cast<TDBGrid*>(target);
        ASSERT_NE(grid, nullptr) << where;
        ASSERT_LT(use.Index, grid->ColumnCount()) << where;
        EXPECT_EQ(grid->Columns(use.Index)->GetFieldName(), kGridColumnFields.at(use.Index))
            << where;
        continue;
      }
      const auto* subject = std::find_if(
          std::begin(kCaptionSubjects), std::end(kCaptionSubjects),
          [&](const CaptionSubject& s) { return s.form == use.Form && s.control == use.Control; });
      const bool caption = dynamic_cast<TLabel*>(target) || dynamic_cast<TGroupBox*>(target) ||
                           dynamic_cast<TTabSheet*>(target);
      if (subject == std::end(kCaptionSubjects)) {
        // Menu items, buttons and check boxes name themselves.
        EXPECT_FALSE(caption) << where << ": a caption with no field said for it";
        continue;
      }
      described.insert({subject->form, subject->control});
      TControl* field = FieldControl(form, subject->field);
      ASSERT_NE(field, nullptr) << where << ": no field " << subject->field;
      EXPECT_EQ(nltest::CheckPlacement(static_cast<TControl*>(target), field, subject->placement),
                "")
          << where;
    }
  }
  // The table above names no caption that the language table has left behind.
  EXPECT_EQ(described.size(), std::size(kCaptionSubjects));
}

TEST_F(PellaryWindows, DraggedNearAScreenEdgeTheWindowSticksToIt) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = Form1->GetWidth(), height = Form1->GetHeight();
  // What the system asks while the user drags the window: the rectangle it is about to take.
  auto drag = [&](int left, int top) {
    RECT r{left, top, left + width, top + height};
    SendMessageW(Form1->Handle(), WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&r));
    return r;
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

// The width `text` takes in `font`.
int TextWidth(const std::string& text, TFont* font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font->Handle());
  const std::wstring w = core::Utf8ToWide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

TEST_F(PellaryWindows, RussianLabelsAndTabsShowTheirWholeText) {
  // The editors' places with the French texts (the CCD sheet is a table whose columns follow
  // their titles).
  std::map<TControl*, std::pair<int, int>> french;
  for (int i = 0; i < Form1->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TWinControl*>(Form1->Components(i));
        (dynamic_cast<TDBEdit*>(c) || dynamic_cast<TDBComboBox*>(c)) &&
        c->Parent()->GetName() != "TabSheet5")
      french[c] = {c->GetLeft(), c->GetLeft() + c->GetWidth()};
  Form1->LanguageItems[6]->Click();
  int moved = 0;
  for (const auto& [c, place] : french) {
    if (c->GetLeft() != place.first) ++moved;
    // An editor gives up no width at its right: its group grows where its labels need room.
    EXPECT_GE(c->GetLeft() + c->GetWidth(), place.second) << c->GetName();
  }
  EXPECT_GT(moved, 0);
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Application->ProcessMessages();
  // Every label of the editor page is as wide as its text and no editor covers any of it.
  int labels = 0, longLabels = 0;
  for (int i = 0; i < Form1->ComponentCount(); ++i) {
    auto* label = dynamic_cast<TLabel*>(Form1->Components(i));
    if (!label || !label->Parent() || label->GetCaption().empty()) continue;
    const std::string parent = label->Parent()->GetName();
    if (parent.rfind("GroupBox", 0) != 0 && parent != "TabSheet3" && parent != "TabSheet4")
      continue;
    ++labels;
    const int width = TextWidth(label->GetCaption(), label->GetFont());
    if (width > 118) ++longLabels;
    EXPECT_GE(label->GetWidth(), width) << label->GetName();
    const RECT text{label->GetLeft(), label->GetTop(), label->GetLeft() + width,
                    label->GetTop() + label->GetHeight()};
    label->Parent()->ForEachChild([&](TControl* c) {
      if (!dynamic_cast<TWinControl*>(c) || !c->GetVisible()) return;
      const RECT r{c->GetLeft(), c->GetTop(), c->GetLeft() + c->GetWidth(),
                   c->GetTop() + c->GetHeight()};
      RECT overlap{};
      EXPECT_FALSE(IntersectRect(&overlap, &text, &r))
          << label->GetName() << " \"" << label->GetCaption() << "\" under " << c->GetName();
    });
  }
  EXPECT_GT(labels, 40);
  EXPECT_GT(longLabels, 0);  // the case that matters is there
  // The notebook's tabs are as wide as their captions.
  for (TPageControl* notebook : {Form1->PageControl1, Form1->PageControl2}) {
    for (int i = 0; i < notebook->PageCount(); ++i) {
      RECT tab{};
      SendMessageW(notebook->Handle(), TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&tab));
      EXPECT_GE(tab.right - tab.left,
                TextWidth(notebook->Pages(i)->GetCaption(), notebook->GetFont()))
          << notebook->Pages(i)->GetCaption();
    }
  }
  Form1->LanguageItems[0]->Click();
  for (const auto& [c, place] : french) {  // the French places again
    EXPECT_EQ(c->GetLeft(), place.first) << c->GetName();
    EXPECT_EQ(c->GetLeft() + c->GetWidth(), place.second) << c->GetName();
  }
}

// Width of a text as the screen shows it: under Wine, letters beyond ASCII are drawn up to a
// tenth wider than GDI measures them.
int ShownWidth(TControl& control, const std::string& text) {
  const int measured = TextWidth(text, control.GetFont());
  for (unsigned char ch : text)
    if (ch >= 0x80) return measured + measured / 10;
  return measured;
}

RECT Bounds(TControl* c) {
  return {c->GetLeft(), c->GetTop(), c->GetLeft() + c->GetWidth(), c->GetTop() + c->GetHeight()};
}

// What a window shows badly in its current language: a text cut by its control (labels, check
// boxes, buttons, group titles) or running under a neighbour, a control over another one of the
// same parent or out of its parent, tabs wider than their notebook.
std::vector<std::string> LayoutFaults(TCustomForm* form) {
  std::vector<std::string> faults;
  const int glyph = GetSystemMetrics(SM_CXMENUCHECK) + 4;
  auto name = [form](TControl* c) {
    return form->GetName() + "." + c->GetName() + " \"" + c->GetCaption() + "\"";
  };
  auto placed = [](TControl* c) {
    // Pages lie on one another by design; only the shown one counts.
    return c->GetVisible() && c->Parent() && !dynamic_cast<TTabSheet*>(c);
  };
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(form->Components(i));
    if (!c || !placed(c)) continue;
    TWinControl* parent = c->Parent();
    const RECT bounds = Bounds(c);
    const bool windowed = dynamic_cast<TWinControl*>(c) != nullptr;
    const std::string caption = c->GetCaption();
    int needed = 0;
    if (!caption.empty()) {
      if (dynamic_cast<TCustomLabel*>(c))
        needed = ShownWidth(*c, caption);
      else if (dynamic_cast<TCustomCheckBox*>(c) || dynamic_cast<TRadioButton*>(c))
        needed = ShownWidth(*c, caption) + glyph;
      else if (dynamic_cast<TButton*>(c) || dynamic_cast<TSpeedButton*>(c))
        needed = ShownWidth(*c, caption) + 8;
      else if (dynamic_cast<TCustomGroupBox*>(c))
        needed = ShownWidth(*c, caption) + 16;
    }
    if (needed > c->GetWidth())
      faults.push_back(name(c) + " is cut: " + std::to_string(needed) + " > " +
                       std::to_string(c->GetWidth()));
    // What must stay clear: a label's text, a windowed control's whole box.
    RECT mine = bounds;
    if (!windowed) {
      if (needed == 0) continue;
      mine.right = mine.left + needed;
    }
    if (mine.right > parent->GetClientWidth() || mine.bottom > parent->GetClientHeight())
      faults.push_back(name(c) + " leaves " + parent->GetName() + ": " +
                       std::to_string(mine.right) + "," + std::to_string(mine.bottom) + " > " +
                       std::to_string(parent->GetClientWidth()) + "," +
                       std::to_string(parent->GetClientHeight()));
    for (int k = 0; k < parent->ControlCount(); ++k) {
      TControl* other = parent->Controls(k);
      if (other == c || !placed(other)) continue;
      // Two labels may share a line; a label against a windowed control, or two windowed ones,
      // may not (each pair once).
      const bool otherWindowed = dynamic_cast<TWinControl*>(other) != nullptr;
      if (!otherWindowed || (windowed && other < c)) continue;
      const RECT theirs = Bounds(other);
      RECT both;
      if (IntersectRect(&both, &mine, &theirs))
        faults.push_back(name(c) + (windowed ? " overlaps " : " runs under ") + other->GetName());
    }
  }
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* pages = dynamic_cast<TPageControl*>(form->Components(i));
    if (!pages || pages->GetMultiLine() || pages->TabCount() == 0) continue;
    const RECT last = pages->TabRect(pages->TabCount() - 1);
    if (last.right > pages->GetWidth())
      faults.push_back(form->GetName() + "." + pages->GetName() + ": the tabs need " +
                       std::to_string(last.right) + " > " + std::to_string(pages->GetWidth()));
  }
  return faults;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// Dark pixels (text) in the tab strip right of the last tab: what a longer caption of the
// language before would leave there.
int InkRightOfTheTabs(TPageControl* pages) {
  UpdateWindow(pages->Handle());
  const RECT last = pages->TabRect(pages->TabCount() - 1);
  HDC dc = GetDC(pages->Handle());
  int ink = 0;
  for (int x = last.right + 3; x < pages->GetClientWidth() - 2; ++x)
    for (int y = last.top + 2; y < last.bottom - 2; ++y) {
      const COLORREF c = GetPixel(dc, x, y);
      if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 200) ++ink;
    }
  ReleaseDC(pages->Handle(), dc);
  return ink;
}

// Values observers type, by report field, and the model window's fields for them.
const std::map<std::string, std::string> kTypedValues = {
    {"latitude", "48°51'24\"N"},
    {"instrument", "Celestron C10 N"},
    {"focale", "1200"},
    {"objet_obs", "M42 + NGC 1977"},
    {"objet_photo", "M42 + NGC 1977"},
    {"apareil_acqui", "WEBCAM"},
    {"modele", "Canon EOS 350D"},
    {"filtre", "Astronomik L3"},
    {"web_logiciel", "Astrosnap Pro"},
    {"apn_tps_de_pose", "30 s"},
};
const std::map<std::string, std::string> kModelFields = {
    {"Edit2", "latitude"},          {"ComboBox2", "instrument"}, {"dbedit9", "focale"},
    {"ComboBox3", "apareil_acqui"}, {"ComboBox4", "modele"},     {"Edit10", "filtre"},
};

std::string DataFieldOf(TControl* c) {
  if (auto* e = dynamic_cast<TDBEdit*>(c)) return e->GetDataField();
  if (auto* b = dynamic_cast<TDBComboBox*>(c)) return b->GetDataField();
  return {};
}

// The room a field gives its text: an edit's formatting rectangle, a combo box's item.
int TextRoom(TWinControl* field) {
  RECT r{};
  if (dynamic_cast<TCustomComboBox*>(field)) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(field->Handle(), &info);
    r = info.rcItem;
  } else {
    SendMessageW(field->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  }
  return r.right - r.left;
}

// What the fields of the editor page and the model window show badly: a group whose fields do
// not start at one place, a field too narrow for a value observers type in it.
std::vector<std::string> FieldFaults() {
  std::vector<std::string> faults;
  for (TCustomForm* form : {static_cast<TCustomForm*>(Form1), static_cast<TCustomForm*>(Form5)}) {
    std::map<TWinControl*, std::set<int>> lefts;
    for (int i = 0; i < form->ComponentCount(); ++i) {
      auto* field = dynamic_cast<TWinControl*>(form->Components(i));
      if (!field || !field->Parent() ||
          !(dynamic_cast<TCustomEdit*>(field) || dynamic_cast<TCustomComboBox*>(field)))
        continue;
      const std::string parent = field->Parent()->GetName();
      if (parent.rfind("GroupBox", 0) != 0 && parent != "TabSheet3" && parent != "TabSheet4")
        continue;
      if (dynamic_cast<TDBMemo*>(field)) continue;
      lefts[field->Parent()].insert(field->GetLeft());
      std::string column = form == Form1 ? DataFieldOf(field) : field->GetName();
      if (form == Form5) column = kModelFields.count(column) ? kModelFields.at(column) : "";
      const auto typed = kTypedValues.find(column);
      if (typed == kTypedValues.end()) continue;
      const int needed = ShownWidth(*field, typed->second);
      if (TextRoom(field) < needed)
        faults.push_back(form->GetName() + "." + field->GetName() + " shows " +
                         std::to_string(TextRoom(field)) + " px of \"" + typed->second + "\" (" +
                         std::to_string(needed) + ")");
    }
    for (const auto& [parent, at] : lefts)
      if (at.size() > 1)
        faults.push_back(form->GetName() + "." + parent->GetName() + ": fields start at " +
                         std::to_string(at.size()) + " places");
  }
  return faults;
}

// In every language each window of the program shows each text whole, beside and not under its
// neighbours, no control over another, and nothing left of the language before.
TEST_F(PellaryWindows, EveryLanguageLaysOutEveryWindow) {
  for (const char* code : {"fr", "uk", "de", "es", "it", "ua", "ru"})
    fs::copy_file(SourceDir() / "data" / "LANG" / ("language_cr_" + std::string(code) + ".ini"),
                  programFolder / "LANG" / ("language_cr_" + std::string(code) + ".ini"),
                  fs::copy_options::overwrite_existing);
  const char* const codes[] = {"fr", "uk", "de", "es", "it", "ua", "ru"};
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Form16->Show();
  ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Form16->Handle()) != 0; }));
  for (int language = 0; language < 7; ++language) {
    SCOPED_TRACE(codes[language]);
    TMenuItem* item = Form1->LanguageItems[static_cast<size_t>(language)];
    item->SetEnabled(true);
    item->Click();
    ASSERT_TRUE(item->GetChecked());
    Application->ProcessMessages();
    for (TCustomForm* form : Application->Forms()) {
      SCOPED_TRACE(form->GetName());
      EXPECT_EQ(Lines(LayoutFaults(form)), "");
    }
    EXPECT_EQ(Lines(FieldFaults()), "");
    // Nothing of the language before stays in the tab strips (the pages are redrawn).
    for (TPageControl* pages : {Form1->PageControl1, Form1->PageControl2})
      EXPECT_EQ(InkRightOfTheTabs(pages), 0) << pages->GetName();
    Form16->Hide();
    nltest::SaveWindowShot(Form1->Handle(), std::string("editor-") + codes[language] + ".bmp");
    Form1->PageControl2->SetActivePageIndex(2);  // the CCD sheet, a table under its titles
    nltest::SaveWindowShot(Form1->Handle(), std::string("ccd-") + codes[language] + ".bmp");
    Form1->PageControl2->SetActivePageIndex(0);
    Form5->Show();
    Application->ProcessMessages();
    nltest::SaveWindowShot(Form5->Handle(), std::string("model-") + codes[language] + ".bmp");
    Form5->Hide();
    Form16->Show();
    for (int page = 0; page < Form16->PageControl1->PageCount(); ++page) {
      Form16->PageControl1->SetActivePageIndex(page);
      Application->ProcessMessages();
      nltest::SaveWindowShot(Form16->Handle(), std::string("calculator-") + codes[language] + "-" +
                                                   std::to_string(page + 1) + ".bmp");
    }
    Form16->PageControl1->SetActivePageIndex(0);
  }
  Form16->Close();
  Form1->LanguageItems[0]->Click();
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

// Each list of the editor page drops as wide as its widest item.
TEST_F(PellaryWindows, EditorListsDropAsWideAsTheirItems) {
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Application->ProcessMessages();
  for (const char* name : {"DBComboBox9", "DBComboBox3", "DBComboBox11"}) {
    SCOPED_TRACE(name);
    auto* box = Form1->Find<TDBComboBox>(name);
    int widest = 0;
    for (int i = 0; i < box->GetItems()->Count(); ++i)
      widest = std::max(widest, TextWidth(box->GetItems()->Get(i), box->GetFont()));
    ASSERT_GT(widest, box->GetWidth());  // the case that matters
    box->SetDroppedDown(true);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(box->Handle(), &info));
    RECT list{};
    GetWindowRect(info.hwndList, &list);
    EXPECT_GE(list.right - list.left, widest + 4);
    box->SetDroppedDown(false);
  }
}

// Every editor takes no more characters than its column holds (the limit stops the typing, so
// the user sees it), and what was typed is what the post stores; the program's own wind item
// fits its column whole.
TEST_F(PellaryWindows, EditorsTakeNoMoreThanTheirColumnsHold) {
  int checked = 0;
  for (int i = 0; i < Form1->ComponentCount(); ++i) {
    TComponent* c = Form1->Components(i);
    std::string field;
    HWND edit = nullptr;
    if (auto* e = dynamic_cast<TDBEdit*>(c)) {
      field = e->GetDataField();
      edit = e->Handle();
    } else if (auto* b = dynamic_cast<TDBComboBox*>(c)) {
      field = b->GetDataField();
      COMBOBOXINFO info{};
      info.cbSize = sizeof(info);
      ASSERT_TRUE(GetComboBoxInfo(b->Handle(), &info));
      edit = info.hwndItem;
    } else {
      continue;
    }
    ASSERT_NE(edit, nullptr) << field;
    const int width = ReportColumnWidth(field);
    ASSERT_GT(width, 0) << field;
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), width) << field;
    ++checked;
  }
  EXPECT_GE(checked, 60);

  Navigate(nbFirst);
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Application->ProcessMessages();
  Form1->DataSource1->Edit();
  Form1->DataSource1->SetFieldText("nom", "");
  Application->ProcessMessages();
  // 73 characters, Cyrillic ones among them: 64 are taken (characters, not UTF-8 bytes).
  std::wstring typed = L"Ночь на плато: очень хорошая прозрачность, Луна низко, Юпитер высоко, ok";
  typed += L"!";
  ASSERT_EQ(typed.size(), 73u);
  TypeInto(Form1->DBEdit1, typed);
  const std::string kept = core::WideToUtf8(typed.substr(0, 64));
  EXPECT_EQ(Form1->DBEdit1->GetText(), kept);
  ChooseItem(Form1->Find<TDBComboBox>("DBComboBox9"), 5);
  Navigate(nbPost);
  EXPECT_EQ(Value("nom"), kept);
  EXPECT_EQ(Value("vent"), "5, observation compromise");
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

TEST_F(PellaryWindows, DeviceSheetFollowsTheDeviceBoxAndTheReport) {
  Navigate(nbFirst);
  ChooseItem(Form1->DBComboBox10, 2);
  EXPECT_EQ(Form1->PageControl2->GetActivePageIndex(), 2);
  ChooseItem(Form1->DBComboBox10, 1);
  EXPECT_EQ(Form1->PageControl2->GetActivePageIndex(), 1);
  Form1->DataSource1->UpdateRecord();
  EXPECT_EQ(Value("apareil_acqui"), "WEBCAM");
  Navigate(nbCancel);
  // Moving to a report selects the sheet of its device; an empty device leaves the sheet.
  for (int step = 0; step < 4; ++step) {
    const std::string device = Value("apareil_acqui");
    const int sheet = Form1->PageControl2->GetActivePageIndex();
    Navigate(step == 0 ? nbFirst : nbNext);
    const std::string now = Value("apareil_acqui");
    const int expected = now == "APN" ? 0 : now == "WEBCAM" ? 1 : now == "CCD" ? 2 : sheet;
    EXPECT_EQ(Form1->PageControl2->GetActivePageIndex(), expected) << device << " -> " << now;
  }
}

TEST_F(PellaryWindows, AnEditOnADeviceSheetShownAfterMovesStoresItAndNothingStale) {
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Navigate(nbFirst);
  // Across reports of other devices (the CCD sheet hidden) to the second CCD report, passing one.
  int ccd = 0;
  for (int step = 0; step < 12 && ccd < 2; ++step) {
    Navigate(nbNext);
    if (Value("apareil_acqui") == "CCD") ++ccd;
  }
  ASSERT_EQ(ccd, 2);
  ASSERT_EQ(Form1->PageControl2->GetActivePageIndex(), 2);
  auto* duration = Form1->Find<TDBEdit>("DBEdit37");
  ASSERT_TRUE(IsWindowVisible(duration->Handle()));
  EXPECT_EQ(duration->GetText(), Value("ccd_luminance_duree"));
  std::vector<std::string> before;
  for (int i = 0; i < table().FieldCount(); ++i) before.push_back(table().Fields(i).AsString());
  TypeInto(duration, L"0");
  // A field of the hidden camera sheet written by code meanwhile.
  auto* hidden = Form1->Find<TDBEdit>("DBEdit21");
  ASSERT_FALSE(IsWindowVisible(hidden->Handle()));
  const std::string written = hidden->GetDataField();
  Form1->DataSource1->SetFieldText(written, "1/250");
  Navigate(nbPost);
  for (int i = 0; i < table().FieldCount(); ++i) {
    const Field& f = table().Fields(i);
    const std::string& was = before[static_cast<size_t>(i)];
    EXPECT_EQ(f.AsString(), f.FieldName() == "ccd_luminance_duree" ? was + "0"
                            : f.FieldName() == written             ? "1/250"
                                                                   : was)
        << f.FieldName();
  }
  // What the exports take, read from the editors of every sheet: the report as stored.
  const ReportTexts texts = Form1->EditorTexts();
  EXPECT_EQ(texts.at(written), "1/250");
  for (const auto& [field, text] : texts) EXPECT_EQ(text, Value(field.c_str())) << field;
}

TEST_F(PellaryWindows, PresetsAndCityLookupFillTheReport) {
  Navigate(nbFirst);
  ChooseItem(Form1->DBComboBox2, 0);  // Celestron C10 N
  EXPECT_EQ(Value("diametre"), "250");
  EXPECT_EQ(Value("focale"), "1200");
  EXPECT_EQ(Value("rapportouv"), "4.8");
  // Arrowing down the list: binoculars have no focal length, so no ratio, not the one of the
  // instrument passed over just before (the export then has no F/D line either).
  ChooseItem(Form1->DBComboBox2, 9);  // Epsilon 180 F/2.8
  EXPECT_EQ(Value("rapportouv"), "2.8");
  ChooseItem(Form1->DBComboBox2, 10);  // Jumelle 10X50
  EXPECT_EQ(Value("diametre"), "50");
  EXPECT_EQ(Value("focale"), "");
  EXPECT_EQ(Value("rapportouv"), "");
  EXPECT_EQ(Form1->DBEdit10->GetText(), "");
  for (const std::string& line : WriteReportText(Form1->EditorTexts(), ReportLanguage::French))
    EXPECT_NE(line.rfind("F/D", 0), 0u) << line;
  ChooseItem(Form1->DBComboBox2, 6);  // a Dobson of no given size: no ratio either
  EXPECT_EQ(Value("rapportouv"), "");
  ChooseItem(Form1->DBComboBox2, 0);
  EXPECT_EQ(Value("rapportouv"), "4.8");

  ChooseItem(Form1->DBComboBox1, 0);
  EXPECT_EQ(Value("latitude"), "48°51'24\"N");
  EXPECT_EQ(Value("longitude"), "02°21'03\"E");
  // A malformed line changes nothing and says so.
  ChooseItem(Form1->DBComboBox1, 1);
  EXPECT_EQ(Value("latitude"), "48°51'24\"N");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("mal décrite"), std::string::npos);
  Navigate(nbCancel);
}

TEST_F(PellaryWindows, ModelFillsANewReportWithoutItsName) {
  Form1->PageControl1->SetActivePage(Form1->TabSheet1);
  const int count = table().RecordCount();
  WriteFile(programFolder / "DATABASE" / "Newton200.mymod",
            "[MyMod Pellary]\r\nLIEU=Lyon\r\nINSTRUMENT=Newton 200/1000\r\nDIAMETRE=200\r\n"
            "MODELE=Canon EOS 350D\r\n");
  Form1->LoadReportModel((programFolder / "DATABASE" / "Newton200.mymod").string());
  EXPECT_EQ(Form1->PageControl1->GetActivePage(), Form1->TabSheet2);
  ASSERT_EQ(Form1->DataSource1->State(), dsInsert);
  EXPECT_EQ(Value("lieu"), "Lyon");
  EXPECT_EQ(Value("instrument"), "Newton 200/1000");
  EXPECT_EQ(Value("modele"), "Canon EOS 350D");
  EXPECT_EQ(Value("filtre"), "");
  EXPECT_EQ(Value("nom"), "");
  EXPECT_EQ(Form1->DBComboBox2->GetText(), "Newton 200/1000");
  Navigate(nbCancel);
  EXPECT_EQ(table().RecordCount(), count);
}

// A catalogue pick, a model and a city fill the report on the page whatever the table holds:
// what was typed stays on it, no second row appears and nothing is posted half done.
TEST_F(PellaryWindows, PicksFillTheReportBeingTyped) {
  const fs::path model = programFolder / "DATABASE" / "Newton200.mymod";
  WriteFile(model, "[MyMod Pellary]\r\nINSTRUMENT=Newton 200/1000\r\nDIAMETRE=200\r\n");
  enum class Start { RowsBrowsed, NewRowTyped, EmptyTable };
  enum class Pick { Messier, Model, City };
  const struct {
    Start start;
    Pick pick;
    const char* field;
    const char* value;
  } kCases[] = {
      {Start::RowsBrowsed, Pick::Messier, "objet_obs", "M 13, Grand amas d'Hercule"},
      {Start::RowsBrowsed, Pick::City, "latitude", "48°51'24\"N"},
      {Start::NewRowTyped, Pick::Messier, "objet_obs", "M 13, Grand amas d'Hercule"},
      {Start::NewRowTyped, Pick::Model, "instrument", "Newton 200/1000"},
      {Start::NewRowTyped, Pick::City, "latitude", "48°51'24\"N"},
      {Start::EmptyTable, Pick::Messier, "objet_obs", "M 13, Grand amas d'Hercule"},
      {Start::EmptyTable, Pick::Model, "instrument", "Newton 200/1000"},
      {Start::EmptyTable, Pick::City, "latitude", "48°51'24\"N"},
  };
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  auto* duration = Form1->Find<TDBEdit>("DBEdit7");
  ASSERT_EQ(duration->GetDataField(), "duree");
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.start)) + "/" +
                 std::to_string(static_cast<int>(c.pick)));
    if (c.start == Start::EmptyTable)
      while (table().RecordCount() > 0) Form1->DataSource1->Delete();
    const int stored = table().RecordCount();
    if (c.start == Start::RowsBrowsed) Navigate(nbFirst);
    if (c.start == Start::NewRowTyped) Navigate(nbInsert);
    // Typed, not yet written to the report: in an empty table typing starts a new report.
    const std::string name = Form1->DBEdit1->GetText() + "Observation du soir";
    const std::string duree = duration->GetText() + "2h";
    TypeInto(Form1->DBEdit1, L"Observation du soir");
    TypeInto(duration, L"2h");
    const TDataSetState state = Form1->DataSource1->State();
    ASSERT_EQ(state, c.start == Start::RowsBrowsed ? dsEdit : dsInsert);
    switch (c.pick) {
      case Pick::Messier:
        Form1->PopupMenu2->Items()->Items(0)->Click();
        ASSERT_TRUE(IsWindowVisible(Form10->Handle()));
        Form10->ComboBox1->SetItemIndex(12);
        Form10->Button1Click(Form10->Button1);
        break;
      case Pick::Model:
        Form1->LoadReportModel(model.string());
        break;
      case Pick::City:
        ChooseItem(Form1->DBComboBox1, 0);
        break;
    }
    Application->ProcessMessages();
    EXPECT_EQ(Form1->DataSource1->State(), state);
    EXPECT_EQ(Form1->DBEdit1->GetText(), name);
    Form1->DataSource1->UpdateRecord();
    EXPECT_EQ(Value("nom"), name);
    EXPECT_EQ(Value("duree"), duree);
    EXPECT_EQ(Value(c.field), c.value);
    Navigate(nbCancel);
    EXPECT_EQ(table().RecordCount(), stored) << "a report was posted on the way";
  }
}

TEST_F(PellaryWindows, ImportWithoutALinkFileSaysSoAndMakesNoReport) {
  const int count = Form1->DataSource1->RecordCount();
  Form6->Show();
  Form6->Button1Click(Form6->Button1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes.front().text.find("linkpellary.INI"), std::string::npos) << boxes.front().text;
  EXPECT_EQ(Form1->DataSource1->State(), dsBrowse);
  EXPECT_EQ(Form1->DataSource1->RecordCount(), count);
  boxes.clear();
}

// The group "Importation depuis Noctilane" holds the program's picture, clear of its other
// controls, in every language's layout.
TEST_F(PellaryWindows, ImportGroupHoldsThePictureClearOfItsControls) {
  for (const char* language : {"francais", "russe"}) {
    SCOPED_TRACE(language);
    Form1->ApplyLanguage(language);
    Form6->Show();
    ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Form6->Handle()) != 0; }));
    ASSERT_NE(Form6->Image1, nullptr);
    TWinControl* group = Form6->Image1->Parent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetName(), "Panel1");
    EXPECT_GT(Form6->Image1->Picture()->GetWidth(), 0);
    const RECT image = {Form6->Image1->GetLeft(), Form6->Image1->GetTop(),
                        Form6->Image1->GetLeft() + Form6->Image1->GetWidth(),
                        Form6->Image1->GetTop() + Form6->Image1->GetHeight()};
    EXPECT_LE(image.right, group->GetClientWidth());
    EXPECT_LE(image.bottom, group->GetClientHeight());
    for (int i = 0; i < group->ControlCount(); ++i) {
      TControl* c = group->Controls(i);
      if (c == Form6->Image1) continue;
      const RECT other = {c->GetLeft(), c->GetTop(), c->GetLeft() + c->GetWidth(),
                          c->GetTop() + c->GetHeight()};
      RECT both;
      EXPECT_FALSE(IntersectRect(&both, &image, &other)) << c->GetName();
    }
    Form6->Hide();
  }
}

TEST_F(PellaryWindows, ImportFillsANewReportFromTheLinkFile) {
  // Noctilane writes the link file in Windows-1252.
  WriteFile(programFolder / "DATABASE" / "linkpellary.INI",
            "[DATE]\r\nDATE=12/12/2026\r\nHEURE=21:30:00\r\n[OBS]\r\nLIEU=Lyon\r\n"
            "LATITUDE=45\xB0"
            "45'00\"N\r\n[MARS]\r\nRA=04h12m\r\nDEC=+22\xB0"
            "10'\r\nALT=35\xB0"
            "\r\n");
  Form6->Show();
  Form6->CheckBox1->SetChecked(false);
  Form6->CheckBox2->SetChecked(true);
  Form6->CheckBox2Click(Form6->CheckBox2);
  EXPECT_TRUE(Form6->planimp->GetEnabled());
  Form6->planimp->SetItemIndex(4);  // Mars
  Form6->Button1Click(Form6->Button1);
  EXPECT_FALSE(IsWindowVisible(Form6->Handle()));
  ASSERT_EQ(Form1->DataSource1->State(), dsInsert);
  EXPECT_EQ(Value("Date"), "");
  EXPECT_EQ(Value("lieu"), "Lyon");
  EXPECT_EQ(Value("objet_obs"), "Mars");
  EXPECT_EQ(Value("AD"), "04h12m");
  EXPECT_EQ(Value("commentaires"), "Hauteur de Mars : 35°");
  Navigate(nbCancel);
  Form6->CheckBox1->SetChecked(true);
  Form6->CheckBox2->SetChecked(false);
}

TEST_F(PellaryWindows, InstrumentCalculatorWritesItsResults) {
  auto set = [](const char* edit, const char* text) { Form16->SetText(edit, text); };
  set("diam", "200");
  set("focale", "1000");
  set("oculaire", "10");
  Form16->Button6Click(nullptr);
  EXPECT_EQ(Form16->Text("rfd"), "5");
  EXPECT_EQ(Form16->Text("grooc"), "100");
  EXPECT_EQ(Form16->Text("resol"), "0.6");
  EXPECT_EQ(Form16->Text("grom"), "500");
  set("Edit10", "1000");
  set("Edit13", "14.8");
  set("Edit11", "22.2");
  Form16->Button4Click(nullptr);
  EXPECT_EQ(Form16->Text("Edit12"), "0.8° x 1.3°");
  EXPECT_EQ(Form16->Text("Edit14"), "50.9' x 76.3'");
  set("Edit1", "");  // impossible: the result stays as it was
  set("Edit3", "before");
  Form16->Button1Click(nullptr);
  EXPECT_EQ(Form16->Text("Edit3"), "before");
}

// Each calculation sits in its group with its inputs, its one button and its results; the
// results are read-only and look it (the button face, not the white of an input).
TEST_F(PellaryWindows, InstrumentCalculatorGroupsEachCalculation) {
  struct Calculation {
    const char* button;
    const char* group;  // "" : on the page itself
    std::vector<const char*> inputs, results;
  };
  const Calculation calculations[] = {
      {"Button6", "", {"diam", "focale", "oculaire", "barlow"}, {}},
      {"", "Résultats", {}, {"grom", "grou", "grooc", "rfd", "resol"}},
      {"Button1", "Grandissement d'une lentille de barlow", {"Edit1", "Edit2"}, {"Edit3"}},
      {"Button2",
       "Grandissement d'un oculaire utilisé en projection",
       {"Edit4", "Edit5"},
       {"Edit6"}},
      {"Button4", "Champ de prise de vue", {"Edit10", "Edit13", "Edit11"}, {"Edit12", "Edit14"}},
      {"Button5", "Focale max pour photographier un objet.", {"Edit15", "Edit16"}, {"Edit17"}},
      {"Button3", "Calcul du diamètre du champ observé", {"t", "declinaison"}, {"champ"}},
  };
  Form16->Show();
  ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Form16->Handle()) != 0; }));
  for (const Calculation& c : calculations) {
    SCOPED_TRACE(c.group);
    std::vector<TControl*> members;
    for (const char* name : c.inputs) members.push_back(Form16->Find<TEdit>(name));
    for (const char* name : c.results) members.push_back(Form16->Find<TEdit>(name));
    if (*c.button) members.push_back(Form16->Find<TButton>(c.button));
    TWinControl* parent = members.front()->Parent();
    if (*c.group) {
      ASSERT_NE(dynamic_cast<TGroupBox*>(parent), nullptr) << members.front()->GetName();
      EXPECT_EQ(parent->GetCaption(), c.group);
    } else {
      EXPECT_NE(dynamic_cast<TTabSheet*>(parent), nullptr);
    }
    for (TControl* m : members) EXPECT_EQ(m->Parent(), parent) << m->GetName();
    // One button per group: no other "Calculer" shares the group.
    int buttons = 0;
    for (int i = 0; i < parent->ControlCount(); ++i)
      buttons += dynamic_cast<TButton*>(parent->Controls(i)) != nullptr;
    EXPECT_EQ(buttons, *c.button ? 1 : 0);
    for (const char* name : c.results) {
      auto* result = Form16->Find<TEdit>(name);
      auto* page = dynamic_cast<TTabSheet*>(parent->Parent() ? parent->Parent() : parent);
      if (!page) page = dynamic_cast<TTabSheet*>(parent);
      ASSERT_NE(page, nullptr);
      Form16->PageControl1->SetActivePage(page);
      UpdateWindow(Form16->Handle());
      RedrawWindow(result->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      EXPECT_TRUE(result->GetReadOnly()) << name;
      HDC dc = GetDC(result->Handle());
      const COLORREF inside = GetPixel(dc, result->GetClientWidth() - 4, 4);
      ReleaseDC(result->Handle(), dc);
      EXPECT_EQ(inside, GetSysColor(COLOR_BTNFACE)) << name;
    }
    for (const char* name : c.inputs) EXPECT_FALSE(Form16->Find<TEdit>(name)->GetReadOnly());
  }
  Form16->Close();
}

// "+" opens the add-a-city window and leaves the place as it is: closed without adding a city,
// the report keeps its place.
TEST_F(PellaryWindows, AddCityButtonKeepsThePlaceWhenNothingIsAdded) {
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Navigate(nbFirst);
  const std::string place = Form1->DBComboBox1->GetText();
  ASSERT_FALSE(place.empty());
  Form1->SpeedButton3->Click();
  ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Form7->Handle()) != 0; }));
  Form7->Close();
  ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Form7->Handle()) == 0; }));
  EXPECT_EQ(Form1->DBComboBox1->GetText(), place);
  Form1->DBNavigator1->BtnClick(nbPost);
  EXPECT_EQ(Value("lieu"), place);
}

TEST_F(PellaryWindows, AddedCityEndsThePlaceListAndTheCityFile) {
  Form1->SpeedButton3Click(Form1->SpeedButton3);
  ASSERT_TRUE(IsWindowVisible(Form7->Handle()));
  Form7->Button1Click(Form7->Button1);  // no name yet
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Veuillez remplir tous les Champs");
  Form7->ville->SetText("Lyon-Fourvière");
  Form7->lat_deg->SetValue(45);
  Form7->lat_min->SetValue(45);
  Form7->lon_deg->SetValue(4);
  Form7->lon_min->SetValue(50);
  Form7->lon_d->SetItemIndex(1);
  const std::string before = ReadFile(programFolder / "DATABASE" / "city.csv");
  Form7->Button1Click(Form7->Button1);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(IsWindowVisible(Form7->Handle()));
  EXPECT_EQ(core::Cp1252ToUtf8(ReadFile(programFolder / "DATABASE" / "city.csv")),
            core::Cp1252ToUtf8(before) + "Lyon-Fourvière;45;45;0;N;4;50;0;W\r\n");
  TStrings* places = Form1->DBComboBox1->GetItems();
  EXPECT_EQ(places->Get(places->Count() - 1), "Lyon-Fourvière");
}

TEST_F(PellaryWindows, MissingPictureIsReportedOncePerLink) {
  Navigate(nbFirst);
  Form1->DataSource1->Edit();
  Form1->DataSource1->SetFieldText("lien", "C:\\nowhere\\m42.png");
  for (int i = 0; i < 3; ++i) Form1->DBEdit48MouseMove(Form1->DBEdit48, 0, 5, 5);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "le fichier : \"C:\\nowhere\\m42.png\" est introuvable");
  EXPECT_FALSE(Form1->Panel2->GetVisible());
  // A file that is no picture hides the panel instead of showing a stale picture.
  WriteFile(programFolder / "broken.png", "not a picture");
  Form1->DataSource1->SetFieldText("lien", (programFolder / "broken.png").string());
  Form1->DBEdit48MouseMove(Form1->DBEdit48, 0, 5, 5);
  EXPECT_FALSE(Form1->Panel2->GetVisible());
  EXPECT_EQ(boxes.size(), 2u);
  Navigate(nbCancel);
}

// A 2 x 2 picture as a 24-bit BMP file.
std::string TinyBmp() {
  std::string bmp(54 + 16, '\0');
  auto put = [&bmp](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp[at + i] = static_cast<char>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, static_cast<uint32_t>(bmp.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, 2, 4);
  put(22, 2, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, 16, 4);
  return bmp;
}

// The picture link is checked when the user leaves the field (or the mouse asks for the preview
// while the user is not typing in it): no box takes the keys being typed, web links are no files
// to look for, what is said is in the interface's language, and a changed link never keeps the
// preview of the one before.
TEST_F(PellaryWindows, PictureLinkIsCheckedOnLeavingNotWhileTyping) {
  Form1->LanguageItems[6]->Click();  // Russian
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Navigate(nbFirst);
  Application->ProcessMessages();
  HWND link = Form1->DBEdit48->Handle();
  auto mouseOver = [&] {
    SendMessageW(link, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    Application->ProcessMessages();
  };
  // A picture that exists is previewed.
  WriteFile(programFolder / "m42.bmp", TinyBmp());
  Form1->DataSource1->Edit();
  Form1->DataSource1->SetFieldText("lien", (programFolder / "m42.bmp").string());
  Application->ProcessMessages();
  mouseOver();
  ASSERT_TRUE(Form1->Panel2->GetVisible());
  ASSERT_FALSE(Form1->Image1->Picture()->Empty());
  // The link becomes a web address: the preview of the file goes, and nothing is looked for.
  Form1->DataSource1->SetFieldText("lien", "http://example.org");
  Application->ProcessMessages();
  EXPECT_FALSE(Form1->Panel2->GetVisible());
  EXPECT_TRUE(Form1->Image1->Picture()->Empty());
  EXPECT_FALSE(Form1->PreviewShown);
  mouseOver();
  // Clicked into and typed in: the keys all land in the field, whatever the mouse does.
  ClickAt(link, 5, 5);
  ASSERT_TRUE(Form1->DBEdit48->Focused());
  SendMessageW(link, EM_SETSEL, 0, -1);
  const std::wstring typed = L"C:\\nowhere\\m42.png";
  for (wchar_t ch : typed) {
    SendMessageW(link, WM_CHAR, ch, 1);
    mouseOver();
  }
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_EQ(Form1->DBEdit48->GetText(), core::WideToUtf8(typed));
  // Leaving the field says what is wrong, once, in Russian.
  SetFocus(Form1->DBEdit1->Handle());
  Application->ProcessMessages();
  mouseOver();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, PictureMissingMessage("russe", "C:\\nowhere\\m42.png"));
  // A file that is no picture: said in Russian too, with no decoder's code.
  WriteFile(programFolder / "notes.png", "not a picture");
  const std::string notes = (programFolder / "notes.png").string();
  Form1->DataSource1->SetFieldText("lien", notes);
  Application->ProcessMessages();
  mouseOver();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, PictureUnreadableMessage("russe", notes));
  EXPECT_FALSE(Form1->Panel2->GetVisible());
  Navigate(nbCancel);
  Form1->LanguageItems[0]->Click();
}

// The preview reads nothing from another machine and decodes nothing too large: a network path
// is refused before any file access, a picture claiming 30000 x 30000 pixels before any decoder.
TEST_F(PellaryWindows, PreviewTouchesNoNetworkPathAndDecodesNoHugePicture) {
  Navigate(nbFirst);
  Form1->DataSource1->Edit();
  const char* const network[] = {"\\\\127.0.0.1\\share\\photo.jpg", "\\/localhost/share/x.jpg",
                                 "//127.0.0.1/share/x.jpg", "file://127.0.0.1/share/x.jpg"};
  const int64_t runs = imaging::DecoderRuns();
  for (const char* link : network) {
    boxes.clear();
    Form1->DataSource1->SetFieldText("lien", link);
    Form1->DBEdit48MouseMove(Form1->DBEdit48, 0, 5, 5);
    ASSERT_EQ(boxes.size(), 1u) << link;
    EXPECT_NE(boxes[0].text.find("réseau"), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(Form1->Panel2->GetVisible());
  }
  WriteFile(programFolder / "huge.jpg", imaging::MakeJpegClaiming(30000, 30000));
  boxes.clear();
  Form1->DataSource1->SetFieldText("lien", (programFolder / "huge.jpg").string());
  Form1->DBEdit48MouseMove(Form1->DBEdit48, 0, 5, 5);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            PictureUnreadableMessage("francais", (programFolder / "huge.jpg").string()));
  EXPECT_FALSE(Form1->Panel2->GetVisible());
  EXPECT_EQ(imaging::DecoderRuns(), runs);
  Navigate(nbCancel);
}

TEST_F(PellaryWindows, ExportsWriteTheReportAsTheEditorsShowIt) {
  // The second sample report: every character of it fits the 8-bit files (the first one's
  // comment has Cyrillic letters, which make the text export UTF-8).
  Navigate(nbFirst);
  Navigate(nbNext);
  TypeInto(Form1->DBEdit1, L" <b>&");  // an unsaved edit is exported as typed
  const std::string name = Form1->DBEdit1->GetText();
  Form1->ExportReport(TForm1::ExportKind::Text);
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_TRUE(IsWindowVisible(Form4->Handle()));
  const std::string viewer = Form4->Memo1->GetText();
  EXPECT_NE(viewer.find(name), std::string::npos);
  EXPECT_NE(core::Cp1252ToUtf8(ReadFile(programFolder / "RESULT" / "CROA.txt")).find(name),
            std::string::npos);
  Form1->ExportReport(TForm1::ExportKind::Html);
  const std::string html = ReadFile(programFolder / "RESULT" / "CROA_html.txt");
  EXPECT_NE(html.find("&lt;b&gt;&amp;"), std::string::npos);
  EXPECT_EQ(Form4->Memo1->GetText(), viewer);  // the HTML goes to its own viewer
  Form4->Hide();
  Form14->Hide();
  Navigate(nbCancel);
}

// The viewer's text as lines, each ended as a file ends it.
std::string ViewerLinesWithCrLf() {
  std::string text;
  for (int i = 0; i < Form4->Memo1->GetLines()->Count(); ++i)
    text += Form4->Memo1->GetLines()->Get(i) + "\r\n";
  return text;
}

// A report in Russian goes out whole as the viewer shows it: the file is UTF-8 after its mark
// (Windows-1252 has no Cyrillic) and holds the viewer's text, line for line.
TEST_F(PellaryWindows, ACyrillicReportIsWrittenAsTheViewerShowsIt) {
  Navigate(nbFirst);
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Form1->DataSource1->Edit();
  Form1->DataSource1->SetFieldText("nom", "Москва: Луна и Юпитер");
  Form1->DataSource1->SetFieldText("objet_obs", "NGC 7000 Hα");
  Application->ProcessMessages();
  for (const auto kind : {TForm1::ExportKind::Text, TForm1::ExportKind::BBCode}) {
    boxes.clear();
    Form1->ExportReport(kind);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    ASSERT_TRUE(IsWindowVisible(Form4->Handle()));
    const std::string viewer = ViewerLinesWithCrLf();
    EXPECT_NE(viewer.find("Москва: Луна и Юпитер\r\n"), std::string::npos) << viewer;
    EXPECT_NE(viewer.find("NGC 7000 Hα\r\n"), std::string::npos) << viewer;
    EXPECT_EQ(ReadFile(programFolder / "RESULT" / "CROA.txt"), "\xEF\xBB\xBF" + viewer);
  }
  Form4->Hide();
  Navigate(nbCancel);
}

// A write that fails shows no viewer (an open one closes: it held an older report) and says so
// once, in the interface's language, with Windows paths; Enter pressed to close the box reaches
// no viewer, and typed into the viewer it adds no line before the report.
TEST_F(PellaryWindows, AFailedExportShowsNoOlderReportAndSaysSoInOneLanguage) {
  Navigate(nbFirst);
  Navigate(nbNext);
  Form1->ExportReport(TForm1::ExportKind::Text);
  ASSERT_TRUE(IsWindowVisible(Form4->Handle()));
  const std::string shown = Form4->Memo1->GetText();
  SetFocus(Form4->Memo1->Handle());
  for (int i = 0; i < 5; ++i) {
    PostMessageW(Form4->Memo1->Handle(), WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(Form4->Memo1->Handle(), WM_CHAR, '\r', 1);
    PostMessageW(Form4->Memo1->Handle(), WM_KEYUP, VK_RETURN, 0xC0000001);
  }
  Application->ProcessMessages();
  EXPECT_EQ(Form4->Memo1->GetText(), shown);

  const fs::path file = programFolder / "RESULT" / "CROA.txt";
  const std::string older = ReadFile(file);
  // Another program holds the file open without sharing: it can be neither replaced nor removed.
  const HANDLE held = CreateFileW(file.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Form1->ApplyLanguage("russe");
  boxes.clear();
  Form1->ExportReport(TForm1::ExportKind::BBCode);
  CloseHandle(held);
  EXPECT_FALSE(IsWindowVisible(Form4->Handle()));
  EXPECT_EQ(Form1->LastExport(), TForm1::ExportKind::None);  // "Imprimer" prints nothing older
  ASSERT_EQ(boxes.size(), 1u);
  const std::string message = boxes[0].text;
  EXPECT_EQ(message.rfind("Не удалось записать файл ", 0), 0u) << message;
  EXPECT_NE(message.find("\\RESULT\\CROA.txt."), std::string::npos) << message;
  EXPECT_EQ(message.find('/'), std::string::npos) << message;
  // The file could not be removed either: the message says it still holds the older export.
  EXPECT_EQ(ReadFile(file), older);
  EXPECT_NE(message.find("Внимание"), std::string::npos) << message;
  EXPECT_EQ(message.find("Cannot"), std::string::npos) << message;
  Navigate(nbCancel);
}

// The job folders the PDF queue has made so far (tools/print_queue.sh).
std::set<std::string> PrintJobs(const fs::path& dir) {
  std::set<std::string> jobs;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().rfind("job-", 0) == 0)
      jobs.insert(e.path().filename().string());
  return jobs;
}

// The heights in points of the printed words, from the boxes pdftotext gives
// (<word xMin=".." yMin=".." xMax=".." yMax="..">).
std::vector<double> WordHeights(const std::string& bboxHtml) {
  std::vector<double> heights;
  auto number = [&](size_t from, const char* name) {
    const size_t at = bboxHtml.find(name, from);
    return at == std::string::npos ? 0.0 : std::atof(bboxHtml.c_str() + at + std::strlen(name));
  };
  for (size_t at = bboxHtml.find("<word "); at != std::string::npos;
       at = bboxHtml.find("<word ", at + 1))
    heights.push_back(number(at, "yMax=\"") - number(at, "yMin=\""));
  return heights;
}

// "Imprimer" prints the export chosen in its menu on the chosen printer, in the text viewer's
// font at its size in points on the paper (not at the screen's pixels on the printer's finer
// ones). Through the PDF queue of tools/print_queue.sh; skipped without it.
TEST_F(PellaryWindows, PrintedReportTakesTheViewersFontSizeOnThePaper) {
  const char* queue = std::getenv("NL_PRINT_QUEUE");
  const char* outDir = std::getenv("NL_PRINT_DIR");
  if (!queue || !outDir || !*queue || !*outDir)
    GTEST_SKIP() << "no PDF print queue: start one with eval \"$(tools/print_queue.sh start)\"";
  const fs::path out = fs::path("Z:" + std::string(outDir));
  const std::set<std::string> before = PrintJobs(out);
  Navigate(nbFirst);
  Navigate(nbNext);
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  const std::string name = Value("nom");
  // The user takes the menu's first item ("fichier .txt") and confirms the print dialog (or
  // anything the system asks first): the timer runs inside their loops.
  bool chosen = false;
  int confirmed = 0;
  const DWORD opened = GetTickCount();
  auto* timer = new TTimer(Form1);
  timer->SetInterval(50);
  timer->OnTimer = [&](TObject*) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if (!chosen && ((menu && IsWindowVisible(menu)) || GetTickCount() - opened > 10000)) {
      chosen = true;
      for (WORD key : {VK_DOWN, VK_RETURN}) {
        PostMessageW(Form1->Handle(), WM_KEYDOWN, key, 1);
        PostMessageW(Form1->Handle(), WM_KEYUP, key, 0xC0000001);
      }
      return;
    }
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM confirmed) {
          wchar_t cls[16] = {};
          GetClassNameW(w, cls, 16);
          if (std::wstring(cls) == L"#32770" && IsWindowVisible(w)) {
            PostMessageW(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(w, IDOK)));
            ++*reinterpret_cast<int*>(confirmed);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&confirmed));
  };
  Form1->SpeedButton1->Click();
  delete timer;
  ASSERT_EQ(Form1->LastExport(), TForm1::ExportKind::Text);
  EXPECT_GE(confirmed, 1);
  fs::path job;
  ASSERT_TRUE(PumpUntil(
      [&] {
        for (const std::string& j : PrintJobs(out))
          if (!before.count(j)) job = out / j;
        return !job.empty();
      },
      60000))
      << "no job in " << outDir;
  const std::string text = ReadFile(job / "doc.txt");
  EXPECT_NE(text.find(name.substr(0, 10)), std::string::npos) << text.substr(0, 300);
  // Every word's box is about as tall as the font's size in points (ascent and descent take a
  // little more than the size): a font sized for the screen's pixels comes out at a third.
  std::vector<double> heights = WordHeights(ReadFile(job / "doc.bbox.html"));
  ASSERT_GT(heights.size(), 20u);
  std::sort(heights.begin(), heights.end());
  const double points = Form4->Memo1->GetFont()->GetSize();
  EXPECT_GE(heights.front(), 0.75 * points) << "smallest word box";
  EXPECT_LE(heights.back(), 1.5 * points) << "tallest word box";
  Form4->Hide();
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* w = static_cast<const wchar_t*>(GlobalLock(h))) {
      text = core::WideToUtf8(w);
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return text;
}

void EmptyTheClipboard() {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

// The text viewer opens at the report's first line, scrolls, copies the whole text from its
// button or with Ctrl+A, Ctrl+C, and closes from its own button.
TEST_F(PellaryWindows, TextViewerShowsCopiesAndClosesTheExport) {
  Navigate(nbFirst);
  Navigate(nbNext);
  Form1->DataSource1->Edit();
  std::string comment;
  for (int i = 1; i <= 60; ++i) comment += "Remarque " + std::to_string(i) + "\r\n";
  Form1->DataSource1->SetFieldText("commentaires", comment);
  Form1->ExportReport(TForm1::ExportKind::BBCode);
  ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Form4->Handle()) != 0; }));
  const HWND memo = Form4->Memo1->Handle();
  EXPECT_TRUE(GetWindowLongW(memo, GWL_STYLE) & WS_VSCROLL);
  EXPECT_GT(SendMessageW(memo, EM_GETLINECOUNT, 0, 0), 70);
  EXPECT_EQ(SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  const std::string text = Form4->Memo1->GetText();
  ASSERT_EQ(text.rfind("Nom du CROA : ", 0), 0u) << text.substr(0, 40);

  auto* copy = dynamic_cast<TButton*>(Form4->FindComponent("Button1"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetCaption(), "Copier le CROA vers le presse-papier");
  EmptyTheClipboard();
  copy->Click();
  EXPECT_EQ(ClipboardText(), text);

  EmptyTheClipboard();
  Form4->Memo1->SetSelStart(3);
  Form4->Memo1->SetSelLength(0);
  SetFocus(memo);
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  for (WORD key : {WORD('A'), WORD('C')}) {
    PostMessageW(memo, WM_KEYDOWN, key, 1);
    PostMessageW(memo, WM_KEYUP, key, 0xC0000001);
    Application->ProcessMessages();
  }
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(ClipboardText(), text);

  auto* quit = dynamic_cast<TButton*>(Form4->FindComponent("Button2"));
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->GetCaption(), "Quitter");
  quit->Click();
  EXPECT_TRUE(PumpUntil([] { return IsWindowVisible(Form4->Handle()) == 0; }));
  Navigate(nbCancel);
}

TEST_F(PellaryWindows, ExportMenuHtmlItemShowsTheReportInTheHtmlViewer) {
  Navigate(nbFirst);
  Navigate(nbNext);
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  const std::string name = Value("nom");
  const std::string comment = Value("commentaires");
  ASSERT_FALSE(IsWindowVisible(Form14->Handle()));
  // The user opens the export menu and takes its second item with the keyboard: the timer runs
  // inside the menu's loop and types once the menu is up (or, bounded, after 10 s).
  bool typed = false;
  const DWORD opened = GetTickCount();
  auto* timer = new TTimer(Form1);
  timer->SetInterval(20);
  timer->OnTimer = [&](TObject*) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    const bool up = menu && IsWindowVisible(menu);
    if (typed || (!up && GetTickCount() - opened < 10000)) return;
    typed = true;
    for (WORD key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
      PostMessageW(Form1->Handle(), WM_KEYDOWN, key, 1);
      PostMessageW(Form1->Handle(), WM_KEYUP, key, 0xC0000001);
    }
  };
  Form1->SpeedButton2->Click();
  delete timer;
  EXPECT_EQ(Form1->LastExport(), TForm1::ExportKind::Html);
  ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Form14->Handle()) != 0; }));
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  // The source, the page saved from it and the page view all hold the report (the files with
  // the name's accents as character references: its "CROA nnnnn" is taken there).
  const std::string number = name.substr(0, 10);
  const std::string source = Form14->Memo1->GetText();
  EXPECT_NE(source.find(number), std::string::npos);
  EXPECT_NE(source.find("<table"), std::string::npos);
  const std::string page = ReadFile(programFolder / "RESULT" / "CROA.html");
  EXPECT_NE(page.find(number), std::string::npos);
  EXPECT_EQ(page, ReadFile(programFolder / "RESULT" / "CROA_html.txt"));
  EXPECT_NE(Form14->WebBrowser1->GetFileName().find("CROA.html"), std::string::npos);
  Form14->WebBrowser1->SelectAll();
  const std::string shown = Form14->WebBrowser1->GetSelText();
  EXPECT_NE(shown.find(name), std::string::npos);
  EXPECT_NE(shown.find(comment.substr(0, comment.find('\r'))), std::string::npos);
  EXPECT_EQ(shown.find("<td"), std::string::npos);  // shown as a page, not as its source
  Form14->Hide();
}

// The page view shows the export's white space as a browser does: one blank where an element
// meets the text beside it, and the comment's line break as a blank.
TEST_F(PellaryWindows, HtmlViewKeepsOneBlankAcrossElementEdges) {
  Navigate(nbFirst);
  Navigate(nbNext);
  Form1->ExportReport(TForm1::ExportKind::Html);
  ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(Form14->Handle()) != 0; }));
  Form14->WebBrowser1->SelectAll();
  const std::string shown = Form14->WebBrowser1->GetSelText();
  EXPECT_NE(shown.find("AD : " + Value("AD") + " DEC: " + Value("DEC")), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Commentaires : Belle nuit, seeing 3/5. Objet"), std::string::npos) << shown;

  // On the screen too: the blank between two words of a line stays free of ink.
  THtmlView* view = Form14->WebBrowser1;
  const auto& words = view->PageLayout().Boxes;
  const auto dec = std::find_if(words.begin(), words.end(),
                                [](const html::TBox& b) { return b.Text == "DEC:"; });
  ASSERT_NE(dec, words.end());
  view->ClearSelection();
  view->SetScrollTop(dec->Y - 20);
  RedrawWindow(view->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RECT client;
  GetClientRect(view->Handle(), &client);
  HDC screen = GetDC(view->Handle());
  int gaps = 0;
  for (size_t i = 1; i < words.size(); ++i) {
    const html::TBox &a = words[i - 1], &b = words[i];
    if (a.Kind != html::TBox::kText || b.Kind != html::TBox::kText || a.Line != b.Line ||
        !b.SpaceBefore)
      continue;
    const int top = b.Y - view->GetScrollTop();
    if (top < 0 || top + b.Height > client.bottom) continue;
    ++gaps;
    int ink = 0;
    for (int x = a.X + a.Width; x < b.X; ++x)
      for (int y = top; y < top + b.Height; ++y) {
        const COLORREF p = GetPixel(screen, x, y);
        ink += GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 160;
      }
    EXPECT_EQ(ink, 0) << "between \"" << a.Text << "\" and \"" << b.Text << "\"";
  }
  ReleaseDC(view->Handle(), screen);
  EXPECT_GT(gaps, 10);
  Form14->Hide();
}

TEST_F(PellaryWindows, SaveFailureKeepsTheWindowOpenAndTheSettingsUnwritten) {
  Navigate(nbFirst);
  const std::vector<std::string> names = ShownNames();
  const fs::path file = programFolder / "DATABASE" / "pellary.xml";
  const std::string bytes = ReadFile(file);
  SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_READONLY);
  Form1->Close();
  Application->ProcessMessages();
  SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
  EXPECT_FALSE(Application->Terminated());
  EXPECT_FALSE(boxes.empty());
  EXPECT_EQ(ReadFile(file), bytes);
  EXPECT_EQ(ReadFile(programFolder / "Noctilane.INI"), kSettings);
  EXPECT_EQ(ShownNames(), names);
}

TEST_F(PellaryWindows, StyleItemsSwitchTheSkinAndKeepTheClientSize) {
  const HWND main = Form1->Handle();
  auto client = [&] {
    RECT r;
    GetClientRect(main, &r);
    return std::pair{r.right, r.bottom};
  };
  auto skinned = [&] { return skin::win::TWinSkinForm::FromWindow(main) != nullptr; };
  // No APP_PELLARY: the program starts in the system's look.
  EXPECT_FALSE(Form1->SkinData1.Active());
  EXPECT_FALSE(skinned());
  const auto plain = client();

  Form1->StyleNoctilane1->Click();
  EXPECT_TRUE(Form1->SkinData1.Active());
  EXPECT_TRUE(Form1->StyleNoctilane1->GetChecked());
  ASSERT_TRUE(PumpUntil(skinned));
  EXPECT_EQ(client(), plain);
  RECT outer;
  GetWindowRect(main, &outer);
  EXPECT_GT(outer.bottom - outer.top - plain.second, 0);

  Form1->StyleWindowsClassique1->Click();
  EXPECT_FALSE(Form1->SkinData1.Active());
  EXPECT_TRUE(Form1->StyleWindowsClassique1->GetChecked());
  ASSERT_TRUE(PumpUntil([&] { return !skinned(); }));
  EXPECT_EQ(client(), plain);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PellaryWindows, StyleItemWithoutASkinSaysSoAndStaysInTheSystemsLook) {
  const HWND main = Form1->Handle();
  // A skin file that cannot be read says so in one box and keeps the skin the component has.
  const fs::path file = programFolder / "broken.skn";
  WriteFile(file, "no skin in here");
  EXPECT_FALSE(skin::win::ProgramSkinManager().LoadSkinFile(Form1->SkinData1, file.string()));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(Form1->SkinData1.NoSkin());
  boxes.clear();
  // A stored skin that does not load leaves the component without one.
  Form1->SkinData1.SkinBytes = {'n', 'o', ' ', 's', 'k', 'i', 'n'};
  ASSERT_FALSE(Form1->SkinData1.LoadSkin());

  Form1->StyleNoctilane1->Click();
  EXPECT_FALSE(Form1->SkinData1.Active());
  EXPECT_TRUE(Form1->StyleWindowsClassique1->GetChecked());
  EXPECT_FALSE(Form1->StyleNoctilane1->GetChecked());
  EXPECT_EQ(skin::win::TWinSkinForm::FromWindow(main), nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, skin::win::kNoSkinLoadedMessage);

  // The system's look chosen again says nothing more.
  Form1->StyleWindowsClassique1->Click();
  EXPECT_EQ(boxes.size(), 1u);
}

// The system's caption buttons stand a few pixels beside the skin's: skinned, the main window
// answers none of them, and a real press where they were closes, saves and opens nothing.
TEST_F(PellaryWindows, CaptionAnswersOnlyForTheSkinsButtons) {
  int closes = 0;
  const auto close = Form1->OnClose;
  Form1->OnClose = [&](TObject* sender, TCloseAction& action) {
    ++closes;
    close(sender, action);
  };
  auto style = [&](bool on) {
    (on ? Form1->StyleNoctilane1 : Form1->StyleWindowsClassique1)->Click();
    PumpUntil(
        [&] { return (skin::win::TWinSkinForm::FromWindow(Form1->Handle()) != nullptr) == on; });
  };
  skin::testing::ExpectCaptionAnswersOnlyForTheSkinsButtons(Form1->Handle(), "Pellary", style, [&] {
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(boxes.empty());
  });
  Form1->OnClose = close;
}

TEST_F(PellaryWindows, SkinnedSystemMenuClosesOnceAndNeverFromTheKeyboard) {
  Form1->StyleNoctilane1->Click();
  const HWND main = Form1->Handle();
  ASSERT_TRUE(PumpUntil([&] { return skin::win::TWinSkinForm::FromWindow(main) != nullptr; }));
  skin::win::TWinSkinForm& skin = *skin::win::TWinSkinForm::FromWindow(main);
  uint32_t now = 100000;
  skin.Clock = [&] { return now; };
  int menus = 0;
  skin.TrackSystemMenu = [&](HMENU, int, int) {
    ++menus;
    return 0u;
  };
  // Each close runs the window's close handling, which saves the reports and the settings.
  int closes = 0;
  const auto close = Form1->OnClose;
  Form1->OnClose = [&](TObject* sender, TCloseAction& action) {
    ++closes;
    close(sender, action);
  };
  size_t icon = 0;
  while (icon < skin.Buttons().size() && skin.Buttons()[icon].Action != 3) ++icon;
  ASSERT_LT(icon, skin.Buttons().size()) << "our skin has the icon button";
  RECT w;
  GetWindowRect(main, &w);
  const skin::Rect r = skin.ButtonRects()[icon];
  ASSERT_FALSE(r.IsEmpty());
  const LPARAM at = MAKELPARAM(w.left + (r.Left + r.Right) / 2, w.top + (r.Top + r.Bottom) / 2);
  POINT inClient{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  ScreenToClient(main, &inClient);
  auto click = [&] {
    SendMessageW(main, WM_NCLBUTTONDOWN, SendMessageW(main, WM_NCHITTEST, 0, at), at);
    // Captured: the release comes to the client, over the icon.
    SendMessageW(main, WM_LBUTTONUP, 0, MAKELPARAM(inClient.x, inClient.y));
    Application->ProcessMessages();
  };

  // Alt+Space, then again at once: one menu, no close.
  SendMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  now += 100;
  SendMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  Application->ProcessMessages();
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(closes, 0);

  // A double click on the icon: the menu, then one close, whatever the clicks of the gesture.
  now += 5000;
  click();
  EXPECT_EQ(menus, 2);
  now += 100;
  SendMessageW(main, WM_NCLBUTTONDBLCLK, HTCAPTION, at);
  now += 50;
  click();
  EXPECT_TRUE(PumpUntil([&] { return closes > 0; }));
  Application->ProcessMessages();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_NE(ReadFile(programFolder / "Noctilane.INI").find("APP_PELLARY=1"), std::string::npos);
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

}  // namespace
}  // namespace obslog
