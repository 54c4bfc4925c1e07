#include "calculator/core/language_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "test_support/source_path.h"

namespace calculator {
namespace {

std::string FixturePath(const std::string& name) {
  return nltest::SourcePath("calculator/tests/fixtures/" + name).string();
}

struct Recorded {
  std::string form, control;
  TTextProperty property;
  int index;
  std::string text;
};

class RecordingSink : public TTextSink {
 public:
  void SetText(const TTextTarget& target, const std::string& text) override {
    all.push_back({std::string(target.Form), std::string(target.Control), target.Property,
                   target.Index, text});
  }
  // The last text set on a target.
  std::string Last(const std::string& form, const std::string& control,
                   TTextProperty property = TTextProperty::Caption, int index = -1) const {
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (it->form == form && it->control == control && it->property == property &&
          it->index == index)
        return it->text;
    ADD_FAILURE() << "nothing set on " << form << "." << control;
    return {};
  }
  std::vector<Recorded> all;
};

TEST(LanguageTable, DistinctKeysInSectionOrder) {
  const auto& keys = LanguageKeys();
  ASSERT_EQ(keys.size(), static_cast<size_t>(kLanguageKeyCount));
  std::set<std::string> seen;
  const std::vector<std::string> order = {"buttons", "menu", "main", "config", "result", "hint"};
  size_t section = 0;
  for (const TLanguageKey& k : keys) {
    seen.insert(std::string(k.Section) + "/" + std::string(k.Key));
    while (section < order.size() && order[section] != k.Section) ++section;
    ASSERT_LT(section, order.size()) << k.Key << " out of section order";
    EXPECT_FALSE(k.Uses.empty()) << k.Key;
  }
  EXPECT_EQ(seen.size(), keys.size());
  for (const char* absent : {"main/g5", "main/g6", "main/g10", "hint/h4"})
    EXPECT_FALSE(seen.count(absent));
}

// Without any file every text is its French default, with the loader's decorations.
TEST(LanguageTable, FrenchDefaultsWithoutAFile) {
  TLanguageTexts t;
  RecordingSink sink;
  ApplyLanguageFile(core::LanguageFile(), t, sink);
  const std::map<std::string, std::string> expected = {
      {"CalculateHint", "Cliquez ici pour effectuer les calculs..."},
      {"NowHint", "Cliquez ici pour Remettre à l'heure actuelle"},
      {"MercuryDiameterHint", "Diamètre Apparent de Mercure"},
      {"VenusDiameterHint", "Diamètre Apparent de Vénus"},
      {"MarsDiameterHint", "Diamètre Apparent de Mars"},
      {"JupiterDiameterHint", "Diamètre Apparent de Jupiter"},
      {"SaturnDiameterHint", "Diamètre Apparent de Saturne"},
      {"PauseCaption", "Pause"},
      {"RiseSetHint", "Cliquez ici pour Calculer les Heures de Levers/Passages/Couchers..."},
      {"HelioPlotHint", "Position Héliocentrique des planètes"},
      {"AnimateCaption", "Animer"},
      {"StepHint", "Incrementer d'un pas...."},
      {"QuitHint", "Quitter..."},
      {"AnimationRunning", "Animation en cours... Appuyer sur \"Pause\" pour stopper l'animation"},
      {"Altitude", "Hauteur :"},
      {"Meridian", "Méridien central"},
      {"JulianDay", "Jour Julien:"},
      {"Date", "Date: "},
      {"Time", "Heure:"},
      {"Diameter", "Diam. App :"},
      {"Phase", "Phase :"},
      {"Illumination", "Fraction Illuminée :"},
      {"Distance", "Distance"},
      {"Magnitude", "Magnitude :"},
      {"RiseHeader", "Lever"},
      {"TransitHeader", "Passage"},
      {"SetHeader", "Coucher"},
      {"ReduceHint", "Réduire la fenêtre graphique..."},
      {"EnlargeHint", "Agrandir la fenêtre graphique..."},
      {"ShowRecordingCaption", "Afficher le module d'enregistrement"},
      {"HideRecordingCaption", "Cacher le module d'enregistrement"},
      {"EarthName", "Terre"},
      {"SunName", "Soleil"},
      {"MoonName", "Lune"},
      {"MercuryName", "Mercure"},
      {"VenusName", "Vénus"},
      {"MarsName", "Mars"},
      {"JupiterName", "Jupiter"},
      {"SaturnName", "Saturne"},
      {"LatitudeName", "Latitude"},
      {"LongitudeName", "Longitude"},
      {"MinutesName", "minutes"},
      {"SecondsName", "secondes"},
      {"SiteRangeMessage", "{field} : la valeur {value} est hors des limites ({min} à {max})."},
      {"InvalidDateMessage", "Date impossible : {date}."},
  };
  const std::map<std::string, std::string> actual = {
      {"CalculateHint", t.CalculateHint},
      {"NowHint", t.NowHint},
      {"MercuryDiameterHint", t.MercuryDiameterHint},
      {"VenusDiameterHint", t.VenusDiameterHint},
      {"MarsDiameterHint", t.MarsDiameterHint},
      {"JupiterDiameterHint", t.JupiterDiameterHint},
      {"SaturnDiameterHint", t.SaturnDiameterHint},
      {"PauseCaption", t.PauseCaption},
      {"RiseSetHint", t.RiseSetHint},
      {"HelioPlotHint", t.HelioPlotHint},
      {"AnimateCaption", t.AnimateCaption},
      {"StepHint", t.StepHint},
      {"QuitHint", t.QuitHint},
      {"AnimationRunning", t.AnimationRunning},
      {"Altitude", t.Altitude},
      {"Meridian", t.Meridian},
      {"JulianDay", t.JulianDay},
      {"Date", t.Date},
      {"Time", t.Time},
      {"Diameter", t.Diameter},
      {"Phase", t.Phase},
      {"Illumination", t.Illumination},
      {"Distance", t.Distance},
      {"Magnitude", t.Magnitude},
      {"RiseHeader", t.RiseHeader},
      {"TransitHeader", t.TransitHeader},
      {"SetHeader", t.SetHeader},
      {"ReduceHint", t.ReduceHint},
      {"EnlargeHint", t.EnlargeHint},
      {"ShowRecordingCaption", t.ShowRecordingCaption},
      {"HideRecordingCaption", t.HideRecordingCaption},
      {"EarthName", t.EarthName},
      {"SunName", t.SunName},
      {"MoonName", t.MoonName},
      {"MercuryName", t.MercuryName},
      {"VenusName", t.VenusName},
      {"MarsName", t.MarsName},
      {"JupiterName", t.JupiterName},
      {"SaturnName", t.SaturnName},
      {"LatitudeName", t.LatitudeName},
      {"LongitudeName", t.LongitudeName},
      {"MinutesName", t.MinutesName},
      {"SecondsName", t.SecondsName},
      {"SiteRangeMessage", t.SiteRangeMessage},
      {"InvalidDateMessage", t.InvalidDateMessage},
  };
  ASSERT_EQ(actual.size(), 45u);
  EXPECT_EQ(actual, expected);

  EXPECT_EQ(sink.Last("TForm1", "Francais1"), "FR French");
  EXPECT_EQ(sink.Last("TForm1", "TabSheet1"), "--> Planètes");
  EXPECT_EQ(sink.Last("TForm1", "JvLabel1"), "Date JJ/MM/AAAA :");
  EXPECT_EQ(sink.Last("TForm1", "Button1"), "Animation...");
  EXPECT_EQ(sink.Last("TForm2", "Button15"), "Aide ?");
  EXPECT_EQ(sink.Last("TForm2", "", TTextProperty::Title), "Configuration");
  EXPECT_EQ(sink.Last("TForm12", "Label3"), "Mise à jour des Comètes  (Format Soft06)");
  // The blank at the end of the default goes, as a value's would.
  EXPECT_EQ(sink.Last("TForm8", "Label2"), "Calculer les heures de passage de la GTR");
  EXPECT_EQ(sink.Last("TForm1", "Memo1", TTextProperty::MemoLine, 0),
            "Cliquer droit pour télécharger");
  EXPECT_EQ(sink.Last("TForm1", "Memo1", TTextProperty::MemoLine, 1), "l'apparence du soleil");
  EXPECT_EQ(sink.Last("TForm1", "Chart3", TTextProperty::ChartTitle), "Vénus");
}

// A small file: its keys replace the defaults, missing keys stay French, an empty value is empty,
// and the texts built from LanguageTexts take the values of the same load.
TEST(LanguageTable, FileValuesWithDefaultsForMissingKeys) {
  const core::LanguageFile file = core::LanguageFile::Open(FixturePath("language_small.ini"));
  TLanguageTexts t;
  t.QuitHint = "from an earlier load";
  RecordingSink sink;
  ApplyLanguageFile(file, t, sink);
  EXPECT_EQ(t.Date, "Datum: ");
  EXPECT_EQ(t.Altitude, "Altitude :");
  EXPECT_EQ(t.Phase, "Phase :");  // quotation marks removed
  EXPECT_EQ(t.SunName, "");       // present but empty
  EXPECT_EQ(t.MercuryName, "Mercury");
  EXPECT_EQ(t.EarthName, "Earth");
  EXPECT_EQ(t.QuitHint, "Quitter...");
  EXPECT_EQ(t.Time, "Heure:");
  EXPECT_EQ(sink.Last("TForm1", "TabSheet4"), "");
  EXPECT_EQ(sink.Last("TForm1", "Francais1"), "FR Français");  // Windows-1252 file
  EXPECT_EQ(sink.Last("TForm2", "CheckBox10"), "Position angle Mercury");
  EXPECT_EQ(sink.Last("TForm2", "CheckBox11"), "Position angle Vénus");
  EXPECT_EQ(sink.Last("TForm2", "Label9"), "Mercury");
  EXPECT_EQ(sink.Last("TForm1", "Label12"), "Earth");
  EXPECT_EQ(sink.Last("TForm6", "Label72"), "Mercury");
  EXPECT_EQ(sink.Last("TForm1", "Chart4", TTextProperty::ChartTitle), "Mercury");
  EXPECT_EQ(sink.Last("TForm1", "BitBtn2", TTextProperty::Hint), "Bigger");
  EXPECT_EQ(sink.Last("TForm1", "SpeedButton4", TTextProperty::Hint),
            "Cliquez ici pour effectuer les calculs...");
}

// A language file that starts with a UTF-8 byte-order mark is read as UTF-8.
TEST(LanguageTable, Utf8FileWithByteOrderMark) {
  const core::LanguageFile file = core::LanguageFile::Open(FixturePath("language_utf8.ini"));
  TLanguageTexts t;
  RecordingSink sink;
  ApplyLanguageFile(file, t, sink);
  EXPECT_EQ(t.MercuryName, "Меркурий");
  EXPECT_EQ(t.Date, "Дата: ");
  EXPECT_EQ(sink.Last("TForm1", "TabSheet6"), "Меркурий");
}

// Loading twice gives the same texts: the decorations go on the freshly read value each time.
TEST(LanguageTable, ReloadingAccumulatesNothing) {
  const core::LanguageFile file = core::LanguageFile::Open(FixturePath("language_small.ini"));
  TLanguageTexts first, second;
  RecordingSink a, b;
  ApplyLanguageFile(file, first, a);
  ApplyLanguageFile(file, second, b);
  ApplyLanguageFile(file, second, b);
  EXPECT_EQ(first.Date, second.Date);
  EXPECT_EQ(first.Altitude, second.Altitude);
  EXPECT_EQ(b.all.size(), 2 * a.all.size());
  EXPECT_EQ(b.Last("TForm1", "TabSheet1"), "--> Planètes");
}

TEST(LanguageTable, LanguageNamesFilesAndStoredNumbers) {
  ASSERT_EQ(Languages().size(), static_cast<size_t>(kLanguageCount));
  EXPECT_EQ(FindLanguage("espanol")->FileName, "LANG/language_es.ini");
  EXPECT_EQ(FindLanguage("ukrainien")->FileName, "LANG/language_ua.ini");
  EXPECT_EQ(FindLanguage("anglais")->MenuItem, "Anglais1");
  EXPECT_EQ(FindLanguage("english"), nullptr);
  EXPECT_EQ(LanguageOfStoredNumber(1)->Name, "francais");
  EXPECT_EQ(LanguageOfStoredNumber(2)->Name, "anglais");
  EXPECT_EQ(LanguageOfStoredNumber(3)->Name, "espanol");
  EXPECT_EQ(LanguageOfStoredNumber(4)->Name, "allemand");
  for (int n : {0, 5, 7, -1}) EXPECT_EQ(LanguageOfStoredNumber(n), nullptr);
  for (const TLanguageInfo& l : Languages()) {
    if (l.Name == "italien" || l.Name == "ukrainien" || l.Name == "russe") {
      EXPECT_EQ(l.StoredNumber, 0);
    }
  }
}

}  // namespace
}  // namespace calculator

