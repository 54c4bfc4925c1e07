#include "obslog/core/report_search.h"

#include "core/text.h"

namespace obslog {

const std::vector<SearchChoice>& SearchChoices() {
  static const std::vector<SearchChoice> k = {
      {"Nom", "nom"},
      {"Lieu", "lieu"},
      {"Latitude", "latitude"},
      {"Longitude", "longitude"},
      {"Altitude", "altitude"},
      {"Date", "Date"},
      {"Heure", "heure"},
      {"Durée", "duree"},
      {"Instrument", "instrument"},
      {"Diamètre", "diametre"},
      {"Focale", "focale"},
      {"F/D", "rapportouv"},
      {"Oculaire", "oculaire"},
      {"Monture", "monture"},
      {"Objet Observé", "objet_obs"},
      {"Nature de l'objet", "type"},
      {"Magnitude", "magnitude"},
      {"Dimensions", "dimensions"},
      {"Seeing", "seeing_turbu"},
      {"Transparence", "transparence"},
      {"Pollution Lumineuse", "pollution_lumin"},
      {"Température", "temperature"},
      {"Vent", "vent"},
      {"MvLon", "mvlon"},
      {"Objet Photographié", "objet_photo"},
      {"Apareil d'acquisition", "apareil_acqui"},
      {"Modèle", "modele"},
      {"Commentaires", "commentaires"},
  };
  return k;
}

std::optional<std::string> SearchFieldFor(const std::string& shownText) {
  for (const SearchChoice& c : SearchChoices())
    if (shownText == c.text) return std::string(c.field);
  return std::nullopt;
}

std::string DuplicateName(const std::string& name, size_t widthChars) {
  return core::CharPrefix("Copie de : " + name, widthChars);
}

}  // namespace obslog
