#include "calculator/win/main_form.h"

#include "calculator/core/language_table.h"
#include "calculator/core/main_window_texts.h"
#include "calculator/core/pictures.h"
#include "calculator/win/comet_forms.h"
#include "calculator/win/engine_hooks.h"
#include "calculator/win/forms.h"
#include "calculator/win/language_loader.h"
#include "calculator/win/picture_bitmap.h"
#include "calculator/win/plot_canvas.h"
#include "calculator/win/settings_form.h"
#include "calculator/win/splash_form.h"
#include "calculator/win/tool_forms.h"
#include "calculator/win/wininet_fetch.h"
#include "core/files.h"
#include "core/number_text.h"
#include "core/text.h"
#include "sharedwin/window_magnet.h"
#include "skin/win/skin_component.h"
#include "winui/application.h"
#include "winui/form_builder.h"
#include "winui/shell_open.h"

namespace calculator {

using namespace winui;
using namespace sharedwin;
using calculator::ResultLabel;

namespace {

constexpr const char* kHelpFile = "HELPFILES/help_noctilane.chm";
constexpr const char* kHelpMissing = "--> L'aide HELPFILES\\help_noctilane.chm est introuvable.";

// Geometry of the window, in one place.
constexpr int kWidth = 733, kHeight = 480;
constexpr int kPagesLeft = 0, kPagesTop = 38, kPagesWidth = 588, kPagesHeight = 374;
constexpr int kLineHeight = 18;
constexpr int kCalculateWidth = 98, kNowWidth = 101;
constexpr int kTimesLabelWidth = 138, kUtWidth = 80, kLocalWidth = 96;
constexpr int kObservatoryValuesLeft = 120;
// The result labels end here, short of the globe views and the Sun's picture (left 232).
constexpr int kResultsRight = 228;
const std::vector<int> kStatusWidths = {360, 100, 100, 200, 50};

void ReadOnlyField(TEdit& edit) { edit.SetReadOnly(true); }

// The heliocentric plots' legend: a dot in the body's plot colour before each name.
void LegendDot(TPlotColour colour, TPaintBox& dot) {
  dot.OnPaint = [&dot, colour](TObject*) {
    TCanvas& canvas = *dot.Canvas();
    canvas.Pen()->SetColor(clBlack);
    canvas.Brush()->SetColor(TGdiPlotCanvas::ToColor(colour));
    canvas.Ellipse(1, 2, 12, 13);
  };
}

void ChartPanel(TPanel& chart) {
  chart.SetBevelOuter(bvLowered);
  chart.SetShowHint(true);
}

// Aligned at the bottom by its kind: date, clock, Julian day.
void StatusPanels(TStatusBar& bar) {
  bar.SetSizeGrip(false);
  bar.SetAutoHint(true);
  bar.SetPanelWidths(kStatusWidths);
}

// The date and time fields' ranges: each maximum is the value that carries.
std::function<void(TSpinEdit&)> FieldRange(DateTimeField field) {
  return [field](TSpinEdit& edit) {
    edit.SetMinValue(DateTimeFields::Minimum(field));
    edit.SetMaxValue(DateTimeFields::Maximum(field));
    edit.SetValue(DateTimeFields::Minimum(field));
  };
}

// Where the result labels go: the tab, the column and the line.
struct TResultPlace {
  ResultLabel Label;
  const char* Sheet;
  int Left, Line;
};

const TResultPlace kResultPlaces[] = {
    {ResultLabel::ra_sun, "TabSheet4", 8, 0},
    {ResultLabel::dec_sun, "TabSheet4", 8, 1},
    {ResultLabel::dist_sun, "TabSheet4", 8, 2},
    {ResultLabel::longisol, "TabSheet4", 8, 3},
    {ResultLabel::alt_sun, "TabSheet4", 8, 5},
    {ResultLabel::lambda_lune, "TabSheet5", 8, 0},
    {ResultLabel::beta_lune, "TabSheet5", 8, 1},
    {ResultLabel::ra_lune, "TabSheet5", 8, 2},
    {ResultLabel::dec_lune, "TabSheet5", 8, 3},
    {ResultLabel::dist_lune, "TabSheet5", 8, 4},
    {ResultLabel::fracillum_lune, "TabSheet5", 8, 5},
    {ResultLabel::phase_lune, "TabSheet5", 8, 6},
    {ResultLabel::alt_moon, "TabSheet5", 8, 7},
    {ResultLabel::val_firstquart, "TabSheet5", 20, 10},
    {ResultLabel::val_full, "TabSheet5", 20, 12},
    {ResultLabel::val_lastquart, "TabSheet5", 20, 14},
    {ResultLabel::val_nextnew, "TabSheet5", 20, 16},
    {ResultLabel::mc1_mercure, "TabSheet6", 8, 11},
    {ResultLabel::mc1_venus, "TabSheet7", 8, 11},
    {ResultLabel::mc2_venus, "TabSheet7", 8, 12},
    {ResultLabel::mc_mars, "TabSheet8", 8, 11},
    {ResultLabel::mc1_jupi, "TabSheet9", 8, 11},
    {ResultLabel::mc2_jupi, "TabSheet9", 8, 12},
    {ResultLabel::mc3_jupi, "TabSheet9", 8, 13},
    {ResultLabel::mc1_sat, "TabSheet10", 8, 11},
    {ResultLabel::mc2_sat, "TabSheet10", 8, 12},
    {ResultLabel::mc3_sat, "TabSheet10", 8, 13},
};

const char* const kPlanetSheets[] = {"TabSheet6", "TabSheet7", "TabSheet8", "TabSheet9",
                                     "TabSheet10"};
const ResultLabel kPlanetAltitudes[] = {ResultLabel::alt_mercure, ResultLabel::alt_venus,
                                        ResultLabel::alt_mars, ResultLabel::alt_jupiter,
                                        ResultLabel::alt_saturne};

}  // namespace

TForm1::TForm1(TComponent* owner)
    : TForm(owner), SkinData1(&skin::win::ProgramSkinManager().Manage()) {
  // The component is read with the window, before any of it exists: its skin is loaded and the
  // program's windows are skinned from the first one activated (when the settings allow it).
  skin::win::LoadMainSkinData(SkinData1, skin::win::SkinHostProgram::Noctilane);
  SetName("Form1");
  SetCaption("Noctilane ");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu | biMinimize);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, kWidth, kHeight);
  SetShowHint(true);
  BuildLayout();
  BuildMenus();
  BuildResultLabels();

  Timer1 = new TTimer(this);
  Timer1->SetName("Timer1");
  Timer1->SetInterval(1000);
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };

  Inputs.Fields.OnTextChanged = [this](DateTimeField f) { MirrorField(f); };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

