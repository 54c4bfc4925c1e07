#include "calculator/win/settings_form.h"

#include <algorithm>

#include "calculator/core/help_texts.h"
#include "calculator/core/language_table.h"
#include "calculator/core/pictures.h"
#include "calculator/win/city_form.h"
#include "calculator/win/forms.h"
#include "calculator/win/language_loader.h"
#include "calculator/win/main_form.h"
#include "calculator/win/picture_bitmap.h"
#include "core/error.h"
#include "core/number_text.h"
#include "core/text.h"
#include "sharedwin/text_fit.h"
#include "winui/application.h"
#include "winui/dialogs.h"
#include "winui/form_builder.h"
#include "winui/shell_open.h"

namespace calculator {

using namespace winui;
using namespace sharedwin;

namespace {

constexpr const char* kGreatRedSpotPage = "https://fr.wikipedia.org/wiki/Grande_Tache_rouge";
constexpr const char* kMapFolder = "\\DATABASE\\MAP";

// The zone and deltaT captions hold blanks for their fields; they keep the text for the
// language files and their pieces show it around the fields.
void HiddenCaption(TLabel& label) { label.SetVisible(false); }

}  // namespace

TForm2::TForm2(TComponent* owner) : TForm(owner) {
  SetName("Form2");
  SetCaption("Configuration");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 466, 420);
  BuildLayout();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

namespace {

// The four pages.
std::vector<TFormRow<TForm2>> PageRows() {
  return {
      Row(&TForm2::PageControl1, "PageControl1", "", {6, 6, 448, 334})
          // Leaving the pages (for the buttons below) saves the settings first.
          .On(&TPageControl::OnExit, &TForm2::Button3Click),
      Row(&TForm2::TabSheet1, "TabSheet1", "PageControl1", {}, "--> Observatoire"),
      Row(&TForm2::TabSheet3, "TabSheet3", "PageControl1", {}, "--> Planètes"),
      Row(&TForm2::TabSheet8, "TabSheet8", "PageControl1", {}, "--> Textures Planètes"),
      Row(&TForm2::TabSheet2, "TabSheet2", "PageControl1", {}, "--> Réglages OpenGL"),
  };
}

// The site: latitude, longitude, altitude and the city list.
std::vector<TFormRow<TForm2>> SiteRows() {
  return {
      Row<TGroupBox>("GroupBox2", "TabSheet1", {6, 4, 428, 142}, "Position de l'observatoire :"),
      Row<TLabel>("Label2", "GroupBox2", {10, 26, 80, 16}, "Latitude :"),
      Row(&TForm2::lat_deg, "lat_deg", "GroupBox2", {100, 22, 54, 22}),
      Row(&TForm2::lat_min, "lat_min", "GroupBox2", {158, 22, 46, 22}),
      Row(&TForm2::lat_sec, "lat_sec", "GroupBox2", {208, 22, 46, 22}),
      Row(&TForm2::lat_d, "lat_d", "GroupBox2", {258, 22, 44, 22}),
      Row<TLabel>("Label3", "GroupBox2", {10, 54, 80, 16}, "Longitude :"),
      Row(&TForm2::lon_deg, "lon_deg", "GroupBox2", {100, 50, 54, 22}),
      Row(&TForm2::lon_min, "lon_min", "GroupBox2", {158, 50, 46, 22}),
      Row(&TForm2::lon_sec, "lon_sec", "GroupBox2", {208, 50, 46, 22}),
      Row(&TForm2::lon_d, "lon_d", "GroupBox2", {258, 50, 44, 22}),
      Row<TLabel>("JvLabel1", "GroupBox2", {10, 82, 88, 16}, "Altitude (m) :"),
      Row(&TForm2::alt, "alt", "GroupBox2", {100, 78, 80, 22}),
      Row<TLabel>("Label1", "GroupBox2", {10, 112, 110, 16}, "Choisir une Ville :"),
      Row(&TForm2::ville, "ville", "GroupBox2", {124, 108, 264, 22})
          .On(&TForm2::villeChange)
          .On(&TComboBox::OnSelect, &TForm2::villeChange),
      Row(&TForm2::SpeedButton1, "SpeedButton1", "GroupBox2", {392, 108, 24, 22}, "+")
          .On(&TForm2::SpeedButton1Click),
  };
}

// Time zone and deltaT.
std::vector<TFormRow<TForm2>> TimeRows() {
  return {
      Row<TGroupBox>("GroupBox1", "TabSheet1", {6, 152, 428, 54}, "Fuseau Horaire :"),
      Row(&TForm2::Label7, "Label7", "GroupBox1", {10, 26, 300, 16},
          "Heure = ( TU +                 H +                min )")
          .Set(HiddenCaption),
      Row(&TForm2::ZoneText1, "ZoneText1", "GroupBox1", {10, 26, 0, 16}),
      Row(&TForm2::ZoneText2, "ZoneText2", "GroupBox1", {10, 26, 0, 16}),
      Row(&TForm2::ZoneText3, "ZoneText3", "GroupBox1", {10, 26, 0, 16}),
      Row(&TForm2::tu, "tu", "GroupBox1", {90, 22, 44, 22}),
      Row(&TForm2::tu_min, "tu_min", "GroupBox1", {160, 22, 44, 22}),
      Row<TGroupBox>("GroupBox3", "TabSheet1", {6, 212, 428, 54}, "DeltaT :"),
      Row(&TForm2::Label8, "Label8", "GroupBox3", {10, 26, 200, 16}, "TE-TU  :                sec")
          .Set(HiddenCaption),
      Row(&TForm2::DeltaTText1, "DeltaTText1", "GroupBox3", {10, 26, 0, 16}),
      Row(&TForm2::DeltaTText2, "DeltaTText2", "GroupBox3", {10, 26, 0, 16}),
      Row(&TForm2::deltaT, "deltaT", "GroupBox3", {60, 22, 50, 22}),
      Row(&TForm2::Button4, "Button4", "TabSheet1", {340, 276, 90, 25}, "Recharger")
          .On(&TForm2::Button4Click),
  };
}

// Planets: the picture's orientation and each body's options.
std::vector<TFormRow<TForm2>> PlanetRows() {
  return {
      Row<TGroupBox>("GroupBox5", "TabSheet3", {6, 4, 428, 86}, "Orientation de l'image"),
      Row(&TForm2::RadioButton3, "RadioButton3", "GroupBox5", {10, 24, 300, 18},
          "NR - Nord en Haut, image normale")
          .On(&TForm2::RadioButton3Click),
      Row(&TForm2::RadioButton1, "RadioButton1", "GroupBox5", {10, 52, 300, 18},
          "SR - Sud en Haut, image normale")
          .On(&TForm2::RadioButton3Click),
      Row(&TForm2::NV, "NV", "GroupBox5", {366, 22, 48, 48}),
      Row(&TForm2::SR, "SR", "GroupBox5", {366, 22, 48, 48}),
      Row(&TForm2::PageControl2, "PageControl2", "TabSheet3", {6, 96, 428, 206}),
      Row<TTabSheet>("TabSheet4", "PageControl2", {}, "Lune"),
      Row<TTabSheet>("TabSheet5", "PageControl2", {}, "Mercure"),
      Row<TTabSheet>("TabSheet6", "PageControl2", {}, "Vénus"),
      Row<TTabSheet>("TabSheet7", "PageControl2", {}, "Mars"),
      Row<TTabSheet>("TabSheet9", "PageControl2", {}, "Jupiter"),
      Row<TTabSheet>("TabSheet10", "PageControl2", {}, "Saturne"),
      Row(&TForm2::CheckBox8, "CheckBox8", "TabSheet4", {10, 14, 390, 18},
          "Affichage libration....(Optical libration)")
          .On(&TForm2::RecalculateClick),
      Row(&TForm2::CheckBox10, "CheckBox10", "TabSheet5", {10, 14, 390, 18},
          "Angle de position/Inclinaison Mercure")
          .On(&TForm2::RecalculateClick),
      Row(&TForm2::CheckBox11, "CheckBox11", "TabSheet6", {10, 14, 390, 18},
          "Angle de position/Inclinaison Vénus")
          .On(&TForm2::RecalculateClick),
      Row(&TForm2::CheckBox9, "CheckBox9", "TabSheet7", {10, 14, 390, 18},
          "Affichage satellites de Mars (Phobos, Deïmos)"),
      Row<TLabel>("Label4", "TabSheet9", {10, 14, 260, 16},
                  "Position absolue de la GTR sur Jupiter (°) :"),
      Row(&TForm2::posGTR, "posGTR", "TabSheet9", {300, 10, 56, 22}),
      Row(&TForm2::JvHotLink1, "JvHotLink1", "TabSheet9", {10, 38, 260, 16},
          "Cliquez ici pour en savoir plus..."),
      Row(&TForm2::CheckBox1, "CheckBox1", "TabSheet9", {10, 70, 390, 18},
          "Afficher les Satellites de Jupiter")
          .On(&TForm2::CheckBox1Click),
      Row(&TForm2::CheckBox2, "CheckBox2", "TabSheet9", {10, 96, 390, 18},
          "Afficher les ombres des Satellites de Jupiter"),
      Row(&TForm2::CheckBox3, "CheckBox3", "TabSheet10", {10, 14, 390, 18},
          "Afficher l'ombre du globe sur les anneaux"),
      Row(&TForm2::CheckBox7, "CheckBox7", "TabSheet10", {10, 40, 390, 18},
          "Afficher les Satellites de Saturne"),
  };
}

// Surface maps.
std::vector<TFormRow<TForm2>> MapRows() {
  return {
      Row<TLabel>("Label6", "TabSheet8", {10, 16, 70, 16}, "Lune"),
      Row(&TForm2::map_moon, "map_moon", "TabSheet8", {84, 12, 300, 22}),
      Row<TButton>("Button1", "TabSheet8", {390, 12, 30, 22}, "..."),
      Row<TLabel>("Label9", "TabSheet8", {10, 46, 70, 16}, "Mercure"),
      Row(&TForm2::map_mercury, "map_mercury", "TabSheet8", {84, 42, 300, 22}),
      Row<TButton>("Button5", "TabSheet8", {390, 42, 30, 22}, "..."),
      Row<TLabel>("Label10", "TabSheet8", {10, 76, 70, 16}, "Vénus"),
      Row(&TForm2::map_venus, "map_venus", "TabSheet8", {84, 72, 300, 22}),
      Row<TButton>("Button6", "TabSheet8", {390, 72, 30, 22}, "..."),
      Row<TLabel>("Label11", "TabSheet8", {10, 106, 70, 16}, "Mars"),
      Row(&TForm2::map_mars, "map_mars", "TabSheet8", {84, 102, 300, 22}),
      Row<TButton>("Button7", "TabSheet8", {390, 102, 30, 22}, "..."),
      Row<TLabel>("Label12", "TabSheet8", {10, 136, 70, 16}, "Jupiter"),
      Row(&TForm2::map_jupiter, "map_jupiter", "TabSheet8", {84, 132, 300, 22}),
      Row<TButton>("Button8", "TabSheet8", {390, 132, 30, 22}, "..."),
      Row<TLabel>("Label13", "TabSheet8", {10, 166, 70, 16}, "Saturne"),
      Row(&TForm2::map_saturn, "map_saturn", "TabSheet8", {84, 162, 300, 22}),
      Row<TButton>("Button9", "TabSheet8", {390, 162, 30, 22}, "..."),
      Row(&TForm2::Button10, "Button10", "TabSheet8", {84, 200, 200, 25},
          "Réinitialiser par défault")
          .On(&TForm2::Button10Click),
  };
}

// OpenGL.
std::vector<TFormRow<TForm2>> OpenGlRows() {
  return {
      Row<TGroupBox>("GroupBox8", "TabSheet2", {6, 4, 428, 80}, "Options d'affichages"),
      Row(&TForm2::CheckBox4, "CheckBox4", "GroupBox8", {10, 24, 300, 18},
          "Utiliser le double buffer"),
      Row(&TForm2::CheckBox5, "CheckBox5", "GroupBox8", {10, 50, 300, 18},
          "Utiliser le Stencil buffer"),
  };
}

// Below the pages.
std::vector<TFormRow<TForm2>> ButtonRows() {
  return {
      Row(&TForm2::Button2, "Button2", "", {6, 348, 110, 27}, "OK").On(&TForm2::Button2Click),
      Row(&TForm2::Button3, "Button3", "", {124, 348, 110, 27}, "Sauver").On(&TForm2::Button3Click),
      Row(&TForm2::Button15, "Button15", "", {344, 348, 110, 27}, "Aide ?")
          .On(&TForm2::Button15Click),
  };
}

}  // namespace

void TForm2::BuildLayout() {
  // One table of the groups' rows: every control exists before any handler is bound.
  std::vector<TFormRow<TForm2>> rows;
  for (const auto& group :
       {PageRows(), SiteRows(), TimeRows(), PlanetRows(), MapRows(), OpenGlRows(), ButtonRows()})
    rows.insert(rows.end(), group.begin(), group.end());
  BuildForm(*this, rows);

  // Design values: the site of Paris, the zone of France in winter, every option on.
  lat_d->Items()->Assign({"N", "S"});
  lon_d->Items()->Assign({"E", "W"});
  TNoctilaneSettings design;
  design.GRSLongitude = 107;
  tu_min->SetMinValue(0);
  tu_min->SetMaxValue(30);
  tu_min->SetIncrement(30);
  posGTR->SetMinValue(0);
  posGTR->SetMaxValue(360);
  SetSiteFields(design.Site);
  alt->SetText("0");
  tu->SetValue(design.TimeZoneHours);
  deltaT->SetValue(design.DeltaT);
  posGTR->SetValue(design.GRSLongitude);
  for (TCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox7,
                         CheckBox8, CheckBox9, CheckBox10, CheckBox11})
    box->SetChecked(true);
  RadioButton3->SetChecked(true);
  for (int i = 0; i < kMapCount; ++i)
    MapField(i)->SetText(DefaultMapFiles()[static_cast<size_t>(i)]);
  Button4->Hide();

