#include "obslog/ui/main_form.h"

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <map>
#include <string_view>

#include "core/city_list.h"
#include "core/ini_file.h"
#include "core/language_file.h"
#include "core/shared_settings.h"
#include "core/text.h"
#include "obslog/core/language_table.h"
#include "obslog/core/report_models.h"
#include "obslog/core/report_search.h"
#include "obslog/ui/forms.h"
#include "obslog/ui/main_form_support.h"
#include "obslog/ui/small_forms.h"
#include "sharedwin/field_columns.h"
#include "sharedwin/text_fit.h"
#include "sharedwin/text_layout.h"
#include "sharedwin/window_magnet.h"
#include "skin/win/skin_component.h"
#include "winui/application.h"
#include "winui/form_texts.h"

namespace obslog {

using namespace winui;
using namespace sharedwin;

std::string FoundCountPrefix;
std::string TotalCountPrefix;

namespace main_form {

std::string LocaleText(bool date, DWORD flags) {
  wchar_t buffer[128] = {};
  const int n = date ? GetDateFormatW(LOCALE_USER_DEFAULT, flags, nullptr, nullptr, buffer, 128)
                     : GetTimeFormatW(LOCALE_USER_DEFAULT, flags, nullptr, nullptr, buffer, 128);
  return n > 0 ? core::WideToUtf8(std::wstring(buffer)) : std::string();
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(core::Utf8ToWide(path), ec);
}

}  // namespace main_form

using main_form::FileExists;
using main_form::LocaleText;

TForm1::TForm1(TComponent* owner)
    : TForm(owner), cds1(Database.cds1), SkinData1(&skin::win::ProgramSkinManager().Manage()) {
  // The database file is read while the windows are made; FormCreate takes the records.
  Database.BeginOpen();
  // The component is read with the window: the skin is on until the settings decide.
  skin::win::LoadMainSkinData(SkinData1, skin::win::SkinHostProgram::Pellary);
  SetName("Form1");
  SetCaption("Pellary \"Astronomical Observation Manager\"");
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 1010, 700);
  DataSource1 = new TReportSource(this, cds1);
  DataSource1->SetName("DataSource1");
  DataSource1->OverlongMessage = [this](const OverlongValue& v) { return OverlongMessage(v); };
  // A post refused for want of a name (on the navigator, on moving away, on closing) names the
  // field by its label, in the language shown.
  cds1.RequiredMessage = [this](const std::string& column) {
    return FillMessage(texts_.RequiredField, {FieldLabel(column)});
  };
  cds1.ReadOnlyMessage = [this] { return texts_.TableReadOnly; };
  BuildMenus();
  BuildPages();
  BuildEditorPage();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

TForm1::~TForm1() { DestroyComponents(); }

void TForm1::BuildMenus() {
  BuildMainMenu();
  BuildPopupMenus();
}

void TForm1::BuildMainMenu() {
  MainMenu1 = new TMainMenu(this);
  MainMenu1->SetName("MainMenu1");
  auto item = [this](TMenuItem* parent, const char* name, const char* caption,
                     void (TForm1::*handler)(TObject*) = nullptr) {
    TNotifyEvent click;
    if (handler) click = [this, handler](TObject* s) { (this->*handler)(s); };
    return MainMenu1->AddItem(parent, name, caption, click);
  };
  TMenuItem* programme = item(nullptr, "Programme1", "Programme");
  TMenuItem* langue = item(programme, "Langue1", "Langue");
  const char* const languageItems[][2] = {
      {"FRFrench1", "FR French"},   {"UKEnglish1", "UK English"}, {"DEGerman1", "DE German"},
      {"ESSpanish1", "ES Spanish"}, {"ITItalian1", "IT Italian"}, {"UAUkrainian1", "UA Ukrainian"},
      {"RURussian1", "RU Russian"}};
  for (int i = 0; i < 7; ++i) {
    TMenuItem* m = MainMenu1->AddItem(langue, languageItems[i][0], languageItems[i][1],
                                      [this, i](TObject*) { ChooseLanguage(i); });
    LanguageItems.push_back(m);
  }
  TMenuItem* importer = item(programme, "Importer1", "Importer");
  MainMenu1->AddItem(importer, "DonnerNoctilane1", "A partir d'Noctilane",
                     [](TObject*) { Form6->Show(); });
  TMenuItem* affichage = item(programme, "Apparence1", "Affichage");
  StyleNoctilane1 =
      item(affichage, "StyleNoctilane1", "Style Noctilane", &TForm1::StyleNoctilane1Click);
  StyleWindowsClassique1 = item(affichage, "StyleWindowsClassique1", "Style Windows Classique",
                                &TForm1::StyleWindowsClassique1Click);
  item(programme, "N1", "-");
  item(programme, "Quitter1", "Quitter", &TForm1::Quitter1Click);

  TMenuItem* outils = item(nullptr, "Outils1", "Outils");
  MainMenu1->AddItem(outils, "Calculspourinstrumentsastronomique1",
                     "Calculs pour Instruments astronomique",
                     [](TObject*) { Form16->ShowModal(); });
  TMenuItem* modeles = item(outils, "Modles1", "Modèles...");
  MainMenu1->AddItem(modeles, "CrerunCROAmodle1", "Créer...", [](TObject*) { Form5->ShowModal(); });
  MainMenu1->AddItem(modeles, "ChargerunModle1", "Charger...",
                     [this](TObject* s) { ChargerunModle1Click(s); });
  Importer2 = item(outils, "Importer2", "Importer objet Ciel Profond...");
  Importer2->SetVisible(false);
  TMenuItem* options =
      item(outils, "OptionsConditionsdobservation1", "Options conditions d'observation");
  EchelleCielExtrme1 = item(options, "EchelleCielExtrme1", "Echelle 1 : Ciel-Extrême",
                            &TForm1::EchelleCielExtrme1Click);
  EchelledePickering1 = item(options, "EchelledePickering1", "Echelle 2 : Pickering",
                             &TForm1::EchelledePickering1Click);
  TMenuItem* help = item(nullptr, "N2", "?");
  MainMenu1->AddItem(help, "APropos1", "A Propos ?", [](TObject*) { AboutBox->ShowModal(); });
  SetMenu(MainMenu1);
}

// The grid's, the catalogues' and the exports' menus; the catalogues are also under the main
// menu's import item.
void TForm1::BuildPopupMenus() {
  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  CopierleCROA1 = PopupMenu1->AddItem(nullptr, "CopierleCROA1", "Dupliquer la sélection",
                                      [this](TObject* s) { CopierleCROA1Click(s); });

  // Catalogues: the report goes into edit mode (a new one in an empty table) first.
  PopupMenu2 = new TPopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  auto catalogue = [this](const char* name, const char* caption, TForm* (*form)()) {
    return PopupMenu2->AddItem(nullptr, name, caption, [this, form](TObject*) {
      NavigatorEdit();
      form()->Show();
    });
  };
  TMenuItem* messier = catalogue("ObjetMessier1", "Catalogue Messier....",
                                 [] { return static_cast<TForm*>(Form10); });
  TMenuItem* caldwell = catalogue("ObjetdeCaldwell1", "Catalogue Caldwell...",
                                  [] { return static_cast<TForm*>(Form11); });
  TMenuItem* autres = catalogue("CataloguePerso1", "Catalogue Autres...",
                                [] { return static_cast<TForm*>(Form2); });
  MainMenu1->AddItem(Importer2, "ObjetMessier2", "Catalogue Messier...",
                     [messier](TObject*) { messier->Click(); });
  MainMenu1->AddItem(Importer2, "ObjetCatalogueCaldwell1", "Catalogue Caldwell...",
                     [caldwell](TObject*) { caldwell->Click(); });
  MainMenu1->AddItem(Importer2, "CatalogueAutres1", "Catalogue Autres...",
                     [autres](TObject*) { autres->Click(); });

  // Export of the current report (the writers fill the viewers).
  PopupMenu3 = new TPopupMenu(this);
  PopupMenu3->SetName("PopupMenu3");
  // Each item writes its export of the current report and shows it in its viewer.
  PopupMenu3->AddItem(nullptr, "ExporterenFichiertxtnonformat1", "fichier .txt",
                      [this](TObject*) { ExportReport(ExportKind::Text); });
  PopupMenu3->AddItem(nullptr, "FichierHTML1", "fichier .html",
                      [this](TObject*) { ExportReport(ExportKind::Html); });
  PopupMenu3->AddItem(nullptr, "Exporterenfichiertxtformat1", "fichier *.txt (txt formaté BBCODE)",
                      [this](TObject*) { ExportReport(ExportKind::BBCode); });
}

void TForm1::BuildPages() {
  BuildForm(
      *this,
      {
          Row(&TForm1::PageControl1, "PageControl1", "", {0, 0, 1002, 578})
              .On(&TForm1::PageControl1Change),
          Row(&TForm1::TabSheet1, "TabSheet1", "PageControl1", {}, "--> Archives CROA"),
          Row(&TForm1::TabSheet2, "TabSheet2", "PageControl1", {}, "--> Edition/Nouveau CROA"),
          Row(&TForm1::DBGrid1, "DBGrid1", "TabSheet1", {4, 4, 986, 500}),
          Row<TLabel>("Label61", "TabSheet1", {6, 518, 70, 16}, "Recherche : "),
          Row(&TForm1::Edit1, "Edit1", "TabSheet1", {78, 514, 200, 22}),
          Row<TLabel>("Label62", "TabSheet1", {288, 518, 30, 16}, "par "),
          Row(kComboList, &TForm1::ComboBox1, "ComboBox1", "TabSheet1", {320, 514, 160, 22}),
          Row(&TForm1::Button2, "Button2", "TabSheet1", {488, 513, 50, 24}, "OK")
              .On(&TForm1::Button2Click),
          Row(&TForm1::Button3, "Button3", "TabSheet1", {544, 513, 150, 24},
              "Annuler la recherche.")
              .On(&TForm1::Button3Click),
          Row(&TForm1::Label63, "Label63", "TabSheet1", {704, 518, 290, 16},
              "Statistiques.......   "),
          Row(&TForm1::DBNavigator1, "DBNavigator1", "", {4, 582, 360, 28}),
          Row(&TForm1::Clock, "Clock", "", {700, 588, 296, 16}),
          Row(&TForm1::StatusBar1, "StatusBar1", "", {0, 0, 200, 19}),
      });
  SetUpArchivePage();
  SetUpNavigator();
  SetUpStatusBarAndClock();
}

// The grid of the reports and the search under it.
void TForm1::SetUpArchivePage() {
  // The count and the clock keep their room whatever the language makes of their texts.
  for (TLabel* label : {Label63, Clock}) {
    const int left = label->GetLeft(), top = label->GetTop();
    label->SetAutoSize(false);
    label->SetBounds(left, top, label == Label63 ? 290 : 296, 16);
  }
  DBGrid1->SetDataSource(DataSource1);
  DBGrid1->SetDBOptions(DBGrid1->GetDBOptions() | dgRowSelect);
  DBGrid1->AddColumn("nom", "Nom du CROA", 200);
  DBGrid1->AddColumn("Date", "Date", 70);
  DBGrid1->AddColumn("heure", "Heure", 60);
  DBGrid1->AddColumn("lieu", "Lieu", 160);
  DBGrid1->AddColumn("objet_obs", "Objet Observé", 130);
  DBGrid1->AddColumn("instrument", "Instrument", 135);
  DBGrid1->SetPopupMenu(PopupMenu1);
  DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
  DBGrid1->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { DBGrid1KeyDown(s, k, sh); };
  Edit1->OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { Edit1KeyDown(s, k, sh); };
  for (const SearchChoice& c : SearchChoices()) ComboBox1->GetItems()->Add(c.text);
}

void TForm1::SetUpNavigator() {
  DBNavigator1->SetDataSource(DataSource1);
  const char* const hints[] = {
      "Premier CROA",     "CROA précédent",        "CROA suivant",
      "Dernier CROA",     "Nouveau/Insérer CROA",  "Supprimer le CROA",
      "Modifier le CROA", "Valider modifications", "Annuler les modifications"};
  DBNavigator1->Hints()->Clear();
  for (const char* h : hints) DBNavigator1->Hints()->Add(h);
  DBNavigator1->SetShowHint(true);
  DBNavigator1->BeforeAction = [this](TObject*, TNavigateBtn) {
    // One left open by an action that failed paints now.
    if (stepPaint_) stepPaint_->Close();
    stepPaint_ = std::make_unique<TPaintBatch>();
  };
  DBNavigator1->OnClick = [this](TObject* s, TNavigateBtn b) { DBNavigator1Click(s, b); };
}

void TForm1::SetUpStatusBarAndClock() {
  StatusBar1->SetAlign(alBottom);
  StatusBar1->Panels()->Add()->SetWidth(600);
  StatusBar1->Panels()->Add()->SetWidth(50);
  StatusBar1->SetAutoHint(true);
  SetShowHint(true);

  ClockTimer = new TTimer(this);
  ClockTimer->SetName("ClockTimer");
  ClockTimer->SetInterval(1000);
  ClockTimer->OnTimer = [this](TObject*) { UpdateClock(); };
  UpdateClock();
}

void TForm1::UpdateClock() {
  Clock->SetCaption(LocaleText(true, DATE_LONGDATE) + "  " + LocaleText(false, 0));
}

// ------------------------------------------------------------------ window events

void TForm1::FormCreate(TObject*) {
  for (size_t i = 0; i < LanguageItems.size(); ++i)
    LanguageItems[i]->SetEnabled(FileExists(PellaryLanguages()[i].FileName));
  ReadSettings();
  // What the opening says is said in the language the window is about to take.
  if (const core::TLanguage* language = core::SharedLanguageOfStoredNumber(StoredLanguage))
    texts_ = LoadLanguageTexts(language->Name);
  const OpenResult open = Database.OpenReportDatabase(texts_);
  for (const DatabaseMessage& m : open.messages)
    Application->MessageBox(m.text, Application->GetTitle(),
                            m.kind == MessageKind::Error     ? MB_ICONERROR
                            : m.kind == MessageKind::Warning ? MB_ICONWARNING
                                                             : MB_ICONINFORMATION);
  DataSource1->Refresh();
  DataSource1->First();
  try {
    LoadCityNames();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Application->GetTitle(), MB_ICONERROR);
    return;
  }
  ComboBox1->SetItemIndex(0);
}