namespace calculator {
namespace {

// The input errors name the field, its value and its range, or the date, in the loaded language;
// before any load (and for a word a file leaves empty) in French.
TEST(LanguageTable, InputErrorMessagesInTheLoadedLanguage) {
  const TLanguageTexts none;
  EXPECT_EQ(SiteRangeMessage(none, TSiteField::LatitudeMinutes, 75, 0, 60),
            "Latitude (minutes) : la valeur 75 est hors des limites (0 à 60).");
  EXPECT_EQ(SiteRangeMessage(none, TSiteField::LongitudeSeconds, -1, 0, 60),
            "Longitude (secondes) : la valeur -1 est hors des limites (0 à 60).");
  EXPECT_EQ(InvalidDateMessage(none, 31, 4, 2027), "Date impossible : 31/4/2027.");

  const std::string data = nltest::SourcePath("data").string();
  ASSERT_TRUE(std::filesystem::is_directory(data)) << data;
  struct Case {
    const char* file;
    const char* latitudeSeconds;  // SiteRangeMessage of lat_sec = 61
    const char* invalidDate;
  };
  const Case cases[] = {
      {"language_fr.ini", "Latitude (secondes) : la valeur 61 est hors des limites (0 à 60).",
       "Date impossible : 31/4/2027."},
      {"language_uk.ini", "Latitude (seconds): the value 61 is out of range (0 to 60).",
       "Invalid date: 31/4/2027."},
      {"language_de.ini", "Breite (Sekunden): Der Wert 61 liegt außerhalb des Bereichs (0 bis 60).",
       "Ungültiges Datum: 31/4/2027."},
      {"language_es.ini", "Latitud (segundos): el valor 61 está fuera de los límites (0 a 60).",
       "Fecha no válida: 31/4/2027."},
      {"language_it.ini", "Latitudine (secondi): il valore 61 è fuori dai limiti (da 0 a 60).",
       "Data non valida: 31/4/2027."},
      {"language_ua.ini", "Широта (секунди): значення 61 поза межами (від 0 до 60).",
       "Неможлива дата: 31/4/2027."},
      {"language_ru.ini", "Широта (секунды): значение 61 вне допустимых пределов (от 0 до 60).",
       "Несуществующая дата: 31/4/2027."},
  };
  for (const Case& c : cases) {
    TLanguageTexts t;
    RecordingSink sink;
    ApplyLanguageFile(core::LanguageFile::Open(data + "/LANG/" + c.file), t, sink);
    EXPECT_EQ(SiteRangeMessage(t, TSiteField::LatitudeSeconds, 61, 0, 60), c.latitudeSeconds)
        << c.file;
    EXPECT_EQ(InvalidDateMessage(t, 31, 4, 2027), c.invalidDate) << c.file;
  }
  // A file that leaves the words empty still gives a message with every part.
  TLanguageTexts empty;
  empty.LatitudeName = empty.MinutesName = empty.SiteRangeMessage = "";
  empty.LongitudeName = "Länge";
  EXPECT_EQ(SiteRangeMessage(empty, TSiteField::LongitudeMinutes, 99, 0, 60),
            "Länge (minutes) : la valeur 99 est hors des limites (0 à 60).");
}

// The recording toggle of the animation window says what a click does, in the loaded language,
// in both states; before any load in French.
TEST(LanguageTable, RecordingToggleInTheLoadedLanguage) {
  const TLanguageTexts none;
  EXPECT_EQ(RecordingToggleCaption(none, false), "Afficher le module d'enregistrement");
  EXPECT_EQ(RecordingToggleCaption(none, true), "Cacher le module d'enregistrement");
  const std::string data = nltest::SourcePath("data").string();
  struct Case {
    const char* file;
    const char* show;
    const char* hide;
  };
  const Case cases[] = {
      {"language_fr.ini", "Afficher le module d'enregistrement",
       "Cacher le module d'enregistrement"},
      {"language_uk.ini", "Show the recording panel", "Hide the recording panel"},
      {"language_ru.ini", "Показать панель записи", "Скрыть панель записи"},
      {"language_ua.ini", "Показати панель запису", "Сховати панель запису"},
  };
  for (const Case& c : cases) {
    TLanguageTexts t;
    RecordingSink sink;
    ApplyLanguageFile(core::LanguageFile::Open(data + "/LANG/" + c.file), t, sink);
    EXPECT_EQ(sink.Last("TForm3", "Button2"), c.show) << c.file;
    EXPECT_EQ(RecordingToggleCaption(t, false), c.show) << c.file;
    EXPECT_EQ(RecordingToggleCaption(t, true), c.hide) << c.file;
  }
}

// The language files that come with the program hold every key of the table, each once.
TEST(LanguageTable, ShippedFilesHoldEveryKey) {
  const std::string data = nltest::SourcePath("data").string();
  ASSERT_TRUE(std::filesystem::is_directory(data)) << data;
  for (const TLanguageInfo& language : Languages()) {
    const std::string path = data + "/" + std::string(language.FileName);
    const core::IniFile file(path);
    ASSERT_FALSE(file.LoadError()) << path;
    for (const TLanguageKey& key : LanguageKeys()) {
      EXPECT_TRUE(file.ValueExists(std::string(key.Section), std::string(key.Key)))
          << path << " lacks [" << key.Section << "] " << key.Key;
    }
    size_t keys = 0;
    for (const std::string& section : file.ReadSections())
      keys += file.ReadSectionKeys(section).size();
    EXPECT_EQ(keys, static_cast<size_t>(kLanguageKeyCount)) << path;
  }
}

// Each shipped file names the languages of the menu in its own language; the French one gives the
// menu back the captions the window is built with.
TEST(LanguageTable, ShippedFilesNameTheLanguagesInTheirOwnLanguage) {
  const std::string data = nltest::SourcePath("data").string();
  ASSERT_TRUE(std::filesystem::is_directory(data)) << data;
  struct Case {
    const char* file;
    const char* french;
    const char* english;
  };
  const Case cases[] = {
      {"language_fr.ini", "FR Français", "UK Anglais"},
      {"language_uk.ini", "FR French", "UK English"},
      {"language_de.ini", "FR Französisch", "UK Englisch"},
      {"language_es.ini", "FR Francés", "UK Inglés"},
      {"language_it.ini", "FR Francese", "UK Inglese"},
      {"language_ua.ini", "FR Французька", "UK Англійська"},
      {"language_ru.ini", "FR Французский", "UK Английский"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const core::LanguageFile file = core::LanguageFile::Open(data + "/LANG/" + c.file);
    TLanguageTexts t;
    RecordingSink sink;
    ApplyLanguageFile(file, t, sink);
    EXPECT_EQ(sink.Last("TForm1", "Francais1"), c.french);
    EXPECT_EQ(sink.Last("TForm1", "Anglais1"), c.english);
  }
  const core::LanguageFile french = core::LanguageFile::Open(data + "/LANG/language_fr.ini");
  TLanguageTexts t;
  RecordingSink sink;
  ApplyLanguageFile(french, t, sink);
  const std::pair<const char*, const char*> builtIn[] = {
      {"Francais1", "FR Français"}, {"Anglais1", "UK Anglais"}, {"Allemand1", "DE Allemand"},
      {"Espagnol1", "ES Español"},  {"Italien1", "IT Italien"}, {"AUUkrainien1", "UA Ukrainien"},
      {"RURusse1", "RU Russe"}};
  for (const auto& [item, caption] : builtIn) EXPECT_EQ(sink.Last("TForm1", item), caption);
}

}  // namespace
}  // namespace calculator