namespace {

// A date or time field: its range, its own change handler, Enter calculates.
auto DateTimeFieldRow(TSpinEdit* TForm1::*member, const char* name, int left, int width,
                      DateTimeField f, void (TForm1::*change)(TObject*)) {
  return Row(member, name, "dateheure", {left, 7, width, 22})
      .Set(FieldRange(f))
      .On(change)
      .On(&TSpinEdit::OnKeyDown, &TForm1::jourKeyDown);
}

// The decor picture right of the pages and the date line above them.
std::vector<TFormRow<TForm1>> DateLineRows() {
  return {
      Row(&TForm1::Image1, "Image1", "", {430, kPagesTop, kWidth - 436, kPagesHeight}),
      Row(&TForm1::dateheure, "dateheure", "", {0, 0, kWidth - 6, 36}),
      Row(&TForm1::JvLabel1, "JvLabel1", "dateheure", {6, 11, 100, 16}, "Date JJ/MM/AAAA :"),
      DateTimeFieldRow(&TForm1::jour, "jour", 112, 42, DateTimeField::jour, &TForm1::jourChange),
      DateTimeFieldRow(&TForm1::mois, "mois", 156, 42, DateTimeField::mois, &TForm1::moisChange),
      DateTimeFieldRow(&TForm1::annee, "annee", 200, 56, DateTimeField::annee,
                       &TForm1::anneeChange),
      Row(&TForm1::JvLabel2, "JvLabel2", "dateheure", {268, 11, 100, 16}, "Heure HH/MM/SS :"),
      DateTimeFieldRow(&TForm1::HH, "HH", 372, 42, DateTimeField::HH, &TForm1::HHChange),
      DateTimeFieldRow(&TForm1::MM, "MM", 416, 42, DateTimeField::MM, &TForm1::MMChange),
      DateTimeFieldRow(&TForm1::SS, "SS", 460, 42, DateTimeField::SS, &TForm1::SSChange),
      Row(&TForm1::SpeedButton4, "SpeedButton4", "dateheure", {514, 5, kCalculateWidth, 26},
          "&Calculer")
          .On(&TForm1::SpeedButton4Click),
      Row(&TForm1::SpeedButton5, "SpeedButton5", "dateheure", {618, 5, kNowWidth, 26},
          "&Maintenant")
          .On(&TForm1::SpeedButton5Click),
  };
}

// The main pages and, on the planet page, the body tabs.
std::vector<TFormRow<TForm1>> PageRows() {
  return {
      Row(&TForm1::PageControl1, "PageControl1", "",
          {kPagesLeft, kPagesTop, kPagesWidth, kPagesHeight})
          .On(&TForm1::PageControl1Change),
      Row(&TForm1::TabSheet1, "TabSheet1", "PageControl1", {}, "--> Planètes"),
      Row(&TForm1::TabSheet2, "TabSheet2", "PageControl1", {}, "--> Diamètre Apparent"),
      Row(&TForm1::TabSheet11, "TabSheet11", "PageControl1", {}, "--> Lever/Passage/Coucher"),
      Row(&TForm1::TabSheet3, "TabSheet3", "PageControl1", {},
          "--> Position Héliocentrique des Planètes"),
      // The body tabs.
      Row(&TForm1::PageControl2, "PageControl2", "TabSheet1",
          {0, 0, kPagesWidth - 8, kPagesHeight - 30})
          .On(&TForm1::PageControl2Change),
      Row(&TForm1::TabSheet4, "TabSheet4", "PageControl2", {}, "Soleil"),
      Row(&TForm1::TabSheet5, "TabSheet5", "PageControl2", {}, "Lune"),
      Row(&TForm1::TabSheet6, "TabSheet6", "PageControl2", {}, "Mercure"),
      Row(&TForm1::TabSheet7, "TabSheet7", "PageControl2", {}, "Vénus"),
      Row(&TForm1::TabSheet8, "TabSheet8", "PageControl2", {}, "Mars"),
      Row(&TForm1::TabSheet9, "TabSheet9", "PageControl2", {}, "Jupiter"),
      Row(&TForm1::TabSheet10, "TabSheet10", "PageControl2", {}, "Saturne"),
  };
}

// The Sun tab's picture panel and its hint (the pictures arrive with the solar downloads), the
// Moon tab's phase captions.
std::vector<TFormRow<TForm1>> SunMoonRows() {
  return {
      Row<TPanel>("Panel28", "TabSheet4", {232, 8, 313, 249}).Set([](TPanel& p) {
        p.SetBevelOuter(bvLowered);
      }),
      Row(&TForm1::Image4, "Image4", "Panel28", {2, 2, 309, 226}),
      Row(&TForm1::Memo1, "Memo1", "Panel28", {40, 100, 233, 40}),
      Row(&TForm1::ProgressBar, "ProgressBar", "Panel28", {20, 206, 273, 16}),
      Row(&TForm1::Label30, "Label30", "Panel28", {4, 230, 305, 16}),
      Row<TLabel>("lbl_firstquart", "TabSheet5", {8, 9 * kLineHeight + 8, 200, 16},
                  "Premier quartier :"),
      Row<TLabel>("lbl_full", "TabSheet5", {8, 11 * kLineHeight + 8, 200, 16}, "Pleine Lune :"),
      Row<TLabel>("lbl_lastquart", "TabSheet5", {8, 13 * kLineHeight + 8, 200, 16},
                  "Dernier quartier :"),
      Row<TLabel>("lbl_nextnew", "TabSheet5", {8, 15 * kLineHeight + 8, 200, 16},
                  "Nouvelle lune :"),
  };
}

// Apparent diameters: the five charts with their fields.
std::vector<TFormRow<TForm1>> DiameterRows() {
  return {
      Row<TPanel>("Chart4", "TabSheet2", {8, 8, 169, 137}, "Mercure").Set(ChartPanel),
      Row<TPanel>("Chart3", "TabSheet2", {193, 8, 169, 137}, "Vénus").Set(ChartPanel),
      Row<TPanel>("Chart2", "TabSheet2", {378, 8, 169, 137}, "Mars").Set(ChartPanel),
      Row<TPanel>("Chart5", "TabSheet2", {8, 176, 169, 137}, "Jupiter").Set(ChartPanel),
      Row<TPanel>("Chart7", "TabSheet2", {193, 176, 169, 137}, "Saturne").Set(ChartPanel),
      Row<TEdit>("appmercure", "TabSheet2", {8, 148, 100, 21}).Set(ReadOnlyField),
      Row<TLabel>("appmercure_unit", "TabSheet2", {112, 151, 10, 16}, "\""),
      Row<TEdit>("appvenus", "TabSheet2", {193, 148, 100, 21}).Set(ReadOnlyField),
      Row<TLabel>("appvenus_unit", "TabSheet2", {297, 151, 10, 16}, "\""),
      Row<TEdit>("appmars", "TabSheet2", {378, 148, 100, 21}).Set(ReadOnlyField),
      Row<TLabel>("appmars_unit", "TabSheet2", {482, 151, 10, 16}, "\""),
      Row<TEdit>("appjupi", "TabSheet2", {8, 316, 100, 21}).Set(ReadOnlyField),
      Row<TLabel>("appjupi_unit", "TabSheet2", {112, 319, 10, 16}, "\""),
      Row<TEdit>("appsaturne", "TabSheet2", {193, 316, 100, 21}).Set(ReadOnlyField),
      Row<TLabel>("appsaturne_unit", "TabSheet2", {297, 319, 10, 16}, "\""),
  };
}

// Rise, transit and set: the observatory, the table and its button.
std::vector<TFormRow<TForm1>> RiseSetRows() {
  return {
      Row(&TForm1::Label6, "Label6", "TabSheet11", {8, 8, 150, 16}, "Observatoire :"),
      Row(&TForm1::Label9, "Label9", "TabSheet11", {20, 30, 90, 16}, "Latitude :"),
      Row(&TForm1::Label21, "Label21", "TabSheet11", {120, 30, 120, 16}),
      Row(&TForm1::Label11, "Label11", "TabSheet11", {20, 48, 90, 16}, "Longitude :"),
      Row(&TForm1::Label22, "Label22", "TabSheet11", {120, 48, 120, 16}),
      Row(&TForm1::Label15, "Label15", "TabSheet11", {20, 66, 90, 16}, "Altitude :"),
      Row(&TForm1::Label23, "Label23", "TabSheet11", {120, 66, 120, 16}),
      Row(&TForm1::Label17, "Label17", "TabSheet11", {20, 84, 90, 16}, "Fuseau horaire :"),
      Row(&TForm1::Label24, "Label24", "TabSheet11", {120, 84, 120, 16}),
      Row(&TForm1::Button2, "Button2", "TabSheet11", {300, 36, 260, 25},
          "Configurer la position de l'observatoire")
          .On(&TForm1::Button2Click),
      Row(&TForm1::grid, "grid", "TabSheet11", {8, 108, 464, 187}),
      Row<TPanel>("Panel12", "TabSheet11", {8, 300, 564, 36}),
      Row(&TForm1::SpeedButton2, "SpeedButton2", "Panel12", {4, 5, 224, 26},
          "Calculer les Heures de Levers...")
          .On(&TForm1::SpeedButton2Click),
      Row(&TForm1::Label18, "Label18", "Panel12", {236, 11, kTimesLabelWidth, 16},
          "Afficher les horaires en "),
      Row(&TForm1::RadioButton1, "RadioButton1", "Panel12", {378, 9, kUtWidth, 18}, "Heure TU")
          .On(&TForm1::RadioButton1Click),
      Row(&TForm1::RadioButton2, "RadioButton2", "Panel12", {462, 9, kLocalWidth, 18},
          "Heure locale")
          .On(&TForm1::RadioButton2Click),
  };
}

// Heliocentric positions: the two plots, their legend and options.
std::vector<TFormRow<TForm1>> HeliocentricRows() {
  return {
      Row(&TForm1::PaintBox2, "PaintBox2", "TabSheet3", {4, 4, 281, 257}),
      Row(&TForm1::PaintBox1, "PaintBox1", "TabSheet3", {291, 4, 281, 257}),
      Row<TPaintBox>("HelioDot1", "TabSheet3", {8, 268, 13, 16}).Set([](TPaintBox& dot) {
        LegendDot(kSunColour, dot);
      }),
      Row<TLabel>("Label7", "TabSheet3", {23, 268, 56, 16}, "Soleil"),
      Row<TPaintBox>("HelioDot2", "TabSheet3", {80, 268, 13, 16}).Set([](TPaintBox& dot) {
        LegendDot(kMercuryColour, dot);
      }),
      Row<TLabel>("Label8", "TabSheet3", {95, 268, 56, 16}, "Mercure"),
      Row<TPaintBox>("HelioDot3", "TabSheet3", {152, 268, 13, 16}).Set([](TPaintBox& dot) {
        LegendDot(kVenusColour, dot);
      }),
      Row<TLabel>("Label10", "TabSheet3", {167, 268, 56, 16}, "Vénus"),
      Row<TPaintBox>("HelioDot4", "TabSheet3", {224, 268, 13, 16}).Set([](TPaintBox& dot) {
        LegendDot(kEarthColour, dot);
      }),
      Row<TLabel>("Label12", "TabSheet3", {239, 268, 56, 16}, "Terre"),
      Row<TPaintBox>("HelioDot5", "TabSheet3", {296, 268, 13, 16}).Set([](TPaintBox& dot) {
        LegendDot(kMarsColour, dot);
      }),
      Row<TLabel>("Label13", "TabSheet3", {311, 268, 56, 16}, "Mars"),
      Row<TPaintBox>("HelioDot6", "TabSheet3", {368, 268, 13, 16}).Set([](TPaintBox& dot) {
        LegendDot(kJupiterColour, dot);
      }),
      Row<TLabel>("Label14", "TabSheet3", {383, 268, 56, 16}, "Jupiter"),
      Row<TPaintBox>("HelioDot7", "TabSheet3", {440, 268, 13, 16}).Set([](TPaintBox& dot) {
        LegendDot(kSaturnColour, dot);
      }),
      Row<TLabel>("Label32", "TabSheet3", {455, 268, 56, 16}, "Saturne"),
      Row(&TForm1::CheckBox1, "CheckBox1", "TabSheet3", {8, 296, 150, 18}, "Afficher les axes."),
      Row(&TForm1::CheckBox3, "CheckBox3", "TabSheet3", {170, 296, 160, 18},
          "Afficher les orbites."),
      Row(&TForm1::Button1, "Button1", "TabSheet3", {452, 292, 120, 25}, "Animation...")
          .On(&TForm1::Button1Click),
  };
}

}  // namespace