void TForm1::LoadCityNames() {
  DBComboBox1->GetItems()->Clear();
  const std::string path = Database.AppDir() + core::kCityListPath;
  if (!FileExists(path)) {
    DBComboBox1->DataLink()->Reset();
    throw core::Error("Fichier introuvable");
  }
  for (const std::string& name : core::CityNames(core::ReadCityLines(path)))
    DBComboBox1->GetItems()->Add(name);
  // Refilling the list empties the box: it shows the report's place again.
  DBComboBox1->DataLink()->Reset();
}

void TForm1::FormShow(TObject*) {
  if (const core::TLanguage* language = core::SharedLanguageOfStoredNumber(StoredLanguage)) {
    ApplyLanguage(std::string(language->Name));
    for (size_t i = 0; i < 4; ++i)
      LanguageItems[i]->SetChecked(core::SharedLanguages()[i].Name == language->Name);
  }
  ShowCount(TotalCountPrefix);
}

void TForm1::WndProc(TMessage& m) {
  if (sharedwin::HandleWindowMagnet(m)) return;
  TForm::WndProc(m);
}

void TForm1::FormClose(TObject*, TCloseAction& action) {
  // What is typed in an editor but not yet written to its field is saved too.
  DataSource1->UpdateRecord();
  const SaveResult saved = Database.SaveReportDatabase(texts_);
  if (!saved.written && !Database.ReadOnly()) {
    // The save could not be made: the user chooses between staying, with every report, to
    // mend the cause (a name to give, room to make, a file to allow) and quitting without it.
    // A window that can never close would leave only killing the process.
    std::string text;
    bool error = false;
    for (const DatabaseMessage& m : saved.messages) {
      text += m.text + "\n\n";
      error = error || m.kind == MessageKind::Error;
    }
    text += texts_.QuitWithoutSaving;
    if (Application->MessageBox(
            text, Application->GetTitle(),
            MB_YESNO | MB_DEFBUTTON2 | (error ? MB_ICONERROR : MB_ICONWARNING)) != IDYES) {
      action = caNone;
      return;
    }
    // The settings are left as they were, with the database.
    return;
  }
  for (const DatabaseMessage& m : saved.messages)
    Application->MessageBox(m.text, Application->GetTitle(),
                            m.kind == MessageKind::Error ? MB_ICONERROR : MB_ICONWARNING);
  WriteSettings();
}

