// Printing a report through the PDF print queue: the viewer's font size on the paper.
#include "obslog/ui/tests/pellary_windows_fixture.h"

namespace obslog::windows_test {
namespace {

// The job folders the PDF queue has made so far (tools/print_queue.sh).
std::set<std::string> PrintJobs(const fs::path& dir) {
  std::set<std::string> jobs;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().rfind("job-", 0) == 0)
      jobs.insert(e.path().filename().string());
  return jobs;
}

// The heights in points of the printed words, from the boxes pdftotext gives
// (<word xMin=".." yMin=".." xMax=".." yMax="..">).
std::vector<double> WordHeights(const std::string& bboxHtml) {
  std::vector<double> heights;
  auto number = [&](size_t from, const char* name) {
    const size_t at = bboxHtml.find(name, from);
    return at == std::string::npos ? 0.0 : std::atof(bboxHtml.c_str() + at + std::strlen(name));
  };
  for (size_t at = bboxHtml.find("<word "); at != std::string::npos;
       at = bboxHtml.find("<word ", at + 1))
    heights.push_back(number(at, "yMax=\"") - number(at, "yMin=\""));
  return heights;
}

// "Imprimer" prints the export chosen in its menu on the chosen printer, in the text viewer's
// font at its size in points on the paper (not at the screen's pixels on the printer's finer
// ones). Through the PDF queue of tools/print_queue.sh; skipped without it.
TEST_F(PellaryWindows, PrintedReportTakesTheViewersFontSizeOnThePaper) {
  const char* queue = std::getenv("NL_PRINT_QUEUE");
  const char* outDir = std::getenv("NL_PRINT_DIR");
  if (!queue || !outDir || !*queue || !*outDir)
    GTEST_SKIP() << "no PDF print queue: start one with eval \"$(tools/print_queue.sh start)\"";
  const fs::path out = fs::path("Z:" + std::string(outDir));
  const std::set<std::string> before = PrintJobs(out);
  Navigate(nbFirst);
  Navigate(nbNext);
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  const std::string name = Value("nom");
  // The user takes the menu's first item ("fichier .txt") and confirms the print dialog (or
  // anything the system asks first): the timer runs inside their loops.
  bool chosen = false;
  int confirmed = 0;
  const DWORD opened = GetTickCount();
  auto* timer = new TTimer(Form1);
  timer->SetInterval(50);
  timer->OnTimer = [&](TObject*) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if (!chosen && ((menu && IsWindowVisible(menu)) || GetTickCount() - opened > 10000)) {
      chosen = true;
      for (WORD key : {VK_DOWN, VK_RETURN}) {
        PostMessageW(Form1->Handle(), WM_KEYDOWN, key, 1);
        PostMessageW(Form1->Handle(), WM_KEYUP, key, 0xC0000001);
      }
      return;
    }
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM confirmed) {
          wchar_t cls[16] = {};
          GetClassNameW(w, cls, 16);
          if (std::wstring(cls) == L"#32770" && IsWindowVisible(w)) {
            PostMessageW(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(w, IDOK)));
            ++*reinterpret_cast<int*>(confirmed);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&confirmed));
  };
  Form1->SpeedButton1->Click();
  delete timer;
  ASSERT_EQ(Form1->LastExport(), TForm1::ExportKind::Text);
  EXPECT_GE(confirmed, 1);
  fs::path job;
  ASSERT_TRUE(PumpUntil(
      [&] {
        for (const std::string& j : PrintJobs(out))
          if (!before.count(j)) job = out / j;
        return !job.empty();
      },
      60000))
      << "no job in " << outDir;
  const std::string text = ReadFile(job / "doc.txt");
  EXPECT_NE(text.find(name.substr(0, 10)), std::string::npos) << text.substr(0, 300);
  // Every word's box is about as tall as the font's size in points (ascent and descent take a
  // little more than the size): a font sized for the screen's pixels comes out at a third.
  std::vector<double> heights = WordHeights(ReadFile(job / "doc.bbox.html"));
  ASSERT_GT(heights.size(), 20u);
  std::sort(heights.begin(), heights.end());
  const double points = Form4->Memo1->GetFont()->GetSize();
  EXPECT_GE(heights.front(), 0.75 * points) << "smallest word box";
  EXPECT_LE(heights.back(), 1.5 * points) << "tallest word box";
  Form4->Hide();
}

}  // namespace
}  // namespace obslog::windows_test
