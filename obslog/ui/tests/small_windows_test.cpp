// Pellary's small windows in-process under Wine: the main window is created once over sample
// reports; each test works in a program folder of its own and builds the small windows it drives
// there, so that every window reads its files from that folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/text.h"
#include "obslog/core/editor_lists.h"
#include "obslog/core/report_writers.h"
#include "obslog/tools/sample_reports.h"
#include "obslog/ui/forms.h"
#include "obslog/ui/main_form.h"
#include "obslog/ui/small_forms.h"
#include "test_support/program_windows.h"
#include "test_support/source_path.h"
#include "test_support/test_files.h"
#include "test_support/win_input.h"
#include "test_support/wine_test_support.h"
#include "winui/application.h"
#include "winui/shell_open.h"

namespace obslog {
namespace {

namespace fs = std::filesystem;
using namespace winui;

nltest::ProgramWatch program;
std::vector<nltest::ShownBox>& boxes = program.boxes;
std::vector<std::string>& errors = program.errors;
fs::path rootFolder;

using nltest::PumpUntil;

using nltest::ReadFile;
using nltest::WriteFile;

class PellaryEnvironment : public nltest::ProgramEnvironment {
 public:
  PellaryEnvironment() : ProgramEnvironment("pellary-small", program) {}

 private:
  void FillFolder(const nltest::ProgramFolder& folder) override {
    rootFolder = folder.Path();
    folder.Write("DATABASE/pellary.xml", MakeSampleDatabase(4));
    folder.Write("DATABASE/city.csv", "Lyon;45;45;0;N;4;50;0;E\r\n");
    folder.Write("Noctilane.INI", "[OPTIONS]\r\nLANGUE=1\r\n");
  }
  void StartProgram() override {
    CreatePellaryForms();
    Form1->Show();
    PumpUntil([] { return IsWindowVisible(Form1->Handle()) != 0; });
  }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PellaryEnvironment);

// Windows-1252 bytes, as the catalogue files hold them.
const char kMessier[] =
    "M 1;N\xE9"
    "buleuse du Crabe;NGC 1952;;Taureau;R\xE9manent de supernova;05h34m32s;+22\xB0"
    "00'52\";8.4;6'x4'\r\n"
    "\r\n"
    "M 31;Galaxie d'Androm\xE8"
    "de;NGC 224;;Androm\xE8"
    "de;Galaxie spirale;00h42m44s;+41\xB0"
    "16'09\";3.4;178'x63'\r\n";
const char kCaldwell[] =
    "1;C 1;C\xE9ph\xE9"
    "e;AO;8.1;00h44m;+85\xB0"
    "20';15';NGC 188\r\n"
    "2;C 2;C\xE9ph\xE9"
    "e;XX;11.6;00h13m;+72\xB0"
    "31';0.6';NGC 40\r\n";
const char kOwn[] =
    "HR 7417;Cygne;Etoile double;3.1;19h30m43s;+27\xB0"
    "57'35\";0.6;Albir\xE9o\r\n";

class SmallWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    boxes.clear();
    errors.clear();
    folder_ = rootFolder / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::error_code ec;
    fs::remove_all(folder_, ec);  // a repeated run starts afresh too
    fs::create_directories(folder_ / "DATABASE");
    WriteFile(folder_ / "DATABASE" / "messier.csv", kMessier);
    WriteFile(folder_ / "DATABASE" / "caldwell.csv", kCaldwell);
    WriteFile(folder_ / "DATABASE" / "city.csv",
              "Cass\xE9"
              "e;4x;0;0;N;1;0;0;E\r\nLyon;45;45;0;N;4;50;0;E\r\n");
    SetCurrentDirectoryW(folder_.wstring().c_str());
    saved_ = {Form10, Form11, Form2, Form12, Form5, Form14};
  }
  void TearDown() override {
    EXPECT_TRUE(errors.empty()) << errors.front();
    if (Form1->DataSource1->Editing()) Form1->DataSource1->Cancel();
    // The windows this test built go; the program's own come back.
    for (TForm* f : built_) delete f;
    Form10 = std::get<0>(saved_);
    Form11 = std::get<1>(saved_);
    Form2 = std::get<2>(saved_);
    Form12 = std::get<3>(saved_);
    Form5 = std::get<4>(saved_);
    Form14 = std::get<5>(saved_);
    SetCurrentDirectoryW(rootFolder.wstring().c_str());
  }
  // A window built in this test's folder; it replaces the program's one while the test runs.
  template <class T>
  T* Build(T*& global) {
    global = new T(Application);
    built_.push_back(global);
    return global;
  }
  std::string Value(const char* field) { return Form1->cds1.FieldByName(field).AsString(); }
  std::map<std::string, std::string> ObjectFields() {
    std::map<std::string, std::string> v;
    for (const char* f : {"objet_obs", "constell", "type", "AD", "DEC", "magnitude", "dimensions"})
      v[f] = Value(f);
    return v;
  }
  static void Choose(TComboBox* box, int index) {
    SendMessageW(box->Handle(), CB_SETCURSEL, index, 0);
    SendMessageW(GetParent(box->Handle()), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(box->Handle()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box->Handle()));
    Application->ProcessMessages();
  }
  static void Click(TControl* c) {
    nltest::ClickAt(c->Handle(), 5, 5);
    Application->ProcessMessages();
  }
  static void Press(TButton* b) {
    SendMessageW(b->Handle(), BM_CLICK, 0, 0);
    Application->ProcessMessages();
  }
  // The catalogue popup's own steps: the report (the table is not empty) into edit mode, then
  // the window.
  static void Open(TForm* form) {
    Form1->DBNavigator1->BtnClick(nbEdit);
    form->Show();
    ASSERT_TRUE(PumpUntil([form] { return IsWindowVisible(form->Handle()) != 0; }));
  }

