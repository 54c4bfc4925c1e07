#pragma once
// The settings window "Configuration": the observing site, the time zone and deltaT, the options
// of the globe views and the surface maps; the settings file Noctilane.INI and the city list.
#include <array>
#include <string>

#include "calculator/core/settings_file.h"
#include "core/city_list.h"
#include "engine/inputs.h"
#include "sharedwin/text_fit.h"
#include "winui/button.h"
#include "winui/check_box.h"
#include "winui/combo_box.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/image.h"
#include "winui/label.h"
#include "winui/page_control.h"
#include "winui/panel.h"
#include "winui/speed_button.h"
#include "winui/spin_edit.h"

namespace calculator {

// The options the globe views read at each use.
struct TDisplayOptions {
  bool NorthUp = true;
  bool ShowLibration = true;
  bool ShowMercuryPoleAngle = true;
  bool ShowVenusPoleAngle = true;
  bool ShowMarsMoons = true;
  int GRSLongitude = 107;
  bool ShowJupiterMoons = true;
  bool ShowJupiterMoonShadows = true;
  bool ShowRingShadow = true;
  bool ShowSaturnMoons = true;
  bool DoubleBuffer = true;
  bool StencilBuffer = true;
};

class TForm2 : public winui::TForm {
  WINUI_SIMPLE_CLASS(TForm2, winui::TForm)
 public:
  explicit TForm2(winui::TComponent* owner);

  // ---- what other windows use
  engine::TTimeSettings TimeSettings() const;
  double AltitudeValue() const;  // the field `alt`; a text that is no number reads as 0
  TDisplayOptions DisplayOptions() const;
  // The six map file fields, Moon to Saturn.
  std::array<winui::TEdit*, kMapCount> MapFields() const {
    return {map_moon, map_mercury, map_venus, map_mars, map_jupiter, map_saturn};
  }
  // The controls' values as "Sauver" writes them.
  TNoctilaneSettings SettingsFromControls() const;
  // Fills `ville` from the city list; throws core::Error when the list cannot be read.
  void ReadCityList();
  // Lays the zone and deltaT lines out from their captions' pieces (after a language change).
  void FitTexts();

  // ---- controls
  winui::TPageControl *PageControl1, *PageControl2;
  winui::TTabSheet *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet8;
  winui::TSpinEdit *lat_deg, *lat_min, *lat_sec, *lon_deg, *lon_min, *lon_sec;
  winui::TComboBox *lat_d, *lon_d, *ville;
  winui::TEdit* alt;
  winui::TSpinEdit *tu, *tu_min, *deltaT, *posGTR;
  winui::TSpeedButton* SpeedButton1;
  winui::TButton *Button2, *Button3, *Button4, *Button10, *Button15;
  winui::TRadioButton *RadioButton1, *RadioButton3;
  winui::TImage *NV, *SR;
  winui::TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox7,
      *CheckBox8, *CheckBox9, *CheckBox10, *CheckBox11;
  winui::TEdit *map_moon, *map_mercury, *map_venus, *map_mars, *map_jupiter, *map_saturn;
  winui::TLabel* JvHotLink1;
  // The zone and deltaT captions (hidden) and the pieces of their texts around the fields.
  winui::TLabel *Label7, *Label8, *ZoneText1, *ZoneText2, *ZoneText3, *DeltaTText1, *DeltaTText2;

  // ---- handlers
  void FormCreate(winui::TObject* sender);
  void FormClose(winui::TObject* sender, winui::TCloseAction& action);
  void Button2Click(winui::TObject* sender = nullptr);  // "OK"
  void Button3Click(winui::TObject* sender = nullptr);  // "Sauver"
  void Button4Click(winui::TObject* sender = nullptr);  // reload (start-up sequence)
  void Button10Click(winui::TObject* sender);           // maps back to their defaults
  void Button15Click(winui::TObject* sender);           // "Aide ?"
  void villeChange(winui::TObject* sender);
  void SpeedButton1Click(winui::TObject* sender);
  void PickMap(winui::TEdit* field);  // the six pickers "..."
  void RadioButton3Click(winui::TObject* sender);
  void CheckBox1Click(winui::TObject* sender);
  void RecalculateClick(winui::TObject* sender);  // CheckBox8, 10, 11

 private:
  void BuildLayout();
  // The first read and the reload: the keys in their order, each into its control.
  void ApplySettingsFile(bool reload);
  // The site computation of the site handlers: `Observer` from the site fields, the altitude and
  // the city; throws on minutes or seconds outside 0..60 (the record then stays as it was).
  void ComputeSite();
  core::TSiteFields SiteFields() const;
  void SetSiteFields(const core::TSiteFields& fields);
  void ApplyBufferOptions();
  winui::TEdit* MapField(int index) const;

  std::vector<sharedwin::TFlowLine> siteLines_;
  std::string currentCityLine_;
  bool applying_ = false;  // the settings are being put into the controls
};

}  // namespace calculator
