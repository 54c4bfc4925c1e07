#include "obslog/core/report_writers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "core/files.h"
#include "core/text.h"
#include "obslog/tests/test_support.h"
#include "test_support/test_folder.h"

namespace obslog {
namespace {

// Every column the writers read, with values a user could type (accents, blanks, a two-line
// comment, a path with a blank).
ReportTexts FullReport(const std::string& device) {
  return {
      {"nom", "M 13 au Pic"},
      {"lieu", "Saint-Véran"},
      {"latitude", "44°41'53\" N"},
      {"longitude", "06°54'23\" E"},
      {"altitude", "2930"},
      {"Date", "12/08/2007"},
      {"heure", "23:15:00"},
      {"duree", "2 h"},
      {"instrument", "Dobson 254"},
      {"diametre", "254"},
      {"focale", "1200"},
      {"rapportouv", "4.72"},
      {"oculaire", "Nagler 9 mm"},
      {"monture", "Dobson"},
      {"objet_obs", "M 13"},
      {"type", "Amas globulaire"},
      {"magnitude", "5.8"},
      {"dimensions", "20'"},
      {"AD", "16h41m41s"},
      {"DEC", "36°27'37\""},
      {"constell", "Hercule"},
      {"seeing_turbu", "S4"},
      {"transparence", "T4"},
      {"pollution_lumin", "P1"},
      {"mvlon", "6.8"},
      {"temperature", "12 °C"},
      {"vent", "nul"},
      {"objet_photo", "M 13"},
      {"apareil_acqui", device},
      {"modele", "Canon EOS 350D"},
      {"filtre", "IDAS LPS"},
      {"apn_iso", "800"},
      {"apn_nb_de_pose", "12"},
      {"apn_tps_de_pose", "60 s"},
      {"apn_dark", "5"},
      {"apn_flat", "10"},
      {"web_logiciel", "K3CCDTools"},
      {"web_tps_de_pose", "1/25"},
      {"web_nb/s", "10"},
      {"web_luminosite", "50 %"},
      {"web_contraste", "40"},
      {"web_gamma", "1"},
      {"web_gain", "30"},
      {"web_satur", "0"},
      {"web_nb_de_pose", "2000"},
      {"web_dark", "100"},
      {"web_flat", "100"},
      {"ccd_temp", "-20 °C"},
      {"ccd_filter_lum", "L"},
      {"ccd_luminance_pose", "10"},
      {"ccd_luminance_duree", "300 s"},
      {"ccd_filter_1", "R"},
      {"ccd_rouge_pose", "5"},
      {"ccd_rouge_duree", "120 s"},
      {"ccd_filter_2", "V"},
      {"ccd_vert_pose", "5"},
      {"ccd_vert_duree", "120 s"},
      {"ccd_filter_3", "B"},
      {"ccd_bleu_pose", "5"},
      {"ccd_bleu_duree", "180 s"},
      {"ccd_offset", "100"},
      {"ccd_dark", "20"},
      {"ccd_flat", "20"},
      {"logiciel_pre", "Iris"},
      {"logiciel_traitement_1", "Iris"},
      {"logiciel_traitement_2", "Registax V4"},
      {"commentaires", "Très beau ciel.\r\nL'amas est résolu jusqu'au centre."},
      {"lien", "C:\\Photos astro\\m13.jpg"},
  };
}

const char* const kDevices[] = {"", "APN", "DSLR", "WEBCAM", "CCD", "APN/DSLR"};

using Writer = std::vector<std::string> (*)(const ReportTexts&);

std::vector<std::string> TextFr(const ReportTexts& r) {
  return WriteReportText(r, ReportLanguage::French);
}
std::vector<std::string> TextEn(const ReportTexts& r) {
  return WriteReportText(r, ReportLanguage::English);
}
std::vector<std::string> BBCodeFr(const ReportTexts& r) {
  return WriteReportBBCode(r, ReportLanguage::French);
}
std::vector<std::string> BBCodeEn(const ReportTexts& r) {
  return WriteReportBBCode(r, ReportLanguage::English);
}

struct GoldenCase {
  const char* file;
  Writer writer;
};

// The golden files hold, for each device text, the file the export writes (UTF-8 here, one
// "### device" heading before each). NL_UPDATE_GOLDEN=1 rewrites them after a reviewed change.
TEST(ReportWriters, GoldenFilesForEveryDevice) {
  const GoldenCase cases[] = {{"text_fr.txt", TextFr},
                              {"text_en.txt", TextEn},
                              {"bbcode_fr.txt", BBCodeFr},
                              {"bbcode_en.txt", BBCodeEn},
                              {"html.txt", WriteReportHtml}};
  for (const GoldenCase& c : cases) {
    std::string produced;
    for (const char* device : kDevices) {
      produced += std::string("### device \"") + device + "\"\n";
      for (const std::string& line : c.writer(FullReport(device))) produced += line + "\n";
    }
    const std::string path = test::DataPath(std::string("writers/") + c.file);
    if (std::getenv("NL_UPDATE_GOLDEN")) {
      std::string error;
      ASSERT_TRUE(core::ReplaceFileAtomically(path, produced, &error)) << error;
      continue;
    }
    EXPECT_EQ(test::ReadBytes(path), produced) << c.file;
  }
}

TEST(ReportWriters, EmptyReportInFrench) {
  const std::string sep = "=======================================";
  const std::vector<std::string> expected = {
      "Nom du CROA : ", sep, sep, sep, sep, sep, "", "", "", "", "", "", sep, "", ""};
  EXPECT_EQ(WriteReportText({}, ReportLanguage::French), expected);
}

// Single lines that the golden files would hide among the others.
TEST(ReportWriters, LinesOfPartialReports) {
  struct Case {
    ReportTexts report;
    Writer writer;
    std::string line;  // expected somewhere in the output
  } cases[] = {
      {{{"diametre", "200"}}, TextFr, "Diamètre/Focale : 200/"},
      {{{"logiciel_traitement_1", "Iris"}, {"logiciel_traitement_2", "Registax V4"}},
       TextFr,
       "Logiciels de traitement : Registax V4, Iris"},
      // Only the second program: the line is still written, without a stray comma.
      {{{"logiciel_traitement_2", "Registax V4"}}, TextFr, "Logiciels de traitement : Registax V4"},
      {{{"logiciel_traitement_1", "Iris"}}, BBCodeEn, "[b]Processing software : [/b]Iris"},
      {{{"AD", "1h"}, {"DEC", "2°"}}, BBCodeEn, "[b]RA : [/b]1h[b]  DEC : [/b]2°"},
      {{{"AD", "1h"}, {"DEC", "2°"}}, BBCodeFr, "[b]AD : [/b]1h  [b]DEC : [/b]2°"},
      {{{"lien", "C:\\a b.jpg"}}, BBCodeFr, "[img]C:\\a b.jpg[/img]"},
      {{{"apareil_acqui", "APN"}, {"apn_iso", "400"}}, TextEn, "Sensibility ISO : 400"},
      {{{"apareil_acqui", "DSLR"}, {"apn_iso", "400"}}, TextFr, "Sensibilité ISO : 400"},
      {{{"lieu", "Évian"}}, WriteReportHtml, "  <b>Lieu : </b>&#201;vian<br>"},
      {{{"web_luminosite", "50%"}, {"apareil_acqui", "WEBCAM"}},
       WriteReportHtml,
       "        <b>Luminosit&#233; : </b>50&#37;<br>"},
      {{{"lien", "C:\\a b.jpg"}},
       WriteReportHtml,
       "    <td><a href=\"C:\\a b.jpg\">C:\\a b.jpg</a></td>"},
      {{{"commentaires", "<script>alert(\"x\")</script> & co"}},
       WriteReportHtml,
       "    <td><b>Commentaires : </b>&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; "
       "co</td>"},
      {{{"commentaires", "a\nb"}}, WriteReportHtml, "    <td><b>Commentaires : </b>a\r\nb</td>"},
      {{{"lieu", "Москва"}},
       WriteReportHtml,
       "  <b>Lieu : </b>&#1052;&#1086;&#1089;&#1082;&#1074;&#1072;<br>"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = c.writer(c.report);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.line;
  }
}

TEST(ReportWriters, ForeignDeviceTextsAndHtmlWindLine) {
  // A typed device text writes no device block at all.
  ReportTexts typed = FullReport("Caméra maison");
  for (const std::string& line : WriteReportText(typed, ReportLanguage::French)) {
    EXPECT_EQ(line.find("ISO"), std::string::npos);
    EXPECT_EQ(line.find("Gamma"), std::string::npos);
    EXPECT_EQ(line.find("Offset"), std::string::npos);
  }
  // The wind's cell is closed once, by the fixed line after it.
  const std::vector<std::string> html = WriteReportHtml({{"vent", "fort"}});
  const auto wind = std::find(html.begin(), html.end(), "        <b>Vent : </b>fort");
  ASSERT_NE(wind, html.end());
  EXPECT_EQ(*(wind + 1), "  </td></tr>");
}

// Every cell the HTML opens is closed once, and a report without a link holds no empty link.
TEST(ReportWriters, HtmlCellsAreClosedOnceAndNoEmptyLinkIsWritten) {
  for (const ReportTexts& report : {ReportTexts{}, FullReport(""), FullReport("CCD")}) {
    std::string html;
    for (const std::string& line : WriteReportHtml(report)) html += line + "\n";
    auto count = [&](const std::string& what) {
      size_t n = 0;
      for (size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count("<td"), count("</td>")) << html;
    EXPECT_EQ(count("<tr"), count("</tr>")) << html;
    EXPECT_EQ(html.find("</td></td>"), std::string::npos);
    EXPECT_EQ(html.find("</td>\n  </td>"), std::string::npos) << html;
    EXPECT_EQ(html.find("href=\"\""), std::string::npos) << html;
  }
  const std::vector<std::string> html = WriteReportHtml({});
  EXPECT_NE(std::find(html.begin(), html.end(), "    <td></td>"), html.end());
}

TEST(ReportWriters, HtmlEscapeTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"abc <b>&\"'", "abc <b>&\"'"},  // markup of composed lines is kept
      {"$%", "&#36;&#37;"},
      {"°ÀÂÄÇÈÉÊËÎÏÔÖÙÛÜ",
       "&#176;&#192;&#194;&#196;&#199;&#200;&#201;&#202;&#203;&#206;&#207;"
       "&#212;&#214;&#217;&#219;&#220;"},
      {"àâäçèéêëîïôöùûü",
       "&#224;&#226;&#228;&#231;&#232;&#233;&#234;&#235;&#238;&#239;&#244;"
       "&#246;&#249;&#251;&#252;"},
      {"€ œ", "&#8364; &#339;"},
      {"\xff", "&#65533;"},  // invalid UTF-8 never passes through raw
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(HtmlEscape(in), out) << in;
  EXPECT_EQ(HtmlEscapeValue("<a href=\"x\">&</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
}

TEST(ReportWriters, AScriptAddressIsNeverALinkOfTheHtml) {
  const struct {
    const char* lien;
    const char* line;
  } cases[] = {
      {"C:\\Photos\\m42.jpg",
       "    <td><a href=\"C:\\Photos\\m42.jpg\">C:\\Photos\\m42.jpg</a></td>"},
      {"https://example.org/?a=1&b=2",
       "    <td><a "
       "href=\"https://example.org/?a=1&amp;b=2\">https://example.org/?a=1&amp;b=2</a></td>"},
      {"javascript:alert(1)", "    <td>javascript:alert(1)</td>"},
      {" JavaScript:alert(1)", "    <td> JavaScript:alert(1)</td>"},
      {"java\tscript:alert(1)", "    <td>java\tscript:alert(1)</td>"},
      {"\x01javascript:alert(1)", "    <td>javascript:alert(1)</td>"},
      {"vbscript:msgbox(1)", "    <td>vbscript:msgbox(1)</td>"},
      {"data:text/html,<script>alert(1)</script>",
       "    <td>data:text/html,&lt;script&gt;alert(1)&lt;/script&gt;</td>"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> html = WriteReportHtml({{"lien", c.lien}});
    EXPECT_NE(std::find(html.begin(), html.end(), c.line), html.end()) << c.lien;
    for (const std::string& line : html)
      EXPECT_EQ(core::LowerCase(line).find("href=\"javascript"), std::string::npos) << line;
  }
}

TEST(ReportWriters, ControlCharactersOfAValueAreDroppedFromTheHtml) {
  std::string value = "a";
  for (int c = 1; c < 0x20; ++c) value.push_back(static_cast<char>(c));
  value +=
      "\x7F"
      "b";
  // Tab and the line breaks stay (a break as CR LF); every other control character goes.
  EXPECT_EQ(HtmlEscapeValue(value), "a\t\r\n\r\nb");
  const std::vector<std::string> html = WriteReportHtml({{"lieu", "M\x1B[31m42\x07"}});
  EXPECT_NE(std::find(html.begin(), html.end(), "  <b>Lieu : </b>M[31m42<br>"), html.end());
}

// A report goes to a forum as the viewer shows it: what Windows-1252 holds stays 8-bit, what it
// cannot hold (Cyrillic, Greek) makes the file UTF-8 after its mark, never refused or changed.
TEST(ReportWriters, SaveWritesEveryCharacterEightBitsWhereTheyFitElseUtf8WithItsMark) {
  const nltest::TestFolder dirFolder;
  const std::string dir = dirFolder.Path();
  const std::string path = ReportTextPath(dir);
  const struct {
    std::vector<std::string> lines;
    std::string bytes;
  } cases[] = {
      {{"Lieu : Évian", "x\r\ny"}, "Lieu : \xC9vian\r\nx\r\ny\r\n"},
      {{"Nom du CROA : Москва: Луна и Юпитер", "Objet Observé : NGC 7000 Hα"},
       "\xEF\xBB\xBFNom du CROA : Москва: Луна и Юпитер\r\nObjet Observé : NGC 7000 Hα\r\n"},
  };
  for (const auto& c : cases) {
    const ReportFileResult saved = SaveReportLines(path, c.lines);
    ASSERT_TRUE(saved.written) << saved.reason;
    EXPECT_EQ(test::ReadBytes(path), c.bytes);
  }
  // Both exports of a Russian report, as the menu writes them, come back line for line.
  const ReportTexts russian = {{"nom", "Москва: Луна и Юпитер"},
                               {"objet_obs", "NGC 7000 Hα"},
                               {"commentaires", "Юпитер низко.\r\nСпасибо!"}};
  for (const auto& lines : {WriteReportText(russian, ReportLanguage::English),
                            WriteReportBBCode(russian, ReportLanguage::French)}) {
    ASSERT_TRUE(SaveReportLines(path, lines).written);
    const std::string bytes = test::ReadBytes(path);
    ASSERT_EQ(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0);
    std::string expected;
    for (const std::string& line : lines) expected += line + "\r\n";
    EXPECT_EQ(bytes.substr(3), expected);
  }
  std::filesystem::remove_all(dir);
}

TEST(ReportWriters, ResultPathsTakeAppDirWithOrWithoutItsSeparator) {
  EXPECT_EQ(ReportTextPath("C:\\Pellary\\"), "C:\\Pellary\\RESULT/CROA.txt");
  EXPECT_EQ(ReportTextPath("/p"), "/p/RESULT/CROA.txt");
  EXPECT_EQ(ReportHtmlPath(""), "RESULT/CROA_html.txt");
}

// A failed write never leaves the previous export looking like this one, and says so in one
// language with one kind of separator.
TEST(ReportWriters, AFailedSaveLeavesNoOlderReportAndSaysSoInOneLanguage) {
  const nltest::TestFolder dirFolder;
  const std::string dir = dirFolder.Path();
  // RESULT is a file: no folder, no file.
  ASSERT_TRUE(core::ReplaceFileAtomically(dir + "/RESULT", "notes"));
  ReportFileResult saved = SaveReportLines(ReportTextPath(dir), {"Москва"});
  EXPECT_FALSE(saved.written);
  EXPECT_FALSE(saved.reason.empty());
  EXPECT_FALSE(saved.olderFileRemoved || saved.olderFileLeft);
  std::filesystem::remove(dir + "/RESULT");
#ifndef _WIN32
  // A write that fails once the file is open (a full disk; here a file-size limit): the older
  // export is removed.
  const std::string path = ReportTextPath(dir);
  ASSERT_TRUE(SaveReportLines(path, {"Nom du CROA : ancien"}).written);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  saved = SaveReportLines(path, {"Nom du CROA : nouveau, plus long que huit octets"});
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved.written);
  EXPECT_TRUE(saved.olderFileRemoved);
  EXPECT_FALSE(saved.olderFileLeft);
  EXPECT_FALSE(std::filesystem::exists(path));
#endif
  std::filesystem::remove_all(dir);

  saved.olderFileRemoved = true;
  saved.olderFileLeft = false;
  saved.reason = "File too large";
  const std::string appDirPath = ReportTextPath("Z:\\home\\out\\");
  const struct {
    const char* language;
    std::string message;
  } cases[] = {
      {"francais",
       "Impossible d'écrire le fichier Z:\\home\\out\\RESULT\\CROA.txt.\n(File too large)\n\n"
       "L'ancien fichier a été supprimé."},
      {"",
       "Impossible d'écrire le fichier Z:\\home\\out\\RESULT\\CROA.txt.\n(File too large)\n\n"
       "L'ancien fichier a été supprimé."},
      {"anglais",
       "Cannot write the file Z:\\home\\out\\RESULT\\CROA.txt.\n(File too large)\n\n"
       "The older file was removed."},
      {"russe",
       "Не удалось записать файл Z:\\home\\out\\RESULT\\CROA.txt.\n(File too large)\n\n"
       "Прежний файл удалён."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReportNotWrittenMessage(c.language, appDirPath, saved), c.message) << c.language;
  for (const char* language :
       {"francais", "anglais", "allemand", "espanol", "italien", "ukrainien", "russe"}) {
    const std::string message = FileNotWrittenMessage(language, "C:/a/b.mymod", "");
    EXPECT_EQ(message.find('/'), std::string::npos) << message;
    EXPECT_NE(message.find("C:\\a\\b.mymod"), std::string::npos) << message;
  }
  EXPECT_EQ(SystemReason("Cannot create file Z:\\x: y/RESULT/CROA.txt.1.tmp: Permission denied"),
            "Permission denied");
}

}  // namespace
}  // namespace obslog