void TForm1::BuildLayout() {
  // One table of the groups' rows: every control exists before any handler is bound.
  std::vector<TFormRow<TForm1>> rows;
  for (const auto& group : {DateLineRows(), PageRows(), SunMoonRows(), DiameterRows(),
                            RiseSetRows(), HeliocentricRows()})
    rows.insert(rows.end(), group.begin(), group.end());
  rows.push_back(Row(&TForm1::StatusBar1, "StatusBar1", "", {0, 0, 200, 19}).Set(StatusPanels));
  BuildForm(*this, rows);

  PageControl1->SetTabPosition(tpBottom);
  PageControl2->SetStyle(tsButtons);
  PageControl2->SetMultiLine(true);
  PageControl2->SetTabWidth(78);
  PageControl1->SetActivePage(TabSheet1);
  PageControl2->SetActivePage(TabSheet4);

  // The rise/transit/set table: four columns, eight rows of 22 pixels.
  grid->SetColCount(4);
  grid->SetRowCount(8);
  grid->SetDefaultRowHeight(22);
  grid->SetColWidths(0, 120);
  for (int c = 1; c < 4; ++c) grid->SetColWidths(c, 110);
  grid->SetScrollBars(ssNone);
  RadioButton1->SetChecked(true);
  Label18->SetAutoSize(false);  // room for the longer translations
  dateLine_.emplace(std::initializer_list<TControl*>{JvLabel1, jour, mois, annee, JvLabel2, HH, MM,
                                                     SS, SpeedButton4, SpeedButton5});
  timesLine_.emplace(
      std::initializer_list<TControl*>{SpeedButton2, Label18, RadioButton1, RadioButton2});

  Memo1->SetReadOnly(true);
  Memo1->SetBorderStyle(bsNone);
  Memo1->SetParentColor(true);
  Memo1->Lines()->SetText("Cliquer droit pour télécharger\r\nl'apparence du soleil");
  Memo1->SetAlignment(taCenter);
  Image4->SetProportional(true);
  Image4->SetCenter(true);
  ProgressBar->Hide();
  Label30->Font()->SetColor(clBlue);
  Label30->Font()->SetStyle(fsUnderline);
  Label30->SetCursor(crHandPoint);
  Label30->OnClick = [](TObject*) { OpenAddress(kSolarPicturesPage); };
  SolarFetch = WinInetFetch(ProgressOf(ProgressBar));

  Image1->SetStretch(true);
  AssignPicture(*Image1->Picture(), RenderDecorPicture(Image1->GetWidth(), Image1->GetHeight()));

  SpeedButton4->SetShowHint(true);
  SpeedButton5->SetShowHint(true);

  CheckBox3->SetChecked(true);  // the orbits are shown, the axes not
  TSkyViews::TPlaces places;
  places.Sheets = {TabSheet5, TabSheet6, TabSheet7, TabSheet8, TabSheet9, TabSheet10};
  places.InnerPlot = PaintBox2;
  places.OuterPlot = PaintBox1;
  places.ShowAxes = CheckBox1;
  places.ShowOrbits = CheckBox3;
  for (int i = 0; i < 5; ++i) places.BubbleCharts[i] = Find<TPanel>(kBubbleCharts[i].Chart);
  places.Texts = &Inputs.LanguageTexts;
  SkyViews = std::make_unique<TSkyViews>(this, places, State, [this] { SpeedButton4Click(); });
}