  fs::path folder_;
  std::tuple<TForm10*, TForm11*, TForm2*, TForm12*, TForm5*, TForm14*> saved_;
  std::vector<TForm*> built_;
};

TEST_F(SmallWindows, APickWritesTheChosenLineIntoTheReport) {
  WriteFile(folder_ / "DATABASE" / "autres.csv", kOwn);
  struct Case {
    std::function<TCatalogueForm*()> build;
    std::vector<std::string> items;
    int pick;
    std::string objet, constell;
    std::optional<std::string> type;  // none: the report's type stays
    std::string ad, magnitude, dimensions;
  };
  const Case cases[] = {
      // A blank line is an item too: the third item is the third line.
      {[this] { return Build(Form10); },
       {"M 1", "", "M 31"},
       2,
       "M 31, Galaxie d'Andromède",
       "Andromède",
       "Galaxie spirale",
       "00h42m44s",
       "3.4",
       "178'x63'"},
      {[this] { return Build(Form11); },
       {"C 1  NGC 188", "C 2  NGC 40"},
       0,
       "C 1  NGC 188",
       "Céphée",
       "Amas ouvert",
       "00h44m",
       "8.1",
       "15'"},
      {[this] { return Build(Form11); },
       {"C 1  NGC 188", "C 2  NGC 40"},
       1,
       "C 2  NGC 40",
       "Céphée",
       std::nullopt,
       "00h13m",
       "11.6",
       "0.6'"},
      {[this] { return Build(Form2); },
       {"HR 7417  Albiréo"},
       0,
       "HR 7417  Albiréo",
       "Cygne",
       "Etoile double",
       "19h30m43s",
       "3.1",
       "0.6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objet);
    TCatalogueForm* form = c.build();
    std::vector<std::string> items;
    for (int i = 0; i < form->ComboBox1->GetItems()->Count(); ++i)
      items.push_back(form->ComboBox1->GetItems()->Get(i));
    EXPECT_EQ(items, c.items);
    Open(form);
    const std::string typeBefore = Value("type");
    Choose(form->ComboBox1, c.pick);
    Press(form->Button1);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(Value("objet_obs"), c.objet);
    EXPECT_EQ(Value("constell"), c.constell);
    EXPECT_EQ(Value("type"), c.type.value_or(typeBefore));
    EXPECT_EQ(Value("AD"), c.ad);
    EXPECT_EQ(Value("magnitude"), c.magnitude);
    EXPECT_EQ(Value("dimensions"), c.dimensions);
    // The main window's editors show the report being edited.
    EXPECT_EQ(Form1->Find<TDBComboBox>("DBComboBox7")->GetText(), Value("type"));
    Form1->DataSource1->Cancel();
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SmallWindows, OkWithoutAChoiceOrOnAMissingFileChangesNothing) {
  TForm10* messier = Build(Form10);
  TForm2* own = Build(Form2);  // no autres.csv here
  EXPECT_EQ(program.BoxTexts(),
            std::vector<std::string>{"Fichier introuvable : DATABASE\\autres.csv"});
  EXPECT_EQ(own->ComboBox1->GetItems()->Count(), 0);
  for (TCatalogueForm* form :
       {static_cast<TCatalogueForm*>(messier), static_cast<TCatalogueForm*>(own)}) {
    const auto before = ObjectFields();
    Open(form);
    Press(form->Button1);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(ObjectFields(), before);
    Form1->DataSource1->Cancel();
  }
}

TEST_F(SmallWindows, AnOwnObjectIsAppendedAndListedAndASemicolonIsRefused) {
  TForm2* own = Build(Form2);  // no autres.csv yet: the first object creates it
  TForm12* editor = Build(Form12);
  boxes.clear();
  own->Show();
  Press(own->Button2);
  ASSERT_TRUE(PumpUntil([editor] { return IsWindowVisible(editor->Handle()) != 0; }));
  const fs::path file = folder_ / "DATABASE" / "autres.csv";

  // Without a number nothing is written and the window stays.
  editor->Edit8->SetText("Albiréo");
  Press(editor->Button1);
  ASSERT_EQ(program.BoxTexts(), std::vector<std::string>{"Veuillez remplir tous les Champs"});
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(IsWindowVisible(editor->Handle()));

  // A ";" would shift the fields of the line: refused with a message.
  boxes.clear();
  editor->Edit1->SetText("HR 7417");
  editor->Edit3->SetText("Cygne;Lyre");
  Press(editor->Button1);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(IsWindowVisible(editor->Handle()));

  boxes.clear();
  editor->Edit3->SetText("Cygne");
  Press(editor->Button1);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(ReadFile(file), "HR 7417;Cygne;?;?;?;?;?;Albir\xE9o\r\n");
  EXPECT_EQ(editor->Edit2->GetText(), "?");
  EXPECT_FALSE(IsWindowVisible(editor->Handle()));
  ASSERT_EQ(own->ComboBox1->GetItems()->Count(), 1);
  EXPECT_EQ(own->ComboBox1->GetItems()->Get(0), "HR 7417  Albiréo");

  // The editors keep their texts: a second object after them is a second line.
  editor->Show();
  editor->Edit1->SetText("HD 1");
  Press(editor->Button1);
  EXPECT_EQ(ReadFile(file),
            "HR 7417;Cygne;?;?;?;?;?;Albir\xE9o\r\nHD 1;Cygne;?;?;?;?;?;Albir\xE9o\r\n");
  EXPECT_EQ(own->ComboBox1->GetItems()->Count(), 2);
}

TEST_F(SmallWindows, AModelIsCreatedLoadedBackAndABadNameIsRefused) {
  TForm5* form = Build(Form5);
  form->Show();
  ASSERT_TRUE(PumpUntil([form] { return IsWindowVisible(form->Handle()) != 0; }));
  ASSERT_EQ(form->ComboBox1->GetItems()->Count(), 2);

  // A malformed city leaves the site; a good one fills it.
  Choose(form->ComboBox1, 0);
  EXPECT_EQ(form->Edit2->GetText(), "");
  Choose(form->ComboBox1, 1);
  EXPECT_EQ(form->Edit2->GetText(), "45°45'00\"N");
  EXPECT_EQ(form->Edit3->GetText(), "04°50'00\"E");
  int preset = 0;
  while (TelescopePresets()[preset].diameter.empty()) ++preset;
  Choose(form->ComboBox2, preset);
  EXPECT_EQ(form->dbedit8->GetText(), TelescopePresets()[preset].diameter);
  EXPECT_EQ(form->dbedit9->GetText(), TelescopePresets()[preset].focal);
  EXPECT_FALSE(form->dbedit10->GetText().empty());
  form->Edit10->SetText("UHC");

  struct Refusal {
    std::string name;
    bool missing;  // the empty name has its own message
  };
  for (const Refusal& r :
       {Refusal{"", true}, Refusal{"a/b", false}, Refusal{"CON", false}, Refusal{"x?", false}}) {
    SCOPED_TRACE(r.name);
    boxes.clear();
    form->Edit1->SetText(r.name);
    Press(form->Button1);
    ASSERT_EQ(boxes.size(), 1u);
    if (r.missing) {
      EXPECT_EQ(boxes[0].text, ">> ERROR : Missing Name");
    }
    EXPECT_NE(boxes[0].text, ">> Model created successfully !");
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "DATABASE"), fs::directory_iterator()),
            3);  // the three files the test wrote

  boxes.clear();
  form->Edit1->SetText("Newton200");
  const std::string latitude = form->Edit2->GetText(), diameter = form->dbedit8->GetText(),
                    ratio = form->dbedit10->GetText();
  Press(form->Button1);
  EXPECT_EQ(program.BoxTexts(), std::vector<std::string>{">> Model created successfully !"});
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  const fs::path model = folder_ / "DATABASE" / "Newton200.mymod";
  ASSERT_TRUE(fs::exists(model));
  EXPECT_NE(ReadFile(model).find("[MyMod Pellary]"), std::string::npos);

  const int before = Form1->cds1.RecordCount();
  Form1->LoadReportModel(model.string());
  ASSERT_TRUE(Form1->DataSource1->Editing());
  EXPECT_EQ(Value("lieu"), "Lyon");
  EXPECT_EQ(Value("latitude"), latitude);
  EXPECT_EQ(Value("diametre"), diameter);
  EXPECT_EQ(Value("rapportouv"), ratio);
  EXPECT_EQ(Value("filtre"), "UHC");
  EXPECT_EQ(Value("monture"), "");
  Form1->DataSource1->Cancel();
  EXPECT_EQ(Form1->cds1.RecordCount(), before);
}

