#include "obslog/ui/main_form.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>

#include "core/city_list.h"
#include "core/files.h"
#include "core/language_file.h"
#include "core/shared_settings.h"
#include "core/text.h"
#include "imaging/image_decoder.h"
#include "imaging/picture_size.h"
#include "obslog/core/language_table.h"
#include "obslog/core/picture_link.h"
#include "obslog/core/report_columns.h"
#include "obslog/core/report_models.h"
#include "obslog/ui/forms.h"
#include "obslog/ui/main_form_support.h"
#include "obslog/ui/small_forms.h"
#include "obslog/ui/usual_values.h"
#include "sharedwin/field_columns.h"
#include "sharedwin/locale_decimal.h"
#include "sharedwin/text_fit.h"
#include "sharedwin/text_layout.h"
#include "winui/application.h"
#include "winui/form_texts.h"

// The editor page of the main window: its fields, lists, device sheets and buttons, how their
// columns follow the language's labels, and what its editors and buttons do.
namespace obslog {

using namespace winui;
using namespace sharedwin;
using main_form::FileExists;
using main_form::LocaleText;

namespace {

// One editor of the editor page: its label, field, kind, list and where it goes.
// A list box of the program's own items keeps each of them whole; one of long items (telescopes,
// mounts, cameras) starts right after its own label to have room for them; the places' box lists
// the user's city file and keeps its width (its list drops as wide as the names).
enum class EditorKind { Edit, Combo, LongCombo, CityCombo };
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
      {"GroupBox1", "Label2", "Lieu :", "lieu", EditorKind::CityCombo, "DBComboBox1", nullptr},
      {"GroupBox1", "Label3", "Latitude :", "latitude", EditorKind::Edit, "DBEdit2", nullptr},
      {"GroupBox1", "Label4", "Longitude :", "longitude", EditorKind::Edit, "DBEdit3", nullptr},
      {"GroupBox1", "Label5", "Altitude :", "altitude", EditorKind::Edit, "DBEdit4", nullptr},
      {"GroupBox1", "Label6", "Date :", "Date", EditorKind::Edit, "DBEdit5", nullptr},
      {"GroupBox1", "Label7", "Heure :", "heure", EditorKind::Edit, "DBEdit6", nullptr},
      {"GroupBox1", "Label8", "Durée de l'obs. :", "duree", EditorKind::Edit, "DBEdit7", nullptr},
      {"GroupBox2", "Label9", "Instrument :", "instrument", EditorKind::LongCombo, "DBComboBox2",
       nullptr},
      {"GroupBox2", "Label10", "Diamètre (mm):", "diametre", EditorKind::Edit, "DBEdit8", nullptr},
      {"GroupBox2", "Label11", "Focale (mm) :", "focale", EditorKind::Edit, "DBEdit9", nullptr},
      {"GroupBox2", "Label12", "Rapport d'ouverture F/D :", "rapportouv", EditorKind::Edit,
       "DBEdit10", nullptr},
      {"GroupBox2", "Label40", "Oculaire/Barlow :", "oculaire", EditorKind::Edit, "DBEdit11",
       nullptr},
      {"GroupBox2", "Label59", "Monture :", "monture", EditorKind::LongCombo, "DBComboBox3",
       &Mounts()},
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
      {"GroupBox6", "Label26", "Modèle :", "modele", EditorKind::LongCombo, "DBComboBox11",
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
                                editor->Parent(), place.Left, place.Left + place.Width, r.field,
                                r.kind == EditorKind::Combo || r.kind == EditorKind::LongCombo,
                                r.kind == EditorKind::LongCombo});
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

void TForm1::FitEditorLabels() {
  constexpr int kGap = 4;
  // Each container's column of fields, in order.
  std::map<TControl*, std::vector<TFieldRow>> columns;
  for (const LabelledEditor& e : labelledEditors_) {
    if (e.label) FitLabel(*e.label, kLabelSpare);
    int minWidth = FieldMinWidth(*e.editor, e.field);
    if (e.ownItems)
      minWidth = std::max(minWidth, WidestItemWidth(*dynamic_cast<TCustomComboBox*>(e.editor)));
    columns[e.group].push_back({e.label, e.editor, e.left, e.right, minWidth, e.afterLabel});
  }
  std::map<TControl*, int> lefts, growths;
  for (const auto& [group, rows] : columns) {
    lefts[group] = FieldColumnLeft(rows, kGap);
    growths[group] = FieldColumnGrowth(rows, lefts[group], kGap);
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
    PlaceFieldColumn(rows, lefts[container], growths[container], kGap);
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
    Application->MessageBox(FillMessage(texts_.CityLineMalformed, {std::to_string(index + 1)}),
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
  // The size the header claims is checked before any decoder runs: a picture too large for the
  // preview is refused at once, with its size.
  std::string bytes;
  imaging::TPictureSize size;
  const bool sized =
      core::ReadFileBytes(link, bytes) && imaging::ReadPictureSize(bytes, size, nullptr);
  if (sized && TooLargeForPreview(size.Width, size.Height)) {
    problem = PictureTooLargeMessage(currentLanguage_, link, size.Width, size.Height);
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

std::string TForm1::FieldLabel(const std::string& field) const {
  std::string labelName = field == "nom"                     ? "Label1"
                          : field == "lien"                  ? "Label56"
                          : field == "logiciel_traitement_2" ? "Label28"
                                                             : "";
  for (const EditorRow& r : EditorRows())
    if (labelName.empty() && r.field == field) labelName = r.labelName;
  const auto* label =
      labelName.empty() ? nullptr : dynamic_cast<const TLabel*>(FindComponent(labelName));
  std::string text = label ? label->GetCaption() : std::string();
  while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
  return text.empty() ? field : text;
}

std::string TForm1::OverlongMessage(const OverlongValue& value) const {
  return FillMessage(texts_.ValueTooLong,
                     {value.text, FieldLabel(value.column), std::to_string(value.width)});
}

bool TForm1::RefuseOverlong(const std::vector<std::pair<std::string, std::string>>& values) const {
  const auto overlong = FindOverlongValue(values);
  if (!overlong) return false;
  ShowMessage(OverlongMessage(*overlong));
  return true;
}

}  // namespace obslog