namespace {
std::array<std::string, kMapCount> SettingsMaps() {
  std::array<std::string, kMapCount> maps;
  for (int i = 0; i < kMapCount; ++i)
    maps[static_cast<size_t>(i)] = Form2->MapFields()[static_cast<size_t>(i)]->GetText();
  return maps;
}
}  // namespace

void TForm1::DecodePlanetTexturesAhead() { SkyViews->DecodeTexturesAhead(SettingsMaps(), ""); }

void TForm1::LoadPlanetTextures(bool reread) {
  if (startingUp_) return;
  // Relative names are taken from the program folder, the current folder of the program.
  const std::string message = SkyViews->LoadTextures(SettingsMaps(), "", reread);
  if (message.empty() || (message == shownMapMessage_ && !reread)) {
    shownMapMessage_ = message;
    return;
  }
  shownMapMessage_ = message;
  Application->MessageBox(message, Application->GetTitle(), MB_OK | MB_ICONWARNING);
}

void TForm1::BuildMenus() {
  MainMenu1 = new TMainMenu(this);
  MainMenu1->SetName("MainMenu1");
  auto item = [this](TMenuItem* parent, const char* name, const char* caption,
                     void (TForm1::*handler)(TObject*) = nullptr, TShortCut shortCut = 0) {
    TNotifyEvent click;
    if (handler) click = [this, handler](TObject* s) { (this->*handler)(s); };
    return MainMenu1->AddItem(parent, name, caption, click, shortCut);
  };
  Programme1 = item(nullptr, "Programme1", "Programme");
  Langue1 = item(Programme1, "Langue1", "Langue");
  Francais1 = item(Langue1, "Francais1", "FR Français", &TForm1::Francais1Click);
  Anglais1 = item(Langue1, "Anglais1", "UK Anglais", &TForm1::Anglais1Click);
  Allemand1 = item(Langue1, "Allemand1", "DE Allemand", &TForm1::Allemand1Click);
  Espagnol1 = item(Langue1, "Espagnol1", "ES Español", &TForm1::Espagnol1Click);
  Italien1 = item(Langue1, "Italien1", "IT Italien", &TForm1::Italien1Click);
  AUUkrainien1 = item(Langue1, "AUUkrainien1", "UA Ukrainien", &TForm1::AUUkrainien1Click);
  RURusse1 = item(Langue1, "RURusse1", "RU Russe", &TForm1::RURusse1Click);
  Francais1->SetChecked(true);
  Affichage1 = item(Programme1, "Affichage1", "Affichage");
  StyleNoctilane1 =
      item(Affichage1, "StyleNoctilane1", "Style Noctilane", &TForm1::StyleNoctilane1Click);
  StyleWindowsClassique1 = item(Affichage1, "StyleWindowsClassique1", "Style Windows Classique",
                                &TForm1::StyleWindowsClassique1Click);
  StyleNoctilane1->SetChecked(true);
  item(Programme1, "N2", "-");
  Ressourcesenligne1 = item(Programme1, "Ressourcesenligne1", "Ressources en ligne");
  ElmentsdeComtes1 = item(Ressourcesenligne1, "ElmentsdeComtes1", "Eléments des Comètes",
                          &TForm1::ElmentsdeComtes1Click);
  Elmentsdastrodes1 = item(Ressourcesenligne1, "Elmentsdastrodes1", "Eléments des astéroïdes",
                           &TForm1::Elmentsdastrodes1Click);
  Elmentsdastrodes1->SetVisible(false);
  SiteInternetNoctilane1 = item(Programme1, "SiteInternetNoctilane1", "Site Internet \"Noctilane\"",
                                &TForm1::SiteInternetNoctilane1Click);
  item(Programme1, "N3", "-");
  Quitter1 = item(Programme1, "Quitter1", "Quitter", &TForm1::Quitter1Click);

  Outils1 = item(nullptr, "Outils1", "Outils");
  Configuration1 = item(Outils1, "Configuration1", "Configuration", &TForm1::Configuration1Click,
                        ShortCut(VK_F5, 0));
  Animation1 =
      item(Outils1, "Animation1", "Animation", &TForm1::Animation1Click, ShortCut(VK_F6, 0));
  item(Outils1, "N4", "-");
  Gnrerunfichierdersultats1 =
      item(Outils1, "Gnrerunfichierdersultats1", "Générateur d'éphémérides...",
           &TForm1::Gnrerunfichierdersultats1Click);
  item(Outils1, "N5", "-");
  HeuredupassageaumridiendelaGTR1 =
      item(Outils1, "HeuredupassageaumridiendelaGTR1", "Heure du passage de la GTR",
           &TForm1::HeuredupassageaumridiendelaGTR1Click);
  Passageaumridien1 =
      item(Outils1, "Passageaumridien1", "Passage au méridien", &TForm1::Passageaumridien1Click);
  item(Outils1, "N6", "-");
  Comtes1 = item(Outils1, "Comtes1", "Comètes", &TForm1::Comtes1Click);
  Astroides1 = item(Outils1, "Astroides1", "Astéroïdes...", &TForm1::Astroides1Click);
  Astroides1->SetVisible(false);
  item(Outils1, "N7", "-");
  Positiondesplantessurleplandelcliptique1 =
      item(Outils1, "Positiondesplantessurleplandelcliptique1",
           "Position des planètes sur le plan de l'écliptique",
           &TForm1::Positiondesplantessurleplandelcliptique1Click);

  Pellary1 = item(nullptr, "Pellary1", "Pellary");
  LancerPellary1 = item(Pellary1, "LancerPellary1", "Lancer Pellary", &TForm1::LancerPellary1Click);

  N1 = item(nullptr, "N1", "?");
  Aide1 = item(N1, "Aide1", "Aide", &TForm1::Aide1Click, ShortCut(VK_F1, 0));
  Aide1->SetVisible(false);  // hidden; F1 still opens the help
  OpenGLinfo1 = item(N1, "OpenGLinfo1", "OpenGL Info ");
  OpenGLinfo1->SetVisible(false);
  Apropos1 = item(N1, "Apropos1", "A propos ?", &TForm1::Apropos1Click);
  SetMenu(MainMenu1);

  // The globe tabs' menu.
  PopupMenu4 = new TPopupMenu(this);
  PopupMenu4->SetName("PopupMenu4");
  auto popup = [this](TPopupMenu* menu, const char* name, const char* caption,
                      void (TForm1::*handler)(TObject*) = nullptr) {
    TNotifyEvent click;
    if (handler) click = [this, handler](TObject* s) { (this->*handler)(s); };
    return menu->AddItem(nullptr, name, caption, click);
  };
  CopierdanslePressepapierlappdelaPlante1 = popup(
      PopupMenu4, "CopierdanslePressepapierlappdelaPlante1", "Copier l'apparence de la planète...",
      &TForm1::CopierdanslePressepapierlappdelaPlante1Click);
  CopierMC1 = popup(PopupMenu4, "CopierMC1", "Copier MC + Date/Heure UT de la planète...",
                    &TForm1::CopierMC1Click);
  popup(PopupMenu4, "N8", "-");
  Configuration2 =
      popup(PopupMenu4, "Configuration2", "Configuration...", &TForm1::Configuration2Click);
  Animer1 = popup(PopupMenu4, "Animer1", "Animation/Suivi de la planète...", &TForm1::Animer1Click);
  for (TTabSheet* sheet : {TabSheet5, TabSheet6, TabSheet7, TabSheet8, TabSheet9, TabSheet10})
    sheet->SetPopupMenu(PopupMenu4);

  // The solar picture's menu.
  PopupMenu5 = new TPopupMenu(this);
  PopupMenu5->SetName("PopupMenu5");
  popup(PopupMenu5, "EIT3041", "Soleil : SoHo EIT 304 ", &TForm1::EIT3041Click);
  popup(PopupMenu5, "SoleilMDIContinuum1", "Soleil : SoHo MDI Continuum ",
        &TForm1::SoleilMDIContinuum1Click);
  popup(PopupMenu5, "N9", "-");
  Configuration3 =
      popup(PopupMenu5, "Configuration3", "Configuration...", &TForm1::Configuration3Click);
  Find<TPanel>("Panel28")->SetPopupMenu(PopupMenu5);
  Memo1->SetPopupMenu(PopupMenu5);
  Image4->SetPopupMenu(PopupMenu5);
}