// A model of a Ukrainian site is saved and loads back as typed; a save that fails says so in
// one language with Windows paths and keeps everything typed, also when the window becomes
// active again as the message box closes.
TEST_F(SmallWindows, AModelWithACyrillicPlaceIsSavedAndAFailedSaveKeepsWhatWasTyped) {
  TForm5* form = Build(Form5);
  form->Show();
  ASSERT_TRUE(PumpUntil([form] { return IsWindowVisible(form->Handle()) != 0; }));
  form->Edit1->SetText("Kyiv-dacha");
  form->ComboBox1->SetText("Київ, дача");
  form->Edit2->SetText("50°27'00\"N");
  form->Edit10->SetText("Hα");
  const fs::path model = folder_ / "DATABASE" / "Kyiv-dacha.mymod";
  fs::create_directories(model);  // a folder in the file's place: the save fails
  Press(form->Button1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind("Impossible d'écrire le fichier ", 0), 0u) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("\\DATABASE\\Kyiv-dacha.mymod."), std::string::npos)
      << boxes[0].text;
  EXPECT_EQ(boxes[0].text.find('/'), std::string::npos) << boxes[0].text;
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  SendMessageW(form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  Application->ProcessMessages();
  EXPECT_EQ(form->Edit1->GetText(), "Kyiv-dacha");
  EXPECT_EQ(form->ComboBox1->GetText(), "Київ, дача");
  EXPECT_EQ(form->Edit2->GetText(), "50°27'00\"N");
  EXPECT_EQ(form->Edit10->GetText(), "Hα");

  fs::remove(model);
  boxes.clear();
  Press(form->Button1);
  EXPECT_EQ(program.BoxTexts(), std::vector<std::string>{">> Model created successfully !"});
  Form1->LoadReportModel(model.string());
  ASSERT_TRUE(Form1->DataSource1->Editing());
  EXPECT_EQ(Value("lieu"), "Київ, дача");
  EXPECT_EQ(Value("latitude"), "50°27'00\"N");
  EXPECT_EQ(Value("filtre"), "Hα");
  Form1->DataSource1->Cancel();

  // Arrowing down the instruments: binoculars keep no focal ratio of the one passed over.
  Choose(form->ComboBox2, 9);  // Epsilon 180 F/2.8
  EXPECT_FALSE(form->dbedit10->GetText().empty());
  Choose(form->ComboBox2, 10);  // Jumelle 10X50
  EXPECT_EQ(form->dbedit8->GetText(), "50");
  EXPECT_EQ(form->dbedit10->GetText(), "");
  // The editors take no more than the report columns their keys fill.
  COMBOBOXINFO place{};
  place.cbSize = sizeof(place);
  ASSERT_TRUE(GetComboBoxInfo(form->ComboBox1->Handle(), &place));
  EXPECT_EQ(SendMessageW(place.hwndItem, EM_GETLIMITTEXT, 0, 0), 64);
  EXPECT_EQ(SendMessageW(form->dbedit10->Handle(), EM_GETLIMITTEXT, 0, 0), 24);

  // A new showing starts empty, as it always did.
  form->Show();
  SendMessageW(form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  Application->ProcessMessages();
  EXPECT_EQ(form->ComboBox1->GetText(), "");
  form->Close();
}

// No way into a report cuts a value: the own catalogue's editors hold no more than the columns
// they fill (the number and the name together refused with a message), and a pick, an import, a
// model or a place whose value is longer than its column is refused whole with a message,
// nothing of it written.
TEST_F(SmallWindows, NothingLongerThanItsColumnReachesAReportCut) {
  const std::string tulip =
      "Tulip Nebula, faint emission nebula near Eta Cygni and the Cygnus X-1 jets";
  ASSERT_EQ(core::CharCount(tulip), 74u);
  const std::string swan = "Cygnus (the Swan constellation)";

  // The own catalogue's editors.
  Build(Form2);
  TForm12* editor = Build(Form12);
  boxes.clear();
  const std::pair<TEdit*, int> limits[] = {
      {editor->Edit1, 62}, {editor->Edit3, 24}, {editor->Edit2, 64}, {editor->Edit6, 64},
      {editor->Edit4, 24}, {editor->Edit5, 24}, {editor->Edit7, 64}, {editor->Edit8, 62}};
  for (const auto& [edit, width] : limits)
    EXPECT_EQ(SendMessageW(edit->Handle(), EM_GETLIMITTEXT, 0, 0), width) << edit->GetName();
  editor->Show();
  ASSERT_TRUE(PumpUntil([editor] { return IsWindowVisible(editor->Handle()) != 0; }));
  editor->Edit1->SetText("Sh2-101");
  editor->Edit8->SetText(tulip.substr(0, 60));  // 7 + 2 + 60 characters for objet_obs's 64
  Press(editor->Button1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("« Sh2-101  " + tulip.substr(0, 60) + " »"), std::string::npos)
      << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("64"), std::string::npos) << boxes[0].text;
  EXPECT_FALSE(fs::exists(folder_ / "DATABASE" / "autres.csv"));
  EXPECT_TRUE(IsWindowVisible(editor->Handle()));
  editor->Close();

  // Picks of lines made by hand, each with one value too long.
  boxes.clear();
  WriteFile(
      folder_ / "DATABASE" / "autres.csv",
      "Sh2-101;Cygnus;Nebuleuse;;;;;" + tulip + "\r\nSh2-101;" + swan + ";Nebuleuse;;;;;Tulip\r\n");
  WriteFile(folder_ / "DATABASE" / "messier.csv",
            "M 1;Crabe;;;Taureau;Reste;05h34m;" + swan + ";8;6'\r\n");
  struct Pick {
    std::function<TCatalogueForm*()> build;
    int item;
    std::string value;
  };
  const Pick picks[] = {{[this] { return Build(Form2); }, 0, "Sh2-101  " + tulip},
                        {[this] { return Build(Form2); }, 1, swan},
                        {[this] { return Build(Form10); }, 0, swan}};
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.value);
    boxes.clear();
    TCatalogueForm* form = p.build();
    Open(form);
    const auto before = ObjectFields();
    Choose(form->ComboBox1, p.item);
    Press(form->Button1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("« " + p.value + " »"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(ObjectFields(), before);
    Form1->DataSource1->Cancel();
  }

  // An import and a model whose place is longer than lieu: no new report, the import window
  // stays.
  const std::string place(70, 'L');
  const fs::path link = rootFolder / "DATABASE" / "linkpellary.INI";
  WriteFile(link, "[DATE]\r\nDATE=01/02/2026\r\n[OBS]\r\nLIEU=" + place + "\r\n");
  const fs::path model = folder_ / "DATABASE" / "long.mymod";
  WriteFile(model, "[MyMod Pellary]\r\nLIEU=" + place + "\r\nFILTRE=UHC\r\n");
  const int count = Form1->DataSource1->RecordCount();
  boxes.clear();
  Form6->Show();
  Press(Form6->Button1);
  fs::remove(link);
  EXPECT_TRUE(IsWindowVisible(Form6->Handle()));
  Form6->Hide();
  Form1->LoadReportModel(model.string());
  ASSERT_EQ(boxes.size(), 2u);
  for (const nltest::ShownBox& box : boxes)
    EXPECT_NE(box.text.find("« " + place + " »"), std::string::npos) << box.text;
  EXPECT_EQ(Form1->DataSource1->State(), dsBrowse);
  EXPECT_EQ(Form1->DataSource1->RecordCount(), count);
  // Nor is such a model written (its place chosen from a list holding a longer name).
  TForm5* models = Build(Form5);
  models->Show();
  ASSERT_TRUE(PumpUntil([models] { return IsWindowVisible(models->Handle()) != 0; }));
  models->Edit1->SetText("Jardin");
  models->ComboBox1->SetText(place);
  boxes.clear();
  Press(models->Button1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("« " + place + " »"), std::string::npos) << boxes[0].text;
  EXPECT_FALSE(fs::exists(folder_ / "DATABASE" / "Jardin.mymod"));
  EXPECT_TRUE(IsWindowVisible(models->Handle()));
  models->Close();

  // A city's name is no longer than a report's place; a place chosen from a list that holds a
  // longer one is refused at the post, kept whole in its box for a correction.
  EXPECT_EQ(SendMessageW(Form7->ville->Handle(), EM_GETLIMITTEXT, 0, 0), 64);
  boxes.clear();
  TDBComboBox* places = Form1->DBComboBox1;
  places->GetItems()->Add(place);
  Form1->DBNavigator1->BtnClick(nbEdit);
  SendMessageW(places->Handle(), CB_SETCURSEL, places->GetItems()->Count() - 1, 0);
  SendMessageW(GetParent(places->Handle()), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(places->Handle()), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(places->Handle()));
  Application->ProcessMessages();
  const std::string lieu = Value("lieu");
  std::string refusal;
  try {
    Form1->DBNavigator1->BtnClick(nbPost);
  } catch (const std::exception& e) {
    refusal = e.what();
  }
  EXPECT_NE(refusal.find("« " + place + " »"), std::string::npos) << refusal;
  EXPECT_EQ(Form1->DataSource1->State(), dsEdit);
  EXPECT_EQ(places->GetText(), place);
  EXPECT_EQ(Value("lieu"), lieu);
  // Still refused at the next post: the box's text is not dropped for the stored one.
  EXPECT_THROW(Form1->DBNavigator1->BtnClick(nbPost), core::Error);
  Form1->DataSource1->Cancel();
  Form1->LoadCityNames();
}