  siteLines_ = {
      TFlowLine{Find<TLabel>("Label2"), lat_deg, lat_min, lat_sec, lat_d},
      TFlowLine{Find<TLabel>("Label3"), lon_deg, lon_min, lon_sec, lon_d},
      TFlowLine{Find<TLabel>("JvLabel1"), alt},
      TFlowLine{Find<TLabel>("Label1"), ville, SpeedButton1},
      TFlowLine{Find<TLabel>("Label4"), posGTR},
  };
  FitTexts();

  AssignPicture(*NV->Picture(), RenderOrientationPicture(true));
  AssignPicture(*SR->Picture(), RenderOrientationPicture(false));
  SR->Hide();
  JvHotLink1->Font()->SetColor(clBlue);
  JvHotLink1->Font()->SetStyle(fsUnderline);
  JvHotLink1->OnClick = [](TObject*) { OpenAddress(kGreatRedSpotPage); };

  // Handlers.
  const char* const pickers[] = {"Button1", "Button5", "Button6", "Button7", "Button8", "Button9"};
  for (int i = 0; i < kMapCount; ++i) {
    TEdit* field = MapField(i);
    Find<TButton>(pickers[i])->OnClick = [this, field](TObject*) { PickMap(field); };
  }
  // CheckBox2, 3, 4, 5, 7 and 9 act on the globe views, which read the options at each use.
  PageControl1->SetActivePage(TabSheet1);
  PageControl2->SetActivePageIndex(0);
}