void TForm1::ReadSettings() {
  bool skinned = false, pickering = true;
  try {
    const core::IniFile ini(core::kSettingsFileName);
    skinned = ini.ReadBool("TEXTURES", "APP_PELLARY", false);
    pickering = ini.ReadBool("OPTIONS", "SCALE_PICK", true);
    StoredLanguage = core::ReadStoredLanguage(ini);
  } catch (const std::exception&) {
    StoredLanguage = core::slFrench;
  }
  if (pickering)
    EchelledePickering1Click(EchelledePickering1);
  else
    EchelleCielExtrme1Click(EchelleCielExtrme1);
  ApplyStyle(skinned);
}

bool TForm1::WriteSettings() {
  try {
    core::IniFile ini(core::kSettingsFileName);
    ini.WriteBool("TEXTURES", "APP_PELLARY", StyleNoctilane1->GetChecked());
    ini.WriteBool("OPTIONS", "SCALE_PICK", EchelledePickering1->GetChecked());
    ini.WriteBool("OPTIONS", "SCALE_CE", EchelleCielExtrme1->GetChecked());
    for (size_t i = 0; i < LanguageItems.size(); ++i)
      if (LanguageItems[i]->GetChecked())
        core::WriteStoredLanguage(ini, core::SharedLanguages()[i].StoredNumber);
    return ini.Save();
  } catch (const std::exception&) {
    return false;
  }
}