// In Ukrainian, an own object in Cyrillic is added through its window, listed and picked as
// typed; the French lines of the file stay byte for byte until then, and the file reads back
// the same after. A model takes a Cyrillic name: its file bears that name, listed by the system
// as such, and loads back.
TEST_F(SmallWindows, CyrillicOwnObjectsAndModelNamesGoThroughTheWindowsAndTheFiles) {
  fs::create_directories(folder_ / "LANG");
  fs::copy_file(nltest::SourcePath("data/LANG/language_cr_ua.ini"),
                folder_ / "LANG" / "language_cr_ua.ini");
  Form1->ApplyLanguage("ukrainien");
  const fs::path file = folder_ / "DATABASE" / "autres.csv";
  WriteFile(file, kOwn);
  TForm2* own = Build(Form2);
  TForm12* editor = Build(Form12);
  boxes.clear();
  editor->Show();
  editor->Edit1->SetText("HD 1");
  editor->Edit3->SetText("Lyre");
  Press(editor->Button1);
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;
  EXPECT_EQ(ReadFile(file), std::string(kOwn) + "HD 1;Lyre;?;?;?;?;?;?\r\n");

  editor->Show();
  editor->Edit1->SetText("Sh2-101");
  editor->Edit3->SetText("Лебідь");
  editor->Edit2->SetText("Туманність");
  editor->Edit8->SetText("Тюльпан");
  Press(editor->Button1);
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;
  const std::string bytes = ReadFile(file);
  EXPECT_EQ(bytes, "\xEF\xBB\xBF" + core::Cp1252ToUtf8(kOwn) + "HD 1;Lyre;?;?;?;?;?;?\r\n" +
                       "Sh2-101;Лебідь;Туманність;?;?;?;?;Тюльпан\r\n");
  ASSERT_EQ(own->ComboBox1->GetItems()->Count(), 3);
  EXPECT_EQ(own->ComboBox1->GetItems()->Get(0), "HR 7417  Albiréo");
  EXPECT_EQ(own->ComboBox1->GetItems()->Get(2), "Sh2-101  Тюльпан");
  Open(own);
  Choose(own->ComboBox1, 2);
  Press(own->Button1);
  EXPECT_EQ(Value("objet_obs"), "Sh2-101  Тюльпан");
  EXPECT_EQ(Value("constell"), "Лебідь");
  EXPECT_EQ(Value("type"), "Туманність");
  EXPECT_EQ(Form1->Find<TDBComboBox>("DBComboBox8")->GetText(), "Лебідь");
  Form1->DataSource1->Cancel();
  // A program started afresh lists the same.
  TForm2* again = Build(Form2);
  EXPECT_EQ(again->ComboBox1->GetItems()->Get(2), "Sh2-101  Тюльпан");

  TForm5* models = Build(Form5);
  models->Show();
  ASSERT_TRUE(PumpUntil([models] { return IsWindowVisible(models->Handle()) != 0; }));
  models->Edit1->SetText("Київ-дача");
  models->ComboBox1->SetText("Київ");
  Press(models->Button1);
  EXPECT_EQ(program.BoxTexts(), std::vector<std::string>{">> Model created successfully !"});
  std::vector<std::wstring> listed;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(L"DATABASE\\*.mymod", &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do listed.push_back(found.cFileName);
  while (FindNextFileW(search, &found));
  FindClose(search);
  EXPECT_EQ(listed, std::vector<std::wstring>{L"Київ-дача.mymod"});
  Form1->LoadReportModel(core::WideToUtf8((folder_ / L"DATABASE" / L"Київ-дача.mymod").wstring()));
  ASSERT_TRUE(Form1->DataSource1->Editing());
  EXPECT_EQ(Value("lieu"), "Київ");
  Form1->DataSource1->Cancel();
  Form1->ApplyLanguage("francais");
}

// Our own messages follow the interface's language, in French and in Russian alike, with
// Windows paths; a field is named by its label.
TEST_F(SmallWindows, OurOwnMessagesSpeakTheInterfacesLanguage) {
  fs::create_directories(folder_ / "LANG");
  fs::copy_file(nltest::SourcePath("data/LANG/language_cr_ru.ini"),
                folder_ / "LANG" / "language_cr_ru.ini");
  struct Expected {
    const char* language;
    std::string required, link, city, separator, tooLong, modelName;
  };
  const std::string shownLink =
      core::WideToUtf8((rootFolder / "DATABASE").wstring()) + "\\linkpellary.INI";
  const Expected cases[] = {
      {"francais", "Le champ 'Nom du CROA' doit avoir une valeur.",
       "Le fichier " + shownLink +
           " est introuvable : lancez Pellary depuis Noctilane pour l'écrire.",
       "Le nom de la ville contient un caractère que la liste des villes ne peut pas enregistrer.",
       "Le caractère \";\" et les retours à la ligne ne sont pas admis : « Cygne;Lyre ».",
       "« " + std::string(30, 'N') + "  " + std::string(33, 'n') +
           " » est trop long pour le champ « Objet observé » : 64 caractères au plus.",
       "Le nom du modèle doit être un simple nom de fichier : « a/b »."},
      {"russe", "Поле «Название отчёта» должно иметь значение.",
       "Файл " + shownLink + " не найден: запустите Pellary из Noctilane, чтобы записать его.",
       "Название города содержит символ, который список городов не может сохранить.",
       "Символ \";\" и переводы строки не допускаются: «Cygne;Lyre».",
       "Значение «" + std::string(30, 'N') + "  " + std::string(33, 'n') +
           "» слишком длинное для поля «Объект наблюдения»: не более 64 символов.",
       "Имя шаблона должно быть простым именем файла: «a/b»."},
  };
  TForm12* editor = Build(Form12);
  TForm5* models = Build(Form5);
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.language);
    Form1->ApplyLanguage(c.language);
    boxes.clear();
    // A report without a name is refused at the post.
    Form1->DBNavigator1->BtnClick(nbInsert);
    Form1->DataSource1->SetFieldText("lieu", "Lyon");
    std::string refusal;
    try {
      Form1->DBNavigator1->BtnClick(nbPost);
    } catch (const std::exception& e) {
      refusal = e.what();
    }
    EXPECT_EQ(refusal, c.required);
    Form1->DataSource1->Cancel();

    Form6->Show();
    Press(Form6->Button1);
    Form6->Hide();

    Form7->Show();
    Form7->ville->SetText("Київ");
    Press(Form7->Button1);
    Form7->Hide();

    editor->Show();
    editor->Edit1->SetText("HR 7417");
    editor->Edit3->SetText("Cygne;Lyre");
    Press(editor->Button1);
    editor->Edit3->SetText("Cygne");
    editor->Edit1->SetText(std::string(30, 'N'));
    editor->Edit8->SetText(std::string(33, 'n'));
    Press(editor->Button1);
    editor->Hide();

    models->Show();
    ASSERT_TRUE(PumpUntil([models] { return IsWindowVisible(models->Handle()) != 0; }));
    models->Edit1->SetText("a/b");
    Press(models->Button1);
    models->Hide();
    EXPECT_EQ(program.BoxTexts(),
              (std::vector<std::string>{c.link, c.city, c.separator, c.tooLong, c.modelName}));
  }
  Form1->ApplyLanguage("francais");
  EXPECT_FALSE(fs::exists(folder_ / "DATABASE" / "autres.csv"));
}