void TForm2::FitTexts() {
  // The site's names and their fields.
  for (TLabel* label : {Find<TLabel>("Label2"), Find<TLabel>("Label3"), Find<TLabel>("JvLabel1"),
                        Find<TLabel>("Label1"), Find<TLabel>("Label4")})
    FitLabel(*label);
  for (const TFlowLine& line : siteLines_) line.Apply();
  LayOutAroundFields(*Label7, {ZoneText1, ZoneText2, ZoneText3}, {tu, tu_min});
  LayOutAroundFields(*Label8, {DeltaTText1, DeltaTText2}, {deltaT});
}

TEdit* TForm2::MapField(int index) const {
  TEdit* const fields[] = {map_moon, map_mercury, map_venus, map_mars, map_jupiter, map_saturn};
  return fields[index];
}

// ---- values

engine::TTimeSettings TForm2::TimeSettings() const {
  return {tu->GetValue(), tu_min->GetValue(), deltaT->GetValue()};
}

double TForm2::AltitudeValue() const {
  double v = 0;
  return core::TryStrToFloat(alt->GetText(), v) ? v : 0.0;
}

TDisplayOptions TForm2::DisplayOptions() const {
  TDisplayOptions o;
  o.NorthUp = RadioButton3->GetChecked();
  o.ShowLibration = CheckBox8->GetChecked();
  o.ShowMercuryPoleAngle = CheckBox10->GetChecked();
  o.ShowVenusPoleAngle = CheckBox11->GetChecked();
  o.ShowMarsMoons = CheckBox9->GetChecked();
  o.GRSLongitude = posGTR->GetValue();
  o.ShowJupiterMoons = CheckBox1->GetChecked();
  o.ShowJupiterMoonShadows = CheckBox2->GetChecked();
  o.ShowRingShadow = CheckBox3->GetChecked();
  o.ShowSaturnMoons = CheckBox7->GetChecked();
  o.DoubleBuffer = CheckBox4->GetChecked();
  o.StencilBuffer = CheckBox5->GetChecked();
  return o;
}

