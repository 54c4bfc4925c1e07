// Times Pellary's main window on a large database: start (windows created and shown), a search
// applied with the grid repainted, next/prior with the editor page shown (through the message
// loop as after a click, and painted at once, also split into the move and the painting), and
// the close (save).
// Then, in fresh processes taken in turns, the start with COUNT reports against the start with
// an empty database, and the close against the cycle of pellary-db (open, merge, save) on a
// copy of the file the close writes, the two taking turns at going first.
//   pellary-window-timing [COUNT] [RUNS]   (defaults 10000 and 5, RUNS 0 for none; program
//                                          folders under %TEMP%)
//   pellary-window-timing --once COUNT [cycle-first]   one start and close, with the cycle
//   pellary-window-timing --trace-steps N [sheets]   N steps on the editor page (or switches of
//       the device sheet) marked on the error output between "@@@" lines, to be read with the
//       Wine server's trace (WINEDEBUG=+server): what each step asks of the server
#include <windows.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ini_file.h"
#include "core/shared_settings.h"
#include "obslog/tools/sample_reports.h"
#include "obslog/ui/forms.h"
#include "obslog/ui/main_form.h"
#include "winui/application.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// This thread's processor time (user and kernel): steadier than the clock on a busy machine,
// though it leaves out the time the Wine server spends for the thread.
double ThreadCpuMs() {
  FILETIME creation, exit, kernel, user;
  GetThreadTimes(GetCurrentThread(), &creation, &exit, &kernel, &user);
  auto ms = [](const FILETIME& t) {
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
           1e4;
  };
  return ms(kernel) + ms(user);
}

