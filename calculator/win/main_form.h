#pragma once
// The main window: the date and time of every calculation, "&Calculer" and "&Maintenant", the
// result pages, the status bar and the menus from which every other window is reached.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculator/core/calculation.h"
#include "calculator/core/downloads.h"
#include "calculator/core/solar_pictures.h"
#include "calculator/win/sky_views.h"
#include "engine/engine.h"
#include "sharedwin/text_fit.h"
#include "skin/core/skin_data.h"
#include "winui/bars.h"
#include "winui/button.h"
#include "winui/check_box.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/image.h"
#include "winui/label.h"
#include "winui/menu.h"
#include "winui/page_control.h"
#include "winui/panel.h"
#include "winui/speed_button.h"
#include "winui/spin_edit.h"
#include "winui/status_bar.h"
#include "winui/string_grid.h"
#include "winui/timer.h"

namespace calculator {

// The program's web page (the menu item Site Internet "Noctilane").
constexpr const char* kProgramWebPage = "https://noctilane.example.org/";

class TForm1 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm1, winui::TForm)
 public:
  explicit TForm1(winui::TComponent* owner);

  // ---- what other windows use
  // The date and time fields: views of `Inputs.Fields`, which holds the date; the program reads
  // and writes the date there.
  winui::TSpinEdit *jour, *mois, *annee, *HH, *MM, *SS;
  void SpeedButton4Click(winui::TObject* sender = nullptr);  // "&Calculer"
  void SpeedButton5Click(winui::TObject* sender = nullptr);  // "&Maintenant"
  void PageControl1Change(winui::TObject* sender = nullptr);
  // Puts the settings window's time zone and deltaT and the Jupiter page into the calculation's
  // inputs (read at each use); the site record `Inputs.Observer` is the settings window's to write.
  void PrepareInputs();
  winui::TStatusBar* StatusBar1;

  // The calculation's inputs and records, living for the whole run. `Inputs.Observer` is the
  // observing site (`Observer`), `Inputs.LanguageTexts` the translated texts (`LanguageTexts`).
  TCalculatorInputs Inputs;
  calculator::TCalculatorState State;

  // ---- controls
  winui::TPanel* dateheure;
  winui::TLabel *JvLabel1, *JvLabel2;
  winui::TSpeedButton *SpeedButton4, *SpeedButton5, *SpeedButton2;
  winui::TPageControl *PageControl1, *PageControl2;
  winui::TTabSheet *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet11;
  winui::TTabSheet *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet7, *TabSheet8, *TabSheet9,
      *TabSheet10;
  winui::TStringGrid* grid;
  winui::TLabel *Label6, *Label9, *Label11, *Label15, *Label17, *Label18;
  winui::TLabel *Label21, *Label22, *Label23, *Label24;
  winui::TButton *Button1, *Button2;
  winui::TRadioButton *RadioButton1, *RadioButton2;
  winui::TCheckBox *CheckBox1, *CheckBox3;
  winui::TPaintBox *PaintBox1, *PaintBox2;
  // The six globe views and the heliocentric plots.
  std::unique_ptr<TSkyViews> SkyViews;
  // Loads the surface maps named by the settings window; one message names the maps that failed
  // and why, shown once: the same failure again (the start-up applies the settings more than
  // once) shows nothing until the maps load or `reread` asks again. A map whose file is
  // unchanged since it was decoded is kept, unless `reread`. Nothing is loaded while the start-up
  // sequence runs: the maps are loaded once after it.
  void LoadPlanetTextures(bool reread = false);
  // Starts decoding those maps on another thread, for the next LoadPlanetTextures to take.
  void DecodePlanetTexturesAhead();
  winui::TImage* Image1;
  winui::TMemo* Memo1;
  // The Sun tab's picture panel: the downloaded picture, the transfer's progress, the credits.
  winui::TImage* Image4;
  winui::TProgressBar* ProgressBar;
  winui::TLabel* Label30;
  // The solar pictures' fetch (the platform's client, feeding ProgressBar; tests may point it
  // elsewhere).
  HttpFetch SolarFetch;
  winui::TTimer* Timer1;
  // The skin of the program's windows: our embedded skin, switched by the style items and the
  // settings ([TEXTURES] APP).
  skin::TSkinData SkinData1;

  // ---- menus
  winui::TMainMenu* MainMenu1;
  winui::TMenuItem *Programme1, *Langue1, *Francais1, *Anglais1, *Allemand1, *Espagnol1, *Italien1,
      *AUUkrainien1, *RURusse1, *Affichage1, *StyleNoctilane1, *StyleWindowsClassique1,
      *Ressourcesenligne1, *ElmentsdeComtes1, *Elmentsdastrodes1, *SiteInternetNoctilane1,
      *Quitter1;
  winui::TMenuItem *Outils1, *Configuration1, *Animation1, *Gnrerunfichierdersultats1,
      *HeuredupassageaumridiendelaGTR1, *Passageaumridien1, *Comtes1, *Astroides1,
      *Positiondesplantessurleplandelcliptique1;
  winui::TMenuItem *Pellary1, *LancerPellary1, *N1, *Aide1, *OpenGLinfo1, *Apropos1;
  winui::TPopupMenu *PopupMenu4, *PopupMenu5;
  winui::TMenuItem *CopierdanslePressepapierlappdelaPlante1, *CopierMC1, *Configuration2, *Animer1;
  winui::TMenuItem* Configuration3;

  // ---- handlers
  void FormCreate(winui::TObject* sender);
  void FormShow(winui::TObject* sender);
  void FormClose(winui::TObject* sender, winui::TCloseAction& action);
  void jourKeyDown(winui::TObject* sender, WORD& key, winui::TShiftState shift);
  void jourChange(winui::TObject* sender);
  void moisChange(winui::TObject* sender);
  void anneeChange(winui::TObject* sender);
  void HHChange(winui::TObject* sender);
  void MMChange(winui::TObject* sender);
  void SSChange(winui::TObject* sender);
  void Timer1Timer(winui::TObject* sender);
  void PageControl2Change(winui::TObject* sender);
  void SpeedButton2Click(winui::TObject* sender);
  void RadioButton1Click(winui::TObject* sender);
  void RadioButton2Click(winui::TObject* sender);
  void Button1Click(winui::TObject* sender);
  void Button2Click(winui::TObject* sender);
  void Configuration1Click(winui::TObject* sender);
  void Configuration2Click(winui::TObject* sender);
  void Configuration3Click(winui::TObject* sender);
  void Animation1Click(winui::TObject* sender);
  void Animer1Click(winui::TObject* sender);
  void Gnrerunfichierdersultats1Click(winui::TObject* sender);
  void Astroides1Click(winui::TObject* sender);
  void HeuredupassageaumridiendelaGTR1Click(winui::TObject* sender);
  void Passageaumridien1Click(winui::TObject* sender);
  void Comtes1Click(winui::TObject* sender);
  void ElmentsdeComtes1Click(winui::TObject* sender);
  void Elmentsdastrodes1Click(winui::TObject* sender);
  void Positiondesplantessurleplandelcliptique1Click(winui::TObject* sender);
  void Apropos1Click(winui::TObject* sender);
  void Aide1Click(winui::TObject* sender);
  void Quitter1Click(winui::TObject* sender);
  void LancerPellary1Click(winui::TObject* sender = nullptr);  // pellary_link.cpp
  void CopierMC1Click(winui::TObject* sender = nullptr);       // pellary_link.cpp
  void EIT3041Click(winui::TObject* sender = nullptr);         // solar_page.cpp
  void SoleilMDIContinuum1Click(winui::TObject* sender = nullptr);
  void SiteInternetNoctilane1Click(winui::TObject* sender = nullptr);
  // "Copier l'apparence de la planète...": the shown globe as a bitmap on the clipboard.
  void CopierdanslePressepapierlappdelaPlante1Click(winui::TObject* sender = nullptr);
  void StyleNoctilane1Click(winui::TObject* sender);
  void StyleWindowsClassique1Click(winui::TObject* sender);
  void Francais1Click(winui::TObject* sender);
  void Anglais1Click(winui::TObject* sender);
  void Allemand1Click(winui::TObject* sender);
  void Espagnol1Click(winui::TObject* sender);
  void Italien1Click(winui::TObject* sender);
  void AUUkrainien1Click(winui::TObject* sender);
  void RURusse1Click(winui::TObject* sender);

  // The label that shows a result of the calculation.
  winui::TControl* ResultControl(calculator::ResultLabel label) const {
    return resultControls_[static_cast<int>(label)];
  }
  // Moves the controls after texts that a language made longer, widens the status panels and the
  // page control for their texts (the French design stays as it is).
  void FitTexts();
  // Every text status panel 0 shows: the controls' hints and the animation's text.
  std::vector<std::string> StatusHintTexts() const;

  // The menu item of a language name ("francais"), or null.
  winui::TMenuItem* LanguageItem(std::string_view name) const;
  // While a tool window steps the date and time fields (a transit search, once a minute), a
  // field it covers whole keeps its shown text until a step finds it uncovered or the cover is
  // taken away (null), which writes the fields' texts.
  void SetFieldCover(winui::TForm* cover);

 protected:
  void WndProc(winui::TMessage& m) override;

 private:
  void BuildLayout();
  void BuildMenus();
  void BuildResultLabels();
  void FieldChanged(DateTimeField field);
  void MirrorField(DateTimeField field);
  void ApplyResultTexts();
  void ChooseLanguage(winui::TMenuItem* item, const char* name);
  winui::TSpinEdit* FieldControl(DateTimeField field) const;
  void LoadSolarPicture(SolarPicture picture);

  std::array<winui::TControl*, calculator::kResultLabelCount> resultControls_{};
  std::optional<sharedwin::TFlowLine> dateLine_, timesLine_;
  winui::TForm* fieldCover_ = nullptr;
  std::array<bool, kDateTimeFieldCount> staleFields_{};
  bool startingUp_ = false;
  bool loadingSolarPicture_ = false;  // the window's messages are handled meanwhile
  std::string shownMapMessage_;       // the last map failure shown
};

// The help file at one of its pages ("pages/x.html"); without the file, the message that it is
// missing.
void OpenHelpAt(const std::string& page);
// F1 anywhere in `form` opens the help at its page.
void BindHelpKey(winui::TForm& form, const std::string& page);

}  // namespace calculator