core::TSiteFields TForm2::SiteFields() const {
  core::TSiteFields f;
  f.LatitudeDegrees = lat_deg->GetValue();
  f.LatitudeMinutes = lat_min->GetValue();
  f.LatitudeSeconds = lat_sec->GetValue();
  f.LatitudeHemisphere = lat_d->GetText();
  f.LongitudeDegrees = lon_deg->GetValue();
  f.LongitudeMinutes = lon_min->GetValue();
  f.LongitudeSeconds = lon_sec->GetValue();
  f.LongitudeHemisphere = lon_d->GetText();
  return f;
}

void TForm2::SetSiteFields(const core::TSiteFields& f) {
  lat_deg->SetValue(f.LatitudeDegrees);
  lat_min->SetValue(f.LatitudeMinutes);
  lat_sec->SetValue(f.LatitudeSeconds);
  lat_d->SetText(f.LatitudeHemisphere);
  lon_deg->SetValue(f.LongitudeDegrees);
  lon_min->SetValue(f.LongitudeMinutes);
  lon_sec->SetValue(f.LongitudeSeconds);
  lon_d->SetText(f.LongitudeHemisphere);
}

void TForm2::ComputeSite() {
  const core::TSiteFields fields = SiteFields();
  // The user is told which field is out of range and what it may hold, in the loaded language
  // (the conversion's own error names neither). The callers that ignore a bad site catch it.
  if (const std::string error = SiteRangeError(fields, Form1->Inputs.LanguageTexts); !error.empty())
    throw core::Error(error);
  // The site record the calculation reads: written whole here, by the site handlers.
  engine::TObserverSite& observer = Form1->Inputs.Observer;
  ComputeObserverSite(observer, fields);
}

