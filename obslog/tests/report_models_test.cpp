#include "obslog/core/report_models.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/link_file.h"
#include "obslog/tests/test_support.h"
#include "test_support/test_folder.h"

namespace obslog {
namespace {

TEST(ReportModels, WrittenInKeyOrderAndReadBack) {
  const nltest::TestFolder dirFolder;
  const std::string dir = dirFolder.Path();
  std::filesystem::create_directories(dir + "/DATABASE");
  const ReportTexts values = {{"lieu", "Lyon"},
                              {"diametre", "200"},
                              {"rapportouv", "5"},
                              {"apareil_acqui", "APN"},
                              {"nom", "not a model key"}};
  std::string error;
  ASSERT_TRUE(WriteReportModel(dir, "Newton200", values, &error)) << error;
  EXPECT_EQ(test::ReadBytes(dir + "/DATABASE/Newton200.mymod"),
            "[MyMod Pellary]\r\nLIEU=Lyon\r\nLATITUDE=\r\nLONGITUDE=\r\nALTITUDE=\r\n"
            "INSTRUMENT=\r\nDIAMETRE=200\r\nFOCALE=\r\nF/D=5\r\nOCULAIRE=\r\nMONTURE=\r\n"
            "APAREIL_ACQU=APN\r\nMODELE=\r\nFILTRE=\r\n");
  const ReportTexts back = ReadReportModel(core::IniFile(dir + "/DATABASE/Newton200.mymod"));
  EXPECT_EQ(back.size(), 13u);
  EXPECT_EQ(back.at("lieu"), "Lyon");
  EXPECT_EQ(back.at("rapportouv"), "5");
  EXPECT_EQ(back.count("nom"), 0u);

  // A hand-edited model without FILTRE reads it as empty.
  const ReportTexts partial = ReadReportModel(core::IniFile::FromText("[mymod pellary]\nlieu=X\n"));
  EXPECT_EQ(partial.at("lieu"), "X");
  EXPECT_EQ(partial.at("filtre"), "");

  // No DATABASE folder: the failure is reported, not silent.
  const nltest::TestFolder emptyFolder;
  const std::string empty = emptyFolder.Path();
  EXPECT_FALSE(WriteReportModel(empty, "Newton200", values, &error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(empty);
}

// A model of a Ukrainian site is written whole (UTF-8 after its mark, since Windows-1252 has no
// Cyrillic) and read back as typed; an all-Latin model keeps its 8-bit form, and a model that
// was 8-bit turns UTF-8 when such a value comes in.
TEST(ReportModels, CyrillicValuesAreStoredAndReadBackTheSame) {
  const nltest::TestFolder dirFolder;
  const std::string dir = dirFolder.Path();
  std::filesystem::create_directories(dir + "/DATABASE");
  const std::string path = ModelPath(dir, "Kyiv-dacha");
  std::string error;
  ASSERT_TRUE(WriteReportModel(dir, "Kyiv-dacha", {{"lieu", "Évian"}}, &error)) << error;
  EXPECT_EQ(test::ReadBytes(path).rfind("[MyMod Pellary]\r\nLIEU=\xC9vian\r\n", 0), 0u);
  const ReportTexts values = {{"lieu", "Київ, дача"},
                              {"latitude", "50°27'N"},
                              {"instrument", "Телескоп Добсона 10\""},
                              {"filtre", "Hα"}};
  ASSERT_TRUE(WriteReportModel(dir, "Kyiv-dacha", values, &error)) << error;
  const std::string bytes = test::ReadBytes(path);
  EXPECT_EQ(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0);
  EXPECT_NE(bytes.find("LIEU=Київ, дача\r\n"), std::string::npos) << bytes;
  const ReportTexts back = ReadReportModel(core::IniFile(path));
  for (const auto& [column, text] : values) EXPECT_EQ(back.at(column), text) << column;
  EXPECT_EQ(back.at("oculaire"), "");
  std::filesystem::remove_all(dir);
}

// A model edited by hand is read as its editor saved it: Windows-1252, UTF-8 with or without a
// mark (a mark followed by 8-bit text included), UTF-16 after its mark; 8-bit text that is not
// valid UTF-8 is Windows-1252 whatever its first bytes. A model that fills nothing says why.
TEST(ReportModels, HandEditedModelsReadAsTheirEditorSavedThem) {
  const nltest::TestFolder folder;
  std::filesystem::create_directories(folder.Path() + "/DATABASE");
  auto utf16 = [](std::u16string_view text, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t u : text) {
      const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
      bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
  };
  const std::u16string kyivUtf16 =
      u"[MyMod Pellary]\r\nLIEU=\u041A\u0438\u0457\u0432\r\nLATITUDE=50\u00B027'N\r\n"
      u"FILTRE=H\u03B1 \U0001F52D\r\n";
  const std::string kKyiv = "Київ", kLatitude = "50°27'N";
  const struct {
    const char* name;
    std::string bytes;
    std::string lieu, latitude;
    const char* message;  // part of the message, or null: none
  } kCases[] = {
      {"Windows-1252",
       "[MyMod Pellary]\r\nLIEU=Qu\xE9"
       "bec\r\nLATITUDE=50\xB0"
       "27'N\r\n",
       "Québec", kLatitude, nullptr},
      {"ASCII", "[MyMod Pellary]\r\nLIEU=Lyon\r\n", "Lyon", "", nullptr},
      {"UTF-8 without a mark", "[MyMod Pellary]\r\nLIEU=" + kKyiv + "\r\nLATITUDE=" + kLatitude,
       kKyiv, kLatitude, nullptr},
      {"UTF-8 with its mark",
       "\xEF\xBB\xBF[MyMod Pellary]\nLIEU=" + kKyiv + "\nLATITUDE=" + kLatitude, kKyiv, kLatitude,
       nullptr},
      {"a mark then Windows-1252",
       "\xEF\xBB\xBF[MyMod Pellary]\r\nLIEU=Qu\xE9"
       "bec\r\n",
       "Québec", "", nullptr},
      // Two bytes that would be "é" in UTF-8, then a Windows-1252 "é": the whole is 8-bit.
      {"Windows-1252 looking like UTF-8 at first", "[MyMod Pellary]\r\nLIEU=\xC3\xA9t\xE9\r\n",
       "Ã©té", "", nullptr},
      {"UTF-16 little-endian", utf16(kyivUtf16, true), kKyiv, kLatitude, nullptr},
      {"UTF-16 big-endian", utf16(kyivUtf16, false), kKyiv, kLatitude, nullptr},
      {"a partial mark",
       "\xEF\xBB[MyMod Pellary]\r\nLIEU=Qu\xE9"
       "bec\r\n",
       "", "", "pas de section [MyMod Pellary]"},
      {"UTF-16 without its mark", utf16(kyivUtf16, true).substr(2), "", "",
       "pas de section [MyMod Pellary]"},
      {"empty", "", "", "", "pas de section [MyMod Pellary]"},
      {"keys without values", "[mymod pellary]\r\nLIEU=\r\nFILTRE= \r\n", "", "",
       "aucune de ses clés n'a de valeur"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = ModelPath(folder.Path(), "Main");
    std::string error;
    ASSERT_TRUE(core::ReplaceFileAtomically(path, c.bytes, &error)) << error;
    const core::IniFile model(path);
    const ReportTexts values = ReadReportModel(model);
    EXPECT_EQ(values.at("lieu"), c.lieu);
    EXPECT_EQ(values.at("latitude"), c.latitude);
    if (c.bytes.starts_with("\xFF\xFE") || c.bytes.starts_with("\xFE\xFF")) {
      EXPECT_EQ(values.at("filtre"), "Hα 🔭");
    }
    const std::string message =
        EmptyModelMessage(model, values, LanguageTexts("francais", core::LanguageFile()));
    if (c.message) {
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
      EXPECT_NE(message.find(path), std::string::npos) << message;
    } else {
      EXPECT_EQ(message, "");
    }
  }
  // No file at all.
  EXPECT_NE(EmptyModelMessage(core::IniFile(ModelPath(folder.Path(), "Absent")), {},
                              LanguageTexts("francais", core::LanguageFile()))
                .find("introuvable"),
            std::string::npos);
}

// Any name the file system takes as one file's name, in any script; the refusal in the
// language of the texts given.
TEST(ReportModels, NamesMustBePlainFileNames) {
  for (const char* good : {"Newton200", "Dobson 254 (jardin)", "Lunette.80", "Célestron",
                           "Київ-дача", "Модель", "Ζ 1..2", "天文"})
    EXPECT_EQ(ValidateModelName(good), "") << good;
  EXPECT_EQ(ValidateModelName(""), ">> ERROR : Missing Name");
  for (const char* bad : {"../x", "a/b",  "a\\b",     "..",   ".",    "c:x",       "a<b",
                          "a>b",  "a\"b", "a|b",      "a?b",  "a*b",  "trail.",    "trail ",
                          "CON",  "nul",  "com1.txt", "Lpt9", "a\tb", "Київ/дача", "\xFF"})
    EXPECT_NE(ValidateModelName(bad), "") << bad;
  EXPECT_EQ(ValidateModelName("a/b"),
            "Le nom du modèle doit être un simple nom de fichier : « a/b ».");
  TLanguageTexts russian;
  russian.ModelNameRefused = "Имя шаблона должно быть простым именем файла: «%1».";
  EXPECT_EQ(ValidateModelName("Київ/дача", russian),
            "Имя шаблона должно быть простым именем файла: «Київ/дача».");
}

// A Cyrillic name is the file's own name: written, found by that name and read back.
TEST(ReportModels, ACyrillicNameIsTheFilesName) {
  const nltest::TestFolder dirFolder;
  const std::string dir = dirFolder.Path();
  std::filesystem::create_directories(dir + "/DATABASE");
  std::string error;
  ASSERT_TRUE(WriteReportModel(dir, "Київ-дача", {{"lieu", "Київ"}}, &error)) << error;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir + "/DATABASE"))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Київ-дача.mymod"});
  EXPECT_EQ(ReadReportModel(core::IniFile(ModelPath(dir, "Київ-дача"))).at("lieu"), "Київ");
}

TEST(ReportModels, ImportFromTheLinkFile) {
  const core::IniFile link = core::IniFile::FromText(
      "[DATE]\nDATE=01/01/2007\nHEURE=01:00:00\n"
      "[OBS]\nLIEU=Paris\nLATITUDE=48°52'54\" N\nLONGITUDE=02°25'58\" E\nALTITUDE=40\n"
      "[MARS]\nRA=RA  : 17h1min2s\nDEC=DEC : -23° 0' 0.000\"\nALT= -63.1°\n"
      "[SOLEIL]\nRA=a\nDEC=b\nALT=c\n");
  const ReportTexts all = ImportFromLinkFile(link, {true, true, true, "Mars"});
  EXPECT_EQ(all.at("Date"), "01/01/2007");
  EXPECT_EQ(all.at("heure"), "01:00:00");
  EXPECT_EQ(all.at("latitude"), "48°52'54\" N");
  EXPECT_EQ(all.at("longitude"), "02°25'58\" E");
  EXPECT_EQ(all.at("objet_obs"), "Mars");
  EXPECT_EQ(all.at("type"), "Planète");
  EXPECT_EQ(all.at("AD"), "RA  : 17h1min2s");
  EXPECT_EQ(all.at("commentaires"), "Hauteur de Mars : -63.1°");

  EXPECT_TRUE(ImportFromLinkFile(link, {false, false, false, ""}).empty());
  const ReportTexts sun = ImportFromLinkFile(link, {false, false, true, "Soleil"});
  EXPECT_EQ(sun.at("type"), "");
  EXPECT_EQ(sun.at("commentaires"), "Hauteur du Soleil : c");
  // A body text outside the table copies no coordinates.
  const ReportTexts none = ImportFromLinkFile(link, {false, false, true, ""});
  EXPECT_EQ(none.count("AD"), 0u);
  EXPECT_EQ(none.count("commentaires"), 0u);
}

TEST(ReportModels, ImportReadsWhatNoctilaneWrites) {
  const nltest::TestFolder dirFolder;
  const std::string dir = dirFolder.Path();
  std::filesystem::create_directories(dir + "/DATABASE");
  core::LinkFileData data;
  data.Day = 5;
  data.Month = 3;
  data.Year = 2007;
  data.Hour = 21;
  data.Minute = 7;
  data.City = "Besançon";
  data.Site = {47, 14, 0, "N", 6, 1, 0, "E"};
  data.Altitude = 250;
  data.Bodies[4] = {17.0172, -23.5, -63.1};  // Mars
  const std::string path = dir + "/" + core::kLinkFileRelativePath;
  std::string error;
  ASSERT_TRUE(core::WriteLinkFile(path, data, &error)) << error;

  const ReportTexts r = ImportFromLinkFile(core::IniFile(path), {true, true, true, "Mars"});
  EXPECT_EQ(r.at("Date"), "5/3/2007");
  EXPECT_EQ(r.at("heure"), "21h07");
  EXPECT_EQ(r.at("lieu"), "Besançon");
  EXPECT_EQ(r.at("latitude"), "47°14'00\"N");
  EXPECT_EQ(r.at("longitude"), "06°01'00\"E");
  EXPECT_EQ(r.at("altitude"), "250");
  EXPECT_EQ(r.at("AD"), "17h1min1s");
  EXPECT_EQ(r.at("DEC"), "-23° 30' 0.000\"");
  EXPECT_EQ(r.at("commentaires"), "Hauteur de Mars : -63.1°");
}

}  // namespace
}  // namespace obslog
