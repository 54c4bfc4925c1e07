// Times, in one run, the repaint of a window shaped like Noctilane's main window (fixed frame,
// system menu and minimize box, a menu bar, 733 x 480 with the system's frame) with the system's
// frame and with our embedded skin, and the repaint of 50 controls (buttons, check boxes, radio
// buttons and edits) without and with their skins; the frame is also repainted by activation
// changes, active and inactive in turn. Rounds alternate skin off and on; the fastest
// round of each is printed with the ratio on/off. With "--by-kind" the controls of each kind are
// also repainted one by one, skin off and on.
//   skin-frame-timing [REPAINTS] [--by-kind]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "skin/core/skin_data.h"
#include "skin/win/skin_attach.h"
#include "skin/win/skin_component.h"
#include "skin/win/skin_form.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 5;
constexpr int kControls = 50;

void Pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

// Milliseconds for `count` repaints, each carried out at once.
double TimeRepaints(HWND window, int count, UINT flags) {
  Pump();
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    RedrawWindow(window, nullptr, nullptr, flags | RDW_INVALIDATE | RDW_UPDATENOW);
    GdiFlush();
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  Pump();
  return ms;
}

// Milliseconds for `count` activation changes, each repainting the frame in the other state.
double TimeActivations(HWND window, int count) {
  Pump();
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    SendMessageW(window, WM_NCACTIVATE, i % 2 == 0 ? FALSE : TRUE, 0);
    GdiFlush();
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
  Pump();
  return ms;
}

HWND MakeWindow(const wchar_t* title, HMENU menu) {
  const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  HWND window = CreateWindowExW(0, L"NlFrameTiming", title, style, 40, 40, 733, 480, nullptr, menu,
                                GetModuleHandleW(nullptr), nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  Pump();
  return window;
}

struct Best {
  double Off = 1e300, On = 1e300;
  void Print(const char* what, int repaints) const {
    std::printf("%s, %d repaints, fastest of %d rounds: skin off %.1f ms, on %.1f ms, ratio %.2f\n",
                what, repaints, kRounds, Off, On, Off > 0 ? On / Off : 0.0);
  }
};

}  // namespace

// Milliseconds for `count` repaints of each window of `windows` on its own.
double TimeEach(const std::vector<HWND>& windows, int count) {
  Pump();
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i)
    for (HWND w : windows) {
      RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      GdiFlush();
    }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  Pump();
  return ms;
}

int wmain(int argc, wchar_t** argv) {
  int repaints = 200;
  bool byKind = false;
  for (int i = 1; i < argc; ++i) {
    if (std::wstring(argv[i]) == L"--by-kind")
      byKind = true;
    else
      repaints = std::max(1, _wtoi(argv[i]));
  }
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"NlFrameTiming";
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  RegisterClassW(&wc);

  skin::TSkinData data;
  data.SkinBytes = skin::win::EmbeddedSkin();
  if (!data.LoadSkin()) {
    std::fprintf(stderr, "the embedded skin did not load\n");
    return 1;
  }

  // The frame: the same window with the system's frame and with ours.
  HMENU bar = CreateMenu();
  for (const wchar_t* item : {L"Programme", L"Outils", L"Pellary", L"?"})
    AppendMenuW(bar, MF_STRING, 0, item);
  HWND framed = MakeWindow(L"Noctilane ", bar);
  Best frame, activation;
  for (int round = 0; round < kRounds; ++round) {
    frame.Off = std::min(frame.Off, TimeRepaints(framed, repaints, RDW_FRAME));
    activation.Off = std::min(activation.Off, TimeActivations(framed, repaints));
    skin::win::TWinSkinForm form(framed, data.Skin());
    if (!form.Attach()) {
      std::fprintf(stderr, "the window could not be skinned\n");
      return 1;
    }
    frame.On = std::min(frame.On, TimeRepaints(framed, repaints, RDW_FRAME));
    activation.On = std::min(activation.On, TimeActivations(framed, repaints));
  }
  DestroyWindow(framed);

  // 50 controls of a window without a frame skin, their skins put on and taken off.
  HWND holder = MakeWindow(L"Controls", nullptr);
  const wchar_t* classes[] = {L"BUTTON", L"BUTTON", L"BUTTON", L"EDIT"};
  const DWORD styles[] = {BS_PUSHBUTTON, BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON, WS_BORDER};
  const char* kindNames[] = {"push buttons", "check boxes", "radio buttons", "edits"};
  std::vector<HWND> ofKind[4];
  for (int i = 0; i < kControls; ++i) {
    const int kind = i % 4;
    ofKind[kind].push_back(CreateWindowExW(0, classes[kind], kind == 3 ? L"12.5" : L"Option",
                                           WS_CHILD | WS_VISIBLE | styles[kind], 10 + (i % 5) * 140,
                                           10 + (i / 5) * 40, 130, 26, holder, nullptr,
                                           GetModuleHandleW(nullptr), nullptr));
  }
  Pump();
  skin::win::ControlSkinSettings settings = skin::win::SettingsOf(data);
  const int controlRepaints = std::max(1, repaints / 4);
  Best controls;
  int skinned = 0;
  for (int round = 0; round < kRounds; ++round) {
    const UINT flags = RDW_ERASE | RDW_ALLCHILDREN;
    controls.Off = std::min(controls.Off, TimeRepaints(holder, controlRepaints, flags));
    skin::win::TFormControls objects(holder, settings);
    objects.AttachFormControls();
    skinned = objects.Count();
    controls.On = std::min(controls.On, TimeRepaints(holder, controlRepaints, flags));
  }
  Best kinds[4];
  for (int kind = 0; byKind && kind < 4; ++kind)
    for (int round = 0; round < kRounds; ++round) {
      kinds[kind].Off = std::min(kinds[kind].Off, TimeEach(ofKind[kind], controlRepaints));
      skin::win::TFormControls objects(holder, settings);
      objects.AttachFormControls();
      kinds[kind].On = std::min(kinds[kind].On, TimeEach(ofKind[kind], controlRepaints));
    }
  DestroyWindow(holder);

  frame.Print("non-client frame of a 733 x 480 window with a menu bar", repaints);
  activation.Print("the same frame, active and inactive in turn", repaints);
  char what[96];
  std::snprintf(what, sizeof what, "%d controls (%d skinned)", kControls, skinned);
  controls.Print(what, controlRepaints);
  for (int kind = 0; byKind && kind < 4; ++kind) {
    std::snprintf(what, sizeof what, "  of them %d %s, each on its own", int(ofKind[kind].size()),
                  kindNames[kind]);
    kinds[kind].Print(what, controlRepaints);
  }
  return 0;
}
