#pragma once
// The three exports of one report: a plain text, the same with forum tags, and an HTML table.
// The writers read the texts the editors show (an unsaved edit is exported as typed) and return
// the lines of the file; SaveReportLines writes them as the 8-bit CR LF file the viewers load.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace obslog {

// Column name → the text its editor shows ("nom", "lieu", "web_nb/s", "commentaires", ...).
// A column missing from the map reads as empty. Values are UTF-8, written as they are (no trim).
using ReportTexts = std::map<std::string, std::string, std::less<>>;

// The texts are French with the French language item, English with any other language.
enum class ReportLanguage { French, English };

// A line may hold CR LF inside it: the comment is written whole as the memo holds it.
std::vector<std::string> WriteReportText(const ReportTexts& report, ReportLanguage language);
std::vector<std::string> WriteReportBBCode(const ReportTexts& report, ReportLanguage language);
// Always French. Values are escaped ("&", "<", ">", the double quote) so that no value can add
// markup, and every character outside ASCII (and "$", "%") is written as "&#N;" with N its
// Unicode code point, so the file is plain ASCII whatever the report holds.
std::vector<std::string> WriteReportHtml(const ReportTexts& report);

// The table of the HTML file: "$", "%" and every character outside ASCII become "&#N;" (Unicode
// code point, which is the Windows-1252 code for the accented Latin letters). Markup characters
// are copied, so fixed markup and named references in a composed line survive.
std::string HtmlEscape(std::string_view utf8);
// "&", "<", ">" and the double quote of one value as named references, before HtmlEscape.
std::string HtmlEscapeValue(std::string_view utf8);

// "RESULT/CROA.txt" and "RESULT/CROA_html.txt" below `dir` ("" for the current directory).
std::string ReportTextPath(const std::string& dir = "");
std::string ReportHtmlPath(const std::string& dir = "");

// How writing an export went. On failure `reason` is the system's words, and the older file has
// been removed where it could be (`olderFileRemoved`), so that it never passes for this export;
// `olderFileLeft` says it could not be (a read-only file, say).
struct ReportFileResult {
  bool written = false;
  bool olderFileRemoved = false;
  bool olderFileLeft = false;
  std::string reason;
};
// Writes the lines (CR LF after each) as a file meant for people: Windows-1252 when every
// character fits, otherwise UTF-8 after its byte-order mark (core::EncodeTextLinesForPeople), so
// the file holds exactly what the viewer shows. Replaces the file in one step, creating its
// folder when missing.
ReportFileResult SaveReportLines(const std::string& path, const std::vector<std::string>& lines);

// The message of a file that could not be written, in the interface's language (the language
// menu's name: "francais", "anglais", "allemand", "espanol", "italien", "ukrainien", "russe";
// any other name French): the file with Windows separators, then the system's reason.
std::string FileNotWrittenMessage(std::string_view language, const std::string& path,
                                  const std::string& reason);
// The same for an export, saying what became of the older file.
std::string ReportNotWrittenMessage(std::string_view language, const std::string& path,
                                    const ReportFileResult& result);
// The system's own words in an error of core's file routines ("Cannot create file X: <words>").
std::string SystemReason(const std::string& error);

}  // namespace obslog