// Writes a file's data out to the disk, so that a timed save after it does not pay for it.
void FlushToDisk(const std::filesystem::path& file) {
  const HANDLE h =
      CreateFileW(file.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  FlushFileBuffers(h);
  CloseHandle(h);
}

// A program folder of its own holding COUNT sample reports, a city list and the settings as
// Pellary leaves them at a close (so an unchanged close writes only the reports); made current.
std::filesystem::path MakeProgramFolder(const std::string& tag, size_t count) {
  namespace fs = std::filesystem;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const fs::path folder =
      fs::path(temp) / ("pellary-timing-" + tag + "-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(folder / "DATABASE");
  {
    std::ofstream out(folder / "DATABASE" / "pellary.xml", std::ios::binary);
    out << obslog::MakeSampleDatabase(count);
    std::ofstream cities(folder / "DATABASE" / "city.csv", std::ios::binary);
    cities << "Paris;48;51;24;N;2;21;3;E\r\n";
  }
  SetCurrentDirectoryW(folder.wstring().c_str());
  core::IniFile settings(core::kSettingsFileName);
  settings.WriteBool("TEXTURES", "APP_PELLARY", false);
  settings.WriteBool("OPTIONS", "SCALE_PICK", true);
  settings.WriteBool("OPTIONS", "SCALE_CE", false);
  core::WriteStoredLanguage(settings, core::slFrench);
  settings.Save();
  FlushToDisk(folder / "DATABASE" / "pellary.xml");
  return folder;
}

void RemoveProgramFolder(const std::filesystem::path& folder) {
  SetCurrentDirectoryW(folder.parent_path().wstring().c_str());
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// Pellary's windows created and the main window shown; the time taken.
double StartPellary(bool quiet) {
  winui::SetMessageBoxHook([quiet](const std::string& text, const std::string&, UINT) {
    if (!quiet) std::printf("message: %s\n", text.c_str());
    return IDOK;
  });
  winui::Application->SetTitle("Pellary");
  const auto t0 = Clock::now();
  obslog::CreatePellaryForms();
  obslog::Form1->Show();
  UpdateWindow(obslog::Form1->Handle());
  winui::Application->ProcessMessages();
  return Ms(t0, Clock::now());
}

// The editor page shown, on the first report, painted.
void ShowEditorPageAtFirstReport() {
  obslog::Form1->PageControl1->SetActivePage(obslog::Form1->TabSheet2);
  obslog::Form1->DataSource1->First();
  UpdateWindow(obslog::Form1->Handle());
}

// The cycle of pellary-db on a copy of `file`: the whole cycle and its save, in ms.
std::pair<double, double> CycleCopy(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const fs::path folder = file.parent_path().parent_path() / "cycle";
  fs::create_directories(folder / "DATABASE");
  fs::copy_file(file, folder / "DATABASE" / "pellary.xml", fs::copy_options::overwrite_existing);
  FlushToDisk(folder / "DATABASE" / "pellary.xml");
  const auto a = Clock::now();
  obslog::ReportDatabase db(folder.string());
  db.OpenReportDatabase();
  const auto b = Clock::now();
  const obslog::SaveResult saved = db.SaveReportDatabase();
  const auto c = Clock::now();
  if (!saved.written) std::printf("the cycle saved nothing\n");
  return {Ms(a, c), Ms(b, c)};
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One start and close in this process, for the comparison in fresh processes. Whichever of
// the close and the cycle runs second finds the process warmed up by the first, so the runs
// take turns: the cycle after the close (on the file it wrote), or before it (on the file the
// close then writes again, which must come out the same).
int Once(size_t count, bool cycleFirst) {
  const std::filesystem::path folder = MakeProgramFolder("once", count);
  const std::filesystem::path file = folder / "DATABASE" / "pellary.xml";
  const double start = StartPellary(true);
  std::pair<double, double> cycled;
  if (cycleFirst) cycled = CycleCopy(file);
  const auto c0 = Clock::now();
  obslog::Form1->Close();
  const double close = Ms(c0, Clock::now());
  if (!cycleFirst) cycled = CycleCopy(file);
  const auto [cycle, cycleSave] = cycled;
  if (cycleFirst && ReadAll(file) != ReadAll(folder / "cycle" / "DATABASE" / "pellary.xml"))
    std::printf("the close and the cycle wrote different files\n");
  // The close writes the settings too: the same write again, alone.
  const auto w0 = Clock::now();
  core::IniFile settings(core::kSettingsFileName);
  settings.Save(nullptr, true);
  const double settingsWrite = Ms(w0, Clock::now());
  std::printf("%.3f %.3f %.3f %.3f %.3f\n", start, close, cycle, cycleSave, settingsWrite);
  std::fflush(stdout);
  RemoveProgramFolder(folder);
  return 0;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Runs this program with --once COUNT; false when it gave no figures.
bool RunOnce(size_t count, bool cycleFirst, double figures[5]) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  const std::string command = "\"\"" + std::string(self) + "\" --once " + std::to_string(count) +
                              (cycleFirst ? " cycle-first" : "") + "\"";
  FILE* child = _popen(command.c_str(), "r");
  if (!child) return false;
  char line[512];
  bool found = false;
  while (std::fgets(line, sizeof line, child)) {
    if (std::strncmp(line, "the close", 9) == 0) std::printf("%s", line);
    if (std::sscanf(line, "%lf %lf %lf %lf %lf", &figures[0], &figures[1], &figures[2], &figures[3],
                    &figures[4]) == 5)
      found = true;
  }
  return _pclose(child) == 0 && found;
}

// Fresh processes in turns: the start with COUNT reports against an empty database, and the
// close against the cycle on the same file.
void CompareInFreshProcesses(size_t count, int runs) {
  std::vector<double> startEmpty, startFull, close, cycle, cycleSave, settings, paired;
  for (int run = 0; run < runs; ++run) {
    double empty[5], full[5];
    if (!RunOnce(0, false, empty) || !RunOnce(count, run % 2 == 1, full)) {
      std::printf("a timing process failed\n");
      return;
    }
    startEmpty.push_back(empty[0]);
    startFull.push_back(full[0]);
    close.push_back(full[1]);
    cycle.push_back(full[2]);
    cycleSave.push_back(full[3]);
    settings.push_back(full[4]);
    // Each run's own ratio: a slow phase of the machine hits both of a run's figures alike.
    paired.push_back(full[1] / full[3]);
  }
  std::printf("fresh processes, %d runs each, medians:\n", runs);
  std::printf("  start with %zu reports: %.1f ms, with an empty database: %.1f ms, ratio %.2f\n",
              count, Median(startFull), Median(startEmpty), Median(startFull) / Median(startEmpty));
  std::printf(
      "  close (save): %.1f ms; pellary-db cycle on the same file: %.1f ms, its save %.1f ms; "
      "close / cycle's save %.2f\n",
      Median(close), Median(cycle), Median(cycleSave), Median(close) / Median(cycleSave));
  std::printf("  close / cycle's save in each run: median %.2f (%.2f to %.2f)\n", Median(paired),
              *std::min_element(paired.begin(), paired.end()),
              *std::max_element(paired.begin(), paired.end()));
  std::printf("  the settings' write alone (not needed at a close that changed none): %.1f ms\n",
              Median(settings));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace obslog;
  if (argc > 2 && std::string(argv[1]) == "--once")
    return Once(std::strtoul(argv[2], nullptr, 10),
                argc > 3 && std::string(argv[3]) == "cycle-first");
  if (argc > 2 && std::string(argv[1]) == "--trace-steps") {
    const std::filesystem::path folder = MakeProgramFolder("trace", 10000);
    StartPellary(true);
    ShowEditorPageAtFirstReport();
    const int n = std::atoi(argv[2]);
    const bool sheets = argc > 3 && std::string(argv[3]) == "sheets";
    std::fprintf(stderr, "@@@ steps begin\n");
    for (int i = 0; i < n; ++i) {
      if (sheets)
        Form1->PageControl2->SetActivePageIndex(i % 2 + 1);
      else
        Form1->DBNavigator1->BtnClick(winui::nbNext);
      std::fprintf(stderr, "@@@ moved\n");
      UpdateWindow(Form1->Handle());
      std::fprintf(stderr, "@@@ painted\n");
    }
    std::fprintf(stderr, "@@@ steps end\n");
    RemoveProgramFolder(folder);  // the reports; the open database's lock stays with the process
    std::_Exit(0);                // no close: nothing to time or save
  }
  const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const std::filesystem::path folder = MakeProgramFolder("main", count);
  const double start = StartPellary(false);
  DWORD_PTR mine = 0, all = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &mine, &all)) {
    std::printf("processors: %d of %d\n", std::popcount(static_cast<uint64_t>(mine)),
                std::popcount(static_cast<uint64_t>(all)));
  }
  std::printf("reports: %zu\nstart (windows created, main window shown): %.1f ms\n", count, start);
  Form1->ComboBox1->SetItemIndex(0);
  Form1->Edit1->SetText("Orion");
  const auto s0 = Clock::now();
  Form1->Button2Click(nullptr);
  RedrawWindow(Form1->DBGrid1->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const auto s1 = Clock::now();
  std::printf("search applied, grid repainted: %.2f ms (%d found)\n", Ms(s0, s1),
              Form1->cds1.RecordCount());
  Form1->Button3Click(nullptr);

  // Next/prior in rounds of 20 steps (10 forward, 10 back): the machine is shared, so the best
  // round and the median round are given, both per step.
  ShowEditorPageAtFirstReport();
  auto steps = [](const char* what, auto&& step) {
    std::vector<double> rounds;
    const double cpu0 = ThreadCpuMs();
    for (int round = 0; round < 25; ++round) {
      const auto a = Clock::now();
      for (int i = 0; i < 20; ++i) step(i < 10);
      rounds.push_back(Ms(a, Clock::now()) / 20);
    }
    const double cpu = (ThreadCpuMs() - cpu0) / 500;
    std::sort(rounds.begin(), rounds.end());
    std::printf("%s: %.3f ms per step (best round), %.3f ms (median round), %.3f ms CPU\n", what,
                rounds[0], rounds[rounds.size() / 2], cpu);
  };
  auto navigate = [](bool forward) {
    Form1->DBNavigator1->BtnClick(forward ? winui::nbNext : winui::nbPrior);
  };
  // As the program runs a click: the paint messages come from the loop, which then finds no
  // more and lets Wine copy the window's new look to the X server once.
  steps("next/prior with the editor page shown, the loop run until idle", [&](bool forward) {
    navigate(forward);
    winui::Application->ProcessMessages();
  });
  // Painted at once, the loop never idle: Wine, taking the program for one that never goes
  // idle, copies the window to the X server after each control painted.
  steps("next/prior with the editor page shown, repainted", [&](bool forward) {
    navigate(forward);
    UpdateWindow(Form1->Handle());
  });
  // The repainted step in two phases: the move (the grid's row, the editors' loads and the
  // device sheet's switch) and the painting that follows it.
  {
    std::vector<double> moves, paints;
    for (int round = 0; round < 25; ++round) {
      double move = 0, paint = 0;
      for (int i = 0; i < 20; ++i) {
        const auto a = Clock::now();
        navigate(i < 10);
        const auto b = Clock::now();
        UpdateWindow(Form1->Handle());
        const auto c = Clock::now();
        move += Ms(a, b);
        paint += Ms(b, c);
      }
      moves.push_back(move / 20);
      paints.push_back(paint / 20);
    }
    std::sort(moves.begin(), moves.end());
    std::sort(paints.begin(), paints.end());
    std::printf(
        "  of which the move: %.3f ms (best round), %.3f ms (median); the painting: %.3f ms "
        "(best round), %.3f ms (median)\n",
        moves[0], moves[moves.size() / 2], paints[0], paints[paints.size() / 2]);
  }
  steps("  the controls following the row, not repainted", [&](bool forward) {
    navigate(forward);
    // What was invalidated is dropped unpainted (the window is painted whole afterwards).
    RedrawWindow(Form1->Handle(), nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  });
  UpdateWindow(Form1->Handle());
  // Without the grid (hidden on the archive page, but it follows the current row).
  Form1->DBGrid1->SetDataSource(nullptr);
  steps("  the same without the grid attached, repainted", [&](bool forward) {
    navigate(forward);
    UpdateWindow(Form1->Handle());
  });
  Form1->DBGrid1->SetDataSource(Form1->DataSource1);
  // The device sheet alone, switched back and forth as the sample reports' devices change.
  int sheet = 0;
  steps("  the device sheet switched alone, repainted", [&](bool) {
    sheet = sheet == 1 ? 2 : 1;
    Form1->PageControl2->SetActivePageIndex(sheet);
    UpdateWindow(Form1->Handle());
  });
  // Reports of one device: the sheet stays, only the editors follow.
  Form1->ComboBox1->SetItemIndex(Form1->ComboBox1->GetItems()->IndexOf("Apareil d'acquisition"));
  Form1->Edit1->SetText("CCD");
  Form1->Button2Click(nullptr);
  Form1->PageControl1->SetActivePage(Form1->TabSheet2);
  Form1->DataSource1->First();
  Form1->SelectDeviceSheet();
  UpdateWindow(Form1->Handle());
  std::printf("reports of one device (CCD): %d\n", Form1->cds1.RecordCount());
  steps("  next/prior between reports of one device, repainted", [&](bool forward) {
    navigate(forward);
    UpdateWindow(Form1->Handle());
  });
  Form1->Button3Click(nullptr);
  // The same moves on the table alone: what the controls add is the difference.
  Form1->cds1.DisableControls();
  steps("  the table alone, without the controls", [&](bool forward) {
    if (forward)
      Form1->cds1.Next();
    else
      Form1->cds1.Prior();
  });
  Form1->cds1.EnableControls();

  const auto c0 = Clock::now();
  Form1->Close();
  const auto c1 = Clock::now();
  std::printf("close (save): %.1f ms\n", Ms(c0, c1));

  RemoveProgramFolder(folder);
  if (runs > 0) CompareInFreshProcesses(count, runs);
  return 0;
}