void TForm1::BuildResultLabels() {
  // Each result keeps the whole room left of the globe view or the Sun's picture, whatever its
  // value: a label sized to the text of one calculation would cut a wider value of the next.
  auto place = [this](ResultLabel label, const char* sheet, int left, int line) {
    auto* control = static_cast<TLabel*>(
        BuildForm(*this, Row<TLabel>(std::string(calculator::LabelName(label)), sheet,
                                     {left, 8 + line * kLineHeight, 216, 16})));
    control->SetAutoSize(false);
    control->SetWidth(kResultsRight - left);
    resultControls_[static_cast<int>(label)] = control;
  };
  for (const TResultPlace& p : kResultPlaces) place(p.Label, p.Sheet, p.Left, p.Line);
  for (int planet = 0; planet < engine::kPlanetCount; ++planet) {
    for (int k = 0; k < calculator::kPlanetLabelCount - 1; ++k)
      place(calculator::PlanetResultLabel(planet, static_cast<calculator::PlanetLabel>(k)),
            kPlanetSheets[planet], 8, k);
    place(kPlanetAltitudes[planet], kPlanetSheets[planet], 8, 10);
    const ResultLabel field =
        calculator::PlanetResultLabel(planet, calculator::PlanetLabel::DiameterField);
    resultControls_[static_cast<int>(field)] =
        FindComponent(calculator::LabelName(field))
            ? static_cast<TControl*>(FindComponent(calculator::LabelName(field)))
            : nullptr;
  }
  // The globe views' menu (copy to the clipboard, settings, animation).
  for (int v = 0; v < kGlobeViewCount; ++v)
    SkyViews->View(static_cast<TGlobeView>(v))->SetPopupMenu(PopupMenu4);
}

