#include "calculator/win/main_form.h"

#include <shellapi.h>

#include "calculator/core/language_table.h"
#include "calculator/core/main_window_texts.h"
#include "calculator/core/pictures.h"
#include "calculator/win/engine_hooks.h"
#include "calculator/win/forms.h"
#include "calculator/win/language_loader.h"
#include "calculator/win/layout.h"
#include "calculator/win/picture_bitmap.h"
#include "calculator/win/settings_form.h"
#include "calculator/win/splash_form.h"
#include "calculator/win/tool_forms.h"
#include "core/files.h"
#include "core/number_text.h"
#include "core/text.h"
#include "winui/application.h"

namespace calculator {

using namespace winui;
using engine::ResultLabel;

namespace {

constexpr const char* kHelpFile = "HELPFILES/help_noctilane.chm";
constexpr const char* kHelpMissing = "--> L'aide HELPFILES\\help_noctilane.chm est introuvable.";

// Geometry of the window, in one place.
constexpr int kWidth = 733, kHeight = 480;
constexpr int kPagesLeft = 0, kPagesTop = 38, kPagesWidth = 588, kPagesHeight = 374;
constexpr int kLineHeight = 18;
// A window snaps to a screen edge closer than this while it is moved.
constexpr int kMagnetDistance = 10;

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

TForm1::TForm1(TComponent* owner) : TForm(owner) {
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

void TForm1::BuildLayout() {
  BuildControls(
      this,
      {
          {TKind::Image, "Image1", "", 430, kPagesTop, kWidth - 436, kPagesHeight},
          {TKind::Panel, "dateheure", "", 0, 0, kWidth - 6, 36},
          {TKind::Label, "JvLabel1", "dateheure", 6, 11, 100, 16, "Date JJ/MM/AAAA :"},
          {TKind::SpinEdit, "jour", "dateheure", 112, 7, 42, 22},
          {TKind::SpinEdit, "mois", "dateheure", 156, 7, 42, 22},
          {TKind::SpinEdit, "annee", "dateheure", 200, 7, 56, 22},
          {TKind::Label, "JvLabel2", "dateheure", 268, 11, 100, 16, "Heure HH/MM/SS :"},
          {TKind::SpinEdit, "HH", "dateheure", 372, 7, 42, 22},
          {TKind::SpinEdit, "MM", "dateheure", 416, 7, 42, 22},
          {TKind::SpinEdit, "SS", "dateheure", 460, 7, 42, 22},
          {TKind::SpeedButton, "SpeedButton4", "dateheure", 514, 5, 98, 26, "&Calculer"},
          {TKind::SpeedButton, "SpeedButton5", "dateheure", 618, 5, 101, 26, "&Maintenant"},
          {TKind::PageControl, "PageControl1", "", kPagesLeft, kPagesTop, kPagesWidth,
           kPagesHeight},
          {TKind::TabSheet, "TabSheet1", "PageControl1", 0, 0, 0, 0, "--> Planètes"},
          {TKind::TabSheet, "TabSheet2", "PageControl1", 0, 0, 0, 0, "--> Diamètre Apparent"},
          {TKind::TabSheet, "TabSheet11", "PageControl1", 0, 0, 0, 0, "--> Lever/Passage/Coucher"},
          {TKind::TabSheet, "TabSheet3", "PageControl1", 0, 0, 0, 0,
           "--> Position Héliocentrique des Planètes"},
          // The body tabs.
          {TKind::PageControl, "PageControl2", "TabSheet1", 0, 0, kPagesWidth - 8,
           kPagesHeight - 30},
          {TKind::TabSheet, "TabSheet4", "PageControl2", 0, 0, 0, 0, "Soleil"},
          {TKind::TabSheet, "TabSheet5", "PageControl2", 0, 0, 0, 0, "Lune"},
          {TKind::TabSheet, "TabSheet6", "PageControl2", 0, 0, 0, 0, "Mercure"},
          {TKind::TabSheet, "TabSheet7", "PageControl2", 0, 0, 0, 0, "Vénus"},
          {TKind::TabSheet, "TabSheet8", "PageControl2", 0, 0, 0, 0, "Mars"},
          {TKind::TabSheet, "TabSheet9", "PageControl2", 0, 0, 0, 0, "Jupiter"},
          {TKind::TabSheet, "TabSheet10", "PageControl2", 0, 0, 0, 0, "Saturne"},
          // The Sun tab's picture panel and its hint; the pictures arrive with the solar downloads.
          {TKind::Panel, "Panel28", "TabSheet4", 232, 8, 313, 249},
          {TKind::Memo, "Memo1", "Panel28", 40, 100, 233, 40},
          {TKind::Label, "lbl_firstquart", "TabSheet5", 8, 9 * kLineHeight + 8, 200, 16,
           "Premier quartier :"},
          {TKind::Label, "lbl_full", "TabSheet5", 8, 11 * kLineHeight + 8, 200, 16,
           "Pleine Lune :"},
          {TKind::Label, "lbl_lastquart", "TabSheet5", 8, 13 * kLineHeight + 8, 200, 16,
           "Dernier quartier :"},
          {TKind::Label, "lbl_nextnew", "TabSheet5", 8, 15 * kLineHeight + 8, 200, 16,
           "Nouvelle lune :"},
          // Apparent diameters: the five charts with their fields.
          {TKind::Panel, "Chart4", "TabSheet2", 8, 8, 169, 137, "Mercure"},
          {TKind::Panel, "Chart3", "TabSheet2", 193, 8, 169, 137, "Vénus"},
          {TKind::Panel, "Chart2", "TabSheet2", 378, 8, 169, 137, "Mars"},
          {TKind::Panel, "Chart5", "TabSheet2", 8, 176, 169, 137, "Jupiter"},
          {TKind::Panel, "Chart7", "TabSheet2", 193, 176, 169, 137, "Saturne"},
          {TKind::Edit, "appmercure", "TabSheet2", 8, 148, 100, 21},
          {TKind::Edit, "appvenus", "TabSheet2", 193, 148, 100, 21},
          {TKind::Edit, "appmars", "TabSheet2", 378, 148, 100, 21},
          {TKind::Edit, "appjupi", "TabSheet2", 8, 316, 100, 21},
          {TKind::Edit, "appsaturne", "TabSheet2", 193, 316, 100, 21},
          // Rise, transit and set: the observatory, the table and its button.
          {TKind::Label, "Label6", "TabSheet11", 8, 8, 150, 16, "Observatoire :"},
          {TKind::Label, "Label9", "TabSheet11", 20, 30, 90, 16, "Latitude :"},
          {TKind::Label, "Label21", "TabSheet11", 120, 30, 120, 16},
          {TKind::Label, "Label11", "TabSheet11", 20, 48, 90, 16, "Longitude :"},
          {TKind::Label, "Label22", "TabSheet11", 120, 48, 120, 16},
          {TKind::Label, "Label15", "TabSheet11", 20, 66, 90, 16, "Altitude :"},
          {TKind::Label, "Label23", "TabSheet11", 120, 66, 120, 16},
          {TKind::Label, "Label17", "TabSheet11", 20, 84, 90, 16, "Fuseau horaire :"},
          {TKind::Label, "Label24", "TabSheet11", 120, 84, 120, 16},
          {TKind::Button, "Button2", "TabSheet11", 300, 36, 260, 25,
           "Configurer la position de l'observatoire"},
          {TKind::StringGrid, "grid", "TabSheet11", 8, 108, 464, 187},
          {TKind::Panel, "Panel12", "TabSheet11", 8, 300, 564, 36},
          {TKind::SpeedButton, "SpeedButton2", "Panel12", 4, 5, 224, 26,
           "Calculer les Heures de Levers..."},
          {TKind::Label, "Label18", "Panel12", 236, 11, 138, 16, "Afficher les horaires en "},
          {TKind::RadioButton, "RadioButton1", "Panel12", 378, 9, 80, 18, "Heure TU"},
          {TKind::RadioButton, "RadioButton2", "Panel12", 462, 9, 96, 18, "Heure locale"},
          // Heliocentric positions: the two plots, their legend and options.
          {TKind::PaintBox, "PaintBox2", "TabSheet3", 4, 4, 281, 257},
          {TKind::PaintBox, "PaintBox1", "TabSheet3", 291, 4, 281, 257},
          {TKind::Label, "Label7", "TabSheet3", 8, 268, 60, 16, "Soleil"},
          {TKind::Label, "Label8", "TabSheet3", 80, 268, 60, 16, "Mercure"},
          {TKind::Label, "Label10", "TabSheet3", 152, 268, 60, 16, "Vénus"},
          {TKind::Label, "Label12", "TabSheet3", 224, 268, 60, 16, "Terre"},
          {TKind::Label, "Label13", "TabSheet3", 296, 268, 60, 16, "Mars"},
          {TKind::Label, "Label14", "TabSheet3", 368, 268, 60, 16, "Jupiter"},
          {TKind::Label, "Label32", "TabSheet3", 440, 268, 60, 16, "Saturne"},
          {TKind::CheckBox, "CheckBox1", "TabSheet3", 8, 296, 150, 18, "Afficher les axes."},
          {TKind::CheckBox, "CheckBox3", "TabSheet3", 170, 296, 160, 18, "Afficher les orbites."},
          {TKind::Button, "Button1", "TabSheet3", 452, 292, 120, 25, "Animation..."},
      });
  dateheure = Find<TPanel>("dateheure");
  JvLabel1 = Find<TLabel>("JvLabel1");
  JvLabel2 = Find<TLabel>("JvLabel2");
  jour = Find<TSpinEdit>("jour");
  mois = Find<TSpinEdit>("mois");
  annee = Find<TSpinEdit>("annee");
  HH = Find<TSpinEdit>("HH");
  MM = Find<TSpinEdit>("MM");
  SS = Find<TSpinEdit>("SS");
  SpeedButton4 = Find<TSpeedButton>("SpeedButton4");
  SpeedButton5 = Find<TSpeedButton>("SpeedButton5");
  SpeedButton2 = Find<TSpeedButton>("SpeedButton2");
  PageControl1 = Find<TPageControl>("PageControl1");
  PageControl2 = Find<TPageControl>("PageControl2");
  TabSheet1 = Find<TTabSheet>("TabSheet1");
  TabSheet2 = Find<TTabSheet>("TabSheet2");
  TabSheet3 = Find<TTabSheet>("TabSheet3");
  TabSheet11 = Find<TTabSheet>("TabSheet11");
  TabSheet4 = Find<TTabSheet>("TabSheet4");
  TabSheet5 = Find<TTabSheet>("TabSheet5");
  TabSheet6 = Find<TTabSheet>("TabSheet6");
  TabSheet7 = Find<TTabSheet>("TabSheet7");
  TabSheet8 = Find<TTabSheet>("TabSheet8");
  TabSheet9 = Find<TTabSheet>("TabSheet9");
  TabSheet10 = Find<TTabSheet>("TabSheet10");
  grid = Find<TStringGrid>("grid");
  Label6 = Find<TLabel>("Label6");
  Label9 = Find<TLabel>("Label9");
  Label11 = Find<TLabel>("Label11");
  Label15 = Find<TLabel>("Label15");
  Label17 = Find<TLabel>("Label17");
  Label18 = Find<TLabel>("Label18");
  Label21 = Find<TLabel>("Label21");
  Label22 = Find<TLabel>("Label22");
  Label23 = Find<TLabel>("Label23");
  Label24 = Find<TLabel>("Label24");
  Button1 = Find<TButton>("Button1");
  Button2 = Find<TButton>("Button2");
  RadioButton1 = Find<TRadioButton>("RadioButton1");
  RadioButton2 = Find<TRadioButton>("RadioButton2");
  CheckBox1 = Find<TCheckBox>("CheckBox1");
  CheckBox3 = Find<TCheckBox>("CheckBox3");
  Image1 = Find<TImage>("Image1");
  Memo1 = Find<TMemo>("Memo1");

  // The date and time fields with their ranges: each maximum is the value that carries.
  struct FieldSpec {
    TSpinEdit* edit;
    DateTimeField field;
  };
  for (const FieldSpec& f :
       {FieldSpec{jour, DateTimeField::jour}, FieldSpec{mois, DateTimeField::mois},
        FieldSpec{annee, DateTimeField::annee}, FieldSpec{HH, DateTimeField::HH},
        FieldSpec{MM, DateTimeField::MM}, FieldSpec{SS, DateTimeField::SS}}) {
    f.edit->SetMinValue(DateTimeFields::Minimum(f.field));
    f.edit->SetMaxValue(DateTimeFields::Maximum(f.field));
    f.edit->SetValue(DateTimeFields::Minimum(f.field));
    f.edit->OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) {
      jourKeyDown(s, key, shift);
    };
  }
  jour->OnChange = [this](TObject* s) { jourChange(s); };
  mois->OnChange = [this](TObject* s) { moisChange(s); };
  annee->OnChange = [this](TObject* s) { anneeChange(s); };
  HH->OnChange = [this](TObject* s) { HHChange(s); };
  MM->OnChange = [this](TObject* s) { MMChange(s); };
  SS->OnChange = [this](TObject* s) { SSChange(s); };

  SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
  SpeedButton5->OnClick = [this](TObject* s) { SpeedButton5Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  RadioButton1->OnClick = [this](TObject* s) { RadioButton1Click(s); };
  RadioButton2->OnClick = [this](TObject* s) { RadioButton2Click(s); };
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  Button2->OnClick = [this](TObject* s) { Button2Click(s); };

  PageControl1->SetTabPosition(tpBottom);
  PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
  PageControl2->SetStyle(tsButtons);
  PageControl2->SetMultiLine(true);
  PageControl2->SetTabWidth(78);
  PageControl2->OnChange = [this](TObject* s) { PageControl2Change(s); };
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

  for (const char* name : {"appmercure", "appvenus", "appmars", "appjupi", "appsaturne"})
    Find<TEdit>(name)->SetReadOnly(true);
  for (const char* name : {"Chart4", "Chart3", "Chart2", "Chart5", "Chart7"}) {
    auto* chart = Find<TPanel>(name);
    chart->SetBevelOuter(bvLowered);
    chart->SetShowHint(true);
  }
  // The plots are drawn on black until the plot drawing arrives.
  for (const char* name : {"PaintBox1", "PaintBox2"}) {
    auto* box = Find<TPaintBox>(name);
    box->OnPaint = [box](TObject*) {
      TCanvas* canvas = box->Canvas();
      canvas->Brush()->SetColor(clBlack);
      canvas->FillRect(box->ClientRect());
    };
  }
  auto* sunPanel = Find<TPanel>("Panel28");
  sunPanel->SetBevelOuter(bvLowered);
  Memo1->SetReadOnly(true);
  Memo1->SetBorderStyle(bsNone);
  Memo1->SetParentColor(true);
  Memo1->Lines()->SetText("Cliquer droit pour télécharger\r\nl'apparence du soleil");
  Memo1->SetAlignment(taCenter);

  Image1->SetStretch(true);
  AssignPicture(*Image1->Picture(), RenderDecorPicture(Image1->GetWidth(), Image1->GetHeight()));

  SpeedButton4->SetShowHint(true);
  SpeedButton5->SetShowHint(true);

  StatusBar1 = new TStatusBar(this);
  StatusBar1->SetName("StatusBar1");
  StatusBar1->SetParent(this);
  StatusBar1->SetAlign(alBottom);
  StatusBar1->SetSizeGrip(false);
  StatusBar1->SetAutoHint(true);
  StatusBar1->SetPanelWidths({360, 100, 100, 200, 50});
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
  SiteInternetNoctilane1 =
      item(Programme1, "SiteInternetNoctilane1", "Site Internet \"Noctilane\"");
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
  LancerPellary1 = item(Pellary1, "LancerPellary1", "Lancer Pellary");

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
      PopupMenu4, "CopierdanslePressepapierlappdelaPlante1", "Copier l'apparence de la planète...");
  CopierMC1 = popup(PopupMenu4, "CopierMC1", "Copier MC + Date/Heure UT de la planète...");
  popup(PopupMenu4, "N8", "-");
  Configuration2 =
      popup(PopupMenu4, "Configuration2", "Configuration...", &TForm1::Configuration2Click);
  Animer1 = popup(PopupMenu4, "Animer1", "Animation/Suivi de la planète...", &TForm1::Animer1Click);
  for (TTabSheet* sheet : {TabSheet5, TabSheet6, TabSheet7, TabSheet8, TabSheet9, TabSheet10})
    sheet->SetPopupMenu(PopupMenu4);

  // The solar picture's menu.
  PopupMenu5 = new TPopupMenu(this);
  PopupMenu5->SetName("PopupMenu5");
  popup(PopupMenu5, "EIT3041", "Soleil : SoHo EIT 304 ");
  popup(PopupMenu5, "SoleilMDIContinuum1", "Soleil : SoHo MDI Continuum ");
  popup(PopupMenu5, "N9", "-");
  Configuration3 =
      popup(PopupMenu5, "Configuration3", "Configuration...", &TForm1::Configuration3Click);
  Find<TPanel>("Panel28")->SetPopupMenu(PopupMenu5);
  Memo1->SetPopupMenu(PopupMenu5);
}

void TForm1::BuildResultLabels() {
  auto place = [this](ResultLabel label, const char* sheet, int left, int line) {
    auto* l = new TLabel(this);
    l->SetName(std::string(engine::LabelName(label)));
    l->SetParent(Find<TWinControl>(sheet));
    l->SetBounds(left, 8 + line * kLineHeight, 216, 16);
    resultControls_[static_cast<int>(label)] = l;
  };
  for (const TResultPlace& p : kResultPlaces) place(p.Label, p.Sheet, p.Left, p.Line);
  for (int planet = 0; planet < engine::kPlanetCount; ++planet) {
    for (int k = 0; k < engine::kPlanetLabelCount - 1; ++k)
      place(engine::PlanetResultLabel(planet, static_cast<engine::PlanetLabel>(k)),
            kPlanetSheets[planet], 8, k);
    place(kPlanetAltitudes[planet], kPlanetSheets[planet], 8, 10);
    const ResultLabel field = engine::PlanetResultLabel(planet, engine::PlanetLabel::DiameterField);
    resultControls_[static_cast<int>(field)] =
        FindComponent(engine::LabelName(field))
            ? static_cast<TControl*>(FindComponent(engine::LabelName(field)))
            : nullptr;
  }
  // The globe views' places on the body tabs (the views arrive with the globes).
  const char* const globeSheets[] = {"TabSheet5", "TabSheet6", "TabSheet7",
                                     "TabSheet8", "TabSheet9", "TabSheet10"};
  int n = 1;
  for (const char* sheet : globeSheets) {
    auto* view = new TPanel(this);
    view->SetName("GlobeView" + std::to_string(n++));
    view->SetParent(Find<TWinControl>(sheet));
    view->SetBounds(232, 8, 313, 249);
    view->SetBevelOuter(bvLowered);
    view->SetColor(clBlack);
    view->SetPopupMenu(PopupMenu4);
  }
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

void TForm1::FormShow(TObject*) { Form7->ShowModal(); }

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
  if (m.Msg == WM_MOVING) {
    // The window magnet: the window snaps to the edges of the work area.
    RECT* r = reinterpret_cast<RECT*>(m.LParam);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int w = r->right - r->left, h = r->bottom - r->top;
    if (std::abs(r->left - work.left) < kMagnetDistance) r->left = work.left;
    if (std::abs(r->top - work.top) < kMagnetDistance) r->top = work.top;
    if (std::abs(r->left + w - work.right) < kMagnetDistance) r->left = work.right - w;
    if (std::abs(r->top + h - work.bottom) < kMagnetDistance) r->top = work.bottom - h;
    r->right = r->left + w;
    r->bottom = r->top + h;
    m.Result = TRUE;
  }
  TForm::WndProc(m);
}

// ---- date and time fields

void TForm1::FieldChanged(DateTimeField field) {
  if (mirroring_) return;
  // The engine's fields hold the carries; the controls mirror them.
  Inputs.Fields.TypeText(field, FieldControl(field)->GetText());
}

void TForm1::MirrorField(DateTimeField field) {
  TSpinEdit* edit = FieldControl(field);
  const std::string& text = Inputs.Fields.Text(field);
  if (!edit || edit->GetText() == text) return;
  const bool was = mirroring_;
  mirroring_ = true;
  edit->SetText(text);
  mirroring_ = was;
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
  Inputs.Observer.Altitude = Form2->AltitudeValue();
  Inputs.Observer.City = Form2->ville->GetText();
  Inputs.JupiterPageActive = PageControl2->GetActivePage() == TabSheet9;
}

void TForm1::SpeedButton4Click(TObject*) {
  if (!AllFormsCreated()) return;
  PrepareInputs();
  try {
    Calculate(Inputs, State, NoctilaneEngineHooks());
  } catch (...) {
    ApplyResultTexts();  // what the steps before the error computed is shown
    throw;
  }
  ApplyResultTexts();
}

void TForm1::ApplyResultTexts() {
  for (int i = 0; i < engine::kResultLabelCount; ++i) {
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
  jour->SetValue(now.wDay);
  mois->SetValue(now.wMonth);
  annee->SetValue(now.wYear);
  HH->SetValue(now.wHour);
  MM->SetValue(now.wMinute);
  SS->SetValue(now.wSecond);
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
  Label24->SetCaption(TimeZoneText(Form2->tu->GetValue()));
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

void TForm1::Aide1Click(TObject*) {
  if (!core::FileExists(kHelpFile)) {
    ShowMessage(kHelpMissing);
    return;
  }
  const std::wstring file = core::Utf8ToWide("HELPFILES\\help_noctilane.chm");
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_DOENVSUBST | SEE_MASK_FLAG_NO_UI;
  info.hwnd = WindowHandle();
  info.lpFile = file.c_str();
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&info);  // a failure of the shell is not reported
}

// ---- style

void TForm1::StyleWindowsClassique1Click(TObject*) {
  SkinData1.Active = false;
  StyleWindowsClassique1->SetChecked(true);
  StyleNoctilane1->SetChecked(false);
  Image1->Hide();
  Form2->Button3Click(this);
  grid->SetFixedColor(clBtnFace);
}

void TForm1::StyleNoctilane1Click(TObject*) {
  StyleWindowsClassique1->SetChecked(false);
  StyleNoctilane1->SetChecked(true);
  SkinData1.Active = true;
  Image1->Show();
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

}  // namespace calculator
