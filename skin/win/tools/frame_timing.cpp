// Times, in one run, the repaint of a window shaped like Noctilane's main window (fixed frame,
// system menu and minimize box, a menu bar, 733 x 480 with the system's frame) with the system's
// frame and with our embedded skin, and the repaint of 50 controls (buttons, check boxes, radio
// buttons and edits) without and with their skins. The frame is repainted unchanged, and after
// each change a user makes it show: a new caption text, a new size (a drag by one pixel at a
// time), the mouse over the minimize button, a menu-bar item and the caption in turn, and the
// activation (active and inactive in turn). Rounds alternate skin off and on; the fastest round
// of each is printed with the ratio on/off. With "--by-kind" the controls of each kind are also
// repainted one by one, skin off and on.
// With "--only CASE" (unchanged, text, size, hover, activation) only that case of the frame is
// timed; with "--shot FILE.bmp" the skinned window, retitled, resized and with the mouse over its
// minimize button, is saved as it is on the screen.
//   skin-frame-timing [REPAINTS] [--by-kind] [--rounds N] [--only CASE] [--shot FILE.bmp]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "skin/core/bmp.h"
#include "skin/core/skin_data.h"
#include "skin/win/skin_attach.h"
#include "skin/win/skin_blit.h"
#include "skin/win/skin_component.h"
#include "skin/win/skin_form.h"
#include "skin/win/skin_menu.h"

