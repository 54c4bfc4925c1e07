#include "obslog/core/language_table.h"

#include <array>

namespace obslog {

namespace {

using P = TTextProperty;
using LT = TLanguageTexts;

// Caption of a control or menu item, decorated.
TKeyUse C(std::string_view form, std::string_view control, std::string_view prefix = {},
          std::string_view suffix = {}) {
  return {{form, control, P::Caption}, prefix, suffix};
}
// Label caption followed by " : ", the most common decoration.
TKeyUse L(std::string_view form, std::string_view control) { return C(form, control, {}, " : "); }
TKeyUse Hint(std::string_view form, std::string_view control, std::string_view suffix = {}) {
  return {{form, control, P::Hint}, {}, suffix};
}
TKeyUse Title(std::string_view form, std::string_view suffix = {},
              std::string_view ownDefault = {}) {
  return {{form, {}, P::Title}, {}, suffix, core::TTextSource::Value, nullptr, ownDefault};
}
// Title of a column of the main window's report grid.
TKeyUse Column(int column) { return {{"TForm1", "DBGrid1", P::ColumnTitle, column}}; }
// A count prefix of the main window: a text, not a control.
TKeyUse Prefix(std::string LT::*field) { return {{}, {}, " : ", core::TTextSource::Value, field}; }
// One of our own messages: a text, not a control.
TKeyUse Message(std::string LT::*field) { return {{}, {}, {}, core::TTextSource::Value, field}; }

core::TKeyTable<TLanguageTexts> BuildKeys() {
  return {
      // ---- menu
      {"menu", "m1", "Programme", {C("TForm1", "Programme1")}},
      {"menu", "m2", "Outils", {C("TForm1", "Outils1")}},
      {"menu", "m4", "A Propos ?", {C("TForm1", "APropos1"), Title("TAboutBox")}},
      {"menu", "m5", "Langue", {C("TForm1", "Langue1")}},
      {"menu", "m6", "Importer", {C("TForm1", "Importer1")}},
      {"menu", "m7", "A partir d'Noctilane", {C("TForm1", "DonnerNoctilane1")}},
      {"menu", "m8", "Affichage", {C("TForm1", "Apparence1")}},
      {"menu",
       "m9",
       "Quitter",
       {C("TForm1", "Quitter1"), C("TForm4", "Button2"), C("TForm5", "Button2")}},
      {"menu",
       "m12",
       "Calculs pour Instruments astronomique",
       {C("TForm1", "Calculspourinstrumentsastronomique1")}},
      // ---- main
      {"main",
       "a1",
       "Archives CROA",
       {C("TForm1", "TabSheet1", "--> "), Hint("TForm1", "TabSheet1", "...")}},
      {"main", "a2", "Edition/Nouveau CROA", {C("TForm1", "TabSheet2", "--> ")}},
      {"main", "a3", "Nom du CROA", {L("TForm1", "Label1"), Column(0)}},
      {"main", "a4", "Date et Lieu", {C("TForm1", "GroupBox1"), C("TForm5", "GroupBox1")}},
      {"main", "a5", "Lieu", {L("TForm1", "Label2"), L("TForm5", "Label2"), Column(3)}},
      {"main",
       "a6",
       "Latitude",
       {L("TForm7", "Label3"), L("TForm1", "Label3"), L("TForm5", "Label3")}},
      {"main",
       "a7",
       "Longitude",
       {L("TForm7", "Label2"), L("TForm1", "Label4"), L("TForm5", "Label4")}},
      {"main", "a8", "Altitude", {L("TForm1", "Label5"), L("TForm5", "Label5")}},
      {"main", "a9", "Date", {L("TForm1", "Label6")}},
      {"main", "a10", "Heure", {L("TForm1", "Label7"), Column(2)}},
      {"main", "a11", "Durée de l'obs.", {L("TForm1", "Label8")}},
      {"main", "a12", "Instrument utilisé", {C("TForm1", "GroupBox2"), C("TForm5", "GroupBox2")}},
      {"main", "a13", "Diamètre (mm)", {L("TForm1", "Label10"), L("TForm5", "Label10")}},
      {"main", "a14", "Focale (mm)", {L("TForm1", "Label11"), L("TForm5", "Label11")}},
      {"main", "a15", "Rapport d'ouverture", {L("TForm1", "Label12"), L("TForm5", "Label12")}},
      {"main", "a16", "Oculaire", {L("TForm1", "Label40"), L("TForm5", "Label40")}},
      {"main", "a17", "Observation", {C("TForm1", "GroupBox4")}},
      {"main", "a18", "Nature de l'objet", {L("TForm1", "Label14")}},
      {"main", "a19", "Asc.D", {L("TForm1", "Label15")}},
      {"main", "a20", "Decl.", {L("TForm1", "Label16")}},
      {"main", "a21", "Constellation", {L("TForm1", "Label17")}},
      {"main", "a22", "Conditions d'observation", {C("TForm1", "GroupBox5")}},
      {"main", "a23", "Seeing", {L("TForm1", "Label18")}},
      {"main", "a24", "Transparence", {L("TForm1", "Label19")}},
      {"main", "a25", "Pollution Lumineuse", {L("TForm1", "Label20")}},
      {"main", "a26", "Mvlon", {L("TForm1", "Label21")}},
      {"main", "a27", "Température", {L("TForm1", "Label22")}},
      {"main", "a28", "Vent", {L("TForm1", "Label23")}},
      {"main", "a29", "Astrophotographie", {C("TForm1", "GroupBox6"), C("TForm5", "GroupBox6")}},
      {"main", "a30", "Objet photographié", {L("TForm1", "Label24")}},
      {"main", "a31", "Apareil d'acquisition", {L("TForm1", "Label25"), L("TForm5", "Label25")}},
      {"main", "a32", "Modèle", {L("TForm1", "Label26"), L("TForm5", "Label26")}},
      {"main", "a33", "Filtre", {L("TForm1", "Label27"), L("TForm5", "Label27")}},
      {"main", "a34", "APN", {C("TForm1", "TabSheet3")}},
      {"main", "a35", "Logiciel d'acquisition", {L("TForm1", "Label29")}},
      {"main", "a36", "NB img/s", {L("TForm1", "Label31")}},
      {"main", "a37", "Nombres de Poses", {L("TForm1", "Label32"), L("TForm1", "Label42")}},
      {"main", "a38", "Nombres de Flat", {L("TForm1", "Label33"), L("TForm1", "Label43")}},
      {"main", "a39", "Nombres de Dark", {L("TForm1", "Label34"), L("TForm1", "Label44")}},
      {"main", "a40", "Luminosité", {L("TForm1", "Label35")}},
      {"main", "a41", "Contraste", {L("TForm1", "Label36")}},
      {"main", "a42", "Gamma", {L("TForm1", "Label37")}},
      {"main", "a43", "Gain", {L("TForm1", "Label38")}},
      {"main", "a44", "Saturation", {L("TForm1", "Label39")}},
      {"main", "a45", "Vitesse Obtu", {L("TForm1", "Label30")}},
      {"main", "a46", "Logiciel de traitement", {L("TForm1", "Label28")}},
      {"main", "a47", "Sensibilité ISO", {L("TForm1", "Label41")}},
      {"main", "a48", "Temps de pose", {L("TForm1", "Label45")}},
      {"main", "a49", "Température du capteur", {L("TForm1", "Label46")}},
      {"main", "a50", "Durée unitaire", {C("TForm1", "Label49")}},
      {"main", "a51", "NB. Poses", {C("TForm1", "Label48")}},
      {"main", "a52", "Luminance", {C("TForm1", "Label47")}},
      {"main", "a56", "Offset", {L("TForm1", "Label53")}},
      {"main", "a57", "Dark", {L("TForm1", "Label54")}},
      {"main", "a58", "Flat", {L("TForm1", "Label55")}},
      {"main", "a59", "Instrument", {L("TForm1", "Label9"), L("TForm5", "Label9"), Column(5)}},
      {"main", "a60", "Objet observé", {L("TForm1", "Label13"), Column(4)}},
      {"main", "a61", "Commentaires/Remarques", {C("TForm1", "GroupBox3")}},
      {"main", "a62", "Ajouter une Ville", {Title("TForm7")}},
      {"main", "a63", "Importation de données", {Title("TForm6")}},
      {"main", "a64", "Importation depuis Noctilane", {C("TForm6", "Panel1")}},
      {"main",
       "a65",
       "Monture",
       {C("TForm1", "Label59", {}, " :"), C("TForm5", "Label59", {}, " :")}},
      {"main", "a66", "Magnitude", {C("TForm1", "Label57", {}, " :")}},
      {"main", "a67", "Dimensions", {C("TForm1", "Label58", {}, " :")}},
      {"main", "a68", "Logiciel de pretraitement", {C("TForm1", "Label60", {}, " :")}},
      {"main", "a69", "Modèles", {C("TForm1", "Modles1", {}, "...")}},
      {"main", "a70", "Creer", {C("TForm1", "CrerunCROAmodle1", {}, "...")}},
      {"main", "a71", "Charger", {C("TForm1", "ChargerunModle1", {}, "...")}},
      {"main", "a72", "Importer Objet Ciel Profond", {C("TForm1", "Importer2")}},
      {"main",
       "a74",
       "Créer le Modèle",
       {C("TForm5", "Button1", {}, "..."), Title("TForm5", "...", "Créer un Modèle")}},
      {"main", "a75", "Nom du CROA Modèle", {C("TForm5", "Label1", {}, "...")}},
      {"main", "a76", "Recherche", {C("TForm1", "Label61")}},
      {"main", "a77", "par", {C("TForm1", "Label62")}},
      {"main", "a78", "OK", {C("TForm1", "Button2")}},
      {"main", "a79", "Annuler la recherche", {C("TForm1", "Button3")}},
      {"main", "a80", "Nombre d'enregistrements trouvés", {Prefix(&LT::FoundCountPrefix)}},
      {"main", "a81", "Heure actuelle", {Hint("TForm1", "SpeedButton5")}},
      {"main", "a82", "Date actuelle", {Hint("TForm1", "SpeedButton4")}},
      {"main", "a83", "Lien vers photo/dessin", {C("TForm1", "Label56", {}, " :")}},
      {"main",
       "a84",
       "Fichier",
       {C("TForm1", "ExporterenFichiertxtnonformat1", {}, " *.txt"),
        C("TForm1", "FichierHTML1", {}, " *.html"),
        C("TForm1", "Exporterenfichiertxtformat1", {}, " *.txt \"BBCODE\"")}},
      {"main",
       "a85",
       "Options conditions d'observation",
       {C("TForm1", "OptionsConditionsdobservation1")}},
      {"main",
       "a86",
       "Echelle",
       {C("TForm1", "EchelledePickering1", {}, " 2 : Pickering"),
        C("TForm1", "EchelleCielExtrme1", {}, " 1 : Ciel-Extrême")}},
      {"main",
       "a87",
       "Cliquer ici pour voir la définition de l'echelle",
       {C("TForm8", "JvHotLink1", {}, " : Ciel-Extrême (pdf)"),
        C("TForm8", "JvHotLink2", {}, " : Pickering")}},
      {"main", "a88", "Dupliquer la sélection", {C("TForm1", "CopierleCROA1")}},
      {"main", "a89", "Nombre d'enregistrements total", {Prefix(&LT::TotalCountPrefix)}},
      // ---- buttons
      {"buttons", "b1", "Imprimer", {C("TForm1", "SpeedButton1")}},
      {"buttons", "b2", "Exporter en fichier *.txt", {C("TForm1", "SpeedButton2")}},
      {"buttons", "b3", "Importer", {C("TForm6", "Button1")}},
      {"buttons", "b4", "Ajouter la Ville", {C("TForm7", "Button1")}},
      {"buttons", "b5", "Nom de la ville", {C("TForm7", "Label1", {}, " :")}},
      {"buttons", "b6", "Copier le CROA vers le presse-papier", {C("TForm4", "Button1")}},
      // ---- our own messages
      {"messages",
       "e1",
       "« %1 » est trop long pour le champ « %2 » : %3 caractères au plus.",
       {Message(&LT::ValueTooLong)}},
      {"messages",
       "e2",
       "Le caractère \";\" et les retours à la ligne ne sont pas admis : « %1 ».",
       {Message(&LT::SeparatorRefused)}},
      {"messages",
       "e3",
       "Le nom du modèle doit être un simple nom de fichier : « %1 ».",
       {Message(&LT::ModelNameRefused)}},
      {"messages",
       "e4",
       "Le fichier %1 est introuvable : lancez Pellary depuis Noctilane pour l'écrire.",
       {Message(&LT::LinkFileMissing)}},
      {"messages", "e5", "Le champ '%1' doit avoir une valeur.", {Message(&LT::RequiredField)}},
      {"messages",
       "e6",
       "Le nom de la ville ne peut contenir ni \";\" ni retour à la ligne.",
       {Message(&LT::CityNameSeparator)}},
      {"messages",
       "e7",
       "Le nom de la ville contient un caractère que la liste des villes ne peut pas "
       "enregistrer.",
       {Message(&LT::CityNameUnencodable)}},
      {"messages",
       "e8",
       "Les hémisphères ne peuvent contenir ni \";\" ni retour à la ligne.",
       {Message(&LT::CityHemisphereSeparator)}},
      {"messages",
       "e9",
       "Les degrés (0 à 90 en latitude, 0 à 180 en longitude), les minutes et les secondes (0 à "
       "59) de la ville sont hors limites.",
       {Message(&LT::CityOutOfRange)}},
      {"messages",
       "e10",
       "La ville n° %1 de la liste des villes est mal décrite : latitude et longitude restent "
       "inchangées.",
       {Message(&LT::CityLineMalformed)}},
      {"messages",
       "e11",
       "Quitter Pellary sans enregistrer les modifications ? "
       "(Non : Pellary reste ouvert avec toutes les modifications.)",
       {Message(&LT::QuitWithoutSaving)}},
      {"messages",
       "e12",
       "Le modèle \"%1\" ne donne aucune valeur : %2.",
       {Message(&LT::EmptyModel)}},
      {"messages", "e13", "il ne peut pas être lu (%1)", {Message(&LT::EmptyModelUnreadable)}},
      {"messages", "e14", "il est introuvable", {Message(&LT::EmptyModelMissing)}},
      {"messages",
       "e15",
       "il n'a pas de section [%1] (fichier vide, endommagé ou dans un codage inconnu)",
       {Message(&LT::EmptyModelNoSection)}},
      {"messages", "e16", "aucune de ses clés n'a de valeur", {Message(&LT::EmptyModelNoValue)}},
      {"messages",
       "e17",
       "La base de données est ouverte en lecture seule : elle ne peut pas être modifiée.",
       {Message(&LT::TableReadOnly)}},
      {"messages",
       "e18",
       "Impossible de lire le fichier \"%1\" : %2. La base est ouverte en lecture seule.",
       {Message(&LT::DatabaseUnreadable)}},
      {"messages", "e19", "mémoire insuffisante pour %1 octets", {Message(&LT::MemoryShort)}},
      {"messages",
       "e20",
       "La base de données DATABASE\\pellary.xml est inaccessible : %1. La base est ouverte en "
       "lecture seule : rien ne sera enregistré.",
       {Message(&LT::DatabaseFolderUnusable)}},
      {"messages",
       "e21",
       "\"%1\" est un fichier, pas un dossier",
       {Message(&LT::DatabaseFolderIsAFile)}},
      {"messages",
       "e22",
       "impossible de créer le dossier \"%1\" (%2)",
       {Message(&LT::DatabaseFolderNotMade)}},
      {"messages", "e23", "raison inconnue", {Message(&LT::UnknownReason)}},
      {"messages",
       "e24",
       "La base de données DATABASE\\pellary.xml est déjà ouverte par un autre Pellary. Elle est "
       "ouverte ici en lecture seule : les modifications ne pourront pas être enregistrées.",
       {Message(&LT::DatabaseHeldElsewhere)}},
      {"messages",
       "e25",
       "Impossible de réserver la base de données DATABASE\\pellary.xml (%1). Elle est ouverte en "
       "lecture seule.",
       {Message(&LT::DatabaseLockFailed)}},
      {"messages",
       "e26",
       "Le fichier DATABASE\\pellary.xml est en lecture seule. La base est ouverte en lecture "
       "seule : les modifications ne pourront pas être enregistrées.",
       {Message(&LT::DatabaseFileReadOnly)}},
      {"messages",
       "e27",
       "Le fichier \"%1\" est trop grand pour être lu (%2 octets, au plus %3). Il n'est pas "
       "modifié : la base est ouverte en lecture seule et rien n'y sera enregistré.",
       {Message(&LT::DatabaseTooLarge)}},
      {"messages",
       "e28",
       "Aucun enregistrement n'a pu être lu : le fichier n'est pas modifié, la base est ouverte en "
       "lecture seule et rien n'y sera enregistré.",
       {Message(&LT::NoRecordRead)}},
      {"messages",
       "e29",
       "Le fichier d'origine est conservé sous le nom \"%1\".",
       {Message(&LT::DamagedFileKept)}},
      {"messages",
       "e30",
       "Impossible d'en conserver une copie (%1) : la base est ouverte en lecture seule pour ne "
       "pas l'écraser.",
       {Message(&LT::DamagedFileNotKept)}},
      {"messages",
       "e31",
       "le fichier ne peut plus être lu : %1",
       {Message(&LT::CopySourceUnreadable)}},
      {"messages",
       "e32",
       "le fichier a changé depuis sa lecture",
       {Message(&LT::CopySourceChanged)}},
      {"messages", "e33", "\"%1\" existe déjà", {Message(&LT::CopyExists)}},
      {"messages",
       "e34",
       "la copie \"%1\" a %2 octets au lieu de %3 octets",
       {Message(&LT::CopyWrongSize)}},
      {"messages",
       "e35",
       "la taille de la copie \"%1\" ne peut pas être lue (%2)",
       {Message(&LT::CopyUnmeasured)}},
      {"messages",
       "e36",
       "Le fichier \"%1\" est en lecture seule : il n'est pas remplacé et les modifications ne "
       "sont pas enregistrées.",
       {Message(&LT::SaveFileReadOnly)}},
      {"messages", "e37", "Impossible de créer le fichier \"%1\". %2", {Message(&LT::SaveFailed)}},
      {"messages",
       "e38",
       "L'enregistrement n° %1 du fichier n'a pas de valeur pour le champ '%2' : il est ignoré.",
       {Message(&LT::MergeMissingValue)}},
      {"messages",
       "e39",
       "L'enregistrement n° %1 du fichier est ignoré : %2",
       {Message(&LT::MergeRecordRefused)}},
      {"messages",
       "e40",
       "... et %1 autres enregistrements ignorés.",
       {Message(&LT::MergeMoreSkipped)}},
      {"messages",
       "e41",
       "%1 valeur(s) trop longue(s) pour leur colonne ont été coupées.",
       {Message(&LT::MergeValuesCut)}},
      {"messages",
       "e42",
       "Le fichier \"%1\" n'a pu être lu qu'en partie (%2) : %3 enregistrement(s) lu(s).",
       {Message(&LT::MergePartial)}},
      {"messages", "e43", "%1 enregistrement(s) endommagé(s)", {Message(&LT::MergeDamagedCount)}},
      {"messages",
       "e44",
       "Enregistrement endommagé ignoré (%1).",
       {Message(&LT::MergeDamagedSkipped)}},
      {"messages",
       "e45",
       "... et %1 autres enregistrements endommagés ignorés.",
       {Message(&LT::MergeMoreDamaged)}},
  };
}

}  // namespace

const std::vector<TPellaryLanguage>& PellaryLanguages() {
  // The menu items, in the order of the shared list of languages.
  static constexpr std::array<std::string_view, core::kLanguageCount> kMenuItems = {
      "Franais1", "Anglais1", "Allemand1", "Espaol1", "ITItalien1", "AUUkrainien1", "RURusse1"};
  static const std::vector<TPellaryLanguage> languages = [] {
    std::vector<TPellaryLanguage> list;
    for (int i = 0; i < core::kLanguageCount; ++i) {
      const core::TLanguage& l = core::SharedLanguages()[i];
      list.push_back(
          {l.Name, kMenuItems[i], core::LanguageFilePath(core::kPellaryLanguageStem, l)});
    }
    return list;
  }();
  return languages;
}

const TPellaryLanguage* FindPellaryLanguage(std::string_view name) {
  for (const TPellaryLanguage& l : PellaryLanguages())
    if (l.Name == name) return &l;
  return nullptr;
}

const core::TKeyTable<TLanguageTexts>& LanguageKeys() {
  static const core::TKeyTable<TLanguageTexts> keys = BuildKeys();
  return keys;
}

std::string_view DeviceItemOf(std::string_view languageName) {
  return languageName == "francais" ? "APN" : "DSLR";
}

std::string FillMessage(std::string_view pattern, std::initializer_list<std::string_view> args) {
  // One pass over the pattern, so that an argument holding "%2" stays as it is.
  std::string text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
      if (n < args.size()) {
        text += args.begin()[n];
        ++i;
        continue;
      }
    }
    text += pattern[i];
  }
  return text;
}

