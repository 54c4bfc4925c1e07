// Pellary's editor page: the lists and editors of a report, the device sheets, the presets, the
// models, the catalogue picks, the cities, the instrument calculator and the import of what
// Noctilane wrote.
#include "obslog/ui/tests/pellary_windows_fixture.h"

namespace obslog::windows_test {
namespace {

// Each list of the editor page drops as wide as its widest item.
TEST_F(PellaryWindows, EditorListsDropAsWideAsTheirItems) {
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Application->ProcessMessages();
  // The boxes of the program's own lists are as wide as their items; the places' box lists the
  // user's city file, whose names may be longer than the box: the case that matters.
  Form1->DBComboBox1->GetItems()->Add(
      "Saint-Jean-de-Maurienne, observatoire du col de la Madeleine");
  for (const char* name : {"DBComboBox1", "DBComboBox2", "DBComboBox3", "DBComboBox11"}) {
    SCOPED_TRACE(name);
    auto* box = Form1->Find<TDBComboBox>(name);
    int widest = 0;
    for (int i = 0; i < box->GetItems()->Count(); ++i)
      widest = std::max(widest, TextWidth(box->GetItems()->Get(i), box->GetFont()));
    if (box == Form1->DBComboBox1) {
      ASSERT_GT(widest, box->GetWidth());
    }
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

// A picked item shows from its first letter, also in a box too narrow for it (a long city name,
// a box narrowed by hand): the box's edit is not left scrolled to the caret after its last one.
TEST_F(PellaryWindows, APickedItemShowsFromItsFirstLetter) {
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  TDBComboBox* box = Form1->DBComboBox2;
  box->SetWidth(60);
  Application->ProcessMessages();
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(box->Handle(), &info));
  box->SetFocus();
  ASSERT_TRUE(PumpUntil([&info] { return GetFocus() == info.hwndItem; }));
  for (int item : {9, 33}) {  // "Epsilon 180 F/2.8", "ZenithStar 66 SD doublet APO"
    SCOPED_TRACE(item);
    // The user's pick: the list dropped, a click on the item.
    box->SetDroppedDown(true);
    SendMessageW(info.hwndList, LB_SETTOPINDEX, item, 0);
    RECT r{};
    SendMessageW(info.hwndList, LB_GETITEMRECT, item, reinterpret_cast<LPARAM>(&r));
    ClickAt(info.hwndList, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ASSERT_TRUE(PumpUntil([box] { return !box->GetDroppedDown(); }));
    ASSERT_EQ(box->GetText(), box->GetItems()->Get(item));
    // For a one-line edit: the first character it shows.
    EXPECT_EQ(SendMessageW(info.hwndItem, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // Still selected whole: typing replaces it.
    DWORD from = 1, to = 0;
    SendMessageW(info.hwndItem, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, static_cast<DWORD>(GetWindowTextLengthW(info.hwndItem)));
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

// The editor page as the screen shows it, pixel by pixel, its controls included.
std::vector<uint32_t> EditorPagePixels() {
  RECT r;
  GetWindowRect(Form1->TabSheet2->Handle(), &r);
  MapWindowPoints(HWND_DESKTOP, Form1->Handle(), reinterpret_cast<POINT*>(&r), 2);
  return nltest::ScreenPixels(Form1->Handle(), r);
}

// A navigator step paints the editor page itself as the click ends (winui/paint_batch.h): what
// the page shows is what the system's pass shows after the same move made on the table, report
// by report across the device sheets (the tabs drawn whole: drawing only the tabs that changed,
// the system leaves a pixel of the old one's corner). Nothing of the page waits to be painted
// but the field holding the focus, which keeps it and its caret.
TEST_F(PellaryWindows, NavigatorStepsShowWhatTheSystemPaints) {
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Navigate(nbFirst);
  auto* focused = Form1->Find<TDBEdit>("DBEdit8");
  ASSERT_TRUE(IsWindowVisible(focused->Handle()));
  SetFocus(focused->Handle());
  HideCaret(focused->Handle());  // not blinking in the pictures compared
  UpdateWindow(Form1->Handle());
  int switches = 0;
  for (int step = 0; step < 6; ++step) {
    SCOPED_TRACE(step);
    const int sheet = Form1->PageControl2->GetActivePageIndex();
    Form1->DBNavigator1->BtnClick(nbNext);
    EXPECT_FALSE(GetUpdateRect(Form1->PageControl2->Handle(), nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(Form1->PageControl2->ActivePage()->Handle(), nullptr, FALSE));
    EXPECT_EQ(GetFocus(), focused->Handle());
    Application->ProcessMessages();
    UpdateWindow(Form1->Handle());
    const std::vector<uint32_t> stepped = EditorPagePixels();
    const std::string report = Value("nom");
    switches += sheet != Form1->PageControl2->GetActivePageIndex();
    Navigate(nbPrior);
    UpdateWindow(Form1->Handle());
    table().Next();
    Form1->SelectDeviceSheet();
    ASSERT_EQ(Value("nom"), report);
    RedrawWindow(Form1->PageControl2->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    UpdateWindow(Form1->Handle());
    EXPECT_TRUE(EditorPagePixels() == stepped);
  }
  EXPECT_GE(switches, 2);
  EXPECT_EQ(GetFocus(), focused->Handle());
  ShowCaret(focused->Handle());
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
  // In the interface's language.
  Form1->ApplyLanguage("russe");
  ChooseItem(Form1->DBComboBox1, 1);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text,
            "Город № 2 в списке городов описан неверно: широта и долгота остаются без изменений.");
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

// A model saved by an editor in UTF-8 without a mark fills the report as written; one that fills
// nothing (here a partial mark hides its section) says so instead of leaving an empty report
// without a word.
TEST_F(PellaryWindows, HandEditedModelFillsAsWrittenOrSaysItGivesNothing) {
  const fs::path model = programFolder / "DATABASE" / "Kyiv.mymod";
  WriteFile(model, "[MyMod Pellary]\r\nLIEU=Київ\r\nLATITUDE=50°27'N\r\n");
  Form1->LoadReportModel(model.string());
  ASSERT_EQ(Form1->DataSource1->State(), dsInsert);
  EXPECT_EQ(Value("lieu"), "Київ");
  EXPECT_EQ(Value("latitude"), "50°27'N");
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  Navigate(nbCancel);

  WriteFile(model,
            "\xEF\xBB[MyMod Pellary]\r\nLIEU=Qu\xE9"
            "bec\r\n");
  Form1->LoadReportModel(model.string());
  EXPECT_EQ(Value("lieu"), "");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("ne donne aucune valeur"), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("Kyiv.mymod"), std::string::npos) << boxes[0].text;
  Navigate(nbCancel);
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

}  // namespace
}  // namespace obslog::windows_test