TNoctilaneSettings TForm2::SettingsFromControls() const {
  TNoctilaneSettings s;
  s.Site = SiteFields();
  s.Altitude = AltitudeValue();
  s.City = ville->GetText();
  s.TimeZoneHours = tu->GetValue();
  s.TimeZoneMinutes = tu_min->GetValue();
  s.DeltaT = deltaT->GetValue();
  s.GRSLongitude = posGTR->GetValue();
  s.ShowJupiterMoons = CheckBox1->GetChecked();
  s.ShowJupiterMoonShadows = CheckBox2->GetChecked();
  s.ShowRingShadow = CheckBox3->GetChecked();
  s.SkinActive = Form1->SkinData1.Active();
  s.DoubleBuffer = CheckBox4->GetChecked();
  s.StencilBuffer = CheckBox5->GetChecked();
  s.SouthUp = RadioButton1->GetChecked();
  s.NorthUp = RadioButton3->GetChecked();
  s.Language = Form1->Francais1->GetChecked()   ? slFrench
               : Form1->Anglais1->GetChecked()  ? slEnglish
               : Form1->Espagnol1->GetChecked() ? slSpanish
               : Form1->Allemand1->GetChecked() ? slGerman
                                                : slNone;
  for (int i = 0; i < kMapCount; ++i) s.Maps[static_cast<size_t>(i)] = MapField(i)->GetText();
  s.ShowLibration = CheckBox8->GetChecked();
  s.ShowMercuryPoleAngle = CheckBox10->GetChecked();
  s.ShowVenusPoleAngle = CheckBox11->GetChecked();
  s.ShowMarsMoons = CheckBox9->GetChecked();
  s.ShowSaturnMoons = CheckBox7->GetChecked();
  return s;
}

