#include "obslog/ui/main_form.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>

#include "core/city_list.h"
#include "core/error.h"
#include "core/ini_file.h"
#include "core/language_file.h"
#include "core/shared_settings.h"
#include "core/text.h"
#include "obslog/core/language_table.h"
#include "obslog/core/picture_link.h"
#include "obslog/core/report_columns.h"
#include "obslog/core/report_models.h"
#include "obslog/core/report_search.h"
#include "obslog/ui/forms.h"
#include "obslog/ui/small_forms.h"
#include "obslog/ui/usual_values.h"
#include "sharedwin/field_columns.h"
#include "sharedwin/locale_decimal.h"
#include "sharedwin/text_fit.h"
#include "sharedwin/text_layout.h"
#include "sharedwin/window_magnet.h"
#include "skin/win/skin_component.h"
#include "winui/application.h"
#include "winui/form_texts.h"
#include "winui/memo_print.h"

namespace obslog {

using namespace winui;
using namespace sharedwin;

std::string FoundCountPrefix;
std::string TotalCountPrefix;

namespace {

// The locale's texts for the date and time buttons and the clock.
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

// One editor of the editor page: its label, field, kind, list and where it goes.
enum class EditorKind { Edit, Combo };
struct EditorRow {
  const char* group;
  const char* labelName;  // as the language files name it
  const char* label;
  const char* field;
  EditorKind kind;
  const char* name;  // "" : a name of its own is made
  const std::vector<std::string>* list;
};

const std::vector<std::string> kDeviceSheetNames = {"APN", "WEBCAM", "CCD"};

// Each editor takes no more characters than its column holds: what the user types is what a
// post stores, never cut without a word.
void LimitEditorsToColumns(TComponent& owner) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    TComponent* c = owner.Components(i);
    if (auto* e = dynamic_cast<TDBEdit*>(c))
      e->SetMaxLength(ReportColumnWidth(e->GetDataField()));
    else if (auto* b = dynamic_cast<TDBComboBox*>(c))
      b->SetMaxLength(ReportColumnWidth(b->GetDataField()));
  }
}

// The controls of the editor page that its three columns of fields move right or widen when they
// grow (a group's own controls move with it), each by the growth of the columns named.
constexpr int kFirstColumn = 1, kSecondColumn = 2, kThirdColumn = 4;
constexpr int kAllColumns = kFirstColumn | kSecondColumn | kThirdColumn;
struct EditorGroupMove {
  const char* name;
  int movedBy;
  int grownBy;
};
constexpr EditorGroupMove kEditorGroupMoves[] = {
    {"GroupBox1", 0, kFirstColumn},
    {"GroupBox2", 0, kFirstColumn},
    {"SpeedButton3", kFirstColumn, 0},
    {"SpeedButton4", kFirstColumn, 0},
    {"SpeedButton5", kFirstColumn, 0},
    {"GroupBox4", kFirstColumn, kSecondColumn},
    {"GroupBox5", kFirstColumn, kSecondColumn},
    {"Button4", kSecondColumn, 0},
    {"GroupBox3", 0, kFirstColumn | kSecondColumn},
    {"DBMemo1", 0, kFirstColumn | kSecondColumn},
    {"DBEdit1", 0, kFirstColumn | kSecondColumn},
    {"DBEdit48", 0, kFirstColumn | kSecondColumn},
    {"Button1", kFirstColumn | kSecondColumn, 0},
    {"GroupBox6", kFirstColumn | kSecondColumn, kThirdColumn},
    {"PageControl2", kFirstColumn | kSecondColumn, kThirdColumn},
    {"SpeedButton1", kAllColumns, 0},
    {"SpeedButton2", kAllColumns, 0},
    {"Panel2", kAllColumns, 0},
    {"PageControl1", 0, kAllColumns},
    {"DBGrid1", 0, kAllColumns},
};

