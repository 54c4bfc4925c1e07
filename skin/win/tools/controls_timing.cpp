// Times the repaint of a form with 50 controls of every skinned kind, without skins and with our
// own skin on every control, and prints both and their ratio. With "--by-kind" it also repaints
// the controls of each kind one by one, skin off and on, and prints what each kind costs. With
// "--shot FILE.bmp" it also frames the form in the skin and saves its picture.
//   wine skin-controls-timing.exe [REPAINTS] [--by-kind] [--shot FILE.bmp]
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "skin/core/bmp.h"
#include "skin/core/skin_reader.h"
#include "skin/tools/skin_art.h"
#include "skin/win/skin_attach.h"
#include "skin/win/skin_blit.h"
#include "skin/win/skin_form.h"
#include "winui/winui.h"

using namespace winui;

namespace {

class TTimingForm : public TForm {
  WINUI_SIMPLE_CLASS(TTimingForm, TForm)
 public:
  explicit TTimingForm(TComponent* owner) : TForm(owner) {
    SetCaption("Skinned controls");
    SetBounds(20, 20, 700, 470);
    auto add = [this](const TFormRow<TTimingForm>& row) { BuildForm(*this, row); };
    auto name = [](const char* base, int i) { return std::string(base) + std::to_string(i); };
    for (int i = 0; i < 6; ++i)
      add(Row<TButton>(name("Button", i), "", {8 + i * 84, 8, 80, 26}, "Button"));
    add(Row<TBitBtn>("BitBtn1", "", {512, 8, 80, 26}, "Print"));
    add(Row<TSpeedButton>("SpeedButton1", "", {596, 8, 40, 26}, "A"));
    add(Row<TSpeedButton>("SpeedButton2", "", {640, 8, 40, 26}, "B"));
    for (int i = 0; i < 5; ++i)
      add(Row<TCheckBox>(name("Check", i), "", {8, 44 + i * 24, 120, 20}, "Check"));
    add(Row<TGroupBox>("GroupBox1", "", {140, 40, 180, 140}, "Scale"));
    for (int i = 0; i < 5; ++i)
      add(Row<TRadioButton>(name("Radio", i), "GroupBox1", {10, 20 + i * 22, 150, 20}, "Radio"));
    for (int i = 0; i < 4; ++i)
      add(Row<TEdit>(name("Edit", i), "", {332, 44 + i * 28, 150, 22}, "Text"));
    for (int i = 0; i < 4; ++i)
      add(Row<TComboBox>(name("Combo", i), "", {496, 44 + i * 28, 180, 22}));
    add(Row<TSpinEdit>("Spin1", "", {8, 190, 70, 22}, "5"));
    add(Row<TSpinEdit>("Spin2", "", {86, 190, 70, 22}, "7"));
    add(Row<TPanel>("Panel1", "", {8, 224, 320, 110}));
    add(Row<TButton>("PanelButton", "Panel1", {10, 10, 90, 26}, "In panel"));
    add(Row<TCheckBox>("PanelCheck", "Panel1", {110, 12, 150, 20}, "In panel"));
    for (int i = 0; i < 3; ++i)
      add(Row<TProgressBar>(name("Progress", i), "", {340, 196 + i * 26, 200, 16}));
    add(Row<TTrackBar>("TrackBar1", "", {340, 280, 200, 30}));
    for (int i = 0; i < 4; ++i)
      add(Row<TButton>(name("LowButton", i), "", {8 + i * 84, 344, 80, 26}, "Button"));
    for (int i = 0; i < 4; ++i)
      add(Row<TEdit>(name("LowEdit", i), "", {8 + i * 160, 378, 150, 22}, "Text"));
    add(Row<TStatusBar>("StatusBar1", "", {0, 0, 0, 20}));
    for (int i = 0; i < 3; ++i)
      Find<TProgressBar>(name("Progress", i).c_str())->SetPosition(30 * (i + 1));
    Find<TCheckBox>("Check1")->SetChecked(true);
    Find<TRadioButton>("Radio2")->SetChecked(true);
    Find<TButton>("Button5")->SetEnabled(false);
    Find<TCheckBox>("Check4")->SetEnabled(false);
    Find<TStatusBar>("StatusBar1")->SetPanelWidths({200, 200, -1});
  }
};

double RepaintMs(HWND form, int repaints) {
  LARGE_INTEGER f, a, b;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&a);
  for (int i = 0; i < repaints; ++i) {
    RedrawWindow(form, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
  }
  QueryPerformanceCounter(&b);
  return 1000.0 * double(b.QuadPart - a.QuadPart) / double(f.QuadPart) / repaints;
}

void Settle() { Application->ProcessMessages(); }

// The form's controls of the class layer, by class name.
std::map<std::string, std::vector<HWND>> ControlsByKind(HWND form) {
  std::map<std::string, std::vector<HWND>> kinds;
  EnumChildWindows(
      form,
      [](HWND child, LPARAM data) -> BOOL {
        if (const TObject* control = skin::win::ControlObjectOf(child))
          (*reinterpret_cast<std::map<std::string, std::vector<HWND>>*>(data))[control->ClassName()]
              .push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&kinds));
  return kinds;
}

// Milliseconds per repaint of every window of `windows`, each on its own, its children left out.
double RepaintEachMs(const std::vector<HWND>& windows, int repaints) {
  LARGE_INTEGER f, a, b;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&a);
  for (int i = 0; i < repaints; ++i)
    for (HWND w : windows) {
      RedrawWindow(w, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_UPDATENOW);
      GdiFlush();
    }
  QueryPerformanceCounter(&b);
  return 1000.0 * double(b.QuadPart - a.QuadPart) / double(f.QuadPart) / repaints;
}