// ---- the settings file

void TForm2::ApplySettingsFile(bool reload) {
  const TNoctilaneSettings s = LoadSettingsFile(kSettingsFileName);
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{applying_};
  applying_ = true;
  try {
    SetSiteFields(s.Site);
    alt->SetText(core::FloatToStr(s.Altitude));
    ville->SetText(s.City);
    tu->SetValue(s.TimeZoneHours);
    tu_min->SetValue(s.TimeZoneMinutes);
    deltaT->SetValue(s.DeltaT);
    posGTR->SetValue(s.GRSLongitude);
    CheckBox1->SetChecked(s.ShowJupiterMoons);
    CheckBox2->SetChecked(s.ShowJupiterMoonShadows);
    CheckBox3->SetChecked(s.ShowRingShadow);
    // The skin switch (a value that is no truth value has taken the default).
    Form1->SkinData1.SetActive(s.SkinActive);
    const bool skinned = Form1->SkinData1.Active();
    Form1->StyleWindowsClassique1->SetChecked(!skinned);
    Form1->StyleNoctilane1->SetChecked(skinned);
    Form1->Image1->SetVisible(skinned);
    if (reload) ComputeSite();
    CheckBox4->SetChecked(s.DoubleBuffer);
    CheckBox5->SetChecked(s.StencilBuffer);
    RadioButton1->SetChecked(s.SouthUp);
    RadioButton3->SetChecked(s.NorthUp);
    if (const TLanguageInfo* language = LanguageOfStoredNumber(s.Language)) {
      for (TMenuItem* item :
           {Form1->Francais1, Form1->Anglais1, Form1->Espagnol1, Form1->Allemand1})
        item->SetChecked(item == Form1->LanguageItem(language->Name));
      if (reload) LoadLanguage(language->Name);
    }
    for (int i = 0; i < kMapCount; ++i) MapField(i)->SetText(s.Maps[static_cast<size_t>(i)]);
    CheckBox8->SetChecked(s.ShowLibration);
    CheckBox10->SetChecked(s.ShowMercuryPoleAngle);
    CheckBox11->SetChecked(s.ShowVenusPoleAngle);
    CheckBox9->SetChecked(s.ShowMarsMoons);
    CheckBox7->SetChecked(s.ShowSaturnMoons);
  } catch (const std::exception&) {
    // A site outside its ranges ends the reading here; the later keys keep what they hold.
  }
}