// The editor page's fields, container by container, top to bottom.
const std::vector<EditorRow>& EditorRows() {
  static const std::vector<EditorRow> rows = {
      {"GroupBox1", "Label2", "Lieu :", "lieu", EditorKind::Combo, "DBComboBox1", nullptr},
      {"GroupBox1", "Label3", "Latitude :", "latitude", EditorKind::Edit, "DBEdit2", nullptr},
      {"GroupBox1", "Label4", "Longitude :", "longitude", EditorKind::Edit, "DBEdit3", nullptr},
      {"GroupBox1", "Label5", "Altitude :", "altitude", EditorKind::Edit, "DBEdit4", nullptr},
      {"GroupBox1", "Label6", "Date :", "Date", EditorKind::Edit, "DBEdit5", nullptr},
      {"GroupBox1", "Label7", "Heure :", "heure", EditorKind::Edit, "DBEdit6", nullptr},
      {"GroupBox1", "Label8", "Durée de l'obs. :", "duree", EditorKind::Edit, "DBEdit7", nullptr},
      {"GroupBox2", "Label9", "Instrument :", "instrument", EditorKind::Combo, "DBComboBox2",
       nullptr},
      {"GroupBox2", "Label10", "Diamètre (mm):", "diametre", EditorKind::Edit, "DBEdit8", nullptr},
      {"GroupBox2", "Label11", "Focale (mm) :", "focale", EditorKind::Edit, "DBEdit9", nullptr},
      {"GroupBox2", "Label12", "Rapport d'ouverture F/D :", "rapportouv", EditorKind::Edit,
       "DBEdit10", nullptr},
      {"GroupBox2", "Label40", "Oculaire/Barlow :", "oculaire", EditorKind::Edit, "DBEdit11",
       nullptr},
      {"GroupBox2", "Label59", "Monture :", "monture", EditorKind::Combo, "DBComboBox3", &Mounts()},
      {"GroupBox4", "Label13", "Objet Observé :", "objet_obs", EditorKind::Edit, "DBEdit12",
       nullptr},
      {"GroupBox4", "Label14", "Nature de l'objet :", "type", EditorKind::Combo, "DBComboBox7",
       &ObjectTypes()},
      {"GroupBox4", "Label15", "RA :", "AD", EditorKind::Edit, "DBEdit13", nullptr},
      {"GroupBox4", "Label16", "Dec :", "DEC", EditorKind::Edit, "DBEdit14", nullptr},
      {"GroupBox4", "Label17", "Constellation :", "constell", EditorKind::Combo, "DBComboBox8",
       &Constellations()},
      {"GroupBox4", "Label57", "Magnitude :", "magnitude", EditorKind::Edit, "DBEdit15", nullptr},
      {"GroupBox4", "Label58", "Dimensions :", "dimensions", EditorKind::Edit, "DBEdit16", nullptr},
      {"GroupBox5", "Label18", "Seeing :", "seeing_turbu", EditorKind::Combo, "DBComboBox4",
       nullptr},
      {"GroupBox5", "Label19", "Transparence :", "transparence", EditorKind::Combo, "DBComboBox5",
       nullptr},
      {"GroupBox5", "Label20", "Pollution Lumineuse :", "pollution_lumin", EditorKind::Combo,
       "DBComboBox6", nullptr},
      {"GroupBox5", "Label21", "Mvlon :", "mvlon", EditorKind::Edit, "DBEdit17", nullptr},
      {"GroupBox5", "Label22", "Température :", "temperature", EditorKind::Edit, "DBEdit18",
       nullptr},
      {"GroupBox5", "Label23", "Vent :", "vent", EditorKind::Combo, "DBComboBox9", &WindTexts()},
      {"GroupBox6", "Label24", "Objet photographié :", "objet_photo", EditorKind::Edit, "DBEdit19",
       nullptr},
      {"GroupBox6", "Label25", "Apareil d'acquisition :", "apareil_acqui", EditorKind::Combo,
       "DBComboBox10", &DeviceItems()},
      {"GroupBox6", "Label26", "Modèle :", "modele", EditorKind::Combo, "DBComboBox11",
       &CameraModels()},
      {"GroupBox6", "Label27", "Filtre :", "filtre", EditorKind::Edit, "DBEdit20", nullptr},
      {"GroupBox6", "Label28", "Logiciels de traitement :", "logiciel_traitement_1",
       EditorKind::Combo, "DBComboBox12", &ProcessingPrograms()},
      {"GroupBox6", "", "", "logiciel_traitement_2", EditorKind::Combo, "DBComboBox13",
       &ProcessingPrograms()},
      {"GroupBox6", "Label60", "Logiciel de pretraitement :", "logiciel_pre", EditorKind::Combo,
       "DBComboBox14", &ProcessingPrograms()},
      {"TabSheet3", "Label41", "Sensibilité ISO :", "apn_iso", EditorKind::Combo, "DBComboBox15",
       &IsoValues()},
      {"TabSheet3", "Label42", "Nombres de poses :", "apn_nb_de_pose", EditorKind::Edit, "DBEdit21",
       nullptr},
      {"TabSheet3", "Label43", "Nombres de Flat :", "apn_flat", EditorKind::Edit, "DBEdit22",
       nullptr},
      {"TabSheet3", "Label44", "Nombres de Dark :", "apn_dark", EditorKind::Edit, "DBEdit23",
       nullptr},
      {"TabSheet3", "Label45", "Temps de pose :", "apn_tps_de_pose", EditorKind::Edit, "DBEdit24",
       nullptr},
      {"TabSheet4", "Label29", "Logiciel d'acquisition :", "web_logiciel", EditorKind::Combo,
       "DBComboBox16", &WebcamPrograms()},
      {"TabSheet4", "Label31", "NB img/s :", "web_nb/s", EditorKind::Edit, "DBEdit25", nullptr},
      {"TabSheet4", "Label32", "Nombres de poses :", "web_nb_de_pose", EditorKind::Edit, "DBEdit26",
       nullptr},
      {"TabSheet4", "Label33", "Nombres de Flat :", "web_flat", EditorKind::Edit, "DBEdit27",
       nullptr},
      {"TabSheet4", "Label34", "Nombres de Dark :", "web_dark", EditorKind::Edit, "DBEdit28",
       nullptr},
      {"TabSheet4", "Label35", "Luminosité :", "web_luminosite", EditorKind::Edit, "DBEdit29",
       nullptr},
      {"TabSheet4", "Label36", "Contraste :", "web_contraste", EditorKind::Edit, "DBEdit30",
       nullptr},
      {"TabSheet4", "Label37", "Gamma :", "web_gamma", EditorKind::Edit, "DBEdit31", nullptr},
      {"TabSheet4", "Label38", "Gain :", "web_gain", EditorKind::Edit, "DBEdit32", nullptr},
      {"TabSheet4", "Label39", "Saturation :", "web_satur", EditorKind::Edit, "DBEdit33", nullptr},
      {"TabSheet4", "Label30", "Vitesse obtu :", "web_tps_de_pose", EditorKind::Edit, "DBEdit34",
       nullptr},
      {"TabSheet5", "Label46", "Température du Capteur :", "ccd_temp", EditorKind::Edit, "DBEdit35",
       nullptr},
      {"TabSheet5", "Label47", "Luminance", "ccd_luminance_pose", EditorKind::Edit, "DBEdit36",
       nullptr},
      {"TabSheet5", "Label50", "(R)", "ccd_rouge_pose", EditorKind::Edit, "DBEdit38", nullptr},
      {"TabSheet5", "Label51", "(G)", "ccd_vert_pose", EditorKind::Edit, "DBEdit40", nullptr},
      {"TabSheet5", "Label52", "(B)", "ccd_bleu_pose", EditorKind::Edit, "DBEdit42", nullptr},
      {"TabSheet5", "Label53", "Offset :", "ccd_offset", EditorKind::Edit, "DBEdit44", nullptr},
      {"TabSheet5", "Label54", "Dark :", "ccd_dark", EditorKind::Edit, "DBEdit45", nullptr},
      {"TabSheet5", "Label55", "Flat :", "ccd_flat", EditorKind::Edit, "DBEdit46", nullptr},
  };
  return rows;
}

