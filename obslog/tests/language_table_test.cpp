#include "obslog/core/language_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>

#include "core/city_list.h"
#include "obslog/tests/test_support.h"
#include "test_support/test_folder.h"

namespace core {
// Readable failures when lists of texts differ.
void PrintTo(const TWindowText& t, std::ostream* os) {
  *os << t.Form << "." << t.Control << " (" << static_cast<int>(t.Property) << ", " << t.Index
      << ") \"" << t.Text << "\"";
}
}  // namespace core

namespace obslog {
namespace {

using T = TTextProperty;

// The one text of a target; a failure when it is set never or twice.
std::string TextOf(const TLanguageTexts& texts, const std::string& form, const std::string& control,
                   T target = T::Caption, int column = -1) {
  const TWindowText* found = nullptr;
  for (const TWindowText& t : texts.Texts) {
    if (t.Form != form || t.Control != control || t.Property != target || t.Index != column)
      continue;
    if (found) ADD_FAILURE() << form << "." << control << " set twice";
    found = &t;
  }
  if (!found) {
    ADD_FAILURE() << "nothing set on " << form << "." << control;
    return "<unset>";
  }
  return found->Text;
}

struct Expected {
  const char* form;
  const char* control;
  T target;
  int column;
  const char* text;
};

void ExpectTexts(const TLanguageTexts& texts, std::initializer_list<Expected> cases) {
  for (const Expected& e : cases)
    EXPECT_EQ(TextOf(texts, e.form, e.control, e.target, e.column), e.text)
        << e.form << "." << e.control << " column " << e.column;
}

TEST(PellaryLanguageTable, KeysAreDistinctAndTargetKnownWindows) {
  const std::set<std::string> windows = {"TForm1", "TAboutBox", "TForm4", "TForm5",
                                         "TForm6", "TForm7",    "TForm8"};
  std::set<std::string> keys;
  std::set<int> columns;
  for (const TLanguageKey& key : LanguageKeys()) {
    SCOPED_TRACE(std::string(key.Key));
    EXPECT_TRUE(keys.insert(std::string(key.Section) + "/" + std::string(key.Key)).second);
    EXPECT_FALSE(key.Uses.empty());
    for (const TKeyUse& use : key.Uses) {
      const bool prefix = use.Field == &TLanguageTexts::FoundCountPrefix ||
                          use.Field == &TLanguageTexts::TotalCountPrefix;
      // Our own messages are texts of their own section, on no window.
      EXPECT_EQ(key.Section == "messages", use.Form.empty() && !prefix);
      if (use.Form.empty()) {
        EXPECT_NE(use.Field, nullptr);
        continue;
      }
      EXPECT_TRUE(windows.count(std::string(use.Form))) << use.Form;
      EXPECT_EQ(use.Control.empty(), use.Property == T::Title);
      if (use.Property == T::ColumnTitle) {
        EXPECT_EQ(use.Control, "DBGrid1");
        EXPECT_TRUE(columns.insert(use.Index).second) << "column " << use.Index << " twice";
      }
    }
  }
  EXPECT_EQ(keys.size(), static_cast<size_t>(kLanguageKeyCount));
  EXPECT_EQ(std::count_if(keys.begin(), keys.end(),
                          [](const std::string& k) { return k.rfind("messages/", 0) == 0; }),
            kMessageKeyCount);
  // The date column keeps its design title.
  EXPECT_EQ(columns, (std::set<int>{0, 2, 3, 4, 5}));
  for (const char* absent :
       {"menu/m3", "menu/m10", "menu/m11", "main/a53", "main/a54", "main/a55", "main/a73"})
    EXPECT_FALSE(keys.count(absent)) << absent;
}

// Without a file every text is its French default, decorated by the loader.
TEST(PellaryLanguageTable, FrenchDefaultsWithTheirDecorations) {
  const TLanguageTexts texts = LanguageTexts("francais", core::LanguageFile());
  ExpectTexts(
      texts,
      {
          {"TForm1", "TabSheet1", T::Caption, -1, "--> Archives CROA"},
          {"TForm1", "TabSheet1", T::Hint, -1, "Archives CROA..."},
          {"TForm1", "Label1", T::Caption, -1, "Nom du CROA : "},
          {"TForm1", "DBGrid1", T::ColumnTitle, 0, "Nom du CROA"},
          {"TForm1", "DBGrid1", T::ColumnTitle, 2, "Heure"},
          {"TForm1", "DBGrid1", T::ColumnTitle, 3, "Lieu"},
          {"TForm1", "DBGrid1", T::ColumnTitle, 4, "Objet observé"},
          {"TForm1", "DBGrid1", T::ColumnTitle, 5, "Instrument"},
          {"TForm7", "Label3", T::Caption, -1, "Latitude : "},
          {"TForm1", "Label59", T::Caption, -1, "Monture :"},
          {"TForm1", "Label49", T::Caption, -1, "Durée unitaire"},
          {"TForm1", "Modles1", T::Caption, -1, "Modèles..."},
          {"TForm5", "Label1", T::Caption, -1, "Nom du CROA Modèle..."},
          {"TForm5", "Button1", T::Caption, -1, "Créer le Modèle..."},
          {"TForm5", "", T::Title, -1, "Créer un Modèle..."},
          {"TAboutBox", "", T::Title, -1, "A Propos ?"},
          {"TForm5", "Button2", T::Caption, -1, "Quitter"},
          {"TForm1", "SpeedButton5", T::Hint, -1, "Heure actuelle"},
          {"TForm1", "ExporterenFichiertxtnonformat1", T::Caption, -1, "Fichier *.txt"},
          {"TForm1", "FichierHTML1", T::Caption, -1, "Fichier *.html"},
          {"TForm1", "Exporterenfichiertxtformat1", T::Caption, -1, "Fichier *.txt \"BBCODE\""},
          {"TForm1", "EchelledePickering1", T::Caption, -1, "Echelle 2 : Pickering"},
          {"TForm1", "EchelleCielExtrme1", T::Caption, -1, "Echelle 1 : Ciel-Extrême"},
          {"TForm8", "JvHotLink1", T::Caption, -1,
           "Cliquer ici pour voir la définition de l'echelle : Ciel-Extrême (pdf)"},
          {"TForm8", "JvHotLink2", T::Caption, -1,
           "Cliquer ici pour voir la définition de l'echelle : Pickering"},
          {"TForm7", "Label1", T::Caption, -1, "Nom de la ville :"},
      });
  EXPECT_EQ(texts.FoundCountPrefix, "Nombre d'enregistrements trouvés : ");
  EXPECT_EQ(texts.TotalCountPrefix, "Nombre d'enregistrements total : ");
  EXPECT_EQ(texts.CountLabel, "Nombre d'enregistrements total : ");
  EXPECT_EQ(texts.DeviceItem, "APN");
}

// A Windows-1252 file: its values replace the defaults, blanks and enclosing quotes go, missing
// keys stay French and an empty value leaves only the decoration.
TEST(PellaryLanguageTable, SmallFileOverDefaults) {
  const core::LanguageFile file = core::LanguageFile::Open(test::DataPath("language_cr_small.ini"));
  ASSERT_TRUE(file.HasFile());
  const TLanguageTexts texts = LanguageTexts("anglais", file);
  ExpectTexts(texts, {
                         {"TForm1", "Quitter1", T::Caption, -1, "Close"},
                         {"TForm4", "Button2", T::Caption, -1, "Close"},
                         {"TForm5", "Button2", T::Caption, -1, "Close"},
                         {"TForm1", "TabSheet1", T::Caption, -1, "--> Archive"},
                         {"TForm1", "TabSheet1", T::Hint, -1, "Archive..."},
                         {"TForm1", "Label2", T::Caption, -1, " : "},
                         {"TForm5", "Label2", T::Caption, -1, " : "},
                         {"TForm1", "DBGrid1", T::ColumnTitle, 3, ""},
                         {"TForm1", "SpeedButton5", T::Hint, -1, "Time now"},
                         {"TForm1", "SpeedButton4", T::Hint, -1, "Date actuelle"},
                         {"TForm1", "FichierHTML1", T::Caption, -1, "Fichièr *.html"},
                         {"TForm7", "Label1", T::Caption, -1, "Ville :"},
                         {"TForm1", "Programme1", T::Caption, -1, "Programme"},
                         {"TForm1", "Label3", T::Caption, -1, "Latitude : "},
                     });
  EXPECT_EQ(texts.FoundCountPrefix, "Found : ");
  EXPECT_EQ(texts.TotalCountPrefix, "Total : ");
  EXPECT_EQ(texts.CountLabel, "Total : ");
  EXPECT_EQ(texts.DeviceItem, "DSLR");
}

// a74 is read once for the model window's button and once for its title, each with its own
// default; a file that holds the key gives both the same text.
TEST(PellaryLanguageTable, ModelKeyReadTwice) {
  struct Case {
    const char* file;
    const char* button;
    const char* title;
  } cases[] = {
      {"[main]\na1=x\n", "Créer le Modèle...", "Créer un Modèle..."},
      {"[main]\na74=Create Template\n", "Create Template...", "Create Template..."},
      {"[main]\na74=\n", "...", "..."},
      {"[buttons]\na74=elsewhere\n", "Créer le Modèle...", "Créer un Modèle..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const TLanguageTexts texts =
        LanguageTexts("anglais", core::LanguageFile(core::IniFile::FromText(c.file)));
    EXPECT_EQ(TextOf(texts, "TForm5", "Button1"), c.button);
    EXPECT_EQ(TextOf(texts, "TForm5", "", T::Title), c.title);
  }
}

TEST(PellaryLanguageTable, DeviceItemFollowsTheNameOnly) {
  struct Case {
    const char* name;
    const char* item;
  } cases[] = {
      {"francais", "APN"}, {"anglais", "DSLR"},   {"allemand", "DSLR"}, {"espanol", "DSLR"},
      {"italien", "DSLR"}, {"ukrainien", "DSLR"}, {"russe", "DSLR"},    {"Francais", "DSLR"},
      {"", "DSLR"},        {"klingon", "DSLR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeviceItemOf(c.name), c.item);
    // A French file read under another name still gives "DSLR", and no file still "APN".
    EXPECT_EQ(
        LanguageTexts(c.name, core::LanguageFile(core::IniFile::FromText("[main]\na34=APN\n")))
            .DeviceItem,
        c.item);
  }
}

// The names find their files under LANG of the current directory; a missing file or an unknown
// name gives every default, with the device item still following the name.
TEST(PellaryLanguageTable, LoadsByNameFromTheProgramFolder) {
  const nltest::TestFolder dirFolder;
  const std::filesystem::path dir = dirFolder.Path();
  std::filesystem::create_directories(dir / "LANG");
  {
    std::ofstream(dir / "LANG" / "language_cr_uk.ini", std::ios::binary)
        << "[main]\r\na81=Time now\r\na89=Total\r\n";
    std::ofstream(dir / "LANG" / "language_cr_ru.ini", std::ios::binary)
        << "\xEF\xBB\xBF[main]\r\na76=\xD0\x9F\xD0\xBE\xD0\xB8\xD1\x81\xD0\xBA\r\n";  // "Поиск"
  }
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  const TLanguageTexts english = LoadLanguageTexts("anglais");
  const TLanguageTexts russian = LoadLanguageTexts("russe");
  const TLanguageTexts german = LoadLanguageTexts("allemand");  // no file
  const TLanguageTexts unknown = LoadLanguageTexts("klingon");
  std::filesystem::current_path(before);
  std::filesystem::remove_all(dir);

  EXPECT_EQ(TextOf(english, "TForm1", "SpeedButton5", T::Hint), "Time now");
  EXPECT_EQ(english.CountLabel, "Total : ");
  EXPECT_EQ(TextOf(russian, "TForm1", "Label61"), "Поиск");
  EXPECT_EQ(TextOf(russian, "TForm1", "SpeedButton5", T::Hint), "Heure actuelle");
  const TLanguageTexts defaults = LanguageTexts("francais", core::LanguageFile());
  for (const TLanguageTexts* t : {&german, &unknown}) {
    EXPECT_EQ(t->Texts, defaults.Texts);
    EXPECT_EQ(t->TotalCountPrefix, defaults.TotalCountPrefix);
    EXPECT_EQ(t->DeviceItem, "DSLR");
  }
}

// Each of our own messages, from the language files the program ships, in French (the
// defaults: no file) and in Russian and English, with what it names put in its place.
TEST(PellaryLanguageTable, OwnMessagesInTheInterfacesLanguage) {
  auto file = [](const char* code) {
    return core::LanguageFile::Open(
        nltest::SourcePath(std::string("data/LANG/language_cr_") + code + ".ini").string());
  };
  const TLanguageTexts french = LanguageTexts("francais", core::LanguageFile());
  const TLanguageTexts shippedFrench = LanguageTexts("francais", file("fr"));
  const TLanguageTexts russian = LanguageTexts("russe", file("ru"));
  const TLanguageTexts english = LanguageTexts("anglais", file("uk"));
  struct Case {
    std::string TLanguageTexts::*field;
    std::initializer_list<std::string_view> args;
    const char* french;
    const char* russian;
    const char* english;
  };
  const Case cases[] = {
      {&TLanguageTexts::ValueTooLong,
       {"Cygnus (the Swan constellation)", "Созвездие", "24"},
       "« Cygnus (the Swan constellation) » est trop long pour le champ « Созвездие » : 24 "
       "caractères au plus.",
       "Значение «Cygnus (the Swan constellation)» слишком длинное для поля «Созвездие»: не более "
       "24 символов.",
       "\"Cygnus (the Swan constellation)\" is too long for the field \"Созвездие\": 24 characters "
       "at most."},
      {&TLanguageTexts::SeparatorRefused,
       {"Лебідь;Ліра"},
       "Le caractère \";\" et les retours à la ligne ne sont pas admis : « Лебідь;Ліра ».",
       "Символ \";\" и переводы строки не допускаются: «Лебідь;Ліра».",
       "The character \";\" and line breaks are not allowed: \"Лебідь;Ліра\"."},
      {&TLanguageTexts::ModelNameRefused,
       {"Київ/дача"},
       "Le nom du modèle doit être un simple nom de fichier : « Київ/дача ».",
       "Имя шаблона должно быть простым именем файла: «Київ/дача».",
       "The template name must be a plain file name: \"Київ/дача\"."},
      {&TLanguageTexts::LinkFileMissing,
       {"C:\\Pellary\\DATABASE\\linkpellary.INI"},
       "Le fichier C:\\Pellary\\DATABASE\\linkpellary.INI est introuvable : lancez Pellary depuis "
       "Noctilane pour l'écrire.",
       "Файл C:\\Pellary\\DATABASE\\linkpellary.INI не найден: запустите Pellary из Noctilane, "
       "чтобы записать его.",
       "The file C:\\Pellary\\DATABASE\\linkpellary.INI cannot be found: start Pellary from "
       "Noctilane to write it."},
      {&TLanguageTexts::RequiredField,
       {"Название отчёта"},
       "Le champ 'Название отчёта' doit avoir une valeur.",
       "Поле «Название отчёта» должно иметь значение.",
       "The field 'Название отчёта' must have a value."},
      {&TLanguageTexts::CityNameSeparator,
       {},
       "Le nom de la ville ne peut contenir ni \";\" ni retour à la ligne.",
       "Название города не может содержать ни \";\", ни перевода строки.",
       "The city name may contain neither \";\" nor a line break."},
      {&TLanguageTexts::CityNameUnencodable,
       {},
       "Le nom de la ville contient un caractère que la liste des villes ne peut pas "
       "enregistrer.",
       "Название города содержит символ, который список городов не может сохранить.",
       "The city name contains a character that the city list cannot store."},
      {&TLanguageTexts::CityHemisphereSeparator,
       {},
       "Les hémisphères ne peuvent contenir ni \";\" ni retour à la ligne.",
       "Полушария не могут содержать ни \";\", ни перевода строки.",
       "The hemispheres may contain neither \";\" nor a line break."},
      {&TLanguageTexts::CityOutOfRange,
       {},
       "Les degrés (0 à 90 en latitude, 0 à 180 en longitude), les minutes et les secondes (0 à "
       "59) de la ville sont hors limites.",
       "Градусы (от 0 до 90 по широте, от 0 до 180 по долготе), минуты и секунды (от 0 до 59) "
       "города выходят за пределы.",
       "The city's degrees (0 to 90 in latitude, 0 to 180 in longitude), minutes and seconds (0 "
       "to 59) are out of range."},
      {&TLanguageTexts::CityLineMalformed,
       {"2"},
       "La ville n° 2 de la liste des villes est mal décrite : latitude et longitude restent "
       "inchangées.",
       "Город № 2 в списке городов описан неверно: широта и долгота остаются без изменений.",
       "City no. 2 of the city list is malformed: latitude and longitude stay unchanged."},
      {&TLanguageTexts::QuitWithoutSaving,
       {},
       "Quitter Pellary sans enregistrer les modifications ? "
       "(Non : Pellary reste ouvert avec toutes les modifications.)",
       "Выйти из Pellary без сохранения изменений? "
       "(Нет: Pellary остаётся открытым со всеми изменениями.)",
       "Quit Pellary without saving the changes? (No: Pellary stays open with all the changes.)"},
      {&TLanguageTexts::EmptyModel,
       {"C:\\Pellary\\Київ.mod", "x"},
       "Le modèle \"C:\\Pellary\\Київ.mod\" ne donne aucune valeur : x.",
       "Шаблон \"C:\\Pellary\\Київ.mod\" не даёт ни одного значения: x.",
       "The template \"C:\\Pellary\\Київ.mod\" gives no value: x."},
      {&TLanguageTexts::EmptyModelUnreadable,
       {"disque"},
       "il ne peut pas être lu (disque)",
       "его невозможно прочитать (disque)",
       "it cannot be read (disque)"},
      {&TLanguageTexts::EmptyModelMissing,
       {},
       "il est introuvable",
       "он не найден",
       "it cannot be found"},
      {&TLanguageTexts::EmptyModelNoSection,
       {"MyMod Pellary"},
       "il n'a pas de section [MyMod Pellary] (fichier vide, endommagé ou dans un codage inconnu)",
       "в нём нет раздела [MyMod Pellary] (файл пустой, повреждён или в неизвестной кодировке)",
       "it has no section [MyMod Pellary] (an empty or damaged file, or one in an unknown "
       "encoding)"},
      {&TLanguageTexts::EmptyModelNoValue,
       {},
       "aucune de ses clés n'a de valeur",
       "ни один из его ключей не имеет значения",
       "none of its keys has a value"},
      {&TLanguageTexts::TableReadOnly,
       {},
       "La base de données est ouverte en lecture seule : elle ne peut pas être modifiée.",
       "База данных открыта только для чтения: её нельзя изменить.",
       "The database is open read-only: it cannot be changed."},
      {&TLanguageTexts::DatabaseUnreadable,
       {"C:\\Pellary\\DATABASE\\pellary.xml", "ошибка диска"},
       "Impossible de lire le fichier \"C:\\Pellary\\DATABASE\\pellary.xml\" : ошибка диска. La "
       "base est ouverte en lecture seule.",
       "Невозможно прочитать файл \"C:\\Pellary\\DATABASE\\pellary.xml\": ошибка диска. База "
       "данных открыта только для чтения.",
       "The file \"C:\\Pellary\\DATABASE\\pellary.xml\" cannot be read: ошибка диска. The database "
       "is open read-only."},
      {&TLanguageTexts::MemoryShort,
       {"4096"},
       "mémoire insuffisante pour 4096 octets",
       "недостаточно памяти для 4096 байт",
       "not enough memory for 4096 bytes"},
      {&TLanguageTexts::DatabaseFolderUnusable,
       {"x"},
       "La base de données DATABASE\\pellary.xml est inaccessible : x. La base est ouverte en "
       "lecture seule : rien ne sera enregistré.",
       "База данных DATABASE\\pellary.xml недоступна: x. База данных открыта только для чтения: "
       "ничего не будет сохранено.",
       "The database DATABASE\\pellary.xml cannot be reached: x. The database is open read-only: "
       "nothing will be saved."},
      {&TLanguageTexts::DatabaseFolderIsAFile,
       {"C:\\Pellary\\DATABASE"},
       "\"C:\\Pellary\\DATABASE\" est un fichier, pas un dossier",
       "\"C:\\Pellary\\DATABASE\" — это файл, а не папка",
       "\"C:\\Pellary\\DATABASE\" is a file, not a folder"},
      {&TLanguageTexts::DatabaseFolderNotMade,
       {"C:\\Pellary\\DATABASE", "x"},
       "impossible de créer le dossier \"C:\\Pellary\\DATABASE\" (x)",
       "невозможно создать папку \"C:\\Pellary\\DATABASE\" (x)",
       "the folder \"C:\\Pellary\\DATABASE\" cannot be created (x)"},
      {&TLanguageTexts::UnknownReason,
       {},
       "raison inconnue",
       "неизвестная причина",
       "unknown reason"},
      {&TLanguageTexts::DatabaseHeldElsewhere,
       {},
       "La base de données DATABASE\\pellary.xml est déjà ouverte par un autre Pellary. Elle est "
       "ouverte ici en lecture seule : les modifications ne pourront pas être enregistrées.",
       "База данных DATABASE\\pellary.xml уже открыта в другом Pellary. Здесь она открыта только "
       "для чтения: изменения нельзя будет сохранить.",
       "The database DATABASE\\pellary.xml is already open in another Pellary. It is open here "
       "read-only: changes cannot be saved."},
      {&TLanguageTexts::DatabaseLockFailed,
       {"x"},
       "Impossible de réserver la base de données DATABASE\\pellary.xml (x). Elle est ouverte en "
       "lecture seule.",
       "Невозможно зарезервировать базу данных DATABASE\\pellary.xml (x). Она открыта только для "
       "чтения.",
       "The database DATABASE\\pellary.xml cannot be reserved (x). It is open read-only."},
      {&TLanguageTexts::DatabaseFileReadOnly,
       {},
       "Le fichier DATABASE\\pellary.xml est en lecture seule. La base est ouverte en lecture "
       "seule : les modifications ne pourront pas être enregistrées.",
       "Файл DATABASE\\pellary.xml доступен только для чтения. База данных открыта только для "
       "чтения: изменения нельзя будет сохранить.",
       "The file DATABASE\\pellary.xml is read-only. The database is open read-only: changes "
       "cannot be saved."},
      {&TLanguageTexts::DatabaseTooLarge,
       {"C:\\Pellary\\DATABASE\\pellary.xml", "5000", "4096"},
       "Le fichier \"C:\\Pellary\\DATABASE\\pellary.xml\" est trop grand pour être lu (5000 "
       "octets, au plus 4096). Il n'est pas modifié : la base est ouverte en lecture seule et rien "
       "n'y sera enregistré.",
       "Файл \"C:\\Pellary\\DATABASE\\pellary.xml\" слишком велик для чтения (5000 байт, не более "
       "4096). Он не изменён: база данных открыта только для чтения, и ничего в ней не будет "
       "сохранено.",
       "The file \"C:\\Pellary\\DATABASE\\pellary.xml\" is too large to be read (5000 bytes, at "
       "most 4096). It is left unchanged: the database is open read-only and nothing will be saved "
       "to it."},
      {&TLanguageTexts::NoRecordRead,
       {},
       "Aucun enregistrement n'a pu être lu : le fichier n'est pas modifié, la base est ouverte en "
       "lecture seule et rien n'y sera enregistré.",
       "Не удалось прочитать ни одной записи: файл не изменён, база данных открыта только для "
       "чтения, и ничего в ней не будет сохранено.",
       "No record could be read: the file is left unchanged, the database is open read-only and "
       "nothing will be saved to it."},
      {&TLanguageTexts::DamagedFileKept,
       {"pellary.xml.bad-20261214-101500"},
       "Le fichier d'origine est conservé sous le nom \"pellary.xml.bad-20261214-101500\".",
       "Исходный файл сохранён под именем \"pellary.xml.bad-20261214-101500\".",
       "The original file is kept as \"pellary.xml.bad-20261214-101500\"."},
      {&TLanguageTexts::DamagedFileNotKept,
       {"x"},
       "Impossible d'en conserver une copie (x) : la base est ouverte en lecture seule pour ne pas "
       "l'écraser.",
       "Невозможно сохранить его копию (x): база данных открыта только для чтения, чтобы не "
       "перезаписать его.",
       "No copy of it could be kept (x): the database is open read-only so as not to overwrite "
       "it."},
      {&TLanguageTexts::CopySourceUnreadable,
       {"x"},
       "le fichier ne peut plus être lu : x",
       "файл больше не удаётся прочитать: x",
       "the file can no longer be read: x"},
      {&TLanguageTexts::CopySourceChanged,
       {},
       "le fichier a changé depuis sa lecture",
       "файл изменился после чтения",
       "the file has changed since it was read"},
      {&TLanguageTexts::CopyExists,
       {"pellary.xml.bad-1"},
       "\"pellary.xml.bad-1\" existe déjà",
       "\"pellary.xml.bad-1\" уже существует",
       "\"pellary.xml.bad-1\" already exists"},
      {&TLanguageTexts::CopyWrongSize,
       {"pellary.xml.bad-1", "10", "20"},
       "la copie \"pellary.xml.bad-1\" a 10 octets au lieu de 20 octets",
       "копия \"pellary.xml.bad-1\" имеет размер 10 байт вместо 20 байт",
       "the copy \"pellary.xml.bad-1\" has 10 bytes instead of 20 bytes"},
      {&TLanguageTexts::CopyUnmeasured,
       {"pellary.xml.bad-1", "x"},
       "la taille de la copie \"pellary.xml.bad-1\" ne peut pas être lue (x)",
       "невозможно прочитать размер копии \"pellary.xml.bad-1\" (x)",
       "the size of the copy \"pellary.xml.bad-1\" cannot be read (x)"},
      {&TLanguageTexts::SaveFileReadOnly,
       {"C:\\Pellary\\DATABASE\\pellary.xml"},
       "Le fichier \"C:\\Pellary\\DATABASE\\pellary.xml\" est en lecture seule : il n'est pas "
       "remplacé et les modifications ne sont pas enregistrées.",
       "Файл \"C:\\Pellary\\DATABASE\\pellary.xml\" доступен только для чтения: он не заменён, и "
       "изменения не сохранены.",
       "The file \"C:\\Pellary\\DATABASE\\pellary.xml\" is read-only: it is not replaced and the "
       "changes are not saved."},
      {&TLanguageTexts::SaveFailed,
       {"C:\\Pellary\\DATABASE\\pellary.xml", "Disque plein."},
       "Impossible de créer le fichier \"C:\\Pellary\\DATABASE\\pellary.xml\". Disque plein.",
       "Невозможно создать файл \"C:\\Pellary\\DATABASE\\pellary.xml\". Disque plein.",
       "The file \"C:\\Pellary\\DATABASE\\pellary.xml\" cannot be created. Disque plein."},
      {&TLanguageTexts::MergeMissingValue,
       {"7", "nom"},
       "L'enregistrement n° 7 du fichier n'a pas de valeur pour le champ 'nom' : il est ignoré.",
       "Запись № 7 файла не имеет значения поля 'nom': она пропущена.",
       "Record no. 7 of the file has no value for the field 'nom': it is left out."},
      {&TLanguageTexts::MergeRecordRefused,
       {"7", "x"},
       "L'enregistrement n° 7 du fichier est ignoré : x",
       "Запись № 7 файла пропущена: x",
       "Record no. 7 of the file is left out: x"},
      {&TLanguageTexts::MergeMoreSkipped,
       {"12"},
       "... et 12 autres enregistrements ignorés.",
       "... и ещё 12 записей пропущено.",
       "... and 12 more records left out."},
      {&TLanguageTexts::MergeValuesCut,
       {"2"},
       "2 valeur(s) trop longue(s) pour leur colonne ont été coupées.",
       "Обрезано значений, слишком длинных для своего столбца: 2.",
       "2 value(s) too long for their column were cut."},
      {&TLanguageTexts::MergePartial,
       {"pellary.xml", "x", "3"},
       "Le fichier \"pellary.xml\" n'a pu être lu qu'en partie (x) : 3 enregistrement(s) lu(s).",
       "Файл \"pellary.xml\" удалось прочитать лишь частично (x): прочитано записей: 3.",
       "The file \"pellary.xml\" could be read only in part (x): 3 record(s) read."},
      {&TLanguageTexts::MergeDamagedCount,
       {"2"},
       "2 enregistrement(s) endommagé(s)",
       "повреждённых записей: 2",
       "2 damaged record(s)"},
      {&TLanguageTexts::MergeDamagedSkipped,
       {"x"},
       "Enregistrement endommagé ignoré (x).",
       "Повреждённая запись пропущена (x).",
       "Damaged record left out (x)."},
      {&TLanguageTexts::MergeMoreDamaged,
       {"12"},
       "... et 12 autres enregistrements endommagés ignorés.",
       "... и ещё 12 повреждённых записей пропущено.",
       "... and 12 more damaged records left out."},
  };
  ASSERT_EQ(std::size(cases), static_cast<size_t>(kMessageKeyCount));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.french);
    EXPECT_EQ(FillMessage(french.*c.field, c.args), c.french);
    EXPECT_EQ(shippedFrench.*c.field, french.*c.field);
    EXPECT_EQ(FillMessage(russian.*c.field, c.args), c.russian);
    EXPECT_EQ(FillMessage(english.*c.field, c.args), c.english);
  }
  // The French city texts are the shared list's own.
  core::TCityEntry city;
  city.Name = "Київ";
  EXPECT_EQ(core::ValidateCityEntry(city), french.CityNameUnencodable);
}

TEST(PellaryLanguageTable, MessagesTakeWhatTheyNameOnceWhereItStands) {
  EXPECT_EQ(FillMessage("%2 before %1", {"a", "b"}), "b before a");
  EXPECT_EQ(FillMessage("« %1 » : %3", {"50%2", "x", "24"}), "« 50%2 » : 24");
  EXPECT_EQ(FillMessage("%1 and %4 and 100%", {"a"}), "a and %4 and 100%");
}

TEST(PellaryLanguageTable, LanguagesOfTheMenu) {
  ASSERT_EQ(PellaryLanguages().size(), 7u);
  EXPECT_EQ(FindPellaryLanguage("francais")->FileName, "LANG/language_cr_fr.ini");
  EXPECT_EQ(FindPellaryLanguage("francais")->MenuItem, "Franais1");
  EXPECT_EQ(FindPellaryLanguage("espanol")->FileName, "LANG/language_cr_es.ini");
  EXPECT_EQ(FindPellaryLanguage("espanol")->MenuItem, "Espaol1");
  EXPECT_EQ(FindPellaryLanguage("ukrainien")->FileName, "LANG/language_cr_ua.ini");
  EXPECT_EQ(FindPellaryLanguage("ukrainien")->MenuItem, "AUUkrainien1");
  EXPECT_EQ(FindPellaryLanguage("francais "), nullptr);
}

}  // namespace
}  // namespace obslog
