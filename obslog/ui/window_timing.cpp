// Times Pellary's main window on a large database: start (windows created and shown), a search
// applied with the grid repainted, next/prior with the editor page shown, and the close (save).
//   pellary-window-timing [COUNT]   (default 10000; a program folder of its own under %TEMP%)
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "obslog/tools/sample_reports.h"
#include "obslog/ui/forms.h"
#include "obslog/ui/main_form.h"
#include "winui/application.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace obslog;
  const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10000;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const fs::path folder =
      fs::path(temp) / ("pellary-timing-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(folder / "DATABASE");
  {
    std::ofstream out(folder / "DATABASE" / "pellary.xml", std::ios::binary);
    out << MakeSampleDatabase(count);
    std::ofstream cities(folder / "DATABASE" / "city.csv", std::ios::binary);
    cities << "Paris;48;51;24;N;2;21;3;E\r\n";
  }
  SetCurrentDirectoryW(folder.wstring().c_str());
  winui::SetMessageBoxHook([](const std::string& text, const std::string&, UINT) {
    std::printf("message: %s\n", text.c_str());
    return IDOK;
  });
  winui::Application->SetTitle("Pellary");

  const auto t0 = Clock::now();
  CreatePellaryForms();
  Form1->Show();
  UpdateWindow(Form1->Handle());
  winui::Application->ProcessMessages();
  const auto t1 = Clock::now();
  std::printf("reports: %zu\nstart (windows created, main window shown): %.1f ms\n", count,
              Ms(t0, t1));

  Form1->ComboBox1->SetItemIndex(0);
  Form1->Edit1->SetText("Orion");
  const auto s0 = Clock::now();
  Form1->Button2Click(nullptr);
  RedrawWindow(Form1->DBGrid1->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const auto s1 = Clock::now();
  std::printf("search applied, grid repainted: %.2f ms (%d found)\n", Ms(s0, s1),
              Form1->cds1.RecordCount());
  Form1->Button3Click(nullptr);

  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Form1->DataSource1->First();
  const int steps = 200;
  const auto n0 = Clock::now();
  for (int i = 0; i < steps; ++i) {
    Form1->DBNavigator1->BtnClick(i < steps / 2 ? winui::nbNext : winui::nbPrior);
    UpdateWindow(Form1->Handle());
  }
  const auto n1 = Clock::now();
  std::printf("next/prior with the editor page shown: %.3f ms per step\n", Ms(n0, n1) / steps);
  // Without the grid (hidden on the archive page, but it follows the current row).
  Form1->DBGrid1->SetDataSource(nullptr);
  const auto g0 = Clock::now();
  for (int i = 0; i < steps; ++i) {
    Form1->DBNavigator1->BtnClick(i < steps / 2 ? winui::nbNext : winui::nbPrior);
    UpdateWindow(Form1->Handle());
  }
  const auto g1 = Clock::now();
  Form1->DBGrid1->SetDataSource(Form1->DataSource1);
  std::printf("the same without the grid attached: %.3f ms per step\n", Ms(g0, g1) / steps);
  // The same moves on the table alone: what the controls add is the difference.
  const auto m0 = Clock::now();
  Form1->cds1.DisableControls();
  for (int i = 0; i < steps; ++i) {
    if (i < steps / 2)
      Form1->cds1.Next();
    else
      Form1->cds1.Prior();
  }
  const auto m1 = Clock::now();
  Form1->cds1.EnableControls();
  std::printf("next/prior of the table without the controls: %.3f ms per step\n",
              Ms(m0, m1) / steps);

  const auto c0 = Clock::now();
  Form1->Close();
  const auto c1 = Clock::now();
  std::printf("close (save): %.1f ms\n", Ms(c0, c1));

  SetCurrentDirectoryW(folder.parent_path().wstring().c_str());
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