// The editor page's grid: in each group box and device sheet the editors stack in rows, each
// with its label at the left; an editor starts after the label column and keeps its right edge
// (FitEditorLabels moves only its left edge for the language's labels).
constexpr int kEditorPitch = 24;  // from one editor's top to the next one's
constexpr int kEditorHeight = 21;
constexpr int kLabelHeight = 16;
constexpr int kLabelDrop = 3;     // a label's top below its editor's, so that the texts line up
constexpr int kEditorMargin = 8;  // left of the labels, right of a group's editors
constexpr int kGroupWidth = 252;
constexpr int kGroupFirstTop = 16;  // below the group box's caption
constexpr int kGroupLabelWidth = 118;
constexpr int kSheetFirstTop = 8;
constexpr int kSheetLabelWidth = 150;
constexpr int kSheetEditorWidth = 120;
constexpr int kSideButtonWidth = 22;  // the buttons beside the place, date and time

constexpr std::string_view kCcdSheet = "TabSheet5";

bool OnDeviceSheet(const EditorRow& r) { return std::string_view(r.group).starts_with("TabSheet"); }

int EditorTop(bool sheet, int row) {
  return (sheet ? kSheetFirstTop : kGroupFirstTop) + row * kEditorPitch;
}

// The editors that leave room at their right for a button of their own (the place's "+", the
// date's and time's "...", the wind's "?").
int ButtonRoom(const std::string& editor) {
  static const std::map<std::string, int> room = {
      {"DBComboBox1", 26}, {"DBComboBox9", 32}, {"DBEdit5", 26}, {"DBEdit6", 26}};
  const auto it = room.find(editor);
  return it == room.end() ? 0 : it->second;
}

// Where one editor of the editor page and its label go.
struct EditorPlace {
  TBounds label, editor;
};

// The places of the editors, row after row in each container.
std::vector<EditorPlace> PlaceEditors(const std::vector<EditorRow>& rows) {
  std::vector<EditorPlace> places;
  std::map<std::string, int> next;  // next row of each container
  for (const EditorRow& r : rows) {
    const std::string group = r.group;
    const bool sheet = OnDeviceSheet(r);
    // The CCD sheet's counts and durations take a line for their column titles.
    if (group == kCcdSheet && next[group] == 1) ++next[group];
    const int top = EditorTop(sheet, next[group]++);
    const int labelWidth = sheet ? kSheetLabelWidth : kGroupLabelWidth;
    const int left = labelWidth + kEditorMargin;
    const int width =
        (sheet ? kSheetEditorWidth : kGroupWidth - left - kEditorMargin) - ButtonRoom(r.name);
    places.push_back({{kEditorMargin, top + kLabelDrop, labelWidth, kLabelHeight},
                      {left, top, width, kEditorHeight}});
  }
  return places;
}

// The CCD sheet's table of the four filters: the unit duration beside each count, and the filter.
struct CcdRow {
  const char* durationField;
  const char* durationEditor;
  const char* filterField;
};
const CcdRow kCcdRows[] = {{"ccd_luminance_duree", "DBEdit37", "ccd_filter_lum"},
                           {"ccd_rouge_duree", "DBEdit39", "ccd_filter_1"},
                           {"ccd_vert_duree", "DBEdit41", "ccd_filter_2"},
                           {"ccd_bleu_duree", "DBEdit43", "ccd_filter_3"}};
constexpr int kCcdTableFirstRow = 2;  // below the first editor and the column titles
constexpr int kCcdDurationLeft = 284, kCcdDurationWidth = 80;
constexpr int kCcdFilterLeft = 370, kCcdFilterWidth = 90;

}  // namespace

TForm1::TForm1(TComponent* owner)
    : TForm(owner), cds1(Database.cds1), SkinData1(&skin::win::ProgramSkinManager().Manage()) {
  // The component is read with the window: the skin is on until the settings decide.
  skin::win::LoadMainSkinData(SkinData1, skin::win::SkinHostProgram::Pellary);
  SetName("Form1");
  SetCaption("Pellary \"Astronomical Observation Manager\"");
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 1010, 700);
  DataSource1 = new TReportSource(this, cds1);
  DataSource1->SetName("DataSource1");
  BuildMenus();
  BuildPages();
  BuildEditorPage();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

TForm1::~TForm1() { DestroyComponents(); }

