// Printing through the whole real path: the memo printer draws on a printer device context of
// Wine's PostScript driver, the job goes to a CUPS queue and comes back as a PDF (made by
// tools/print_queue.sh, which test.sh starts around the Wine tests, with its text and one picture
// per page). Skipped when no such queue is running.
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "imaging/image_decoder.h"
#include "test_support/test_files.h"
#include "test_support/wine_test_support.h"
#include "winui/memo_print.h"

namespace {

namespace fs = std::filesystem;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A Unix folder as a program under Wine opens it.
fs::path WinePath(const std::string& unixPath) { return fs::path("Z:" + unixPath); }

std::set<std::string> JobFolders(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("job-", 0) == 0) names.insert(name);
  }
  return names;
}

using nltest::ReadFile;

// The text of each page (pdftotext ends every page with a form feed).
std::vector<std::string> Pages(const std::string& text) {
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
    pages.push_back(text.substr(start, ff - start));
  return pages;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream s(line);
  std::vector<std::string> words;
  for (std::string w; s >> w;) words.push_back(w);
  return words;
}

// The numbers of the "Ligne NNN ... fin" lines of a page, in the order printed.
std::vector<int> NumberedLines(const std::string& page) {
  std::vector<int> numbers;
  std::istringstream s(page);
  for (std::string line; std::getline(s, line);) {
    const auto w = Words(line);
    if (w.size() == 3 && w[0] == "Ligne" && w[2] == "fin") numbers.push_back(std::stoi(w[1]));
  }
  return numbers;
}

std::string WithoutSpaces(const std::string& text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

std::string Numbered(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", n);
  return std::string("Ligne ") + buf + "\tfin";
}

TEST(PrintQueue, MultiPageMemoComesOutAsPdfWithEveryLineOnceInOrder) {
  const std::string queue = Env("NL_PRINT_QUEUE");
  const std::string outDir = Env("NL_PRINT_DIR");
  if (queue.empty() || outDir.empty())
    GTEST_SKIP() << "no PDF print queue: start one with eval \"$(tools/print_queue.sh start)\" "
                    "(test.sh does) to print through Wine and CUPS";

  const std::wstring printerName = core::Utf8ToWide(queue);
  HANDLE printerHandle = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<wchar_t*>(printerName.c_str()), &printerHandle, nullptr))
      << "Wine does not list the printer " << queue << " (CUPS_SERVER=" << Env("CUPS_SERVER")
      << "; Wine needs libcups.so.2)";
  ClosePrinter(printerHandle);
  HDC dc = CreateDCW(L"WINSPOOL", printerName.c_str(), nullptr, nullptr);
  ASSERT_NE(dc, nullptr) << "no device context for " << queue;

  // A wrapped line of digits and enough numbered lines for four pages.
  const std::string longLine = [] {
    std::string s;
    for (int i = 0; i < 30; ++i) s += "0123456789";
    return s;
  }();
  constexpr int kNumbered = 200;
  std::vector<std::string> lines = {"Noctilane, impression d'essai", longLine};
  for (int n = 1; n <= kNumbered; ++n) lines.push_back(Numbered(n));

  const fs::path out = WinePath(outDir);
  const std::set<std::string> before = JobFolders(out);

  winui::TPrinter printer;
  printer.SetDC(dc);
  printer.SetTitle("print queue test");
  winui::TFont font;
  font.SetName("Courier New");
  font.SetSize(10);
  winui::PrintMemoTabbed(lines, font, printer);
  const int pagesPrinted = printer.PageNumber();
  ASSERT_GE(pagesPrinted, 4) << "too few lines for the page size of " << queue;

  fs::path job;
  const bool arrived = nltest::PumpUntil(
      [&] {
        for (const std::string& name : JobFolders(out))
          if (!before.count(name)) {
            job = out / name;
            return true;
          }
        return false;
      },
      60000);
  ASSERT_TRUE(arrived) << "no PDF in " << outDir << " within 60 s (see the queue's log next to it)";
  ASSERT_TRUE(fs::exists(job / "doc.pdf"));

  const auto pages = Pages(ReadFile(job / "doc.txt"));
  ASSERT_EQ(static_cast<int>(pages.size()), pagesPrinted);

  // Page 1: the title, the long line continued over several printed lines, then the numbered
  // lines from 1 on; page 2 goes on with the next one.
  EXPECT_NE(pages[0].find("Noctilane, impression d'essai"), std::string::npos) << pages[0];
  EXPECT_NE(WithoutSpaces(pages[0]).find(longLine), std::string::npos) << pages[0];
  const auto first = NumberedLines(pages[0]);
  const auto second = NumberedLines(pages[1]);
  ASSERT_FALSE(first.empty()) << pages[0];
  ASSERT_FALSE(second.empty()) << pages[1];
  EXPECT_EQ(first.front(), 1);
  EXPECT_EQ(second.front(), first.back() + 1);
  // Pages after the first hold numbered lines only: as many rows as the first, whose title and
  // continued long line take at least three of them.
  EXPECT_GE(second.size(), first.size() + 3);

  // Every numbered line exactly once, in order, over all pages (the tab printed as a gap, not a
  // glyph, so each reads as three words).
  std::vector<int> all;
  for (const std::string& page : pages) {
    const auto numbers = NumberedLines(page);
    all.insert(all.end(), numbers.begin(), numbers.end());
  }
  for (size_t p = 2; p + 1 < pages.size(); ++p)
    EXPECT_EQ(NumberedLines(pages[p]).size(), second.size()) << "page " << p + 1;
  std::vector<int> expected(kNumbered);
  for (int n = 0; n < kNumbered; ++n) expected[n] = n + 1;
  EXPECT_EQ(all, expected);

  // One picture a page; page 1 is upright with its text from the top left corner.
  for (int p = 1; p <= pagesPrinted; ++p)
    EXPECT_TRUE(fs::exists(job / ("page-" + std::to_string(p) + ".png"))) << "page " << p;
  const auto image = imaging::PortableImageDecoder().DecodeFile((job / "page-1.png").string());
  EXPECT_GT(image.Height, image.Width);
  int inkTop = image.Height, inkLeft = image.Width;
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x)
      if (image.At(x, y).R < 128) {
        inkTop = std::min(inkTop, y);
        inkLeft = std::min(inkLeft, x);
      }
  EXPECT_LT(inkTop, image.Height / 8);
  EXPECT_LT(inkLeft, image.Width / 8);
}

}  // namespace