// Whether a laid-out page has a word.
bool Shows(const THtmlView* view, const std::string& word) {
  for (const auto& box : view->PageLayout().Boxes)
    if (box.Text == word) return true;
  return false;
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = core::WideToUtf8(wide);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

TEST_F(SmallWindows, TheHtmlViewerShowsThePageAndSavesEveryChangeOfTheSource) {
  const ReportTexts report = {{"nom", "Nébuleuse"}, {"objet_obs", "M42"}, {"lieu", "Lyon"}};
  const std::vector<std::string> lines = WriteReportHtml(report);
  ASSERT_TRUE(SaveReportLines((folder_ / "RESULT" / "CROA_html.txt").string(), lines).written);
  TForm14* form = Build(Form14);
  form->Show();
  ASSERT_TRUE(PumpUntil([form] { return IsWindowVisible(form->Handle()) != 0; }));

  EXPECT_EQ(form->Memo1->GetLines()->ToVector(), lines);
  const fs::path page = folder_ / "RESULT" / "CROA.html";
  EXPECT_EQ(ReadFile(page), ReadFile(folder_ / "RESULT" / "CROA_html.txt"));
  EXPECT_EQ(form->GetCaption(),
            "HTML Export. " + core::WideToUtf8(folder_.wstring()) + "\\RESULT\\CROA_html.txt");
  // The page view shows the saved page: a table with the report's values.
  bool frame = false;
  for (const auto& box : form->WebBrowser1->PageLayout().Boxes)
    frame = frame || box.Kind == html::TBox::kFrame;
  EXPECT_TRUE(frame);
  EXPECT_TRUE(Shows(form->WebBrowser1, "M42"));

  // What the user types into the source is saved and shown at once.
  form->Notebook1->SetActivePageIndex(1);
  form->Memo1->GetLines()->Clear();
  SetFocus(form->Memo1->Handle());
  for (wchar_t ch : std::wstring(L"<p>Orion</p>"))
    SendMessageW(form->Memo1->Handle(), WM_CHAR, ch, 1);
  Application->ProcessMessages();
  EXPECT_EQ(ReadFile(page), "<p>Orion</p>\r\n");
  EXPECT_TRUE(Shows(form->WebBrowser1, "Orion"));
  EXPECT_FALSE(Shows(form->WebBrowser1, "M42"));

  Press(form->Button1);
  EXPECT_EQ(ClipboardText(), "<p>Orion</p>");
  Press(form->Button2);
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

TEST_F(SmallWindows, AReportLinkOpensPicturesDocumentsAndAddressesButNeverAProgram) {
  // The export of a report whose link is a program beside RESULT, then links of every kind.
  std::vector<std::string> lines = WriteReportHtml({{"nom", "M42"}, {"lien", "..\\x.exe"}});
  const std::pair<const char*, const char*> links[] = {
      {"m42.jpg", "picture"},
      {"C:\\Photos\\m42.fits", "fits"},
      {"notes.pdf", "pdf"},
      {"croa.txt", "text"},
      {"page.html", "page"},
      {"http://example.org/m42", "web"},
      {"mailto:club@example.org", "mail"},
      {"C:\\x.bat", "script"},
      {"m42.lnk", "shortcut"},
      {"m42.xyz", "unknown"},
      {"javascript:alert(1)", "scheme"},
      {"\\\\server\\share\\m42.jpg", "network"},
  };
  for (const auto& [href, word] : links)
    lines.push_back(std::string("<p><a href=\"") + href + "\">" + word + "</a></p>");
  ASSERT_TRUE(SaveReportLines((folder_ / "RESULT" / "CROA_html.txt").string(), lines).written);
  TForm14* form = Build(Form14);
  std::vector<std::string> opened;  // what the shell was asked to open
  SetShellOpenForTests([&opened](const std::string& target) { opened.push_back(target); });
  form->Show();
  ASSERT_TRUE(PumpUntil([form] { return IsWindowVisible(form->Handle()) != 0; }));
  boxes.clear();

  const std::string result = core::WideToUtf8(folder_.wstring()) + "\\RESULT\\";
  const struct {
    const char* word;
    std::string opened;   // what the shell gets, or
    std::string refused;  // the target the message names
  } kCases[] = {
      {"..\\x.exe", "", result + "..\\x.exe"},
      {"picture", result + "m42.jpg", ""},
      {"fits", "C:\\Photos\\m42.fits", ""},
      {"pdf", result + "notes.pdf", ""},
      {"text", result + "croa.txt", ""},
      {"page", result + "page.html", ""},
      {"web", "http://example.org/m42", ""},
      {"mail", "mailto:club@example.org", ""},
      {"script", "", "C:\\x.bat"},
      {"shortcut", "", result + "m42.lnk"},
      {"unknown", "", result + "m42.xyz"},
      {"scheme", "", "javascript:alert(1)"},
      {"network", "", "\\\\server\\share\\m42.jpg"},
  };
  THtmlView* view = form->WebBrowser1;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.word);
    const html::TBox* word = nullptr;
    for (const auto& box : view->PageLayout().Boxes)
      if (box.Kind == html::TBox::kText && box.Text == c.word) word = &box;
    ASSERT_NE(word, nullptr);
    view->SetScrollTop(word->Y - 20);
    const LPARAM at =
        MAKELPARAM(word->X + word->Width / 2, word->Y - view->GetScrollTop() + word->Height / 2);
    opened.clear();
    boxes.clear();
    SendMessageW(view->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(view->Handle(), WM_LBUTTONUP, 0, at);
    Application->ProcessMessages();
    if (!c.opened.empty()) {
      EXPECT_EQ(opened, std::vector<std::string>{c.opened});
      EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    } else {
      EXPECT_TRUE(opened.empty()) << opened.front();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].text.find("Lien refusé : " + c.refused + "\n"), std::string::npos)
          << boxes[0].text;
    }
  }
  SetShellOpenForTests(nullptr);
}

