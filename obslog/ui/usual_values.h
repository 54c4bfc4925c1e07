#pragma once
// The longest value each editor of a report usually holds, as observers fill them: the editor
// page and the model window keep their editors at least this wide in every language.
#include <map>
#include <string>

#include "sharedwin/field_columns.h"

namespace obslog {

// "" for a field with no such value (it keeps the width the window gives it).
inline const std::string& UsualValue(const std::string& field) {
  static const std::map<std::string, std::string> values = {
      {"lieu", "Saint-Michel"},
      {"latitude", "48°51'24\"N"},
      {"longitude", "002°21'03\"E"},
      {"altitude", "2877 m"},
      {"Date", "13/12/2026"},
      {"heure", "22:45:10"},
      {"duree", "2 h 30"},
      {"instrument", "Celestron C10 N"},
      {"diametre", "250"},
      {"focale", "1200"},
      {"rapportouv", "4.8"},
      {"oculaire", "Nagler 13 mm"},
      {"monture", "Heq5 pro Goto"},
      {"objet_obs", "M42 + NGC 1977"},
      {"type", "Galaxie Spirale"},
      {"AD", "05h35m17s"},
      {"DEC", "-05°23'28\""},
      {"constell", "Sagittaire"},
      {"magnitude", "4.0"},
      {"dimensions", "85' x 60'"},
      {"seeing_turbu", "10/10"},
      {"transparence", "10/10"},
      {"pollution_lumin", "10/10"},
      {"mvlon", "6.5"},
      {"temperature", "-12 °C"},
      {"vent", "5, observation compromise"},  // the longest of the program's own list
      {"objet_photo", "M42 + NGC 1977"},
      {"apareil_acqui", "WEBCAM"},
      {"modele", "Canon EOS 350D"},
      {"filtre", "Astronomik L3"},
      {"logiciel_traitement_1", "DeepSkyStacker"},
      {"logiciel_traitement_2", "DeepSkyStacker"},
      {"logiciel_pre", "DeepSkyStacker"},
      {"apn_iso", "1600"},
      {"apn_nb_de_pose", "120"},
      {"apn_flat", "30"},
      {"apn_dark", "30"},
      {"apn_tps_de_pose", "30 s"},
      {"web_logiciel", "Astrosnap Pro"},
      {"web_nb/s", "15"},
      {"web_nb_de_pose", "2000"},
      {"web_flat", "30"},
      {"web_dark", "30"},
      {"web_luminosite", "50 %"},
      {"web_contraste", "50 %"},
      {"web_gamma", "50 %"},
      {"web_gain", "50 %"},
      {"web_satur", "50 %"},
      {"web_tps_de_pose", "1/25 s"},
  };
  static const std::string none;
  const auto it = values.find(field);
  return it == values.end() ? none : it->second;
}

// The width an editor of `field` keeps: its usual value whole.
inline int FieldMinWidth(winui::TControl& editor, const std::string& field) {
  const std::string& usual = UsualValue(field);
  return usual.empty() ? 0 : sharedwin::UsualValueWidth(editor, usual);
}

}  // namespace obslog