// ------------------------------------------------------------------ archive page

void TForm1::ShowCount(const std::string& prefix) {
  Label63->SetCaption(prefix + std::to_string(cds1.RecordCount()));
  countShownFound_ = &prefix == &FoundCountPrefix;
}

void TForm1::Button2Click(TObject*) {
  const auto field = SearchFieldFor(ComboBox1->GetText());
  if (!field) return;
  DataSource1->CheckBrowseMode();
  const std::string text = Edit1->GetText();
  if (text.empty()) {
    cds1.SetFiltered(false);
  } else {
    std::string literal = "'%";
    for (char c : text) {
      literal += c;
      if (c == '\'') literal += '\'';
    }
    literal += "%'";
    cds1.SetFilter(*field + " LIKE " + literal);
    cds1.SetFiltered(true);
  }
  DataSource1->Refresh();
  ShowCount(FoundCountPrefix);
}

void TForm1::Edit1KeyDown(TObject* sender, WORD& key, TShiftState) {
  if (key == VK_RETURN) Button2Click(sender);
}

void TForm1::Button3Click(TObject*) {
  DataSource1->CheckBrowseMode();
  cds1.SetFiltered(false);
  DataSource1->Refresh();
  ShowCount(TotalCountPrefix);
}

void TForm1::CopierleCROA1Click(TObject*) {
  DataSource1->CheckBrowseMode();
  if (cds1.IsEmpty()) return;
  std::vector<std::optional<std::string>> values;
  for (int i = 0; i < cds1.FieldCount(); ++i) {
    const auto v = cds1.Fields(i).Value();
    values.push_back(v ? std::optional<std::string>(std::string(*v)) : std::nullopt);
  }
  try {
    cds1.Append();
    for (int i = 0; i < cds1.FieldCount(); ++i) {
      Field& f = cds1.Fields(i);
      if (f.FieldName() == "nom") {
        const int width = cds1.Columns()[static_cast<size_t>(f.Column())].width;
        f.SetAsString(DuplicateName(values[static_cast<size_t>(i)].value_or(""),
                                    static_cast<size_t>(width > 0 ? width : 1 << 20)));
      } else {
        f.SetValue(values[static_cast<size_t>(i)]);
      }
    }
    cds1.Post();
  } catch (const std::exception&) {
    if (cds1.Mode() != TableMode::Browse) cds1.Cancel();
  }
  DataSource1->Refresh();
  ShowCount(FoundCountPrefix);
}

