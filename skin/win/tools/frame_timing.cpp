// Times a full repaint of the non-client area of a window shaped like Noctilane's main window
// (fixed frame, system menu and minimize box, a menu bar, 733 x 480 with the system's frame):
// with the system's frame, then with our embedded skin, in one run; prints the medians and their
// ratio.
//   skin-frame-timing [REPAINTS]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "skin/core/skin_data.h"
#include "skin/win/skin_component.h"
#include "skin/win/skin_form.h"

namespace {

using Clock = std::chrono::steady_clock;

void Pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

// Median milliseconds of `count` repaints of the whole frame, each carried out at once.
double TimeRepaints(HWND window, int count) {
  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    const auto start = Clock::now();
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    GdiFlush();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    Pump();
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int repaints = argc > 1 ? std::max(1, _wtoi(argv[1])) : 200;
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"NlFrameTiming";
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  RegisterClassW(&wc);
  HMENU bar = CreateMenu();
  for (const wchar_t* item : {L"Programme", L"Outils", L"Pellary", L"?"})
    AppendMenuW(bar, MF_STRING, 0, item);
  const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"Noctilane ", style, 40, 40, 733, 480,
                                nullptr, bar, wc.hInstance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  Pump();

  const double system = TimeRepaints(window, repaints);

  skin::TSkinData data;
  const std::vector<uint8_t> container = skin::win::EmbeddedSkin();
  data.SkinBytes = container;
  if (!data.LoadSkin()) {
    std::fprintf(stderr, "the embedded skin did not load\n");
    return 1;
  }
  skin::win::TWinSkinForm form(window, data.Skin());
  if (!form.Attach()) {
    std::fprintf(stderr, "the window could not be skinned\n");
    return 1;
  }
  Pump();
  const double skinned = TimeRepaints(window, repaints);
  std::printf(
      "full non-client repaint, median of %d: system frame %.3f ms, skinned %.3f ms, "
      "ratio %.2f\n",
      repaints, system, skinned, system > 0 ? skinned / system : 0.0);
  form.Detach();
  DestroyWindow(window);
  return 0;
}
