#include "calculator/core/language_table.h"

#include <array>

#include "core/text.h"

namespace calculator {

namespace {

using P = TTextProperty;
using Src = core::TTextSource;
using LT = TLanguageTexts;
using TLanguageField = std::string LT::*;

// Caption of a control, decorated.
TKeyUse C(std::string_view form, std::string_view control, std::string_view prefix = {},
          std::string_view suffix = {}) {
  return {{form, control, P::Caption}, prefix, suffix};
}
TKeyUse Hint(std::string_view form, std::string_view control, std::string_view suffix = {}) {
  return {{form, control, P::Hint}, {}, suffix};
}
TKeyUse Title(std::string_view form) { return {{form, {}, P::Title}}; }
TKeyUse Memo(std::string_view control, int line) {
  return {{"TForm1", control, P::MemoLine, line}};
}
// Into LanguageTexts.
TKeyUse Text(TLanguageField field, std::string_view suffix = {}) {
  return {{}, {}, suffix, Src::Value, field};
}
// A LanguageTexts field loaded earlier in the same load.
TKeyUse FromText(std::string_view form, std::string_view control, TLanguageField field,
                 P property = P::Caption) {
  return {{form, control, property}, {}, {}, Src::Field, field};
}
// Caption + " " + a LanguageTexts field loaded earlier (the pole-angle check boxes).
TKeyUse CThenText(std::string_view form, std::string_view control, TLanguageField field) {
  return {{form, control, P::Caption}, {}, " ", Src::ValueThenField, field};
}

core::TKeyTable<TLanguageTexts> BuildKeys() {
  return {
      // ---- buttons
      {"buttons", "b1", "Maintenant", {C("TForm1", "SpeedButton5")}},
      {"buttons",
       "b2",
       "Calculer",
       {C("TForm1", "SpeedButton4"), C("TForm10", "Button1"), C("TForm11", "Button1"),
        C("TForm9", "Button1"), C("TForm8", "SpeedButton1")}},
      {"buttons", "b3", "Soleil", {C("TForm1", "TabSheet4"), Text(&LT::SunName)}},
      {"buttons", "b4", "Lune", {C("TForm1", "TabSheet5"), Text(&LT::MoonName)}},
      {"buttons", "b5", "Mercure", {C("TForm1", "TabSheet6"), Text(&LT::MercuryName)}},
      {"buttons", "b6", "Vénus", {C("TForm1", "TabSheet7"), Text(&LT::VenusName)}},
      {"buttons", "b7", "Mars", {C("TForm1", "TabSheet8"), Text(&LT::MarsName)}},
      {"buttons", "b8", "Jupiter", {C("TForm1", "TabSheet9"), Text(&LT::JupiterName)}},
      {"buttons", "b9", "Saturne", {C("TForm1", "TabSheet10"), Text(&LT::SaturnName)}},
      {"buttons", "b10", "Planètes", {C("TForm1", "TabSheet1", "--> ")}},
      {"buttons", "b11", "Diamètre Apparent", {C("TForm1", "TabSheet2", "--> ")}},
      {"buttons", "b12", "Lever/Passage/Coucher", {C("TForm1", "TabSheet11", "--> ")}},
      {"buttons",
       "b13",
       "Position Héliocentrique des Planètes",
       {C("TForm1", "TabSheet3", "--> ")}},
      {"buttons", "b14", "Calculer les Heures de Levers...", {C("TForm1", "SpeedButton2", "--> ")}},
      {"buttons", "b15", "Terre", {Text(&LT::EarthName)}},
      {"buttons",
       "b16",
       "Imprimer",
       {C("TForm14", "Imprimer1", {}, "..."), C("TForm10", "Button2")}},
      // ---- menu
      {"menu", "m1", "Programme", {C("TForm1", "Programme1")}},
      {"menu", "m2", "Langue", {C("TForm1", "Langue1")}},
      {"menu", "m3", "Affichage", {C("TForm1", "Affichage1")}},
      {"menu", "m4", "Ressources en ligne", {C("TForm1", "Ressourcesenligne1"), Title("TForm12")}},
      {"menu", "m5", "Site Internet \"Noctilane\"", {C("TForm1", "SiteInternetNoctilane1")}},
      {"menu",
       "m6",
       "Quitter",
       {C("TForm1", "Quitter1"), C("TForm12", "Button2"), C("TForm3", "SpeedButton5"),
        C("TForm14", "Fermer1"), C("TForm8", "SpeedButton3"), C("TForm6", "SpeedButton1")}},
      {"menu", "m7", "Outils", {C("TForm1", "Outils1")}},
      {"menu", "m8", "Configuration", {C("TForm1", "Configuration1"), Title("TForm2")}},
      {"menu",
       "m9",
       "Animation",
       {C("TForm1", "Animation1"), Title("TForm3"), C("TForm1", "Button1", {}, "...")}},
      {"menu",
       "m10",
       "Heure du passage de la GTR...",
       {C("TForm1", "HeuredupassageaumridiendelaGTR1"), Title("TForm8")}},
      {"menu",
       "m11",
       "Passage au méridien...",
       {C("TForm1", "Passageaumridien1"), Title("TForm9")}},
      {"menu", "m12", "Comètes...", {C("TForm1", "Comtes1")}},
      {"menu",
       "m13",
       "Position des planètes sur le plan de l'écliptique...",
       {C("TForm1", "Positiondesplantessurleplandelcliptique1"), Title("TForm6")}},
      {"menu", "m14", "Pellary", {C("TForm1", "Pellary1")}},
      {"menu", "m15", "Lancer Pellary", {C("TForm1", "LancerPellary1")}},
      {"menu", "m16", "Eléments des Comètes", {C("TForm1", "ElmentsdeComtes1")}},
      {"menu", "m17", "Aide", {C("TForm2", "Button15", {}, " ?"), C("TForm1", "Aide1")}},
      {"menu", "m18", "A Propos ?", {C("TForm1", "Apropos1"), Title("TForm4")}},
      {"menu", "m19", "French", {C("TForm1", "Francais1", "FR ")}},
      {"menu", "m20", "English", {C("TForm1", "Anglais1", "UK ")}},
      {"menu", "m21", "German", {C("TForm1", "Allemand1", "DE ")}},
      {"menu", "m22", "Spanish", {C("TForm1", "Espagnol1", "ES ")}},
      {"menu",
       "m23",
       "Générateur d'éphémérides",
       {C("TForm1", "Gnrerunfichierdersultats1"), Title("TForm11")}},
      {"menu", "m24", "Italian", {C("TForm1", "Italien1", "IT ")}},
      {"menu", "m25", "Russian", {C("TForm1", "RURusse1", "RU ")}},
      {"menu", "m26", "Ukrainian", {C("TForm1", "AUUkrainien1", "UA ")}},
      // ---- main
      {"main", "g1", "Cliquer droit pour télécharger", {Memo("Memo1", 0)}},
      {"main", "g2", "l'apparence du soleil", {Memo("Memo1", 1)}},
      {"main",
       "g3",
       "Date JJ/MM/AAAA",
       {C("TForm1", "JvLabel1", {}, " :"), C("TForm10", "Label10", {}, " :"),
        C("TForm11", "Label2", {}, " :")}},
      {"main",
       "g4",
       "Heure HH/MM/SS",
       {C("TForm1", "JvLabel2", {}, " :"), C("TForm10", "Label11", {}, " :"),
        C("TForm11", "Label3", {}, " :")}},
      {"main", "g7", "Lever", {Text(&LT::RiseHeader)}},
      {"main", "g8", "Passage", {Text(&LT::TransitHeader)}},
      {"main", "g9", "Coucher", {Text(&LT::SetHeader)}},
      {"main", "g11", "Corps Célestes", {C("TForm11", "GroupBox2")}},
      {"main", "g12", "Nom du fichier de sortie", {C("TForm11", "GroupBox3")}},
      {"main", "g13", "Etendue de calcul (en jour)", {C("TForm11", "Label1", {}, " :")}},
      {"main", "g14", "Coordonnées AD/DEC", {C("TForm11", "CheckBox1")}},
      {"main", "g15", "Options/Paramètres à générer", {C("TForm11", "GroupBox1")}},
      {"main", "g16", "Télécharger", {C("TForm12", "Button1")}},
      {"main", "g17", "Mise à jour des Comètes", {C("TForm12", "Label3", {}, "  (Format Soft06)")}},
      {"main", "g18", "Copier de", {C("TForm12", "Label1")}},
      {"main", "g19", "Vers le fichier", {C("TForm12", "Label2", {}, " :")}},
      {"main", "g20", "Pour plus d'informations.....", {C("TForm12", "JvHotLink1")}},
      {"main", "g21", "Calculer les heures de passage de la GTR ", {C("TForm8", "Label2")}},
      {"main", "g22", "Afficher les orbites.", {C("TForm1", "CheckBox3")}},
      {"main", "g23", "Afficher les axes.", {C("TForm1", "CheckBox1")}},
      {"main", "g24", "Configurer la position de l'observatoire", {C("TForm1", "Button2")}},
      {"main", "g25", "Afficher les horaires en", {C("TForm1", "Label18")}},
      {"main", "g26", "Heure TU", {C("TForm1", "RadioButton1")}},
      {"main", "g27", "Heure locale", {C("TForm1", "RadioButton2")}},
      {"main",
       "g28",
       "Afficher le module d'enregistrement",
       {Text(&LT::ShowRecordingCaption), C("TForm3", "Button2")}},
      {"main", "g29", "Enregistrement video", {C("TForm3", "GroupBox1")}},
      {"main", "g30", "Nom de la Comète", {C("TForm10", "Label1", {}, ":")}},
      {"main", "g31", "Eléments orbitaux de la comète", {C("TForm10", "GroupBox1")}},
      {"main", "g32", "Ephémeride", {C("TForm10", "GroupBox2")}},
      {"main", "g33", "Etendue de Calcul", {C("TForm10", "Label12", {}, ":")}},
      {"main", "g34", kInvalidDateMessageDefault, {Text(&LT::InvalidDateMessage)}},
      {"main", "g35", "Cacher le module d'enregistrement", {Text(&LT::HideRecordingCaption)}},
      // ---- config
      {"config", "c1", "--> Observatoire", {C("TForm2", "TabSheet1"), C("TForm1", "Label6")}},
      {"config", "c2", "--> Planètes", {C("TForm2", "TabSheet3")}},
      {"config", "c3", "--> Réglages OpenGL", {C("TForm2", "TabSheet2")}},
      {"config", "c4", "Position de l'observatoire", {C("TForm2", "GroupBox2", {}, " :")}},
      {"config", "c5", "Choisir une Ville", {C("TForm2", "Label1", {}, " :")}},
      {"config",
       "c6",
       "Fuseau Horaire",
       {C("TForm2", "GroupBox1", {}, " :"), C("TForm1", "Label17", {}, " :")}},
      {"config",
       "c7",
       "Heure = ( TU +                 H +                min )",
       {C("TForm2", "Label7")}},
      {"config", "c8", "Sauver", {C("TForm2", "Button3")}},
      {"config", "c9", "Position absolue de la GTR sur Jupiter (°) :", {C("TForm2", "Label4")}},
      {"config", "c10", "Cliquez ici pour en savoir plus...", {C("TForm2", "JvHotLink1")}},
      {"config", "c11", "Afficher les Satellites de Jupiter", {C("TForm2", "CheckBox1")}},
      {"config",
       "c12",
       "Afficher les ombres des Satellites de Jupiter",
       {C("TForm2", "CheckBox2")}},
      {"config", "c13", "Afficher l'ombre du globe sur les anneaux", {C("TForm2", "CheckBox3")}},
      {"config", "c14", "Faire le Calcul en Position", {C("TForm2", "GroupBox5")}},
      {"config", "c15", "Options d'affichages", {C("TForm2", "GroupBox8")}},
      {"config", "c16", "Utiliser le double buffer", {C("TForm2", "CheckBox4")}},
      {"config", "c17", "Utiliser le Stencil buffer", {C("TForm2", "CheckBox5")}},
      {"config", "c18", "SR - Sud en Haut, image normale", {C("TForm2", "RadioButton1")}},
      {"config", "c19", "NR - Nord en Haut, image normale", {C("TForm2", "RadioButton3")}},
      {"config",
       "c20",
       "Longitude",
       {C("TForm2", "Label3", {}, " :"), C("TForm1", "Label11", {}, " :"),
        Text(&LT::LongitudeName)}},
      {"config",
       "c21",
       "Latitude",
       {C("TForm1", "Label9", {}, " :"), C("TForm2", "Label2", {}, " :"), Text(&LT::LatitudeName)}},
      {"config",
       "c22",
       "Altitude (m)",
       {C("TForm2", "JvLabel1", {}, " :"), C("TForm1", "Label15", {}, " :")}},
      {"config", "c23", "--> Textures Planètes", {C("TForm2", "TabSheet8")}},
      {"config",
       "c24",
       "Réinitialiser par défault",
       {C("TForm2", "Button10"), FromText("TForm2", "Label6", &LT::MoonName),
        FromText("TForm2", "Label9", &LT::MercuryName),
        FromText("TForm2", "Label10", &LT::VenusName), FromText("TForm2", "Label11", &LT::MarsName),
        FromText("TForm2", "Label12", &LT::JupiterName),
        FromText("TForm2", "Label13", &LT::SaturnName)}},
      {"config",
       "c25",
       "Affichage libration lunaire...(Optical libration)",
       {C("TForm2", "CheckBox8")}},
      {"config",
       "c26",
       "Angle de position/Inclinaison",
       {CThenText("TForm2", "CheckBox10", &LT::MercuryName),
        CThenText("TForm2", "CheckBox11", &LT::VenusName)}},
      {"config",
       "c27",
       "Affichage des satellites de Mars (Phobos, Deïmos)",
       {C("TForm2", "CheckBox9")}},
      {"config", "c28", "Afficher les satellites de Saturne", {C("TForm2", "CheckBox7")}},
      {"config", "c29", kSiteRangeMessageDefault, {Text(&LT::SiteRangeMessage)}},
      {"config", "c30", "minutes", {Text(&LT::MinutesName)}},
      {"config", "c31", "secondes", {Text(&LT::SecondsName)}},
      // ---- result
      {"result", "dist", "Distance", {Text(&LT::Distance), C("TForm11", "CheckBox2")}},
      {"result",
       "frac",
       "Fraction Illuminée",
       {Text(&LT::Illumination, " :"), C("TForm11", "CheckBox6")}},
      {"result",
       "phase",
       "Phase",
       {Text(&LT::Phase, " :"), C("TForm11", "CheckBox7"),
        // The plot legends, the ecliptic chart's legend and the bubble charts' titles.
        FromText("TForm1", "Label7", &LT::SunName), FromText("TForm1", "Label8", &LT::MercuryName),
        FromText("TForm1", "Label10", &LT::VenusName),
        FromText("TForm1", "Label12", &LT::EarthName), FromText("TForm1", "Label13", &LT::MarsName),
        FromText("TForm1", "Label14", &LT::JupiterName),
        FromText("TForm1", "Label32", &LT::SaturnName), FromText("TForm6", "Label71", &LT::SunName),
        FromText("TForm6", "Label72", &LT::MercuryName),
        FromText("TForm6", "Label73", &LT::VenusName), FromText("TForm6", "Label75", &LT::MarsName),
        FromText("TForm6", "Label76", &LT::JupiterName),
        FromText("TForm6", "Label77", &LT::SaturnName),
        FromText("TForm1", "Chart4", &LT::MercuryName, P::ChartTitle),
        FromText("TForm1", "Chart3", &LT::VenusName, P::ChartTitle),
        FromText("TForm1", "Chart2", &LT::MarsName, P::ChartTitle),
        FromText("TForm1", "Chart5", &LT::JupiterName, P::ChartTitle),
        FromText("TForm1", "Chart7", &LT::SaturnName, P::ChartTitle)}},
      {"result", "diam", "Diam. App", {Text(&LT::Diameter, " :"), C("TForm11", "CheckBox5")}},
      {"result", "meridien", "Méridien central", {Text(&LT::Meridian)}},
      {"result", "H", "Hauteur", {Text(&LT::Altitude, " :"), C("TForm11", "CheckBox3")}},
      {"result", "magn", "Magnitude", {Text(&LT::Magnitude, " :")}},
      {"result", "r1", "Premier quartier", {C("TForm1", "lbl_firstquart", {}, " :")}},
      {"result", "r2", "Pleine Lune", {C("TForm1", "lbl_full", {}, " :")}},
      {"result", "r3", "Dernier quartier", {C("TForm1", "lbl_lastquart", {}, " :")}},
      {"result", "r4", "Nouvelle lune", {C("TForm1", "lbl_nextnew", {}, " :")}},
      // ---- hint
      {"hint",
       "h1",
       "Cliquez ici pour effectuer les calculs...",
       {Text(&LT::CalculateHint), Hint("TForm1", "SpeedButton4")}},
      {"hint",
       "h2",
       "Cliquez ici pour Remettre à l'heure actuelle",
       {Text(&LT::NowHint), Hint("TForm1", "SpeedButton5")}},
      {"hint", "h3", "Jour Julien", {Text(&LT::JulianDay, ":")}},
      {"hint",
       "h5",
       "Diamètre Apparent de Mercure",
       {Text(&LT::MercuryDiameterHint), Hint("TForm1", "Chart4")}},
      {"hint",
       "h6",
       "Diamètre Apparent de Vénus",
       {Text(&LT::VenusDiameterHint), Hint("TForm1", "Chart3")}},
      {"hint",
       "h7",
       "Diamètre Apparent de Mars",
       {Text(&LT::MarsDiameterHint), Hint("TForm1", "Chart2")}},
      {"hint",
       "h8",
       "Diamètre Apparent de Jupiter",
       {Text(&LT::JupiterDiameterHint), Hint("TForm1", "Chart5")}},
      {"hint",
       "h9",
       "Diamètre Apparent de Saturne",
       {Text(&LT::SaturnDiameterHint), Hint("TForm1", "Chart7")}},
      {"hint",
       "h10",
       "Cliquez ici pour Calculer les Heures de Levers/Passages/Couchers...",
       {Text(&LT::RiseSetHint), Hint("TForm1", "SpeedButton2")}},
      {"hint", "h11", "Position Héliocentrique des planètes", {Text(&LT::HelioPlotHint)}},
      {"hint", "h12", "Date", {Text(&LT::Date, ": ")}},
      {"hint", "h13", "Heure", {Text(&LT::Time, ":")}},
      {"hint", "h14", "Pause", {Text(&LT::PauseCaption), C("TForm3", "SpeedButton4")}},
      {"hint",
       "h15",
       "Animer",
       {Text(&LT::AnimateCaption), Hint("TForm3", "SpeedButton1", "..."),
        C("TForm3", "SpeedButton1")}},
      {"hint",
       "h16",
       "Incrementer d'un pas....",
       {Text(&LT::StepHint), Hint("TForm3", "SpeedButton2")}},
      {"hint", "h17", "Quitter...", {Text(&LT::QuitHint), Hint("TForm3", "SpeedButton5")}},
      {"hint",
       "h18",
       "Animation en cours... Appuyer sur \"Pause\" pour stopper l'animation",
       {Text(&LT::AnimationRunning)}},
      {"hint", "h19", "Agrandir la fenêtre graphique...", {Text(&LT::EnlargeHint)}},
      {"hint",
       "h20",
       "Réduire la fenêtre graphique...",
       {Text(&LT::ReduceHint), FromText("TForm1", "BitBtn1", &LT::EnlargeHint, P::Hint),
        FromText("TForm1", "BitBtn2", &LT::EnlargeHint, P::Hint),
        FromText("TForm1", "BitBtn3", &LT::EnlargeHint, P::Hint)}},
  };
}

}  // namespace

const std::vector<TLanguageInfo>& Languages() {
  // The menu items of the languages, in the order of the shared list.
  static constexpr std::string_view kMenuItems[core::kLanguageCount] = {
      "Francais1", "Anglais1", "Allemand1", "Espagnol1", "Italien1", "AUUkrainien1", "RURusse1"};
  static const std::array<std::string, core::kLanguageCount> files = [] {
    std::array<std::string, core::kLanguageCount> paths;
    for (int i = 0; i < core::kLanguageCount; ++i)
      paths[i] = core::LanguageFilePath(core::kNoctilaneLanguageStem, core::SharedLanguages()[i]);
    return paths;
  }();
  static const std::vector<TLanguageInfo> languages = [] {
    std::vector<TLanguageInfo> list;
    for (int i = 0; i < core::kLanguageCount; ++i) {
      const core::TLanguage& l = core::SharedLanguages()[i];
      list.push_back({l.Name, files[i], kMenuItems[i], l.StoredNumber});
    }
    return list;
  }();
  return languages;
}

namespace {

// The entry of a shared language, in the same order.
const TLanguageInfo* InfoOf(const core::TLanguage* language) {
  if (!language) return nullptr;
  return &Languages()[static_cast<size_t>(language - core::SharedLanguages().data())];
}

}  // namespace

const TLanguageInfo* FindLanguage(std::string_view name) {
  return InfoOf(core::FindSharedLanguage(name));
}

const TLanguageInfo* LanguageOfStoredNumber(int number) {
  return InfoOf(core::SharedLanguageOfStoredNumber(number));
}

const core::TKeyTable<TLanguageTexts>& LanguageKeys() {
  static const core::TKeyTable<TLanguageTexts> keys = BuildKeys();
  return keys;
}

void ApplyLanguageFile(const core::LanguageFile& file, TLanguageTexts& texts, TTextSink& sink) {
  texts = TLanguageTexts{};
  core::ApplyKeyTable(LanguageKeys(), file, texts, sink);
}

void LoadLanguageTexts(std::string_view name, TLanguageTexts& texts, TTextSink& sink) {
  const TLanguageInfo* language = FindLanguage(name);
  if (!language) {
    ApplyLanguageFile(core::LanguageFile(), texts, sink);
    return;
  }
  ApplyLanguageFile(core::LanguageFile::Open(std::string(language->FileName)), texts, sink);
}

namespace {

// The loaded text, or the key's French default when it is empty.
std::string OrDefault(const std::string& loaded, std::string_view section, std::string_view key) {
  if (!loaded.empty()) return loaded;
  for (const TLanguageKey& k : LanguageKeys())
    if (k.Section == section && k.Key == key) return std::string(k.Default);
  return {};
}

// Each "{name}" of the pattern replaced by its value; the values are not searched again.
std::string Fill(std::string pattern,
                 std::initializer_list<std::pair<std::string_view, std::string>> values) {
  std::string out;
  size_t pos = 0;
  while (pos < pattern.size()) {
    bool replaced = false;
    for (const auto& [name, value] : values) {
      if (pattern.compare(pos, name.size(), name) == 0) {
        out += value;
        pos += name.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += pattern[pos++];
  }
  return out;
}

}  // namespace

std::string SiteRangeMessage(const TLanguageTexts& texts, TSiteField field, int value, int min,
                             int max) {
  const bool latitude =
      field == TSiteField::LatitudeMinutes || field == TSiteField::LatitudeSeconds;
  const bool minutes =
      field == TSiteField::LatitudeMinutes || field == TSiteField::LongitudeMinutes;
  const std::string name = (latitude ? OrDefault(texts.LatitudeName, "config", "c21")
                                     : OrDefault(texts.LongitudeName, "config", "c20")) +
                           " (" +
                           (minutes ? OrDefault(texts.MinutesName, "config", "c30")
                                    : OrDefault(texts.SecondsName, "config", "c31")) +
                           ")";
  return Fill(OrDefault(texts.SiteRangeMessage, "config", "c29"),
              {{"{field}", name},
               {"{value}", std::to_string(value)},
               {"{min}", std::to_string(min)},
               {"{max}", std::to_string(max)}});
}

std::string RecordingToggleCaption(const TLanguageTexts& texts, bool panelShown) {
  return panelShown ? OrDefault(texts.HideRecordingCaption, "main", "g35")
                    : OrDefault(texts.ShowRecordingCaption, "main", "g28");
}

std::string InvalidDateMessage(const TLanguageTexts& texts, int day, int month, int year) {
  return Fill(
      OrDefault(texts.InvalidDateMessage, "main", "g34"),
      {{"{date}", std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year)}});
}

}  // namespace calculator