TSpinEdit* TForm1::FieldControl(DateTimeField field) const {
  switch (field) {
    case DateTimeField::jour:
      return jour;
    case DateTimeField::mois:
      return mois;
    case DateTimeField::annee:
      return annee;
    case DateTimeField::HH:
      return HH;
    case DateTimeField::MM:
      return MM;
    case DateTimeField::SS:
      return SS;
  }
  return nullptr;
}

void TForm1::FitTexts() {
  for (TLabel* label : {JvLabel1, JvLabel2, Label6, Label9, Label11, Label15, Label17})
    FitLabel(*label);
  // The date bar: the fields follow their labels; the two buttons give up width when the line
  // would leave the bar.
  SpeedButton4->SetWidth(kCalculateWidth);
  SpeedButton5->SetWidth(kNowWidth);
  const int over = dateLine_->Apply() - (dateheure->GetWidth() - 8);
  if (over > 0) {
    SpeedButton4->SetWidth(kCalculateWidth - (over + 1) / 2);
    SpeedButton5->SetWidth(kNowWidth - (over + 1) / 2);
    dateLine_->Apply();
  }

  // The observatory: the values after the longest name.
  int valuesLeft = kObservatoryValuesLeft;
  for (TLabel* name : {Label9, Label11, Label15, Label17})
    valuesLeft = std::max(valuesLeft, name->GetLeft() + name->GetWidth() + 8);
  for (TLabel* value : {Label21, Label22, Label23, Label24}) value->SetLeft(valuesLeft);

  // "Afficher les horaires en" and its two choices.
  Label18->SetWidth(std::max(kTimesLabelWidth, ShownTextWidth(*Label18, Label18->GetCaption())));
  RadioButton1->SetWidth(std::max(kUtWidth, ButtonWidthFor(*RadioButton1)));
  RadioButton2->SetWidth(std::max(kLocalWidth, ButtonWidthFor(*RadioButton2)));
  if (timesLine_->Apply() > RadioButton2->Parent()->GetClientWidth() - 4) {
    // Too long for the panel: each as wide as its text, one after the other.
    Label18->SetWidth(ShownTextWidth(*Label18, Label18->GetCaption()));
    RadioButton1->SetWidth(ButtonWidthFor(*RadioButton1));
    RadioButton2->SetWidth(ButtonWidthFor(*RadioButton2));
    RadioButton1->SetLeft(Label18->GetLeft() + Label18->GetWidth() + 4);
    RadioButton2->SetLeft(RadioButton1->GetLeft() + RadioButton1->GetWidth() + 4);
  }

  // The pages keep their width in every language: grown, they would leave a band beside the body
  // pages and cover the picture; each language's tab texts are short enough for one line.
  PageControl1->SetWidth(kPagesWidth);

  // The status panels: the date, the clock and the Julian day as wide as their longest texts;
  // the hint panel as wide as the longest text it shows, taken from the last panel, which is
  // always empty, when the bar has no other room.
  auto font = reinterpret_cast<HFONT>(
      StatusBar1->WindowHandle() ? SendMessageW(StatusBar1->WindowHandle(), WM_GETFONT, 0, 0) : 0);
  if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  constexpr int kPanelMargin = 12;
  const TLanguageTexts& t = Inputs.LanguageTexts;
  std::vector<int> widths = kStatusWidths;
  const std::string longest[] = {StatusDateText(t.Date, 28, 12, 2026),
                                 StatusClockText(t.Time, 23, 59, 59),
                                 t.JulianDay + " 2461387.18539352"};
  int rest = GetClientWidth();
  for (int i = 1; i <= 3; ++i) {
    widths[i] = InkWidth(font, longest[i - 1]) + kPanelMargin;
    rest -= widths[i];
  }
  int hints = 0;
  for (const std::string& text : StatusHintTexts())
    hints = std::max(hints, InkWidth(font, text) + kPanelMargin);
  widths[0] = std::max(rest - kStatusWidths[4], std::min(hints, rest));
  widths[4] = std::max(0, rest - widths[0]);
  for (int i = 0; i < StatusBar1->Panels()->Count(); ++i)
    StatusBar1->Panels()->Items(i)->SetWidth(widths[static_cast<size_t>(i)]);
}

std::vector<std::string> TForm1::StatusHintTexts() const {
  // The hints of the controls (the status bar shows the one under the mouse), both hints of the
  // width buttons, and the animation's text.
  std::vector<std::string> texts;
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TControl*>(Components(i)); c && !c->GetHint().empty())
      texts.push_back(GetLongHint(c->GetHint()));
  const TLanguageTexts& t = Inputs.LanguageTexts;
  for (const std::string* text : {&t.EnlargeHint, &t.ReduceHint, &t.AnimationRunning})
    texts.push_back(*text);
  return texts;
}

TMenuItem* TForm1::LanguageItem(std::string_view name) const {
  const TLanguageInfo* language = FindLanguage(name);
  return language ? dynamic_cast<TMenuItem*>(FindComponent(language->MenuItem)) : nullptr;
}

// ---- start and end

void TForm1::FormCreate(TObject*) {
  // Numbers are written and read with "." everywhere in this program (core/number_text), so
  // there is no process-wide separator to set.
  for (const TLanguageInfo& language : Languages())
    LanguageItem(language.Name)->SetEnabled(core::FileExists(std::string(language.FileName)));
  // The phase dates name their month as the user's locale does.
  for (int m = 0; m < 12; ++m) {
    wchar_t name[80];
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME1 + m, name, 80) > 1)
      Inputs.Months[static_cast<size_t>(m)] = core::WideToUtf8(name);
  }
  SpeedButton5Click(this);
}