void TForm1::BuildMenus() {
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

  DBNavigator1->SetDataSource(DataSource1);
  const char* const hints[] = {
      "Premier CROA",     "CROA précédent",        "CROA suivant",
      "Dernier CROA",     "Nouveau/Insérer CROA",  "Supprimer le CROA",
      "Modifier le CROA", "Valider modifications", "Annuler les modifications"};
  DBNavigator1->Hints()->Clear();
  for (const char* h : hints) DBNavigator1->Hints()->Add(h);
  DBNavigator1->SetShowHint(true);
  DBNavigator1->BeforeAction = [this](TObject*, TNavigateBtn) {
    stepPaint_.reset();  // one left open by an action that failed paints now
    stepPaint_ = std::make_unique<TPaintBatch>();
  };
  DBNavigator1->OnClick = [this](TObject* s, TNavigateBtn b) { DBNavigator1Click(s, b); };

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

void TForm1::BuildEditorPage() {
  BuildEditorContainers();
  BuildEditorFields();
  BuildCcdTable();
  FindEditorMembers();
  BuildEditorButtons();
  LimitEditorsToColumns(*this);
  BindEditorEvents();
  // What FitEditorLabels moves and grows, from these places.
  for (const EditorGroupMove& g : kEditorGroupMoves) {
    auto* c = dynamic_cast<TControl*>(FindComponent(g.name));
    editorPageBuilt_[c] = {c->GetLeft(), c->GetTop(), c->GetWidth(), c->GetHeight()};
  }
  editorPageWidth_ = GetWidth();
  FitEditorLabels();
}

// The report's name, the group boxes, the comments and the page control of the device sheets.
void TForm1::BuildEditorContainers() {
  BuildForm(
      *this,
      {
          Row<TLabel>("Label1", "TabSheet2", {8, 10, 90, 16}, "Nom du CROA :"),
          Row(&TForm1::DBEdit1, "DBEdit1", "TabSheet2", {100, 6, 416, 22}),
          Row<TGroupBox>("GroupBox1", "TabSheet2", {4, 34, 252, 184}, "Date et Lieu "),
          Row<TGroupBox>("GroupBox2", "TabSheet2", {4, 222, 252, 162}, "Instrument utilisé"),
          Row<TGroupBox>("GroupBox4", "TabSheet2", {262, 34, 252, 184}, "Observation"),
          Row<TGroupBox>("GroupBox5", "TabSheet2", {262, 222, 252, 162},
                         "Conditions d'observation"),
          Row<TGroupBox>("GroupBox6", "TabSheet2", {520, 6, 252, 204}, "Astrophotographie"),
          Row<TGroupBox>("GroupBox3", "TabSheet2", {4, 388, 510, 120}, "Commentaires/Remarques"),
          Row(&TForm1::DBMemo1, "DBMemo1", "GroupBox3", {8, 18, 494, 94}),
          Row(&TForm1::PageControl2, "PageControl2", "TabSheet2", {520, 214, 470, 294}),
          Row<TTabSheet>("TabSheet3", "PageControl2", {}, "APN"),
          Row<TTabSheet>("TabSheet4", "PageControl2", {}, "WEBCAM"),
          Row<TTabSheet>("TabSheet5", "PageControl2", {}, "CCD"),
      });
  DBMemo1->SetScrollBars(ssVertical);
  DBMemo1->SetDataSource(DataSource1);
  DBMemo1->SetDataField("commentaires");
  DBEdit1->SetDataSource(DataSource1);
  DBEdit1->SetDataField("nom");
  Find<TGroupBox>("GroupBox4")->SetHint("Cliquez droit pour importer un objet du ciel profond....");
  Find<TGroupBox>("GroupBox4")->SetPopupMenu(PopupMenu2);
}

// Each field's label and editor, bound to its column of the report table, in one table.
void TForm1::BuildEditorFields() {
  const std::vector<EditorRow>& rows = EditorRows();
  const std::vector<EditorPlace> places = PlaceEditors(rows);
  std::vector<TFormRow<TForm1>> table;
  for (size_t i = 0; i < rows.size(); ++i) {
    const EditorRow& r = rows[i];
    if (*r.label) table.push_back(Row<TLabel>(r.labelName, r.group, places[i].label, r.label));
    if (r.kind == EditorKind::Edit) {
      table.push_back(Row<TDBEdit>(r.name, r.group, places[i].editor).Set([this, &r](TDBEdit& e) {
        e.SetDataSource(DataSource1);
        e.SetDataField(r.field);
      }));
    } else {
      table.push_back(
          Row<TDBComboBox>(r.name, r.group, places[i].editor).Set([this, &r](TDBComboBox& c) {
            if (r.list)
              for (const std::string& s : *r.list) c.GetItems()->Add(s);
            c.SetDataSource(DataSource1);
            c.SetDataField(r.field);
          }));
    }
  }
  BuildForm(*this, table);
  for (size_t i = 0; i < rows.size(); ++i) {
    const EditorRow& r = rows[i];
    // The CCD sheet is laid out as a table of its own (LayOutCcdSheet).
    if (r.group == kCcdSheet) continue;
    auto* editor = Find<TWinControl>(r.name);
    const TBounds& place = places[i].editor;
    labelledEditors_.push_back({*r.label ? Find<TLabel>(r.labelName) : nullptr, editor,
                                editor->Parent(), place.Left, place.Left + place.Width, r.field});
  }
}

// The CCD sheet's column titles, and the unit durations and filters beside the counts.
void TForm1::BuildCcdTable() {
  const std::string sheet(kCcdSheet);
  const int countLeft = kSheetLabelWidth + kEditorMargin;
  const int titleTop = EditorTop(true, kCcdTableFirstRow - 1) + kLabelDrop;
  std::vector<TFormRow<TForm1>> table = {
      Row<TLabel>("Label48", sheet, {countLeft, titleTop, 60, kLabelHeight}, "NB. Poses"),
      Row<TLabel>("Label49", sheet, {kCcdDurationLeft, titleTop, 90, kLabelHeight},
                  "Durée unitaire"),
  };
  for (int i = 0; i < 4; ++i) {
    const CcdRow& row = kCcdRows[i];
    const int top = EditorTop(true, kCcdTableFirstRow + i);
    table.push_back(Row<TDBEdit>(row.durationEditor, sheet,
                                 {kCcdDurationLeft, top, kCcdDurationWidth, kEditorHeight})
                        .Set([this, &row](TDBEdit& e) {
                          e.SetDataSource(DataSource1);
                          e.SetDataField(row.durationField);
                        }));
    table.push_back(Row<TDBComboBox>("DBComboBox" + std::to_string(17 + i), sheet,
                                     {kCcdFilterLeft, top, kCcdFilterWidth, kEditorHeight})
                        .Set([this, &row](TDBComboBox& f) {
                          for (const std::string& s : CcdFilters()) f.GetItems()->Add(s);
                          f.SetDataSource(DataSource1);
                          f.SetDataField(row.filterField);
                        }));
  }
  BuildForm(*this, table);
}

// The editors the handlers use, and what their lists, menus and hints hold beyond the table.
void TForm1::FindEditorMembers() {
  DBComboBox1 = Find<TDBComboBox>("DBComboBox1");
  DBComboBox2 = Find<TDBComboBox>("DBComboBox2");
  DBComboBox4 = Find<TDBComboBox>("DBComboBox4");
  DBComboBox5 = Find<TDBComboBox>("DBComboBox5");
  DBComboBox6 = Find<TDBComboBox>("DBComboBox6");
  DBComboBox10 = Find<TDBComboBox>("DBComboBox10");
  DBEdit8 = Find<TDBEdit>("DBEdit8");
  DBEdit9 = Find<TDBEdit>("DBEdit9");
  DBEdit10 = Find<TDBEdit>("DBEdit10");
  for (const TelescopePreset& p : TelescopePresets()) DBComboBox2->GetItems()->Add(p.item);
  Find<TDBEdit>("DBEdit12")->SetPopupMenu(PopupMenu2);
  Find<TLabel>("Label21")->SetHint("Magnitude limite visible à l'oeil nu.");
}

// The buttons beside their editors (in the room the editors leave them), the link to a picture,
// printing, export and the picture's preview.
void TForm1::BuildEditorButtons() {
  const int right = kGroupWidth - kEditorMargin - kSideButtonWidth;
  const int windButtonExtra = 6;  // "?" is wider than the other side buttons
  BuildForm(
      *this,
      {
          Row(&TForm1::SpeedButton3, "SpeedButton3", "GroupBox1",
              {right, EditorTop(false, 0), kSideButtonWidth, kEditorHeight}, "+")
              .On(&TForm1::SpeedButton3Click),
          Row(&TForm1::SpeedButton4, "SpeedButton4", "GroupBox1",
              {right, EditorTop(false, 4), kSideButtonWidth, kEditorHeight}, "...")
              .On(&TForm1::SpeedButton4Click),
          Row(&TForm1::SpeedButton5, "SpeedButton5", "GroupBox1",
              {right, EditorTop(false, 5), kSideButtonWidth, kEditorHeight}, "...")
              .On(&TForm1::SpeedButton5Click),
          Row(&TForm1::Button4, "Button4", "GroupBox5",
              {right - windButtonExtra, EditorTop(false, 5), kSideButtonWidth + windButtonExtra,
               kEditorHeight},
              "?"),
          Row<TLabel>("Label56", "TabSheet2", {4, 520, 130, 16}, "Lien vers photo/dessin :"),
          Row(&TForm1::DBEdit48, "DBEdit48", "TabSheet2", {136, 516, 340, 21}),
          Row(&TForm1::Button1, "Button1", "TabSheet2", {480, 515, 30, 23}, "...")
              .On(&TForm1::Button1Click),
          Row(&TForm1::SpeedButton1, "SpeedButton1", "TabSheet2", {778, 10, 100, 26}, "Imprimer"),
          Row(&TForm1::SpeedButton2, "SpeedButton2", "TabSheet2", {778, 42, 200, 26},
              "Exporter l'enregistrement"),
          Row(&TForm1::Panel2, "Panel2", "TabSheet2", {778, 76, 212, 132}),
          Row(&TForm1::Image1, "Image1", "Panel2", {2, 2, 208, 128}),
      });
  SpeedButton4->SetHint("Date actuelle");
  SpeedButton5->SetHint("Heure actuelle");
  DBEdit48->SetDataSource(DataSource1);
  DBEdit48->SetDataField("lien");
  Image1->SetStretch(true);
  Image1->SetProportional(true);
  Image1->SetCenter(true);
  Panel2->SetVisible(false);
}

void TForm1::BindEditorEvents() {
  Button4->OnClick = [](TObject*) { Form8->Show(); };
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  DBEdit48->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    DBEdit48MouseMove(s, sh, x, y);
  };
  // A preview shows the link it was opened for, never an older one.
  DBEdit48->OnChange = [this](TObject*) { ClearPreview(); };
  DBEdit48->OnExit = [this](TObject* s) { DBEdit48Exit(s); };
  Image1->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    Image1MouseMove(s, sh, x, y);
  };
  // A choice in a list runs the box's change as well as its click: one handler each.
  DBComboBox1->OnChange = [this](TObject* s) { DBComboBox1Change(s); };
  DBComboBox2->OnChange = [this](TObject* s) { DBComboBox2Change(s); };
  DBComboBox10->OnChange = [this](TObject* s) { DBComboBox10Change(s); };
  DBEdit10->OnClick = [this](TObject* s) { DBEdit10Click(s); };
  DBEdit10->OnEnter = [this](TObject* s) { DBEdit10Click(s); };
}