const TLanguageTexts& FrenchTexts() {
  static const TLanguageTexts texts = LanguageTexts("francais", core::LanguageFile());
  return texts;
}

TLanguageTexts LanguageTexts(std::string_view languageName, const core::LanguageFile& file,
                             core::TTextSink& sink) {
  TLanguageTexts result;
  result.DeviceItem = std::string(DeviceItemOf(languageName));
  core::ApplyKeyTable(LanguageKeys(), file, result, sink);
  result.CountLabel = result.TotalCountPrefix;
  return result;
}

TLanguageTexts LanguageTexts(std::string_view languageName, const core::LanguageFile& file) {
  core::TWindowTextList list;
  TLanguageTexts result = LanguageTexts(languageName, file, list);
  result.Texts = std::move(list.Texts);
  return result;
}

namespace {

core::LanguageFile FileOf(std::string_view languageName) {
  const TPellaryLanguage* language = FindPellaryLanguage(languageName);
  return language ? core::LanguageFile::Open(language->FileName) : core::LanguageFile();
}

}  // namespace

TLanguageTexts LoadLanguageTexts(std::string_view languageName, core::TTextSink& sink) {
  return LanguageTexts(languageName, FileOf(languageName), sink);
}

TLanguageTexts LoadLanguageTexts(std::string_view languageName) {
  return LanguageTexts(languageName, FileOf(languageName));
}

}  // namespace obslog