bool SaveShot(HWND window, const std::wstring& path) {
  RECT r;
  GetWindowRect(window, &r);
  skin::win::DibBitmap picture(r.right - r.left, r.bottom - r.top);
  HDC dc = GetWindowDC(window);
  BitBlt(picture.Dc(), 0, 0, picture.Width(), picture.Height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
  const std::vector<uint8_t> bytes = skin::WriteBmp24(picture.ToImage());
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

}  // namespace

int wmain() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  int repaints = 200;
  std::wstring shot;
  bool byKind = false;
  for (int i = 1; i < argc; ++i) {
    if (std::wstring(argv[i]) == L"--by-kind")
      byKind = true;
    else if (std::wstring(argv[i]) == L"--shot" && i + 1 < argc)
      shot = argv[++i];
    else
      repaints = std::max(1, _wtoi(argv[i]));
  }
  skin::SkinLoadResult loaded =
      skin::LoadSkin(skin::PackSkin(skin::BuildUnpackedSkin(skin::BuildNoctilaneSkin())));
  if (!loaded) {
    std::fprintf(stderr, "our skin did not load: %s\n", loaded.Message.c_str());
    return 1;
  }
  auto* form = Application->CreateForm<TTimingForm>();
  form->Show();
  for (int i = 0; i < 5; ++i) Settle();
  HWND h = form->Handle();

  skin::win::ControlSkinSettings settings;
  settings.Skin = loaded.Skin;
  skin::win::TFormControls controls(h, settings, {"TTrackBar=trackbar"});
  // Rounds of both, the fastest of each kept: other work on the machine only ever adds time.
  double plain = 1e9, skinned = 1e9;
  for (int round = 0; round < 5; ++round) {
    controls.ReleaseControls();
    Settle();
    RepaintMs(h, 5);
    plain = std::min(plain, RepaintMs(h, repaints));
    controls.AttachFormControls();
    Settle();
    RepaintMs(h, 5);
    skinned = std::min(skinned, RepaintMs(h, repaints));
  }
  std::printf("controls skinned: %d\n", controls.Count());
  std::printf(
      "repaint of the form, fastest of 5 rounds of %d: unskinned %.3f ms, skinned %.3f ms, "
      "ratio %.2f\n",
      repaints, plain, skinned, skinned / plain);

  if (byKind) {
    // Skin off and on in turn for each kind; the fastest of five rounds of each.
    for (const auto& [kind, windows] : ControlsByKind(h)) {
      double off = 1e9, on = 1e9;
      for (int round = 0; round < 5; ++round) {
        controls.ReleaseControls();
        Settle();
        off = std::min(off, RepaintEachMs(windows, repaints));
        controls.AttachFormControls();
        Settle();
        on = std::min(on, RepaintEachMs(windows, repaints));
      }
      std::printf("%-14s x%-2d off %.3f ms, on %.3f ms, ratio %.2f\n", kind.c_str(),
                  int(windows.size()), off, on, on / off);
    }
  }

  if (!shot.empty()) {
    skin::win::TWinSkinForm frame(h, loaded.Skin);
    frame.Attach();
    SetForegroundWindow(h);
    for (int i = 0; i < 10; ++i) {
      Settle();
      RedrawWindow(h, nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    if (!SaveShot(h, shot)) {
      std::fprintf(stderr, "the picture could not be written\n");
      return 1;
    }
  }
  controls.ReleaseControls();
  delete form;
  return 0;
}