void TForm1::FormShow(TObject*) {
  // The maps are decoded while the splash waits; the settings read of the start-up sequence
  // takes them.
  DecodePlanetTexturesAhead();
  // The sequence applies the settings twice; each would load the maps (and show a failure).
  startingUp_ = true;
  try {
    Form7->ShowModal();
  } catch (...) {
    startingUp_ = false;
    throw;
  }
  startingUp_ = false;
  // The start-up sequence has read the settings, and with them the maps' names.
  LoadPlanetTextures();
  // Skinned now, before the window is shown: skinned when first activated, it would stand on the
  // screen unpainted while its skin is made, its controls black rectangles.
  skin::win::TWinSkinManager& skins = skin::win::ProgramSkinManager();
  if (skins.Manage().SkinOn) skins.SkinWindow(Handle());
}

void TForm1::FormClose(TObject*, TCloseAction& action) {
  // Every close saves the settings; a site the settings cannot hold keeps the window open.
  try {
    Form2->Button3Click(this);
  } catch (const std::exception& e) {
    Application->HandleException(e);
    action = caNone;
  }
}

void TForm1::WndProc(TMessage& m) {
  // The window magnet: the window snaps to the edges of the work area.
  if (sharedwin::HandleWindowMagnet(m)) return;
  TForm::WndProc(m);
}

// ---- date and time fields

void TForm1::FieldChanged(DateTimeField field) {
  // The date lives in Inputs.Fields; a spin field shows it and hands on what the user types. The
  // text a field takes from Inputs.Fields comes back here unchanged and changes nothing.
  Inputs.Fields.TypeText(field, FieldControl(field)->GetText());
}

namespace {

// Whether the window covers the whole of the control on the screen.
bool Covers(TForm* cover, TControl* control) {
  if (!cover || !cover->HandleAllocated() || !IsWindowVisible(cover->Handle())) return false;
  RECT outer{}, inner{};
  GetWindowRect(cover->Handle(), &outer);
  GetWindowRect(control->Handle(), &inner);
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

void TForm1::MirrorField(DateTimeField field) {
  TSpinEdit* edit = FieldControl(field);
  if (!edit) return;
  if (edit->HandleAllocated() && Covers(fieldCover_, edit)) {
    // Under Wine each text set and paint of a field asks the window server a dozen times, once
    // a minute through a searched day, for a field nobody sees: it takes its text once shown.
    staleFields_[static_cast<size_t>(field)] = true;
    return;
  }
  staleFields_[static_cast<size_t>(field)] = false;
  edit->SetText(Inputs.Fields.Text(field));
}

void TForm1::SetFieldCover(TForm* cover) {
  fieldCover_ = cover;
  for (int f = 0; f < kDateTimeFieldCount; ++f)
    if (staleFields_[static_cast<size_t>(f)]) MirrorField(static_cast<DateTimeField>(f));
}

void TForm1::jourChange(TObject*) { FieldChanged(DateTimeField::jour); }
void TForm1::moisChange(TObject*) { FieldChanged(DateTimeField::mois); }
void TForm1::anneeChange(TObject*) { FieldChanged(DateTimeField::annee); }
void TForm1::HHChange(TObject*) { FieldChanged(DateTimeField::HH); }
void TForm1::MMChange(TObject*) { FieldChanged(DateTimeField::MM); }
void TForm1::SSChange(TObject*) { FieldChanged(DateTimeField::SS); }

void TForm1::jourKeyDown(TObject*, WORD& key, TShiftState) {
  if (key == VK_RETURN) SpeedButton4Click(this);
}

// ---- the calculation

void TForm1::PrepareInputs() {
  Inputs.TimeSettings = Form2->TimeSettings();
  Inputs.JupiterPageActive = PageControl2->GetActivePage() == TabSheet9;
}

void TForm1::SpeedButton4Click(TObject*) {
  if (!AllFormsCreated()) return;
  PrepareInputs();
  try {
    Calculate(Inputs, State, NoctilaneSatxyfm());
  } catch (...) {
    ApplyResultTexts();  // what the steps before the error computed is shown
    throw;
  }
  SwitchOffSatelliteOptionsOutsideLibraryYears(State.Satellites);
  ApplyResultTexts();
  // The scenes are oriented after the satellites are placed, then the plots are drawn.
  SkyViews->Update(Form2->DisplayOptions());
  if (Form6) Form6->SetPoints(EclipticChartPoints(State));
}

void TForm1::ApplyResultTexts() {
  for (int i = 0; i < calculator::kResultLabelCount; ++i) {
    const auto label = static_cast<ResultLabel>(i);
    if (!State.Texts.IsWritten(label)) continue;
    const std::string text = State.Texts.Text(label, Inputs.LanguageTexts, Inputs.Months);
    if (label == ResultLabel::StatusJulianDay) {
      StatusBar1->Panels()->Items(3)->SetText(text);
    } else if (TControl* c = resultControls_[static_cast<size_t>(i)]) {
      if (c->GetText() != text) c->SetText(text);
    }
  }
}

void TForm1::SpeedButton5Click(TObject*) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  using F = DateTimeField;
  Inputs.Fields.SetValue(F::jour, now.wDay);
  Inputs.Fields.SetValue(F::mois, now.wMonth);
  Inputs.Fields.SetValue(F::annee, now.wYear);
  Inputs.Fields.SetValue(F::HH, now.wHour);
  Inputs.Fields.SetValue(F::MM, now.wMinute);
  Inputs.Fields.SetValue(F::SS, now.wSecond);
  StatusBar1->Panels()->Items(1)->SetText(
      StatusDateText(Inputs.LanguageTexts.Date, now.wDay, now.wMonth, now.wYear));
}

void TForm1::Timer1Timer(TObject*) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  StatusBar1->Panels()->Items(2)->SetText(
      StatusClockText(Inputs.LanguageTexts.Time, now.wHour, now.wMinute, now.wSecond));
}

// ---- pages