void TForm2::ApplyBufferOptions() {
  // The double and stencil buffers of the Jupiter and Saturn viewers follow CheckBox4 and
  // CheckBox5 when the viewers exist; they read the options at each creation.
}

void TForm2::FormCreate(TObject*) {
  ApplySettingsFile(false);
  ApplyBufferOptions();
  ReadCityList();  // a missing list shows the error box; the box stays empty
}

void TForm2::ReadCityList() {
  const bool was = applying_;
  applying_ = true;
  struct Reset {
    bool& flag;
    bool value;
    ~Reset() { flag = value; }
  } reset{applying_, was};
  const std::string text = ville->GetText();
  ville->Items()->Clear();
  const std::vector<std::string> lines = core::ReadCityLines(core::kCityListPath);
  ville->Items()->Assign(core::CityNames(lines));
  if (!lines.empty()) currentCityLine_ = lines.back();
  ville->SetText(text);
}

void TForm2::Button4Click(TObject*) {
  ApplySettingsFile(true);
  ApplyBufferOptions();
  if (Form1) Form1->LoadPlanetTextures();
}

void TForm2::Button2Click(TObject*) {
  ComputeSite();
  if (Form1) Form1->LoadPlanetTextures();
  Close();
}

void TForm2::Button3Click(TObject*) {
  ComputeSite();
  SaveSettingsFile(kSettingsFileName, SettingsFromControls());
}

void TForm2::FormClose(TObject*, TCloseAction&) {
  if (Form1) Form1->PageControl1Change(this);
}

// ---- the city list

void TForm2::villeChange(TObject*) {
  if (applying_) return;
  try {
    const int index = ville->GetItemIndex();
    if (index >= 0) {
      std::string line;
      if (!core::ReadCityLine(core::kCityListPath, index, line))
        return;  // a list shorter than the box
      currentCityLine_ = line;
    }
    core::TSiteFields fields = SiteFields();
    try {
      core::ApplyCityLine(currentCityLine_, fields);
    } catch (...) {
      SetSiteFields(fields);  // the fields before the bad one keep their new values
      throw;
    }
    SetSiteFields(fields);
    ComputeSite();
  } catch (const std::exception&) {
    // A bad city line or a site outside its ranges: the choice is ignored.
  }
}

void TForm2::SpeedButton1Click(TObject*) {
  applying_ = true;
  ville->SetText("");
  applying_ = false;
  Form13->Show();
}

// ---- maps, help and options

void TForm2::PickMap(TEdit* field) {
  TOpenDialog dialog(this);
  dialog.SetFilter("Images (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|Tous les fichiers (*.*)|*.*");
  dialog.SetInitialDir(kMapFolder);
  dialog.SetOptions(ofFileMustExist | ofPathMustExist | ofNoChangeDir | ofHideReadOnly);
  if (dialog.Execute()) field->SetText(dialog.GetFileName());
}

void TForm2::Button10Click(TObject*) {
  for (int i = 0; i < kMapCount; ++i)
    MapField(i)->SetText(DefaultMapFiles()[static_cast<size_t>(i)]);
}

void TForm2::Button15Click(TObject*) {
  const std::string text =
      SettingsHelpText(PageControl1->GetActivePageIndex(), Form1->Francais1->GetChecked());
  Application->MessageBox(text, Application->GetTitle(), MB_OK | MB_ICONINFORMATION);
}

void TForm2::RadioButton3Click(TObject*) {
  const bool north = RadioButton3->GetChecked();
  NV->SetVisible(north);
  SR->SetVisible(!north);
  RecalculateClick(this);
}

void TForm2::CheckBox1Click(TObject*) {
  if (CheckBox1->GetChecked()) {
    CheckBox2->SetEnabled(true);
  } else {
    CheckBox2->SetChecked(false);
    CheckBox2->SetEnabled(false);
  }
}

void TForm2::RecalculateClick(TObject*) {
  if (AllFormsCreated()) Form1->SpeedButton4Click(this);
}

}  // namespace calculator
