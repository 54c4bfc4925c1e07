// pellary-db: what Pellary does with its report database, from the command line.
//   pellary-db cycle DIR            open, merge and save DIR/DATABASE/pellary.xml as Pellary does
//                                   between start and close with no user action
//   pellary-db dump FILE            the records of a database file as column=value lines
//   pellary-db generate COUNT FILE  a database file of COUNT sample reports
//   pellary-db export txt|bbcode|html FILE N [fr|en]
//                                   report N (from 1) of a database file as the export menu
//                                   writes it (the file's bytes on standard output)
#include <cstdio>
#include <cstdlib>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "core/files.h"
#include "core/text.h"
#include "obslog/core/data_packet.h"
#include "obslog/core/report_database.h"
#include "obslog/core/report_writers.h"
#include "obslog/tools/sample_reports.h"

namespace {

int Usage() {
  std::fputs(
      "usage: pellary-db cycle DIR\n"
      "       pellary-db dump FILE\n"
      "       pellary-db generate COUNT FILE\n"
      "       pellary-db export txt|bbcode|html FILE N [fr|en]\n",
      stderr);
  return 2;
}

const char* KindText(obslog::MessageKind k) {
  switch (k) {
    case obslog::MessageKind::Information:
      return "information";
    case obslog::MessageKind::Warning:
      return "warning";
    default:
      return "error";
  }
}

void PrintMessages(const std::vector<obslog::DatabaseMessage>& messages, bool& failed) {
  for (const auto& m : messages) {
    std::printf("%s: %s\n", KindText(m.kind), m.text.c_str());
    if (m.kind == obslog::MessageKind::Error) failed = true;
  }
}

int Cycle(const std::string& dir) {
  obslog::ReportDatabase db(dir);
  bool failed = false;
  const obslog::OpenResult open = db.OpenReportDatabase();
  PrintMessages(open.messages, failed);
  std::printf("records read: %zu\n", open.recordsRead);
  if (open.readOnly) std::printf("read-only: nothing will be saved\n");
  const obslog::SaveResult save = db.SaveReportDatabase();
  PrintMessages(save.messages, failed);
  if (save.written)
    std::printf("saved: %s (%d records)\n", db.DatabasePath().c_str(), db.cds1.RecordCount());
  // A cycle that could not save did not do its job, whatever the messages said.
  if (!save.written) failed = true;
  return failed ? 1 : 0;
}

// One value on one line: line breaks, tabs and backslashes are shown as C escapes.
std::string Printable(std::string_view v) {
  std::string s;
  for (char c : v) {
    switch (c) {
      case '\r':
        s += "\\r";
        break;
      case '\n':
        s += "\\n";
        break;
      case '\t':
        s += "\\t";
        break;
      case '\\':
        s += "\\\\";
        break;
      default:
        s.push_back(c);
    }
  }
  return s;
}

int Dump(const std::string& file) {
  std::string bytes, error;
  if (!core::ReadFileBytes(file, bytes, &error)) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 1;
  }
  obslog::DataPacket packet;
  obslog::PacketReadError readError;
  const bool complete = obslog::ReadDataPacket(bytes, packet, &readError);
  const std::vector<uint32_t> order = packet.RecordOrder();
  size_t n = 0;
  for (uint32_t v : order) {
    std::printf("# record %zu (version %u)\n", ++n, v);
    for (size_t c = 0; c < packet.columns.size(); ++c) {
      const auto value = packet.versions.Value(v, c);
      if (!value) continue;
      if (packet.columns[c].IsBinary())
        std::printf("%s=<%zu bytes>\n", packet.columns[c].name.c_str(), value->size());
      else
        std::printf("%s=%s\n", packet.columns[c].name.c_str(), Printable(*value).c_str());
    }
  }
  std::printf("# %zu records\n", n);
  if (!complete) {
    std::fprintf(stderr, "error: %s: %s\n", file.c_str(), readError.Text().c_str());
    return 1;
  }
  return 0;
}

int Generate(const std::string& countText, const std::string& file) {
  char* end = nullptr;
  const unsigned long long count = std::strtoull(countText.c_str(), &end, 10);
  if (countText.empty() || *end || count > 10000000) return Usage();
  std::string error;
  if (!core::ReplaceFileAtomically(file, obslog::MakeSampleDatabase(count), &error)) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// Report `numberText` (from 1) of a database file, written as the export menu writes it.
int Export(const std::string& kind, const std::string& file, const std::string& numberText,
           const std::string& languageText) {
  if (kind != "txt" && kind != "bbcode" && kind != "html") return Usage();
  if (languageText != "fr" && languageText != "en") return Usage();
  char* end = nullptr;
  const unsigned long long number = std::strtoull(numberText.c_str(), &end, 10);
  if (numberText.empty() || *end || number == 0) return Usage();

  std::string bytes, error;
  if (!core::ReadFileBytes(file, bytes, &error)) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 1;
  }
  obslog::DataPacket packet;
  obslog::PacketReadError readError;
  if (!obslog::ReadDataPacket(bytes, packet, &readError))
    std::fprintf(stderr, "warning: %s: %s\n", file.c_str(), readError.Text().c_str());
  const std::vector<uint32_t> order = packet.RecordOrder();
  if (number > order.size()) {
    std::fprintf(stderr, "error: %s holds %zu reports\n", file.c_str(), order.size());
    return 1;
  }
  obslog::ReportTexts report;
  for (size_t c = 0; c < packet.columns.size(); ++c) {
    if (packet.columns[c].IsBinary()) continue;
    if (const auto value = packet.versions.Value(order[number - 1], c))
      report[packet.columns[c].name] = std::string(*value);
  }
  const auto language =
      languageText == "fr" ? obslog::ReportLanguage::French : obslog::ReportLanguage::English;
  const std::vector<std::string> lines = kind == "html" ? obslog::WriteReportHtml(report)
                                         : kind == "txt"
                                             ? obslog::WriteReportText(report, language)
                                             : obslog::WriteReportBBCode(report, language);
  // The bytes the export menu writes: Windows-1252, or UTF-8 after its mark when a character
  // needs it.
  const std::string out = core::EncodeTextLinesForPeople(lines);
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // the file's own CR LF, not doubled
#endif
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  try {
    if (command == "cycle" && argc == 3) return Cycle(argv[2]);
    if (command == "dump" && argc == 3) return Dump(argv[2]);
    if (command == "generate" && argc == 4) return Generate(argv[2], argv[3]);
    if (command == "export" && (argc == 5 || argc == 6))
      return Export(argv[2], argv[3], argv[4], argc == 6 ? argv[5] : "fr");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  return Usage();
}