void TForm1::DBGrid1DblClick(TObject*) {
  PageControl1->SetActivePage(TabSheet2);
  SelectDeviceSheet();
}

void TForm1::DBGrid1KeyDown(TObject*, WORD& key, TShiftState) {
  if (key == VK_DELETE) DBNavigator1->BtnClick(nbDelete);
}

void TForm1::DBNavigator1Click(TObject*, TNavigateBtn) {
  SelectDeviceSheet();
  ShowCount(FoundCountPrefix);
  // What the batch could not paint is left to the system's pass: nothing to tell the user.
  if (stepPaint_) stepPaint_->Close();
  stepPaint_.reset();
}

// A pick fills the report on the page: the one being edited or inserted stays the one filled
// (an insert here would post what is half typed and start another row); otherwise the current
// report goes into edit mode, or a new one into an empty table.
void TForm1::NavigatorEdit() {
  if (DataSource1->Editing()) return;
  DBNavigator1->BtnClick(cds1.IsEmpty() ? nbInsert : nbEdit);
}

void TForm1::NavigatorInsert() {
  if (DataSource1->State() == dsInsert) return;  // the new report being typed takes the values
  DBNavigator1->BtnClick(nbInsert);
}

void TForm1::PageControl1Change(TObject*) {
  Importer2->SetVisible(PageControl1->GetActivePage() == TabSheet2);
}

