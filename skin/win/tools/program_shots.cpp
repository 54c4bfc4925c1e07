// skin-shots-noctilane / skin-shots-pellary OUTDIR: every window of the program shown in our
// skin (the main window once per page of its page control) and saved as a BMP for a person to
// look at, plus Noctilane's main window with its first menu open. Run from the program folder.
// Each window's line says whether it was framed and how many of its controls were skinned.
#include <windows.h>

#include <cstdio>
#include <string>

#include "skin/win/skin_component.h"
#include "skin/win/skin_form.h"
#include "skin/win/skin_host.h"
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

// The screen inside r, as a 24-bit BMP.
void SaveScreen(RECT r, const std::string& path) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  SelectObject(dc, old);
  BITMAPINFOHEADER info{sizeof(info), w, -h, 1, 24, BI_RGB};
  std::string pixels(size_t((w * 3 + 3) & ~3) * size_t(h), '\0');
  GetDIBits(dc, bitmap, 0, UINT(h), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
            DIB_RGB_COLORS);
  BITMAPFILEHEADER file{0x4D42};
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + DWORD(pixels.size());
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(&file, sizeof file, 1, f);
    std::fwrite(&info, sizeof info, 1, f);
    std::fwrite(pixels.data(), 1, pixels.size(), f);
    std::fclose(f);
  }
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

void SaveWindow(HWND window, const std::string& path) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(300);
  RECT r;
  GetWindowRect(window, &r);
  SaveScreen(r, path);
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

// Runs inside the menu loop: the main window with its open menu, then the menu is closed.
void CALLBACK ShootMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  RECT r;
  GetWindowRect(menuWindow, &r);
  r.right += 200;
  r.bottom = r.top + 460;
  SaveScreen(r, outDir + "/menu.bmp");
  EndMenu();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: skin-shots-… OUTDIR (run from the program folder)\n");
    return 2;
  }
  const std::wstring dir = argv[1];
  outDir.assign(dir.begin(), dir.end());
  CreateDirectoryW(dir.c_str(), nullptr);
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
    SetTimer(nullptr, 0, 1200, ShootMenu);
    // Alt's keyboard menu: the skinned bar opens its first item.
    PostMessageW(main->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);
    PumpFor(2500);
  }
  std::printf("done\n");
  std::fflush(stdout);
  ExitProcess(0);
}
