// The globe views in the program's main window under Wine, with the surface maps the build made
// and the satellite library when it is built: the width buttons, the globe on the clipboard, a
// Galilean satellite's shadow at an instant found with the engine, and the recording of a view.
// With NL_SHOT_DIR=<Wine path> the pages and windows are also saved as pictures to look at.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calculator/scene/globe_scenes.h"
#include "calculator/scene/scene_math.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/noctilane_program.h"
#include "calculator/win/plot_canvas.h"
#include "calculator/win/satxy_library.h"
#include "calculator/win/settings_form.h"
#include "calculator/win/tool_forms.h"
#include "test_support/program_windows.h"
#include "test_support/win_input.h"
#include "test_support/wine_test_support.h"
#include "winui/application.h"

namespace calculator {
namespace {

namespace fs = std::filesystem;
using namespace winui;

nltest::ProgramWatch program;
std::vector<nltest::ShownBox>& boxes = program.boxes;
std::vector<std::string>& errors = program.errors;
fs::path programFolder;

void Click(TControl* c) { nltest::ClickAt(c->Handle(), 4, 4); }

// A page of the main window: a body page of the planet pages, or a page of the outer pages.
void ShowPage(TTabSheet* sheet) {
  if (sheet->GetPageControl() == Form1->PageControl2) {
    Form1->PageControl1->SetActivePage(Form1->TabSheet1);
    Form1->PageControl2->SetActivePage(sheet);
  } else {
    Form1->PageControl1->SetActivePage(sheet);
  }
  nltest::Pump();
}

// With NL_SHOT_DIR set, the window as the screen shows it, as a BMP file; nothing is checked.
void SaveShot(TForm* form, const std::string& name) {
  nltest::SaveWindowShot(form->Handle(), name + ".bmp");
}

class GlobeWindowsEnvironment : public nltest::ProgramEnvironment {
 public:
  GlobeWindowsEnvironment() : ProgramEnvironment("noctilane-globes", program) {}

 private:
  void FillFolder(const nltest::ProgramFolder& folder) override {
    programFolder = folder.Path();
    folder.CopyData({"DATABASE/city.csv", "LANG/language_fr.ini"});
    // The maps and the star chart as the build made them.
    fs::copy(nltest::HostPath(NL_PROGRAM_DATA) / "TEXTURES", programFolder / "TEXTURES",
             fs::copy_options::recursive);
#ifdef NL_SATXY_DLL
    fs::copy_file(nltest::HostPath(NL_SATXY_DLL), programFolder / "DATABASE" / "SATXY.DLL");
    std::string error;
    if (!SatxyLibrary().Load(error)) std::printf("satellite library: %s\n", error.c_str());
#endif
  }
  void StartProgram() override {
    CreateNoctilaneForms();
    Form1->SetBounds(0, 0, Form1->GetWidth(), Form1->GetHeight());
    Form1->Show();
  }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GlobeWindowsEnvironment);

class GlobeWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    nltest::UseApplicationLoop();
    errors.clear();
    boxes.clear();
  }
  static TTabSheet* Page(TGlobeView v) {
    TTabSheet* const pages[] = {Form1->TabSheet5, Form1->TabSheet6, Form1->TabSheet7,
                                Form1->TabSheet8, Form1->TabSheet9, Form1->TabSheet10};
    return pages[v];
  }
  // The main window's fields at an instant, then "&Calculer".
  static void CalculateAt(const DateTimeFields& f) {
    using F = DateTimeField;
    Form1->annee->SetValue(f.Value(F::annee));
    Form1->mois->SetValue(f.Value(F::mois));
    Form1->jour->SetValue(f.Value(F::jour));
    Form1->HH->SetValue(f.Value(F::HH));
    Form1->MM->SetValue(f.Value(F::MM));
    Form1->SS->SetValue(f.Value(F::SS));
    Form1->SpeedButton4Click();
  }
};

// The picture the clipboard holds as a device-independent bitmap: its size, and the brightness
// of its centre.
struct ClipboardPicture {
  bool present = false;
  int width = 0, height = 0, centre = 0;
};
ClipboardPicture ReadClipboardPicture() {
  ClipboardPicture p;
  if (!OpenClipboard(nullptr)) return p;
  p.present = IsClipboardFormatAvailable(CF_BITMAP) != 0;
  if (HANDLE h = GetClipboardData(CF_DIB)) {
    const auto* info = static_cast<const BITMAPINFOHEADER*>(GlobalLock(h));
    p.width = info->biWidth;
    p.height = std::abs(info->biHeight);
    if (info->biBitCount == 24) {
      const auto* bits = reinterpret_cast<const unsigned char*>(info + 1);
      const int stride = (p.width * 3 + 3) & ~3;
      const unsigned char* px = bits + (p.height / 2) * stride + (p.width / 2) * 3;
      p.centre = px[0] + px[1] + px[2];
    }
    GlobalUnlock(h);
  }
  CloseClipboard();
  return p;
}