void TForm1::Quitter1Click(TObject*) { Close(); }

// ------------------------------------------------------------------ styles and scales

void TForm1::ApplyStyle(bool skinned) {
  SkinData1.SetActive(skinned);
  // Without a skin the switch stays off, and the marks say so.
  skinned = SkinData1.Active();
  StyleNoctilane1->SetChecked(skinned);
  StyleWindowsClassique1->SetChecked(!skinned);
  if (!skinned) {
    DBGrid1->SetFixedColor(clBtnFace);
    DBGrid1->Invalidate();
  }
}

void TForm1::StyleNoctilane1Click(TObject*) {
  ApplyStyle(true);
  // Nothing changed: the user is told why (the setting is only written on close).
  if (!SkinData1.Active()) ShowMessage(skin::win::kNoSkinLoadedMessage);
}
void TForm1::StyleWindowsClassique1Click(TObject*) { ApplyStyle(false); }

void TForm1::FillScaleLists(ConditionScale scale) {
  const ScaleLists lists = ConditionScaleLists(scale);
  const std::pair<TDBComboBox*, const std::vector<std::string>*> boxes[] = {
      {DBComboBox4, &lists.seeing},
      {DBComboBox5, &lists.transparency},
      {DBComboBox6, &lists.lightPollution}};
  for (auto [box, list] : boxes) {
    box->GetItems()->Clear();
    for (const std::string& s : *list) box->GetItems()->Add(s);
    box->DataLink()->Reset();
  }
}

// The two items toggle as one radio group: a click on the checked one unchecks it.
void TForm1::EchelleCielExtrme1Click(TObject*) {
  const bool on = !EchelleCielExtrme1->GetChecked();
  EchelleCielExtrme1->SetChecked(on);
  if (on) EchelledePickering1->SetChecked(false);
  FillScaleLists(ConditionScale::CielExtreme);
}

void TForm1::EchelledePickering1Click(TObject*) {
  const bool on = !EchelledePickering1->GetChecked();
  EchelledePickering1->SetChecked(on);
  if (on) EchelleCielExtrme1->SetChecked(false);
  FillScaleLists(ConditionScale::Pickering);
}