namespace {

using Clock = std::chrono::steady_clock;
int rounds = 5;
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

// Milliseconds for `count` steps, each a change made by `change(i)` and then the frame repainted.
template <typename Change>
double TimeChanges(HWND window, int count, Change change) {
  Pump();
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    change(i);
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    GdiFlush();
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  Pump();
  return ms;
}

// A new caption text before each repaint, of two lengths in turn.
double TimeNewTexts(HWND window, int count) {
  const wchar_t* texts[] = {L"Noctilane - Jupiter, 5 mars 2007", L"Noctilane - Lune"};
  const double ms =
      TimeChanges(window, count, [&](int i) { SetWindowTextW(window, texts[i % 2]); });
  SetWindowTextW(window, L"Noctilane ");
  return ms;
}

// A new size before each repaint: the window is dragged larger one pixel at a time (both ways),
// 16 steps, and back.
double TimeNewSizes(HWND window, int count) {
  RECT r;
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  const double ms = TimeChanges(window, count, [&](int i) {
    const int k = i % 32 < 16 ? i % 32 + 1 : 31 - i % 32;
    SetWindowPos(window, nullptr, 0, 0, width + k, height + k, flags);
  });
  SetWindowPos(window, nullptr, 0, 0, width, height, flags);
  Pump();
  return ms;
}

// The first point of the window's top rows (screen coordinates) whose hit test answers `code`.
POINT FindHit(HWND window, LRESULT code) {
  RECT r;
  GetWindowRect(window, &r);
  for (int y = r.top; y < r.top + 60; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == code) return {x, y};
  return {-1, -1};
}

// The mouse over the minimize button, a menu-bar item and the caption in turn before each
// repaint, as the system delivers a move over the frame.
double TimeHovers(HWND window, int count, const POINT (&points)[3]) {
  const double ms = TimeChanges(window, count, [&](int i) {
    const POINT p = points[i % 3];
    const LPARAM at = MAKELPARAM(p.x, p.y);
    SendMessageW(window, WM_NCMOUSEMOVE, WPARAM(SendMessageW(window, WM_NCHITTEST, 0, at)), at);
  });
  const LPARAM at = MAKELPARAM(points[2].x, points[2].y);
  SendMessageW(window, WM_NCMOUSEMOVE, WPARAM(SendMessageW(window, WM_NCHITTEST, 0, at)), at);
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
                what, repaints, rounds, Off, On, Off > 0 ? On / Off : 0.0);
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
  std::wstring only;  // one frame case alone (unchanged, text, size, hover, activation)
  std::wstring shot;
  for (int i = 1; i < argc; ++i) {
    if (std::wstring(argv[i]) == L"--by-kind")
      byKind = true;
    else if (std::wstring(argv[i]) == L"--rounds" && i + 1 < argc)
      rounds = std::max(1, _wtoi(argv[++i]));
    else if (std::wstring(argv[i]) == L"--only" && i + 1 < argc)
      only = argv[++i];
    else if (std::wstring(argv[i]) == L"--shot" && i + 1 < argc)
      shot = argv[++i];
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
  SetCursorPos(1270, 1010);  // the real cursor nowhere near the window
  Best frame, text, size, hover, activation;
  const auto run = [&](const wchar_t* what) { return only.empty() || only == what; };
  for (int round = 0; round < rounds; ++round) {
    if (run(L"unchanged"))
      frame.Off = std::min(frame.Off, TimeRepaints(framed, repaints, RDW_FRAME));
    if (run(L"text")) text.Off = std::min(text.Off, TimeNewTexts(framed, repaints));
    if (run(L"size")) size.Off = std::min(size.Off, TimeNewSizes(framed, repaints));
    if (run(L"hover")) {
      RECT r;
      GetWindowRect(framed, &r);
      const POINT points[3] = {FindHit(framed, HTMINBUTTON),
                               FindHit(framed, HTMENU),
                               {(r.left + r.right) / 2 - 100, r.top + 8}};
      hover.Off = std::min(hover.Off, TimeHovers(framed, repaints, points));
    }
    if (run(L"activation"))
      activation.Off = std::min(activation.Off, TimeActivations(framed, repaints));
    skin::win::TWinSkinForm form(framed, data.Skin());
    if (!form.Attach()) {
      std::fprintf(stderr, "the window could not be skinned\n");
      return 1;
    }
    if (run(L"unchanged")) frame.On = std::min(frame.On, TimeRepaints(framed, repaints, RDW_FRAME));
    if (run(L"text")) text.On = std::min(text.On, TimeNewTexts(framed, repaints));
    if (run(L"size")) size.On = std::min(size.On, TimeNewSizes(framed, repaints));
    if (run(L"hover")) {
      // The skin's own minimize button and second menu-bar item, in screen coordinates.
      RECT r;
      GetWindowRect(framed, &r);
      POINT points[3] = {{-1, -1}, {-1, -1}, {(r.left + r.right) / 2 - 100, r.top + 8}};
      for (size_t i = 0; i < form.Buttons().size(); ++i) {
        const skin::Rect& b = form.ButtonRects()[i];
        if (form.Buttons()[i].Action == 2 && !b.IsEmpty())
          points[0] = {r.left + (b.Left + b.Right) / 2, r.top + (b.Top + b.Bottom) / 2};
      }
      if (form.MenuBar() && form.MenuBar()->Buttons().size() > 1) {
        const skin::Rect& c = form.MenuBar()->Buttons()[1].Cell;
        points[1] = {r.left + (c.Left + c.Right) / 2, r.top + (c.Top + c.Bottom) / 2};
      }
      hover.On = std::min(hover.On, TimeHovers(framed, repaints, points));
    }
    if (run(L"activation"))
      activation.On = std::min(activation.On, TimeActivations(framed, repaints));
  }
  if (!shot.empty()) {
    skin::win::TWinSkinForm form(framed, data.Skin());
    if (!form.Attach()) return 1;
    SetWindowTextW(framed, L"Noctilane - Jupiter, 5 mars 2007");
    RECT r;
    GetWindowRect(framed, &r);
    SetWindowPos(framed, nullptr, 0, 0, r.right - r.left + 9, r.bottom - r.top + 9,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();  // the client repaints at its new size
    GetWindowRect(framed, &r);
    for (size_t i = 0; i < form.Buttons().size(); ++i) {
      const skin::Rect& b = form.ButtonRects()[i];
      if (form.Buttons()[i].Action != 2 || b.IsEmpty()) continue;
      const LPARAM at = MAKELPARAM(r.left + (b.Left + b.Right) / 2, r.top + (b.Top + b.Bottom) / 2);
      SendMessageW(framed, WM_NCMOUSEMOVE, WPARAM(SendMessageW(framed, WM_NCHITTEST, 0, at)), at);
    }
    skin::win::DibBitmap picture(r.right - r.left, r.bottom - r.top);
    HDC dc = GetWindowDC(framed);
    BitBlt(picture.Dc(), 0, 0, picture.Width(), picture.Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(framed, dc);
    const std::vector<uint8_t> bytes = skin::WriteBmp24(picture.ToImage());
    std::ofstream out(std::filesystem::path(shot), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "the picture could not be written\n");
      return 1;
    }
  }
  DestroyWindow(framed);

  const auto print = [&](const Best& best, const wchar_t* name, const char* what) {
    if (run(name)) best.Print(what, repaints);
  };
  print(frame, L"unchanged", "non-client frame of a 733 x 480 window with a menu bar, unchanged");
  print(text, L"text", "the same frame, a new caption text before each repaint");
  print(size, L"size", "the same frame, a new size before each repaint");
  print(hover, L"hover",
        "the same frame, the mouse over a caption button, the menu bar, the caption in turn");
  print(activation, L"activation", "the same frame, active and inactive in turn");
  if (!only.empty()) return 0;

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
  for (int round = 0; round < rounds; ++round) {
    const UINT flags = RDW_ERASE | RDW_ALLCHILDREN;
    controls.Off = std::min(controls.Off, TimeRepaints(holder, controlRepaints, flags));
    skin::win::TFormControls objects(holder, settings);
    objects.AttachFormControls();
    skinned = objects.Count();
    controls.On = std::min(controls.On, TimeRepaints(holder, controlRepaints, flags));
  }
  Best kinds[4];
  for (int kind = 0; byKind && kind < 4; ++kind)
    for (int round = 0; round < rounds; ++round) {
      kinds[kind].Off = std::min(kinds[kind].Off, TimeEach(ofKind[kind], controlRepaints));
      skin::win::TFormControls objects(holder, settings);
      objects.AttachFormControls();
      kinds[kind].On = std::min(kinds[kind].On, TimeEach(ofKind[kind], controlRepaints));
    }
  DestroyWindow(holder);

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
