#include "obslog/core/editor_lists.h"

#include <cmath>

#include "core/number_text.h"
#include "core/text.h"
#include "obslog/core/instrument_calc.h"

namespace obslog {

const std::vector<std::string>& ObjectTypes() {
  static const std::vector<std::string> k = {"Planète",
                                             "Astéroïde",
                                             "Comète",
                                             "Etoiles Double",
                                             "Amas Ouvert",
                                             "Amas Globulaire",
                                             "Galaxie Spirale",
                                             "Galaxie Lenticulaire",
                                             "Galaxie Elliptique",
                                             "Galaxie Irrégulière",
                                             "Nébuleuse Planetaire",
                                             "Nébuleuse Diffuse"};
  return k;
}

const std::vector<std::string>& Mounts() {
  static const std::vector<std::string> k = {"Eq1",
                                             "Eq2",
                                             "Eq3-2",
                                             "Eq5",
                                             "Heq5",
                                             "Heq5 pro Goto",
                                             "eq6",
                                             "Heq6",
                                             "Heq6 pro Goto",
                                             "Sirius EQ-G",
                                             "Atlas EQ-G",
                                             "Takahashi EM11",
                                             "Takahashi EM200",
                                             "Takahashi EM400",
                                             "Eq CGE Goto",
                                             "Vixen GP",
                                             "Vixen GP-D",
                                             "Astro-Physics 900 GTO",
                                             "Astro-Physics 1200 GTO",
                                             "Paramount ME",
                                             "Losmandy G11"};
  return k;
}

const std::vector<std::string>& Constellations() {
  // Trailing blanks belong to the items: reports store them as chosen.
  static const std::vector<std::string> k = {"Andromède",
                                             "Machine Pneumatique",
                                             "Oiseau de Paradis",
                                             "Verseau ",
                                             "Aigle",
                                             "Autel",
                                             "Bélier",
                                             "Cocher",
                                             "Bouvier",
                                             "Burin",
                                             "Girafe",
                                             "Cancer",
                                             "Chiens de Chasse",
                                             "Grand Chien",
                                             "Petit Chien",
                                             "Capricorne",
                                             "Carène",
                                             "Cassiopée",
                                             "Centaure",
                                             "Cephée",
                                             "Baleine",
                                             "Caméléon",
                                             "Compas",
                                             "Colombe",
                                             "Chevelure de Berenices",
                                             "Couronne Australe",
                                             "Couronne Boréale",
                                             "Corbeau",
                                             "Coupe",
                                             "Croix ",
                                             "Cygne",
                                             "Dauphin",
                                             "Dorade",
                                             "Dragon",
                                             "Petit Cheval",
                                             "Eridan",
                                             "Fourneau ",
                                             "Gémeaux",
                                             "Grue",
                                             "Hercule  ",
                                             "Horologe",
                                             "Hydre femelle",
                                             "Hydre mâle",
                                             "Oiseau Indien ",
                                             "Lézard",
                                             "Lion ",
                                             "Petit Lion",
                                             "Lièvre",
                                             "Balance",
                                             "Loup",
                                             "Lynx",
                                             "Lyre ",
                                             "Table ",
                                             "Microscope",
                                             "Licorne ",
                                             "Mouche",
                                             "Règle",
                                             "Octant ",
                                             "Ophiuchus",
                                             "Orion",
                                             "Paon",
                                             "Pégase",
                                             "Persée",
                                             "Phenix",
                                             "Peintre",
                                             "Pisces",
                                             "Poisson Austral",
                                             "Poupe",
                                             "Boussole",
                                             "Réticule",
                                             "Flèche",
                                             "Sagittaire",
                                             "Scorpion ",
                                             "Sculpteur",
                                             "Ecu ",
                                             "Tête du Serpent",
                                             "Queue du Serpent",
                                             "Sextant",
                                             "Taureau",
                                             "Télescope",
                                             "Triangle",
                                             "Triangle Austral",
                                             "Toucan",
                                             "Grande Ourse",
                                             "Petite Ourse ",
                                             "Voiles",
                                             "Vierge ",
                                             "Poisson Volant",
                                             "Renard"};
  return k;
}

const std::vector<std::string>& CameraModels() {
  static const std::vector<std::string> k = {"Atik-1HS",
                                             "Audine",
                                             "Canon A80",
                                             "Canon EOS 10D",
                                             "Canon EOS 20D",
                                             "Canon EOS 20Da",
                                             "Canon EOS 300D",
                                             "Canon EOS 350D",
                                             "Celestron Neximage",
                                             "DMK 31AF03",
                                             "FLI IMG6303E",
                                             "FLI IMG6303E + Cfw7",
                                             "Fuji S3 pro",
                                             "Kodak EasyShare dx6490",
                                             "Lumenera",
                                             "Meade DSI",
                                             "Meade DSI II",
                                             "Meade DSI-PRO",
                                             "Meade DSI-PRO II",
                                             "Nidon D70s",
                                             "Nikon D200",
                                             "Nikon D50",
                                             "Opticstar 122CU-T",
                                             "Opticstar DCT-130",
                                             "Opticstar DCT35",
                                             "quickcam",
                                             "Sbig ST10 XME",
                                             "Sbig ST-402 ME",
                                             "Sbig ST-7 XME",
                                             "Sbig ST-8 XME",
                                             "Sbig STL 11000 ",
                                             "Starlight Xpress SXV-H16",
                                             "Starlight Xpress SXV-H9",
                                             "Starlight Xpress SXV-M25",
                                             "Starlight Xpress SXV-M7",
                                             "Starlight Xpress SXV-M9",
                                             "toucampro ",
                                             "toucampro II",
                                             "toucampro II lp",
                                             "vesta pro",
                                             "vesta pro lp",
                                             "vesta pro NB lp"};
  return k;
}

const std::vector<std::string>& ModelCameraModels() {
  static const std::vector<std::string> k = {
      "Atik-1HS",        "Canon A80",      "Canon EOS 10D",
      "Canon EOS 20D",   "Canon EOS 20Da", "Canon EOS 300D",
      "Canon EOS 350D",  "Fuji S3 pro",    "Kodak EasyShare dx6490",
      "Lumenera",        "Nidon D70s",     "Nikon D200",
      "Nikon D50",       "quickcam",       "Sbig ST10 XME",
      "Sbig ST-402 ME",  "Sbig ST-7 XME",  "Sbig ST-8 XME",
      "Sbig STL 11000 ", "toucampro ",     "toucampro II",
      "toucampro II lp", "vesta pro",      "vesta pro lp",
      "vesta pro NB lp"};
  return k;
}

const std::vector<std::string>& ProcessingPrograms() {
  static const std::vector<std::string> k = {
      "AstroArt",       "CcdSoftv5", "DeepSkyStacker", "Imerge",        "Iris",
      "Paint Shop Pro", "Photoshop", "Photoshop CS",   "Photoshop CS2", "PixInsight",
      "PixInsight LE",  "Prism",     "Registax V3",    "Registax V4"};
  return k;
}

const std::vector<std::string>& WindTexts() {
  static const std::vector<std::string> k = {"0, Vent nul ", "1, presque nul",
                                             "2, faible",    "3, moyen",
                                             "4, gênant",    "5, observation compromise"};
  return k;
}

const std::vector<std::string>& IsoValues() {
  static const std::vector<std::string> k = {"80",  "100",  "200",  "300",  "400", "600",
                                             "800", "1000", "1200", "1400", "1800"};
  return k;
}

const std::vector<std::string>& WebcamPrograms() {
  static const std::vector<std::string> k = {"AstroArt", "Astrosnap", "Astrosnap Pro",   "Iris",
                                             "Prism",    "QCfocus",   "QcFocus + WcCtrl"};
  return k;
}

const std::vector<std::string>& CcdFilters() {
  static const std::vector<std::string> k = {"Rouge", "Vert", "Bleu", "Halpha",
                                             "SII",   "OIII", "Hbeta"};
  return k;
}

const std::vector<std::string>& DeviceItems() {
  static const std::vector<std::string> k = {"APN/DSLR", "WEBCAM", "CCD"};
  return k;
}

const std::vector<TelescopePreset>& TelescopePresets() {
  static const std::vector<TelescopePreset> k = {
      {"Celestron C10 N", "250", "1200"},
      {"Celestron 11\"", "280", "2800"},
      {"Celestron 14\"", "355", "3910"},
      {"Celestron 8\"", "203", "2032"},
      {"Celestron 9\"", "235", "2350"},
      {"Celestron Nexstar", "", ""},
      {"Dobson fabrication perso.", "", ""},
      {"Dobson Meade", "", ""},
      {"Dobson PARALUX", "", ""},
      {"Epsilon 180 F/2.8", "180", "500"},
      {"Jumelle 10X50", "50", ""},
      {"Lunette FLT 132 Apo", "132", "924"},
      {"Lunette Skywatcher", "", ""},
      {"Lunette takahashi", "", ""},
      {"Lunette TEC 140 F/7", "140", "980"},
      {"Lunette TOA-150 F/7.3", "150", "1100"},
      {"Lunette TSA-102 F/8", "102", "700"},
      {"LX200  10\"", "250", "2500"},
      {"LX200  12'", "305", "3048"},
      {"LX200  8\"", "200", "2000"},
      {"LX200  9\"", "235", "2350"},
      {"LX200 Mak 178mm", "178", "2670"},
      {"Meade ETX 125", "125", "1900"},
      {"Meade ETX 90", "90", "1242"},
      // The doublet's focal length is that of the triplet of the same aperture below.
      {"Megrez 80 doublet fluo", "80", "480"},
      {"Megrez 80 triplet ED", "80", "480"},
      {"Mewlon ", "", ""},
      {"Newton Meade", "", ""},
      {"Newton PARALUX", "", ""},
      {"Newton Skywatcher", "", ""},
      {"Newton Vixen", "", ""},
      {"PST CORONADO", "40", "400"},
      {"ZenithStar 105 triplet  APO", "105", "735"},
      {"ZenithStar 66 SD doublet APO", "66", "388"},
      {"ZenithStar 66 triplet ED APO", "66", "388"},
      {"ZenithStar 80", "80", "545"},
  };
  return k;
}

std::optional<TelescopePreset> PresetAt(int index) {
  const auto& presets = TelescopePresets();
  if (index < 0 || index >= static_cast<int>(presets.size())) return std::nullopt;
  return presets[static_cast<size_t>(index)];
}

ScaleLists ConditionScaleLists(ConditionScale scale) {
  ScaleLists lists;
  if (scale == ConditionScale::Pickering) {
    for (int i = 0; i <= 10; ++i) lists.seeing.push_back(std::to_string(i) + "/10");
    lists.transparency = lists.lightPollution = lists.seeing;
  } else {
    for (int i = 1; i <= 5; ++i) lists.seeing.push_back("S" + std::to_string(i));
    for (int i = 0; i <= 5; ++i) {
      lists.transparency.push_back("T" + std::to_string(i));
      lists.lightPollution.push_back("P" + std::to_string(i));
    }
  }
  return lists;
}

std::optional<std::string> FocalRatioText(const std::string& focal, const std::string& diameter,
                                          char decimal) {
  const auto f = ParseLocaleNumber(focal, decimal);
  const auto d = ParseLocaleNumber(diameter, decimal);
  if (!f || !d || *d == 0.0) return std::nullopt;
  const float ratio = static_cast<float>(*f / *d);
  if (!std::isfinite(ratio)) return std::nullopt;
  return LocaleNumberText(core::RoundTo(ratio, -1), decimal);
}

std::optional<SiteTexts> SiteFromCityLine(const std::string& line) {
  int v[6];
  const int fields[6] = {1, 2, 3, 5, 6, 7};
  const int maxDegrees[2] = {90, 180};
  for (int i = 0; i < 6; ++i) {
    if (!core::TryStrToInt(core::ExtractField(line, ";", fields[i]), v[i])) return std::nullopt;
    const int max = i % 3 == 0 ? maxDegrees[i / 3] : 59;
    if (v[i] < 0 || v[i] > max) return std::nullopt;
  }
  const std::string ns = core::ExtractField(line, ";", 4);
  const std::string ew = core::ExtractField(line, ";", 8);
  if (!core::SameTextNoCase(ns, "N") && !core::SameTextNoCase(ns, "S")) return std::nullopt;
  if (!core::SameTextNoCase(ew, "E") && !core::SameTextNoCase(ew, "W")) return std::nullopt;
  return SiteTexts{core::FormatPaddedDms(v[0], v[1], v[2]) + ns,
                   core::FormatPaddedDms(v[3], v[4], v[5]) + ew};
}

std::optional<int> DeviceSheetFor(const std::string& device) {
  if (device == "APN") return 0;
  if (device == "WEBCAM") return 1;
  if (device == "CCD") return 2;
  return std::nullopt;
}

}  // namespace obslog