TEST_F(SmallWindows, AScaleLinkAsksTheShellAndTheAboutBoxClosesOnAClick) {
  auto* links = new TForm8(Application);
  built_.push_back(links);
  std::vector<std::string> opened;
  SetShellOpenForTests([&opened](const std::string& url) { opened.push_back(url); });
  links->Show();
  ASSERT_TRUE(PumpUntil([links] { return IsWindowVisible(links->Handle()) != 0; }));
  for (TLabel* label : {links->JvHotLink2, links->JvHotLink1}) Click(label);
  SetShellOpenForTests(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{kPickeringScaleUrl, kCielExtremeScaleUrl}));

  auto* about = new TAboutBox(Application);
  built_.push_back(about);
  about->Show();
  ASSERT_TRUE(PumpUntil([about] { return IsWindowVisible(about->Handle()) != 0; }));
  // The picture is drawn: not one plain colour.
  TBitmap* picture = about->Image1->Picture();
  ASSERT_GT(picture->GetWidth(), 0);
  EXPECT_NE(picture->Canvas()->GetPixel(1, 1), picture->Canvas()->GetPixel(30, 125));
  Click(about->Image1);
  EXPECT_TRUE(PumpUntil([about] { return IsWindowVisible(about->Handle()) == 0; }));
}

TEST_F(SmallWindows, TheModelImportAndCityWindowsAreToolWindows) {
  // Small windows over the main one: a thin caption, no minimize or maximize button, no place in
  // the task bar.
  const std::pair<const char*, TForm*> windows[] = {
      {"model", Form5}, {"import", Form6}, {"city", Form7}};
  for (const auto& [name, form] : windows) {
    SCOPED_TRACE(name);
    const HWND h = form->Handle();
    EXPECT_NE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(GetWindowLongW(h, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
  }
}

}  // namespace
}  // namespace obslog
