#include "obslog/ui/small_forms.h"

#include <windows.h>

#include "core/city_list.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/files.h"
#include "core/ini_file.h"
#include "obslog/core/instrument_calc.h"
#include "obslog/core/report_columns.h"
#include "obslog/core/report_models.h"
#include "obslog/ui/forms.h"
#include "obslog/ui/main_form.h"
#include "sharedwin/city_fields.h"
#include "sharedwin/locale_decimal.h"
#include "sharedwin/text_fit.h"
#include "sharedwin/text_layout.h"
#include "winui/application.h"

namespace obslog {

using namespace winui;
using namespace sharedwin;

namespace {
void Frame(TForm& form, const char* name, const char* caption, int width, int height) {
  form.SetName(name);
  form.SetCaption(caption);
  form.SetPosition(poScreenCenter);
  form.SetBounds(0, 0, width, height);
}
}  // namespace

TForm4::TForm4(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form4", "CROA TXT", 520, 480);
  SetBorderStyle(bsToolWindow);
  BuildForm(*this, {
                       Row(&TForm4::Memo1, "Memo1", "", {4, 4, 504, 404}).Set([](TMemo& m) {
                         m.SetScrollBars(ssVertical);
                         m.SetWantReturns(false);
                         m.GetFont()->SetName("MS Sans Serif");
                         m.GetFont()->SetSize(8);
                       }),
                       Row(&TForm4::Button1, "Button1", "", {4, 414, 250, 28},
                           "Copier le CROA vers le presse-papier")
                           .On(&TForm4::Button1Click),
                       Row(&TForm4::Button2, "Button2", "", {420, 414, 88, 28}, "Quitter")
                           .On(&TForm4::Button2Click),
                   });
}

void TForm4::LoadLines(const std::vector<std::string>& lines) {
  // Set as one text rather than line by line, which would leave the view at the last line.
  Memo1->GetLines()->Assign(lines);
  Memo1->SetSelStart(0);
  Memo1->SetSelLength(0);
  if (Memo1->HandleAllocated()) SendMessageW(Memo1->Handle(), EM_SCROLLCARET, 0, 0);
}

void TForm4::Button1Click(TObject*) {
  Memo1->SelectAll();
  SendMessageW(Memo1->Handle(), WM_COPY, 0, 0);
}

void TForm4::Button2Click(TObject*) { Close(); }

TForm6::TForm6(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form6", "Importation de données", 420, 250);
  SetBorderStyle(bsToolWindow);
  BuildForm(*this,
            {
                Row<TGroupBox>("Panel1", "", {8, 8, 396, 160}, "Importation depuis Noctilane"),
                Row(&TForm6::CheckBox1, "CheckBox1", "Panel1", {12, 28, 370, 20},
                    "Date/Heure du Calcul Noctilane"),
                Row(&TForm6::CheckBox3, "CheckBox3", "Panel1", {12, 54, 370, 20},
                    "Latitude/Longitude/Altitude  de l'observatoire "),
                Row(&TForm6::CheckBox2, "CheckBox2", "Panel1", {12, 80, 370, 20},
                    "Coordonnées Asc.D et DEC d'un planète")
                    .On(&TForm6::CheckBox2Click),
                Row<TLabel>("Label1", "Panel1", {32, 112, 60, 16}, "Planète :"),
                Row(kComboList, &TForm6::planimp, "planimp", "Panel1", {100, 108, 140, 22}),
                Row(&TForm6::Image1, "Image1", "Panel1", {262, 104, 120, 48}),
                Row(&TForm6::Button1, "Button1", "", {160, 178, 100, 28}, "Importer")
                    .On(&TForm6::Button1Click),
            });
  DrawPellaryPicture(*Image1->Picture());
  Image1->SetStretch(true);
  Image1->SetProportional(true);
  Image1->SetCenter(true);
  CheckBox1->SetChecked(true);
  CheckBox3->SetChecked(true);
  for (const char* body : {"Soleil", "Lune", "Mercure", "Vénus", "Mars", "Jupiter", "Saturne"})
    planimp->GetItems()->Add(body);
  planimp->SetEnabled(false);
}

void TForm6::CheckBox2Click(TObject*) { planimp->SetEnabled(CheckBox2->GetChecked()); }

void TForm6::Button1Click(TObject*) {
  // Without Noctilane's link file there is nothing to import: say so rather than make a report
  // of empty values.
  const std::string linkPath = Form1->Database.AppDir() + kLinkFilePath;
  if (!core::FileExists(linkPath)) {
    std::string shown = linkPath;
    std::replace(shown.begin(), shown.end(), '/', '\\');
    ShowMessage(FillMessage(Form1->Texts().LinkFileMissing, {shown}));
    return;
  }
  ReportTexts values;
  try {
    LinkImportChoice choice;
    choice.dateTime = CheckBox1->GetChecked();
    choice.site = CheckBox3->GetChecked();
    choice.body = CheckBox2->GetChecked();
    choice.bodyText = planimp->GetText();
    values = ImportFromLinkFile(core::IniFile(linkPath), choice);
  } catch (const std::exception&) {
    // An unreadable link file gives a new report without its values.
  }
  // A value longer than its column is said, and no report is begun: the window stays.
  if (Form1->RefuseOverlong({values.begin(), values.end()})) return;
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Form1->NavigatorInsert();
  if (Form1->DataSource1->Editing()) {
    try {
      for (const auto& [column, text] : values) Form1->DataSource1->SetFieldText(column, text);
    } catch (const std::exception&) {
      // The new report keeps what could be written.
    }
  }
  Close();
}
TForm7::TForm7(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form7", "Ajouter une Ville", 330, 220);
  SetBorderStyle(bsToolWindow);
  BuildCityFields(*this, {.LabelLeft = 8,
                          .FieldLeft = 120,
                          .NameTop = 8,
                          .LatitudeTop = 40,
                          .LongitudeTop = 72,
                          .MinutesWidth = 44,
                          .LatitudeLabel = "Label3",
                          .LongitudeLabel = "Label2"});
  BuildForm(*this, {
                       Row(&TForm7::Button1, "Button1", "", {100, 120, 130, 26}, "Ajouter la Ville")
                           .On(&TForm7::Button1Click),
                   });
  // A city's name fills a report's place: no longer than that column holds.
  ville->SetMaxLength(ReportColumnWidth("lieu"));
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TForm7::FormShow(TObject*) { ClearCityFields(*this); }

void TForm7::Button1Click(TObject*) {
  // The list is shared and stays 8-bit; its refusals are said in the interface's language.
  const TLanguageTexts& texts = Form1->Texts();
  const std::map<core::TCityRefusal, const std::string*> messages = {
      {core::TCityRefusal::NameSeparator, &texts.CityNameSeparator},
      {core::TCityRefusal::HemisphereSeparator, &texts.CityHemisphereSeparator},
      {core::TCityRefusal::Unencodable, &texts.CityNameUnencodable},
      {core::TCityRefusal::OutOfRange, &texts.CityOutOfRange}};
  if (const auto it = messages.find(core::CheckCityEntry(CityFromFields(*this)));
      it != messages.end()) {
    ShowMessage(*it->second);
    return;
  }
  try {
    if (!AppendCityFromFields(*this)) return;
  } catch (const std::exception& e) {
    // Unwritable: nothing was appended, and the window stays for a correction.
    ShowMessage(e.what());
    return;
  }
  try {
    Form1->LoadCityNames();
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  Close();
}
namespace {

// Each calculation in its group: its inputs, its button, its results (read-only). A row without a
// label continues the row before it.
enum TCalculatorKind { Input, Result, Action };
struct TCalculatorLine {
  const char* sheet;
  const char* group;  // "" : on the sheet itself
  const char* groupCaption;
  TCalculatorKind kind;
  const char* name;
  const char* label;
  void (TForm16::*handler)(TObject*);
};
const TCalculatorLine kCalculatorLines[] = {
    {"TabSheet1", "", "", Input, "diam", "Diamètre de l'instrument (en mm) :", nullptr},
    {"TabSheet1", "", "", Input, "focale", "Focale de l'instrument (en mm) :", nullptr},
    {"TabSheet1", "", "", Input, "oculaire", "Focale de l'oculaire utilisé (en mm) :", nullptr},
    {"TabSheet1", "", "", Input, "barlow", "Lentille de Barlow X? :", nullptr},
    {"TabSheet1", "", "", Action, "Button6", "", &TForm16::Button6Click},
    {"TabSheet1", "GroupBox1", "Résultats", Result, "grom",
     "Grossissement Max théorique :", nullptr},
    {"TabSheet1", "GroupBox1", "", Result, "grou", "Grossissement Utile :", nullptr},
    {"TabSheet1", "GroupBox1", "", Result, "grooc", "Grossissement avec l'oculaire :", nullptr},
    {"TabSheet1", "GroupBox1", "", Result, "rfd", "Rapport d'ouverture F/D :", nullptr},
    {"TabSheet1", "GroupBox1", "", Result, "resol", "Pouvoir de résolution :", nullptr},
    {"TabSheet2", "GroupBox2", "Grandissement d'une lentille de barlow", Input, "Edit1",
     "Focale de la lentille (mm) :", nullptr},
    {"TabSheet2", "GroupBox2", "", Input, "Edit2",
     "Tirage entre le lentille et le capteur (mm) :", nullptr},
    {"TabSheet2", "GroupBox2", "", Action, "Button1", "", &TForm16::Button1Click},
    {"TabSheet2", "GroupBox2", "", Result, "Edit3",
     "Grandissement effectif de la barlow :", nullptr},
    {"TabSheet2", "GroupBox3", "Grandissement d'un oculaire utilisé en projection", Input, "Edit4",
     "Focale de l'oculaire (mm) :", nullptr},
    {"TabSheet2", "GroupBox3", "", Input, "Edit5",
     "Tirage entre l'oculaire et le capteur (mm) :", nullptr},
    {"TabSheet2", "GroupBox3", "", Action, "Button2", "", &TForm16::Button2Click},
    {"TabSheet2", "GroupBox3", "", Result, "Edit6",
     "Grandissement effectif de l'oculaire :", nullptr},
    {"TabSheet3", "GroupBox4", "Champ de prise de vue", Input, "Edit10",
     "Focale résultante de l'instrument  (mm) :", nullptr},
    {"TabSheet3", "GroupBox4", "", Input, "Edit13",
     "Dimension du capteur (largeur) (mm) :", nullptr},
    {"TabSheet3", "GroupBox4", "", Input, "Edit11",
     "Dimension du capteur (longueur) (mm) :", nullptr},
    {"TabSheet3", "GroupBox4", "", Action, "Button4", "", &TForm16::Button4Click},
    {"TabSheet3", "GroupBox4", "", Result, "Edit12", "Champ de prise de vue couvert :", nullptr},
    {"TabSheet3", "GroupBox4", "", Result, "Edit14", "", nullptr},
    {"TabSheet3", "GroupBox5", "Focale max pour photographier un objet.", Input, "Edit15",
     "Dimension angulaire de l'objet en degrés :", nullptr},
    {"TabSheet3", "GroupBox5", "", Input, "Edit16",
     "Dimension du capteur (petit coté) (mm) :", nullptr},
    {"TabSheet3", "GroupBox5", "", Action, "Button5", "", &TForm16::Button5Click},
    {"TabSheet3", "GroupBox5", "", Result, "Edit17", "Focale max nécessaire :", nullptr},
    {"TabSheet4", "GroupBox6", "Calcul du diamètre du champ observé", Input, "t",
     "Temps de parcours en seconde de l'étoile :", nullptr},
    {"TabSheet4", "GroupBox6", "", Input, "declinaison",
     "Déclinaison de l'étoile ( forme décimale ) :", nullptr},
    {"TabSheet4", "GroupBox6", "", Action, "Button3", "", &TForm16::Button3Click},
    {"TabSheet4", "GroupBox6", "", Result, "champ",
     "Diamètre du Champ Observé en minutes d'arc :", nullptr},
};

constexpr int kGroupLeft = 6, kLabelLeft = 14, kGap = 8, kRow = 26, kFieldWidth = 180;

// The groups and the labels first: the field column of the whole window starts right of the
// longest label. Returns that column.
int BuildCalculatorLabels(TForm16& form, std::map<std::string, TLabel*>& labels) {
  int column = 0, labelNo = 1;
  for (const TCalculatorLine& l : kCalculatorLines) {
    if (*l.group && *l.groupCaption)
      BuildForm(form, Row<TGroupBox>(l.group, l.sheet, {kGroupLeft, 0, 100, 40}, l.groupCaption));
    if (!*l.label) continue;
    auto* label = static_cast<TLabel*>(
        BuildForm(form, Row<TLabel>("Label" + std::to_string(labelNo++),
                                    *l.group ? l.group : l.sheet, {0, 0, 100, 16}, l.label)));
    FitLabel(*label, kLabelSpare);
    labels[l.name] = label;
    column = std::max(column, kLabelLeft + label->GetWidth() + kGap);
  }
  return column;
}

// The fields and buttons line after line, each group as high as what it holds; the labels go
// beside their fields. Returns the next free line of each sheet.
std::map<std::string, int> BuildCalculatorFields(TForm16& form, int column, int sheetWidth,
                                                 const std::map<std::string, TLabel*>& labels) {
  std::map<std::string, int> next;  // the next free line of each sheet
  TGroupBox* group = nullptr;       // the group being filled
  auto closeGroup = [&] {
    if (!group) return;
    int& y = next[group->Parent()->GetName()];
    group->SetHeight(y - group->GetTop() + 4);
    y = group->GetTop() + group->GetHeight() + kGap;
    group = nullptr;
  };
  TControl* last = nullptr;
  for (const TCalculatorLine& l : kCalculatorLines) {
    if (group && group->GetName() != l.group) closeGroup();
    if (!next.count(l.sheet)) next[l.sheet] = 10;
    int& y = next[l.sheet];
    if (*l.group && !group) {
      group = form.Find<TGroupBox>(l.group);
      group->SetBounds(kGroupLeft, y, sheetWidth - 2 * kGroupLeft, 40);
      y += 22;
    }
    // Inside a group, places count from the group's corner.
    const int dx = group ? group->GetLeft() : 0;
    const int dy = group ? group->GetTop() : 0;
    const char* parent = group ? l.group : l.sheet;
    if (l.kind == Action) {
      auto* b = static_cast<TButton*>(
          BuildForm(form, Row<TButton>(l.name, parent, {column - dx, y - dy, 90, 25}, "Calculer")));
      b->OnClick = [&form, h = l.handler](TObject* s) { (form.*h)(s); };
      y += kRow + 4;
      last = b;
      continue;
    }
    const bool continued = !*l.label && last;
    const int width = continued ? kFieldWidth / 2 - 3 : kFieldWidth;
    if (continued) {
      // Beside the one before: the two halves of one result.
      last->SetWidth(width);
      y -= kRow;
    }
    const int left = continued ? last->GetLeft() + width + 6 : column - dx;
    auto* e =
        static_cast<TEdit*>(BuildForm(form, Row<TEdit>(l.name, parent, {left, y - dy, width, 22})));
    if (auto it = labels.find(l.name); it != labels.end())
      it->second->SetBounds(kLabelLeft - dx, y - dy + 3, it->second->GetWidth(), 16);
    if (l.kind == Result) {
      e->SetReadOnly(true);
      e->SetColor(clBtnFace);  // the look of a box one reads but does not type into
      e->SetTabStop(false);
    }
    y += kRow;
    last = e;
  }
  closeGroup();
  return next;
}

}  // namespace

TForm16::TForm16(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form16", "Calculs pour instruments astronomique...", 560, 420);
  BuildForm(*this,
            {
                Row(&TForm16::PageControl1, "PageControl1", "", {4, 4, 540, 380}),
                Row<TTabSheet>("TabSheet1", "PageControl1", {}, "Général"),
                Row<TTabSheet>("TabSheet2", "PageControl1", {}, "Grandissement Barlow/Oculaire"),
                Row<TTabSheet>("TabSheet3", "PageControl1", {}, "Champ/Echantillonnage"),
                Row<TTabSheet>("TabSheet4", "PageControl1", {}, "Autres"),
            });
  std::map<std::string, TLabel*> labels;
  const int column = BuildCalculatorLabels(*this, labels);
  const int sheetWidth = column + kFieldWidth + kLabelLeft;
  const std::map<std::string, int> next = BuildCalculatorFields(*this, column, sheetWidth, labels);
  int height = 0;
  for (const auto& [sheet, top] : next) height = std::max(height, top);
  PageControl1->SetBounds(4, 4, sheetWidth + 10, height + 34);
  SetClientWidth(sheetWidth + 18);
  SetClientHeight(height + 42);
  SetText("barlow", "1.0");
}

std::string TForm16::Text(const char* edit) const { return Find<TEdit>(edit)->GetText(); }
void TForm16::SetText(const char* edit, const std::string& text) {
  Find<TEdit>(edit)->SetText(text);
}

namespace {
double Round2(double v) { return std::round(v * 100) / 100; }
}  // namespace

void TForm16::Button6Click(TObject*) {
  const char d = sharedwin::LocaleDecimalSeparator();
  const GeneralFigures f =
      ComputeGeneral(ParseLocaleNumber(Text("diam"), d), ParseLocaleNumber(Text("focale"), d),
                     ParseLocaleNumber(Text("oculaire"), d), ParseLocaleNumber(Text("barlow"), d));
  const std::pair<const char*, std::optional<double>> results[] = {{"rfd", f.focalRatio},
                                                                   {"grooc", f.eyepieceMagnif},
                                                                   {"resol", f.resolvingPower},
                                                                   {"grou", f.usefulMagnif},
                                                                   {"grom", f.maxMagnif}};
  for (const auto& [edit, value] : results) {
    if (!value) break;  // what was worked out stays
    SetText(edit, LocaleNumberText(Round2(*value), d));
  }
}

void TForm16::Button1Click(TObject*) {
  if (auto m =
          BarlowMagnification(Text("Edit1"), Text("Edit2"), sharedwin::LocaleDecimalSeparator()))
    SetText("Edit3", *m);
}
void TForm16::Button2Click(TObject*) {
  if (auto m = ProjectionMagnification(Text("Edit4"), Text("Edit5"),
                                       sharedwin::LocaleDecimalSeparator()))
    SetText("Edit6", *m);
}
void TForm16::Button4Click(TObject*) {
  if (auto f = SensorField(Text("Edit10"), Text("Edit13"), Text("Edit11"),
                           sharedwin::LocaleDecimalSeparator())) {
    SetText("Edit12", f->degrees);
    SetText("Edit14", f->arcMinutes);
  }
}
void TForm16::Button5Click(TObject*) {
  if (auto f = LongestFocal(Text("Edit15"), Text("Edit16"), sharedwin::LocaleDecimalSeparator()))
    SetText("Edit17", *f);
}
void TForm16::Button3Click(TObject*) {
  const char d = sharedwin::LocaleDecimalSeparator();
  if (auto c =
          DriftField(ParseLocaleNumber(Text("t"), d), ParseLocaleNumber(Text("declinaison"), d)))
    SetText("champ", LocaleNumberText(Round2(*c), d));
}

}  // namespace obslog
