#include "obslog/ui/small_forms.h"

#include <windows.h>

#include "core/city_list.h"

#include <cmath>
#include <map>

#include "core/files.h"
#include "core/ini_file.h"
#include "obslog/core/instrument_calc.h"
#include "obslog/core/report_models.h"
#include "obslog/ui/forms.h"
#include "obslog/ui/main_form.h"
#include "winui/application.h"
#include "winui/city_fields.h"

namespace obslog {

using namespace winui;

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
                Row(&TForm6::Button1, "Button1", "", {160, 178, 100, 28}, "Importer")
                    .On(&TForm6::Button1Click),
            });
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
    ShowMessage("Le fichier " + std::string(kLinkFilePath) +
                " est introuvable : lancez Pellary depuis Noctilane pour l'écrire.");
    return;
  }
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Form1->NavigatorInsert();
  if (Form1->DataSource1->Editing()) {
    try {
      const core::IniFile link(linkPath);
      LinkImportChoice choice;
      choice.dateTime = CheckBox1->GetChecked();
      choice.site = CheckBox3->GetChecked();
      choice.body = CheckBox2->GetChecked();
      choice.bodyText = planimp->GetText();
      for (const auto& [column, text] : ImportFromLinkFile(link, choice))
        Form1->DataSource1->SetFieldText(column, text);
    } catch (const std::exception&) {
      // The new report keeps what could be written.
    }
  }
  Close();
}
TForm7::TForm7(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form7", "Ajouter une Ville", 330, 220);
  BuildForm(*this, {
                       Row<TLabel>("Label1", "", {8, 12, 110, 16}, "Nom de la ville :"),
                       Row(&TForm7::ville, "ville", "", {120, 8, 190, 22}),
                       Row<TLabel>("Label3", "", {8, 44, 110, 16}, "Latitude :"),
                       Row(&TForm7::lat_deg, "lat_deg", "", {120, 40, 50, 22}),
                       Row(&TForm7::lat_min, "lat_min", "", {174, 40, 44, 22}),
                       Row(&TForm7::lat_sec, "lat_sec", "", {222, 40, 44, 22}),
                       Row(kComboList, &TForm7::lat_d, "lat_d", "", {270, 40, 40, 22}),
                       Row<TLabel>("Label2", "", {8, 76, 110, 16}, "Longitude :"),
                       Row(&TForm7::lon_deg, "lon_deg", "", {120, 72, 50, 22}),
                       Row(&TForm7::lon_min, "lon_min", "", {174, 72, 44, 22}),
                       Row(&TForm7::lon_sec, "lon_sec", "", {222, 72, 44, 22}),
                       Row(kComboList, &TForm7::lon_d, "lon_d", "", {270, 72, 40, 22}),
                       Row(&TForm7::Button1, "Button1", "", {100, 120, 130, 26}, "Ajouter la Ville")
                           .On(&TForm7::Button1Click),
                   });
  FillHemisphereChoices(*this);
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TForm7::FormShow(TObject*) { ClearCityFields(*this); }

void TForm7::Button1Click(TObject*) {
  if (ville->GetText().empty()) {
    ShowMessage("Veuillez remplir tous les Champs");
    return;
  }
  const core::TCityEntry city = CityFromFields(*this);
  try {
    core::AppendCity(core::kCityListPath, city);
  } catch (const std::exception& e) {
    // Refused or unwritable: nothing was appended, and the window stays for a correction.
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
TForm16::TForm16(TComponent* owner) : TForm(owner) {
  Frame(*this, "Form16", "Calculs pour instruments astronomique...", 520, 380);
  BuildForm(*this,
            {
                Row(&TForm16::PageControl1, "PageControl1", "", {4, 4, 504, 336}),
                Row<TTabSheet>("TabSheet1", "PageControl1", {}, "Général"),
                Row<TTabSheet>("TabSheet2", "PageControl1", {}, "Grandissement Barlow/Oculaire"),
                Row<TTabSheet>("TabSheet3", "PageControl1", {}, "Champ/Echantillonnage"),
                Row<TTabSheet>("TabSheet4", "PageControl1", {}, "Autres"),
            });
  struct Box {
    const char* sheet;
    const char* name;
    const char* label;
    bool result;
  };
  static const Box boxes[] = {
      {"TabSheet1", "diam", "Diamètre de l'instrument (en mm) :", false},
      {"TabSheet1", "focale", "Focale de l'instrument (en mm) :", false},
      {"TabSheet1", "oculaire", "Focale de l'oculaire utilisé (en mm) :", false},
      {"TabSheet1", "barlow", "Lentille de Barlow X? :", false},
      {"TabSheet1", "grom", "Grossissement Max théorique :", true},
      {"TabSheet1", "grou", "Grossissement Utile :", true},
      {"TabSheet1", "grooc", "Grossissement avec l'oculaire :", true},
      {"TabSheet1", "rfd", "Rapport d'ouverture F/D :", true},
      {"TabSheet1", "resol", "Pouvoir de résolution :", true},
      {"TabSheet2", "Edit1", "Focale de la lentille (mm) :", false},
      {"TabSheet2", "Edit2", "Tirage entre le lentille et le capteur (mm) :", false},
      {"TabSheet2", "Edit3", "Grandissement effectif de la barlow :", true},
      {"TabSheet2", "Edit4", "Focale de l'oculaire (mm) :", false},
      {"TabSheet2", "Edit5", "Tirage entre l'oculaire et le capteur (mm) :", false},
      {"TabSheet2", "Edit6", "Grandissement effectif de l'oculaire :", true},
      {"TabSheet3", "Edit10", "Focale résultante de l'instrument  (mm) :", false},
      {"TabSheet3", "Edit13", "Dimension du capteur (largeur) (mm) :", false},
      {"TabSheet3", "Edit11", "Dimension du capteur (longueur) (mm) :", false},
      {"TabSheet3", "Edit12", "Champ de prise de vue couvert :", true},
      {"TabSheet3", "Edit14", "", true},
      {"TabSheet3", "Edit15", "Dimension angulaire de l'objet en degrés :", false},
      {"TabSheet3", "Edit16", "Dimension du capteur (petit coté) (mm) :", false},
      {"TabSheet3", "Edit17", "Focale max nécessaire :", true},
      {"TabSheet4", "t", "Temps de parcours en seconde de l'étoile :", false},
      {"TabSheet4", "declinaison", "Déclinaison de l'étoile ( forme décimale ) :", false},
      {"TabSheet4", "champ", "Diamètre du Champ Observé en minutes d'arc :", true},
  };
  std::map<std::string, int> rows;
  int labelNo = 1;
  for (const Box& b : boxes) {
    const int top = 8 + 26 * rows[b.sheet]++;
    if (*b.label)
      BuildForm(*this, Row<TLabel>("Label" + std::to_string(labelNo++), b.sheet,
                                   {8, top + 3, 290, 16}, b.label));
    auto* e =
        static_cast<TEdit*>(BuildForm(*this, Row<TEdit>(b.name, b.sheet, {300, top, 180, 22})));
    e->SetReadOnly(b.result);
  }
  SetText("barlow", "1.0");
  struct Action {
    const char* sheet;
    const char* name;
    int row;
    void (TForm16::*handler)(TObject*);
  };
  const Action actions[] = {{"TabSheet1", "Button6", 9, &TForm16::Button6Click},
                            {"TabSheet2", "Button1", 6, &TForm16::Button1Click},
                            {"TabSheet2", "Button2", 7, &TForm16::Button2Click},
                            {"TabSheet3", "Button4", 8, &TForm16::Button4Click},
                            {"TabSheet3", "Button5", 9, &TForm16::Button5Click},
                            {"TabSheet4", "Button3", 3, &TForm16::Button3Click}};
  for (const Action& a : actions) {
    auto* b = static_cast<TButton*>(
        BuildForm(*this, Row<TButton>(a.name, a.sheet, {8, 8 + 26 * a.row, 80, 24}, "Calculer")));
    b->OnClick = [this, h = a.handler](TObject* s) { (this->*h)(s); };
  }
}

std::string TForm16::Text(const char* edit) const { return Find<TEdit>(edit)->GetText(); }
void TForm16::SetText(const char* edit, const std::string& text) {
  Find<TEdit>(edit)->SetText(text);
}

namespace {
char Decimal() {
  wchar_t buffer[8] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) > 0 && buffer[0] < 128)
    return static_cast<char>(buffer[0]);
  return '.';
}
double Round2(double v) { return std::round(v * 100) / 100; }
}  // namespace

void TForm16::Button6Click(TObject*) {
  const char d = Decimal();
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
  if (auto m = BarlowMagnification(Text("Edit1"), Text("Edit2"), Decimal())) SetText("Edit3", *m);
}
void TForm16::Button2Click(TObject*) {
  if (auto m = ProjectionMagnification(Text("Edit4"), Text("Edit5"), Decimal()))
    SetText("Edit6", *m);
}
void TForm16::Button4Click(TObject*) {
  if (auto f = SensorField(Text("Edit10"), Text("Edit13"), Text("Edit11"), Decimal())) {
    SetText("Edit12", f->degrees);
    SetText("Edit14", f->arcMinutes);
  }
}
void TForm16::Button5Click(TObject*) {
  if (auto f = LongestFocal(Text("Edit15"), Text("Edit16"), Decimal())) SetText("Edit17", *f);
}
void TForm16::Button3Click(TObject*) {
  const char d = Decimal();
  if (auto c =
          DriftField(ParseLocaleNumber(Text("t"), d), ParseLocaleNumber(Text("declinaison"), d)))
    SetText("champ", LocaleNumberText(Round2(*c), d));
}

}  // namespace obslog