void TForm1::PageControl1Change(TObject*) {
  const TLanguageTexts& t = Inputs.LanguageTexts;
  grid->SetCells(1, 0, t.RiseHeader);
  grid->SetCells(2, 0, t.TransitHeader);
  grid->SetCells(3, 0, t.SetHeader);
  const std::string* names[] = {&t.SunName,  &t.MoonName,    &t.MercuryName, &t.VenusName,
                                &t.MarsName, &t.JupiterName, &t.SaturnName};
  for (int row = 1; row <= 7; ++row) grid->SetCells(0, row, *names[row - 1]);
  Label21->SetCaption(ObservatoryAngleText(Inputs.Observer.Latitude));
  Label22->SetCaption(ObservatoryAngleText(Inputs.Observer.Longitude));
  Label23->SetCaption(core::FloatToStr(Form2->AltitudeValue()));
  Label24->SetCaption(TimeZoneText(Form2->tu->GetValue(), Form2->tu_min->GetValue()));
}

void TForm1::PageControl2Change(TObject*) {
  if (PageControl2->GetActivePage() == TabSheet9) SpeedButton4Click(this);
  CopierMC1->SetEnabled(PageControl2->GetActivePage() != TabSheet5);
}

void TForm1::SpeedButton2Click(TObject*) {
  if (!AllFormsCreated()) return;
  ComputeRiseTransitSetTable(*this);
  SpeedButton4Click(this);
}

void TForm1::RadioButton1Click(TObject*) {
  if (AllFormsCreated()) SpeedButton2Click(this);
}
void TForm1::RadioButton2Click(TObject*) {
  if (AllFormsCreated()) SpeedButton2Click(this);
}

// ---- other windows

void TForm1::Button1Click(TObject*) { Form3->Show(); }
void TForm1::Button2Click(TObject*) {
  Form2->PageControl1->SetActivePageIndex(0);
  Form2->Show();
}
void TForm1::Configuration1Click(TObject*) { Form2->Show(); }
void TForm1::Configuration2Click(TObject*) { Form2->ShowModal(); }
void TForm1::Configuration3Click(TObject*) { Form2->ShowModal(); }
void TForm1::Animation1Click(TObject*) { Form3->Show(); }
void TForm1::Animer1Click(TObject*) { Form3->Show(); }
void TForm1::Gnrerunfichierdersultats1Click(TObject*) { Form11->ShowModal(); }
void TForm1::Astroides1Click(TObject*) { Form11->Show(); }
void TForm1::HeuredupassageaumridiendelaGTR1Click(TObject*) { Form8->ShowModal(); }
void TForm1::Passageaumridien1Click(TObject*) { Form9->ShowModal(); }
void TForm1::Comtes1Click(TObject*) { Form10->ShowModal(); }
void TForm1::ElmentsdeComtes1Click(TObject*) { Form12->Show(); }
void TForm1::Elmentsdastrodes1Click(TObject*) { Form5->Show(); }
void TForm1::Positiondesplantessurleplandelcliptique1Click(TObject*) { Form6->Show(); }
void TForm1::Apropos1Click(TObject*) { Form4->ShowModal(); }
void TForm1::Quitter1Click(TObject*) { Close(); }

void OpenHelpAt(const std::string& page) {
  if (!core::FileExists(kHelpFile)) {
    ShowMessage(kHelpMissing);
    return;
  }
  winui::OpenHelpPage("HELPFILES\\help_noctilane.chm", page);
}

void BindHelpKey(TForm& form, const std::string& page) {
  form.SetKeyPreview(true);
  form.OnKeyDown = [page, own = form.OnKeyDown](TObject* sender, WORD& key, TShiftState shift) {
    if (key == VK_F1 && (shift & (ssShift | ssAlt | ssCtrl)) == 0) {
      key = 0;
      OpenHelpAt(page);
      return;
    }
    if (own) own(sender, key, shift);
  };
}

void TForm1::Aide1Click(TObject*) {
  if (!core::FileExists(kHelpFile)) {
    ShowMessage(kHelpMissing);
    return;
  }
  StartProgram("HELPFILES\\help_noctilane.chm");  // a failure of the shell is not reported
}

// ---- style

void TForm1::StyleWindowsClassique1Click(TObject*) {
  SkinData1.SetActive(false);
  StyleWindowsClassique1->SetChecked(true);
  StyleNoctilane1->SetChecked(false);
  Image1->Hide();
  Form2->Button3Click(this);
  grid->SetFixedColor(clBtnFace);
}

void TForm1::StyleNoctilane1Click(TObject*) {
  SkinData1.SetActive(true);
  // Without a skin the switch stays off, and the marks and the picture say so.
  const bool skinned = SkinData1.Active();
  StyleWindowsClassique1->SetChecked(!skinned);
  StyleNoctilane1->SetChecked(skinned);
  Image1->SetVisible(skinned);
  if (!skinned) {
    // Nothing changed: the user is told why, and the settings are left as they are.
    ShowMessage(skin::win::kNoSkinLoadedMessage);
    return;
  }
  Form2->Button3Click(this);
}

// ---- languages

void TForm1::ChooseLanguage(TMenuItem* item, const char* name) {
  for (const TLanguageInfo& language : Languages()) {
    TMenuItem* other = LanguageItem(language.Name);
    other->SetChecked(other == item);
  }
  LoadLanguage(name);
  SpeedButton4Click(this);
}

void TForm1::Francais1Click(TObject*) { ChooseLanguage(Francais1, "francais"); }
void TForm1::Anglais1Click(TObject*) { ChooseLanguage(Anglais1, "anglais"); }
void TForm1::Allemand1Click(TObject*) { ChooseLanguage(Allemand1, "allemand"); }
void TForm1::Espagnol1Click(TObject*) { ChooseLanguage(Espagnol1, "espanol"); }
void TForm1::Italien1Click(TObject*) { ChooseLanguage(Italien1, "italien"); }
void TForm1::AUUkrainien1Click(TObject*) { ChooseLanguage(AUUkrainien1, "ukrainien"); }
void TForm1::RURusse1Click(TObject*) { ChooseLanguage(RURusse1, "russe"); }

void TForm1::CopierdanslePressepapierlappdelaPlante1Click(TObject*) {
  TTabSheet* const pages[] = {TabSheet5, TabSheet6, TabSheet7, TabSheet8, TabSheet9, TabSheet10};
  for (int v = 0; v < kGlobeViewCount; ++v)
    if (PageControl2->GetActivePage() == pages[v])
      SkyViews->CopyToClipboard(static_cast<TGlobeView>(v), Handle());
  // The maps are read again after a copy, whatever the page.
  LoadPlanetTextures(true);
}

}  // namespace calculator