// Pixels that are not black in the columns x0..x1 of a view as the screen shows it.
int LitPixelsOnScreen(TGLView* view, int x0, int x1) {
  HDC dc = GetDC(view->Handle());
  int lit = 0;
  for (int y = 0; y < view->GetHeight(); y += 2)
    for (int x = x0; x < x1; x += 2) {
      const COLORREF c = GetPixel(dc, x, y);
      if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) > 60) ++lit;
    }
  ReleaseDC(view->Handle(), dc);
  return lit;
}

TEST_F(GlobeWindows, WidthButtonsWidenAndNarrowTheirViews) {
  struct Case {
    TGlobeView view;
    const char* button;
  } const cases[] = {{gvMars, "BitBtn3"}, {gvJupiter, "BitBtn2"}, {gvSaturn, "BitBtn1"}};
  const TLanguageTexts& texts = Form1->Inputs.LanguageTexts;
  ASSERT_EQ(texts.EnlargeHint, "Agrandir la fenêtre graphique...");
  ASSERT_EQ(texts.ReduceHint, "Réduire la fenêtre graphique...");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ShowPage(Page(c.view));
    auto* button = dynamic_cast<TBitBtn*>(Form1->FindComponent(c.button));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button, Form1->SkyViews->WidthButton(c.view));
    TGLView* view = Form1->SkyViews->View(c.view);
    EXPECT_EQ(button->GetCaption(), "<");
    EXPECT_EQ(button->GetHint(), texts.EnlargeHint);
    EXPECT_EQ(view->GetLeft(), 232);
    EXPECT_EQ(view->GetWidth(), 313);

    Click(button);
    EXPECT_EQ(view->GetLeft(), 8);
    EXPECT_EQ(view->GetTop(), 8);
    EXPECT_EQ(view->GetWidth(), 537);
    EXPECT_EQ(view->GetHeight(), 249);
    EXPECT_EQ(button->GetLeft(), 8);
    EXPECT_EQ(button->GetCaption(), ">");
    EXPECT_EQ(button->GetHint(), texts.ReduceHint);
    // The wide view lies over the page's left column, the button still under it, visible.
    POINT left{100, 8 + 249 / 2};
    EXPECT_EQ(ChildWindowFromPointEx(Page(c.view)->Handle(), left, CWP_SKIPINVISIBLE),
              view->Handle());
    POINT under{button->GetLeft() + 4, button->GetTop() + 4};
    EXPECT_EQ(ChildWindowFromPointEx(Page(c.view)->Handle(), under, CWP_SKIPINVISIBLE),
              button->Handle());
    // The copy takes the view's size as shown.
    Form1->CopierdanslePressepapierlappdelaPlante1Click();
    ClipboardPicture wide = ReadClipboardPicture();
    EXPECT_EQ(wide.width, 537);
    EXPECT_EQ(wide.height, 249);
    // The view on the screen is drawn over its whole new width (Saturn's rings reach past the
    // narrow view's right edge).
    if (c.view == gvSaturn) {
      RedrawWindow(view->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      nltest::Pump();
      EXPECT_GT(LitPixelsOnScreen(view, 330, 460), 20);
      SaveShot(Form1, "saturn_wide");
    }

    Click(button);
    EXPECT_EQ(view->GetLeft(), 232);
    EXPECT_EQ(view->GetWidth(), 313);
    EXPECT_EQ(view->GetHeight(), 249);
    EXPECT_EQ(button->GetLeft(), 232 - 24);
    EXPECT_EQ(button->GetCaption(), "<");
    EXPECT_EQ(button->GetHint(), texts.EnlargeHint);
  }
  for (TGlobeView v : {gvMoon, gvMercury, gvVenus})
    EXPECT_EQ(Form1->SkyViews->WidthButton(v), nullptr);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GlobeWindows, TheShownGlobeGoesToTheClipboardAsABitmap) {
  ShowPage(Page(gvSaturn));
  Form1->SpeedButton4Click();
  const std::uint64_t before = Form1->SkyViews->Library()[0].Generation;
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  Form1->CopierdanslePressepapierlappdelaPlante1Click();
  const ClipboardPicture saturn = ReadClipboardPicture();
  EXPECT_TRUE(saturn.present);  // offered as a bitmap to every reader
  EXPECT_EQ(saturn.width, 313);
  EXPECT_EQ(saturn.height, 249);
  EXPECT_GT(saturn.centre, 60);  // the lit globe, not an empty picture
  // The maps were read again.
  EXPECT_NE(Form1->SkyViews->Library()[0].Generation, before);

  ShowPage(Page(gvMoon));
  Form1->CopierdanslePressepapierlappdelaPlante1Click();
  const ClipboardPicture moon = ReadClipboardPicture();
  EXPECT_EQ(moon.width, 313);
  EXPECT_EQ(moon.height, 249);
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// An instant found with the engine (inside the satellite library's years) when a Galilean
// satellite's shadow lies on the visible globe: the Jupiter view shows it dark, and light where
// the shadow volume is off.
TEST_F(GlobeWindows, AGalileanShadowFallsOnJupiter) {
  Form1->PrepareInputs();
  TCalculatorInputs inputs = Form1->Inputs;
  using F = DateTimeField;
  inputs.Fields.SetValue(F::annee, 2007);
  inputs.Fields.SetValue(F::mois, 3);
  inputs.Fields.SetValue(F::jour, 5);
  inputs.Fields.SetValue(F::HH, 12);
  inputs.Fields.SetValue(F::MM, 0);
  inputs.Fields.SetValue(F::SS, 0);
  std::string satellite;
  ASSERT_TRUE(scene::FindGalileanShadow(inputs, TAnimationStep{0, 0, 15, 0}, 4 * 96, satellite));
  std::printf("shadow of %s on Jupiter at %02d/%02d/%04d %02d:%02d (the main window's time)\n",
              satellite.c_str(), inputs.Fields.Value(F::jour), inputs.Fields.Value(F::mois),
              inputs.Fields.Value(F::annee), inputs.Fields.Value(F::HH),
              inputs.Fields.Value(F::MM));

  ShowPage(Page(gvJupiter));
  CalculateAt(inputs.Fields);
  ASSERT_TRUE(errors.empty()) << errors.front();
  scene::TScene& jupiter = Form1->SkyViews->Scene(gvJupiter);
  const std::vector<scene::TSatelliteShadow> shadows = scene::GalileanShadowsOnGlobe(jupiter);
  ASSERT_FALSE(shadows.empty());
  EXPECT_EQ(shadows.front().Satellite, satellite);
  const auto px = scene::PixelOfPoint(jupiter.Camera, 313, 249, shadows.front().OnGlobe);
  const int x = static_cast<int>(std::lround(px[0])), y = static_cast<int>(std::lround(px[1]));
  auto brightness = [&] {
    TBitmap shot;
    Form1->SkyViews->RenderToBitmap(gvJupiter, shot);
    const COLORREF c = shot.Canvas()->GetPixel(x, y);
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
  };
  const int inShadow = brightness();
  jupiter.Shadows.Active = false;
  const int lit = brightness();
  jupiter.Shadows.Active = true;
  EXPECT_GT(lit, 150);
  EXPECT_LT(inShadow, lit / 3);
  SaveShot(Form1, "jupiter_shadow");

  // The other pages at the same instant, for the eye.
  if (std::getenv("NL_SHOT_DIR")) {
    const char* const names[] = {"moon", "mercury", "venus", "mars", "jupiter", "saturn"};
    for (int v = 0; v < kGlobeViewCount; ++v) {
      ShowPage(Page(static_cast<TGlobeView>(v)));
      Form1->SpeedButton4Click();
      SaveShot(Form1, names[v]);
    }
    Form1->CheckBox1->SetChecked(true);  // the axes
    ShowPage(Form1->TabSheet3);
    SaveShot(Form1, "heliocentric");
    ShowPage(Form1->TabSheet2);
    SaveShot(Form1, "diameters");
    Form1->CheckBox1->SetChecked(false);
    Form6->Show();
    SaveShot(Form6, "ecliptic_chart");
    Form6->Hide();
  }
}

// The body's name under the mouse goes when the mouse leaves the view, as the system reports the
// pointer leaving it.
TEST_F(GlobeWindows, TheNameUnderTheMouseGoesWhenTheMouseLeaves) {
  struct Case {
    TGlobeView view;
    const char* globe;  // the name over the view's centre
    const char* gone;   // the head-up text once the mouse has left
  } const cases[] = {{gvMars, "Mars", " "}, {gvJupiter, "Jupiter", " "}, {gvSaturn, "Saturne", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.globe);
    ShowPage(Page(c.view));
    TGLView* view = Form1->SkyViews->View(c.view);
    const scene::THudLabel& hud = Form1->SkyViews->Scene(c.view).Hud;
    RECT r;
    GetWindowRect(view->Handle(), &r);
    const int x = view->GetWidth() / 2, y = view->GetHeight() / 2;
    SetCursorPos(r.left + x, r.top + y);
    PostMessageW(view->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    nltest::Pump();
    EXPECT_EQ(hud.Text, c.globe);
    // The pointer over the page's left column, away from the view.
    SetCursorPos(r.left - 120, r.top + y);
    EXPECT_TRUE(nltest::PumpUntil([&] { return hud.Text == c.gone; }, 5000)) << hud.Text;
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The heliocentric page's legend: a dot in each body's plot colour before its name; the diameter
// fields are followed by their unit.
TEST_F(GlobeWindows, LegendDotsTakeThePlotColoursAndDiametersTheirUnit) {
  ShowPage(Form1->TabSheet3);
  RedrawWindow(Form1->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  nltest::Pump();
  const TPlotColour colours[] = {kSunColour,  kMercuryColour, kVenusColour, kEarthColour,
                                 kMarsColour, kJupiterColour, kSaturnColour};
  const char* const names[] = {"Label7",  "Label8",  "Label10", "Label12",
                               "Label13", "Label14", "Label32"};
  HWND sheet = Form1->TabSheet3->Handle();
  HDC dc = GetDC(sheet);
  for (int i = 0; i < 7; ++i) {
    auto* dot = dynamic_cast<TControl*>(Form1->FindComponent("HelioDot" + std::to_string(i + 1)));
    auto* name = dynamic_cast<TControl*>(Form1->FindComponent(names[i]));
    ASSERT_NE(dot, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_LE(dot->GetLeft() + dot->GetWidth(), name->GetLeft()) << names[i];
    const COLORREF c = GetPixel(dc, dot->GetLeft() + 6, dot->GetTop() + 7);
    EXPECT_EQ(c, TGdiPlotCanvas::ToColor(colours[i])) << names[i];
  }
  ReleaseDC(sheet, dc);

  for (const char* field : {"appmercure", "appvenus", "appmars", "appjupi", "appsaturne"}) {
    auto* edit = dynamic_cast<TControl*>(Form1->FindComponent(field));
    auto* unit = dynamic_cast<TLabel*>(Form1->FindComponent(std::string(field) + "_unit"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(unit, nullptr) << field;
    EXPECT_EQ(unit->GetCaption(), "\"") << field;
    EXPECT_EQ(unit->Parent(), edit->Parent());
    EXPECT_GE(unit->GetLeft(), edit->GetLeft() + edit->GetWidth()) << field;
  }
}

// "Enregistrer" binds the chosen view: frames of its size, drawn off screen; the Saturn view's
// frame rate with its steps is printed.
TEST_F(GlobeWindows, RecordingTakesTheChosenViewAtItsSize) {
  Form3->Show();
  if (Form3->GetHeight() == 146) Form3->Button2Click();
  Form3->ComboBox1->SetItemIndex(5);  // "Saturn"
  Form3->ComboBox1Change();
  EXPECT_EQ(Form1->PageControl2->GetActivePage(), Form1->TabSheet10);
  Form3->CheckBox1->SetChecked(true);
  EXPECT_EQ(Form3->BoundView(), 5);
  EXPECT_EQ(Form3->FrameWidth(), 313);
  EXPECT_EQ(Form3->FrameHeight(), 249);
  SaveShot(Form3, "animation");

  const fs::path video = programFolder / "saturn.avi";
  Form3->AskCompressor = false;
  Form3->ChooseVideoFile = [&](std::string& path) {
    path = video.string();
    return true;
  };
  auto draw = Form3->DrawFrame;
  int frames = 0;
  const int wanted = 20;
  Form3->DrawFrame = [&](HDC dc, int w, int h) {
    draw(dc, w, h);
    if (++frames == wanted) Form3->SpeedButton4Click();
  };
  const auto start = std::chrono::steady_clock::now();
  Form3->SpeedButton1Click();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "recording %d frames of the Saturn view (313 x 249) with their steps: %.1f frames/s\n",
      wanted, wanted / seconds);
  Form3->DrawFrame = draw;
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(Form3->Recorder().Frames(), wanted);
  EXPECT_GT(fs::file_size(video), static_cast<std::uintmax_t>(wanted) * 940 * 249);

  // A wide view records wide frames.
  ShowPage(Page(gvSaturn));
  Click(Form1->SkyViews->WidthButton(gvSaturn));
  Form3->CheckBox1->SetChecked(true);
  EXPECT_EQ(Form3->FrameWidth(), 537);
  EXPECT_EQ(Form3->FrameHeight(), 249);
  Form3->CheckBox1->SetChecked(false);
  Click(Form1->SkyViews->WidthButton(gvSaturn));
  Form3->Hide();
}

}  // namespace
}  // namespace calculator