// ------------------------------------------------------------------ window events

void TForm1::FormCreate(TObject*) {
  for (size_t i = 0; i < LanguageItems.size(); ++i)
    LanguageItems[i]->SetEnabled(FileExists(PellaryLanguages()[i].FileName));
  ReadSettings();
  const OpenResult open = Database.OpenReportDatabase();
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
  const SaveResult saved = Database.SaveReportDatabase();
  for (const DatabaseMessage& m : saved.messages)
    Application->MessageBox(m.text, Application->GetTitle(),
                            m.kind == MessageKind::Error ? MB_ICONERROR : MB_ICONWARNING);
  if (!saved.written && !Database.ReadOnly()) {
    // Nothing is lost: the window stays with every report, and the settings wait too.
    action = caNone;
    return;
  }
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

void TForm1::ChooseLanguage(int index) {
  for (size_t i = 0; i < LanguageItems.size(); ++i)
    LanguageItems[i]->SetChecked(static_cast<int>(i) == index);
  ApplyLanguage(std::string(core::SharedLanguages()[static_cast<size_t>(index)].Name));
}

void TForm1::ApplyLanguage(const std::string& name) {
  currentLanguage_ = name;
  TFormTextSink sink;
  const TLanguageTexts texts = LoadLanguageTexts(name, sink);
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
  for (TPageControl* pages : {PageControl1, PageControl2})
    if (pages->HandleAllocated())
      RedrawWindow(pages->Handle(), nullptr, nullptr,
                   RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

// ------------------------------------------------------------------ editor page

void TForm1::FitEditorLabels() {
  constexpr int kGap = 4;
  // Each container's column of fields, in order.
  std::map<TControl*, std::vector<TFieldRow>> columns;
  for (const LabelledEditor& e : labelledEditors_) {
    if (e.label) FitLabel(*e.label, kLabelSpare);
    const std::string& usual = UsualValue(e.field);
    columns[e.group].push_back({e.label, e.editor, e.left, e.right,
                                usual.empty() ? 0 : UsualValueWidth(*e.editor, usual)});
  }
  std::map<TControl*, int> lefts, growths;
  for (const auto& [group, rows] : columns) {
    lefts[group] = FieldColumnLeft(rows, kGap);
    growths[group] = FieldColumnGrowth(rows, lefts[group]);
  }
  // The two groups of a column of the page grow alike, so that their edges stay in line; the
  // device sheets have room to their right.
  auto group = [this](const char* name) { return static_cast<TControl*>(Find<TGroupBox>(name)); };
  const int first = std::max(growths[group("GroupBox1")], growths[group("GroupBox2")]);
  const int second = std::max(growths[group("GroupBox4")], growths[group("GroupBox5")]);
  growths[group("GroupBox1")] = growths[group("GroupBox2")] = first;
  growths[group("GroupBox4")] = growths[group("GroupBox5")] = second;
  int sheets = 0;  // how far the sheets' fields reach past the notebook as built
  for (const auto& [container, rows] : columns) {
    PlaceFieldColumn(rows, lefts[container], growths[container]);
    if (dynamic_cast<TTabSheet*>(container))
      for (const TFieldRow& r : rows)
        sheets = std::max(sheets, r.Right + growths[container] + kEditorMargin -
                                      (editorPageBuilt_[PageControl2].Width - 8));
  }
  LayOutCcdSheet();
  LayOutEditorGroups(first, second, std::max(growths[group("GroupBox6")], sheets));
}

// The groups of the editor page as built, each column moved right by the growth of those left of
// it and grown by its own; the window grows by them all.
void TForm1::LayOutEditorGroups(int first, int second, int third) {
  auto growth = [&](int columns) {
    return (columns & kFirstColumn ? first : 0) + (columns & kSecondColumn ? second : 0) +
           (columns & kThirdColumn ? third : 0);
  };
  for (const EditorGroupMove& g : kEditorGroupMoves) {
    TControl* control = dynamic_cast<TControl*>(FindComponent(g.name));
    const TBounds& built = editorPageBuilt_.at(control);
    control->SetBounds(built.Left + growth(g.movedBy), built.Top, built.Width + growth(g.grownBy),
                       built.Height);
  }
  // The report's name and the picture link start right of their labels, as FitToTexts left them.
  for (const auto& [labelName, editor] : {std::pair{"Label1", DBEdit1}, {"Label56", DBEdit48}}) {
    const TLabel* label = Find<TLabel>(labelName);
    const int left = std::max(editor->GetLeft(), label->GetLeft() + label->GetWidth() + 4);
    editor->SetBounds(left, editor->GetTop(), editor->GetLeft() + editor->GetWidth() - left,
                      editor->GetHeight());
  }
  SetWidth(editorPageWidth_ + first + second + third);
}

// The CCD sheet: the sensor temperature; a table of the four filters by count, unit duration
// and filter under their column titles; the offset, dark and flat. Each column starts right of
// the widest text above or beside it.
void TForm1::LayOutCcdSheet() {
  constexpr int kLeft = 8, kGap = 6, kFieldWidth = 80;
  auto label = [this](const char* name) {
    auto* l = Find<TLabel>(name);
    FitLabel(*l, kLabelSpare);
    return l;
  };
  auto place = [](TControl* c, int left) {
    c->SetBounds(left, c->GetTop(), c->GetWidth(), c->GetHeight());
  };
  TLabel* temperature = label("Label46");
  place(Find<TDBEdit>("DBEdit35"), kLeft + temperature->GetWidth() + kGap);
  const char* const rowLabels[] = {"Label47", "Label50", "Label51", "Label52"};
  int counts = 0;
  for (const char* name : rowLabels) counts = std::max(counts, label(name)->GetWidth());
  counts += kLeft + kGap;
  TLabel* countTitle = label("Label48");
  TLabel* durationTitle = label("Label49");
  const int countWidth = std::max(kFieldWidth, countTitle->GetWidth());
  const int durations = counts + countWidth + kGap;
  const int durationWidth = std::max(kFieldWidth, durationTitle->GetWidth());
  const int filters = durations + durationWidth + kGap;
  place(countTitle, counts);
  place(durationTitle, durations);
  const char* const table[][3] = {{"DBEdit36", "DBEdit37", "DBComboBox17"},
                                  {"DBEdit38", "DBEdit39", "DBComboBox18"},
                                  {"DBEdit40", "DBEdit41", "DBComboBox19"},
                                  {"DBEdit42", "DBEdit43", "DBComboBox20"}};
  for (const auto& row : table) {
    TControl* count = Find<TDBEdit>(row[0]);
    count->SetBounds(counts, count->GetTop(), countWidth, count->GetHeight());
    TControl* duration = Find<TDBEdit>(row[1]);
    duration->SetBounds(durations, duration->GetTop(), durationWidth, duration->GetHeight());
    place(Find<TDBComboBox>(row[2]), filters);
  }
  int others = 0;
  for (const char* name : {"Label53", "Label54", "Label55"})
    others = std::max(others, label(name)->GetWidth());
  for (const char* name : {"DBEdit44", "DBEdit45", "DBEdit46"})
    place(Find<TDBEdit>(name), kLeft + others + kGap);
}

void TForm1::SelectDeviceSheet() {
  if (const auto sheet = DeviceSheetFor(DBComboBox10->GetText()))
    PageControl2->SetActivePageIndex(*sheet);
}

void TForm1::DBComboBox10Change(TObject*) {
  const int index = DBComboBox10->GetItemIndex();
  if (index >= 0 && index <= 2) PageControl2->SetActivePageIndex(index);
}

void TForm1::DBEdit10Click(TObject*) {
  if (!DataSource1->Editing()) return;
  if (const auto ratio = FocalRatioText(DBEdit9->GetText(), DBEdit8->GetText(),
                                        sharedwin::LocaleDecimalSeparator()))
    DataSource1->SetFieldText("rapportouv", *ratio);
}

void TForm1::DBComboBox2Change(TObject*) {
  if (DBComboBox2->DataLink()->Loading()) return;
  const auto preset = PresetAt(DBComboBox2->GetItemIndex());
  if (preset) {
    DBEdit8->SetText(preset->diameter);
    DBEdit9->SetText(preset->focal);
  }
  try {
    DataSource1->Edit();
    DataSource1->SetFieldText("diametre", DBEdit8->GetText());
    DataSource1->SetFieldText("focale", DBEdit9->GetText());
    // A preset that gives no focal ratio (binoculars, a telescope of no given size) keeps none
    // of an instrument passed over on the way to it.
    if (preset && !FocalRatioText(preset->focal, preset->diameter, '.'))
      DataSource1->SetFieldText("rapportouv", "");
  } catch (const std::exception&) {
    return;  // a read-only table keeps its values
  }
  DBEdit10Click(DBEdit10);
}

void TForm1::DBComboBox1Change(TObject*) {
  if (DBComboBox1->DataLink()->Loading()) return;
  const int index = DBComboBox1->GetItemIndex();
  if (index < 0) return;
  std::string line;
  if (!core::ReadCityLine(Database.AppDir() + core::kCityListPath, index, line)) return;
  const auto site = SiteFromCityLine(line);
  if (!site) {
    Application->MessageBox("La ville n° " + std::to_string(index + 1) +
                                " de la liste des villes est mal décrite : latitude et "
                                "longitude restent inchangées.",
                            Application->GetTitle(), MB_ICONWARNING);
    return;
  }
  DataSource1->Edit();
  DataSource1->SetFieldText("latitude", site->latitude);
  DataSource1->SetFieldText("longitude", site->longitude);
}

// The place stays as it is: the user may close the window without adding a city. An added city
// reloads the list, and the box shows the report's place again.
void TForm1::SpeedButton3Click(TObject*) { Form7->Show(); }

void TForm1::SpeedButton4Click(TObject*) {
  DataSource1->Edit();
  DataSource1->SetFieldText("Date", LocaleText(true, DATE_SHORTDATE));
}

void TForm1::SpeedButton5Click(TObject*) {
  DataSource1->Edit();
  DataSource1->SetFieldText("heure", LocaleText(false, 0));
}

void TForm1::Button1Click(TObject*) {
  DataSource1->Edit();
  TOpenDialog dialog(this);
  dialog.SetTitle("Lien vers fichier image...");
  dialog.SetFilter(
      "Tous (*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.ico)|*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.ico|"
      "CompuServe GIF Image (*.gif)|*.gif|Portable Network Graphics (*.png)|*.png|"
      "Fichier image JPEG (*.jpg)|*.jpg|Fichier image JPEG (*.jpeg)|*.jpeg|"
      "Bitmaps (*.bmp)|*.bmp|Icônes (*.ico)|*.ico");
  dialog.SetOptions(ofHideReadOnly | ofNoChangeDir);
  if (dialog.Execute()) DataSource1->SetFieldText("lien", dialog.GetFileName());
}

// Loads the picture the link names into Image1; false with what stops it (in the interface's
// language) when it cannot, or with nothing said when there is nothing to preview (no link, or an
// address: a web link is no file to look for).
bool TForm1::LoadPictureLink(const std::string& link, std::string& problem) {
  problem.clear();
  switch (ClassifyPictureLink(link)) {
    case PictureLinkKind::Empty:
    case PictureLinkKind::Address:
      return false;
    case PictureLinkKind::NetworkPath:
      problem = PictureOnNetworkMessage(currentLanguage_, link);
      return false;
    case PictureLinkKind::LocalFile:
      break;
  }
  if (!FileExists(link)) {
    problem = PictureMissingMessage(currentLanguage_, link);
    return false;
  }
  try {
    Image1->LoadFromFile(link);
  } catch (const std::exception&) {
    problem = PictureUnreadableMessage(currentLanguage_, link);
    return false;
  }
  return true;
}

// Once per link text: the mouse keeps moving over the editor.
void TForm1::SayPictureProblem(const std::string& link, const std::string& problem) {
  if (problem.empty() || reportedMissing_ == link) return;
  reportedMissing_ = link;
  Application->MessageBox(problem, Application->GetTitle(), MB_ICONWARNING);
}

void TForm1::ClearPreview() {
  if (Panel2->GetVisible()) Panel2->SetVisible(false);
  if (!Image1->Picture()->Empty()) {
    Image1->Picture()->Clear();
    Image1->Invalidate();
  }
  PreviewShown = false;
}

void TForm1::DBEdit48MouseMove(TObject*, TShiftState, int, int) {
  const std::string link = DBEdit48->GetText();
  if (PreviewShown || link.empty()) return;
  std::string problem;
  if (!LoadPictureLink(link, problem)) {
    ClearPreview();
    // While the user types in the field no box takes the keys: leaving it says what is wrong.
    if (!DBEdit48->Focused()) SayPictureProblem(link, problem);
    return;
  }
  reportedMissing_.clear();
  Panel2->SetVisible(true);
  Image1->Invalidate();
  PreviewShown = true;
}

void TForm1::DBEdit48Exit(TObject*) {
  const std::string link = DBEdit48->GetText();
  std::string problem;
  if (!LoadPictureLink(link, problem)) ClearPreview();
  SayPictureProblem(link, problem);
}

void TForm1::Image1MouseMove(TObject*, TShiftState, int, int) {
  Panel2->SetVisible(false);
  PreviewShown = false;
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
  PageControl1->SetActivePage(TabSheet2);
  NavigatorInsert();
  if (!DataSource1->Editing()) return;
  try {
    const core::IniFile model(path);
    for (const auto& [column, text] : ReadReportModel(model))
      DataSource1->SetFieldText(column, text);
  } catch (const std::exception&) {
    // A model that cannot be read leaves the new report as it is.
  }
}

// ------------------------------------------------------------------ exports and printing

ReportTexts TForm1::EditorTexts() const {
  ReportTexts texts;
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (auto* e = dynamic_cast<TDBEdit*>(c))
      texts[e->GetDataField()] = e->GetText();
    else if (auto* b = dynamic_cast<TDBComboBox*>(c))
      texts[b->GetDataField()] = b->GetText();
    else if (auto* m = dynamic_cast<TDBMemo*>(c))
      texts[m->GetDataField()] = m->GetText();
  }
  return texts;
}

void TForm1::ExportReport(ExportKind kind) {
  lastExport_ = kind;
  const bool french =
      LanguageItems[0]->GetChecked() || std::none_of(LanguageItems.begin(), LanguageItems.end(),
                                                     [](TMenuItem* m) { return m->GetChecked(); });
  const ReportLanguage language = french ? ReportLanguage::French : ReportLanguage::English;
  const ReportTexts texts = EditorTexts();
  std::vector<std::string> lines;
  std::string path;
  switch (kind) {
    case ExportKind::Text:
      lines = WriteReportText(texts, language);
      path = ReportTextPath(Database.AppDir());
      break;
    case ExportKind::BBCode:
      lines = WriteReportBBCode(texts, language);
      path = ReportTextPath(Database.AppDir());
      break;
    case ExportKind::Html:
      lines = WriteReportHtml(texts);
      path = ReportHtmlPath(Database.AppDir());
      break;
    case ExportKind::None:
      return;
  }
  const ReportFileResult saved = SaveReportLines(path, lines);
  if (!saved.written) {
    // No viewer shows a report that is not in the file: the export stops here, a viewer still
    // open on an earlier export is closed, and printing has nothing to print.
    lastExport_ = ExportKind::None;
    Form4->Hide();
    Form14->Hide();
    Application->MessageBox(ReportNotWrittenMessage(currentLanguage_, path, saved),
                            Application->GetTitle(), MB_ICONERROR);
    return;
  }
  if (kind == ExportKind::Html) {
    Form14->Show();
    return;
  }
  Form4->LoadLines(lines);
  Form4->Show();
}

void TForm1::SpeedButton2Click(TObject*) {
  lastExport_ = ExportKind::None;
  POINT p;
  GetCursorPos(&p);
  PopupMenu3->Popup(p.x, p.y);
}

// The report is printed as the export chosen just before shows it; the HTML export prints the
// plain text, and a dismissed menu prints nothing.
void TForm1::SpeedButton1Click(TObject* sender) {
  SpeedButton2Click(sender);
  if (lastExport_ == ExportKind::None) return;
  std::vector<std::string> lines;
  if (lastExport_ == ExportKind::Html) {
    const bool french = LanguageItems[0]->GetChecked();
    lines =
        WriteReportText(EditorTexts(), french ? ReportLanguage::French : ReportLanguage::English);
  } else {
    for (int i = 0; i < Form4->Memo1->GetLines()->Count(); ++i)
      lines.push_back(Form4->Memo1->GetLines()->Get(i));
  }
  TPrintDialog dialog(this);
  if (!dialog.Execute()) return;
  PrintMemoTabbed(lines, *Form4->Memo1->GetFont(), *Printer());
}

}  // namespace obslog