// ------------------------------------------------------------------ languages

namespace {

// The tab control sizes a tab by its caption as GDI measures it. The screen may show a caption
// wider than that (ShownTextWidth), and the chosen tab, drawn larger, then covers the last letter
// of the tab beside it ("--> Архив отчётов"): the tabs' padding takes the difference.
void PadTabsToShownCaptions(TPageControl& pages) {
  constexpr int kPadding = 6, kVerticalPadding = 3;  // the control's own
  constexpr int kCoveredByTheChosenTab = 3;
  if (!pages.HandleAllocated()) return;
  HFONT font = pages.Font()->Handle();
  int extra = 0;
  for (int i = 0; i < pages.PageCount(); ++i) {
    const std::string caption = pages.Pages(i)->GetCaption();
    extra = std::max(extra, ShownTextWidth(font, caption) - TextWidth(font, caption));
  }
  const int padding = extra > 0 ? std::max(kPadding, extra + kCoveredByTheChosenTab) : kPadding;
  SendMessageW(pages.Handle(), TCM_SETPADDING, 0, MAKELPARAM(padding, kVerticalPadding));
  // The control lays its tabs out again when its font is set.
  SendMessageW(pages.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

}  // namespace

void TForm1::ChooseLanguage(int index) {
  for (size_t i = 0; i < LanguageItems.size(); ++i)
    LanguageItems[i]->SetChecked(static_cast<int>(i) == index);
  ApplyLanguage(std::string(core::SharedLanguages()[static_cast<size_t>(index)].Name));
}

void TForm1::ApplyLanguage(const std::string& name) {
  currentLanguage_ = name;
  TFormTextSink sink;
  const TLanguageTexts texts = LoadLanguageTexts(name, sink);
  texts_ = texts;
  FoundCountPrefix = texts.FoundCountPrefix;
  TotalCountPrefix = texts.TotalCountPrefix;
  // The device box's first item names the camera as the language does.
  DBComboBox10->GetItems()->Put(0, texts.DeviceItem);
  DBComboBox10->DataLink()->Reset();
  for (TCustomForm* f : Application->Forms()) FitToTexts(*f);
  if (Form5) Form5->LineUpFields();
  FitEditorLabels();
  ShowCount(countShownFound_ ? FoundCountPrefix : TotalCountPrefix);
  // Tabs that became narrower leave nothing of their old captions behind.
  for (TPageControl* pages : {PageControl1, PageControl2}) {
    PadTabsToShownCaptions(*pages);
    if (pages->HandleAllocated())
      RedrawWindow(pages->Handle(), nullptr, nullptr,
                   RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

// ------------------------------------------------------------------ models

void TForm1::ChargerunModle1Click(TObject*) {
  TOpenDialog openmod(this);
  openmod.SetName("openmod");
  openmod.SetFilter("Pellary Model|*.mymod");
  openmod.SetInitialDir("DATABASE");
  openmod.SetOptions(ofHideReadOnly | ofNoChangeDir);
  if (!openmod.Execute()) return;
  LoadReportModel(openmod.GetFileName());
}

void TForm1::LoadReportModel(const std::string& path) {
  ReportTexts values;
  std::string empty;
  try {
    const core::IniFile model(path);
    values = ReadReportModel(model);
    // A model that fills nothing would look like a model that was never loaded.
    empty = EmptyModelMessage(model, values, texts_);
  } catch (const std::exception&) {
    // A model that cannot be read gives a new report without its values.
  }
  // A value longer than its column (a model edited by hand) is said, and no report is begun.
  if (RefuseOverlong({values.begin(), values.end()})) return;
  PageControl1->SetActivePage(TabSheet2);
  NavigatorInsert();
  if (!DataSource1->Editing()) return;
  try {
    for (const auto& [column, text] : values) DataSource1->SetFieldText(column, text);
  } catch (const std::exception&) {
    // What was written stays in the new report.
  }
  if (!empty.empty()) Application->MessageBox(empty, Application->GetTitle(), MB_ICONWARNING);
}

}  // namespace obslog
