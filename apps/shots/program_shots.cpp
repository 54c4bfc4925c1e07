// skin-shots-noctilane / skin-shots-pellary OUTDIR: every window of the program shown in our
// skin (the main window once per page of its page control) and saved as a BMP for a person to
// look at, plus Noctilane's main window with its first menu open and with its system menu open.
// Run from the program folder.
// Each window's line says whether it was framed and how many of its controls were skinned.
// With a skin file after OUTDIR, that file is then loaded into the program's skin component as the
// skin manager loads one, and the screen is saved with the message the manager shows
// (skin-file.bmp) and after it (skin-file-after.bmp).
// skin-shots-noctilane --time [REPAINTS]: only times full repaints of the main window (frame and
// every control) with the skin off and on, alternately, and prints the fastest round of each.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "skin/win/skin_component.h"
#include "skin/win/skin_form.h"
#include "skin/win/skin_host.h"
#include "winui/bitmap_file.h"
#include "winui/winui.h"
#if NL_SHOTS_PELLARY
#include "obslog/ui/forms.h"
#include "obslog/ui/main_form.h"
namespace program = obslog;
#else
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/noctilane_program.h"
namespace program = calculator;
#endif

namespace {

using winui::Application;

void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    Application->ProcessMessages();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void SaveWindow(HWND window, const std::string& path) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(300);
  RECT r;
  GetWindowRect(window, &r);
  winui::SaveScreenArea(r, path);
}

void Report(HWND window, const std::string& name) {
  const skin::win::TFormControls* controls = skin::win::ProgramSkinManager().ControlsOf(window);
  std::printf("%-28s framed %-3s controls skinned %d\n", name.c_str(),
              skin::win::TWinSkinForm::FromWindow(window) ? "yes" : "no",
              controls ? controls->Count() : 0);
  std::fflush(stdout);
}

std::string outDir;
HWND menuWindow = nullptr;
std::string menuShot;

// Runs inside the menu loop: the main window with its open menu, then the menu is closed.
void CALLBACK ShootMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  RECT r;
  GetWindowRect(menuWindow, &r);
  r.right += 200;
  r.bottom = r.top + 460;
  winui::SaveScreenArea(r, outDir + "/" + menuShot);
  EndMenu();
}

// Opens a menu of the main window with a key of the system's keyboard menu and saves the
// screen while it is open.
void ShootOpenMenu(const std::string& file, LPARAM key) {
  menuShot = file;
  SetTimer(nullptr, 0, 1200, ShootMenu);
  PostMessageW(menuWindow, WM_SYSCOMMAND, SC_KEYMENU, key);
  PumpFor(2500);
}

// Runs inside the message box's loop: once the box has been shown and painted, the screen with
// it, then the box is answered.
void CALLBACK ShootMessage(HWND, UINT, UINT_PTR id, DWORD) {
  static int seen = 0;
  KillTimer(nullptr, id);
  HWND box = FindWindowW(L"#32770", nullptr);
  if (!box || !IsWindowVisible(box) || seen++ == 0) {
    SetTimer(nullptr, 0, 500, ShootMessage);
    return;
  }
  winui::SaveScreenArea({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                        outDir + "/skin-file.bmp");
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

double Seconds() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / double(f.QuadPart);
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > ms) return false;
    Application->ProcessMessages();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

// Milliseconds for `repaints` full repaints of the window, each drawn before the next.
double RepaintMs(HWND window, int repaints) {
  const double start = Seconds();
  for (int i = 0; i < repaints; ++i)
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  GdiFlush();
  return (Seconds() - start) * 1000.0;
}

int TimeRepaints(int repaints) {
  auto* main = program::Form1;
  skin::TSkinData& data = main->SkinData1;
  HWND window = main->Handle();
  const auto skinned = [&] {
    const skin::win::TFormControls* c = skin::win::ProgramSkinManager().ControlsOf(window);
    return c && c->Count() > 0;
  };
  double off = 1e30, on = 1e30;
  int controls = 0;
  for (int round = 0; round < 5; ++round) {
    data.SetActive(false);
    if (!PumpUntil([&] { return !skin::win::TWinSkinForm::FromWindow(window); }, 10000)) return 1;
    PumpFor(200);
    off = std::min(off, RepaintMs(window, repaints));
    data.SetActive(true);
    if (!PumpUntil(skinned, 10000)) return 1;
    controls = skin::win::ProgramSkinManager().ControlsOf(window)->Count();
    PumpFor(200);
    on = std::min(on, RepaintMs(window, repaints));
  }
  std::printf(
      "%d repaints of the main window, fastest of 5 rounds: skin off %.1f ms, skin on "
      "(%d controls skinned) %.1f ms, ratio %.2f\n",
      repaints, off, controls, on, on / off);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: skin-shots-… OUTDIR (run from the program folder)\n");
    return 2;
  }
  const std::wstring dir = argv[1];
  outDir.assign(dir.begin(), dir.end());
  if (dir != L"--time") CreateDirectoryW(dir.c_str(), nullptr);
  Application->SetTitle(NL_SHOTS_PELLARY ? "Pellary" : "Noctilane");
#if NL_SHOTS_PELLARY
  program::CreatePellaryForms();
#else
  program::CreateNoctilaneForms();
#endif
  program::Form1->SkinData1.SetActive(true);
  auto* main = program::Form1;
  main->Show();
  PumpFor(1500);
  if (dir == L"--time") {
    const int code = TimeRepaints(argc > 2 ? std::max(1, _wtoi(argv[2])) : 50);
    ExitProcess(UINT(code));
  }
  if (argc > 2) {
    const std::wstring wide = argv[2];
    const std::string file(wide.begin(), wide.end());
    menuWindow = main->Handle();
    SetForegroundWindow(menuWindow);
    PumpFor(300);
    SetTimer(nullptr, 0, 1200, ShootMessage);
    const skin::SkinLoadStatus status =
        skin::win::ProgramSkinManager().LoadSkinFile(main->SkinData1, file);
    std::printf("skin file %s: %s\n", file.c_str(), status ? "loaded" : status.Message.c_str());
    PumpFor(1500);
    SaveWindow(main->Handle(), outDir + "/skin-file-after.bmp");
  }
  int i = 0;
  for (winui::TCustomForm* form : Application->Forms()) {
    const std::string name = std::to_string(++i) + "-" + form->GetName();
    if (form != main) {
      form->Show();
      SetForegroundWindow(form->Handle());
    }
    PumpFor(800);
    Report(form->Handle(), name);
    if (form == main) {
      winui::TPageControl* pages = main->PageControl1;
      for (int p = 0; pages && p < pages->PageCount(); ++p) {
        pages->SetActivePageIndex(p);
        PumpFor(300);
        SaveWindow(form->Handle(), outDir + "/" + name + "-page" + std::to_string(p + 1) + ".bmp");
      }
      if (pages) pages->SetActivePageIndex(0);
    } else {
      SaveWindow(form->Handle(), outDir + "/" + name + ".bmp");
      form->Hide();
      PumpFor(200);
    }
  }
  if (!NL_SHOTS_PELLARY) {
    SetForegroundWindow(main->Handle());
    PumpFor(300);
    menuWindow = main->Handle();
    // Alt's keyboard menu: the skinned bar opens its first item; Alt+Space the system menu.
    ShootOpenMenu("menu.bmp", 0);
    ShootOpenMenu("system-menu.bmp", ' ');
  }
  std::printf("done\n");
  std::fflush(stdout);
  ExitProcess(0);
}
