// Times the globe views under the renderer at hand (Mesa's software renderer under Wine here):
// one Saturn frame with the ring shadow and eight satellites at the viewer's size, and a
// calculation with and without the six scenes drawn. Optionally writes the six views as PPM
// pictures, to look at, for 2007-05-01 21:00 or the instant given (local time of the default
// settings), with the meridians and librations they were turned by.
//
//   globe_timing TEXTURES_PARENT [PICTURE_FOLDER [YYYY-MM-DD HH:MM]]
//
// TEXTURES_PARENT holds TEXTURES\ with the 21 maps (the build's program-data folder).

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "calculator/core/calculation.h"
#include "calculator/scene/globe_scenes.h"
#include "calculator/win/engine_hooks.h"
#include "calculator/win/globe_renderer.h"
#include "test_support/ppm_file.h"
#include "winui/gl_view.h"
#include "winui/winui.h"

namespace {

using Clock = std::chrono::steady_clock;
using calculator::TGlobeView;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: globe_timing TEXTURES_PARENT [PICTURE_FOLDER]\n");
    return 2;
  }
  using namespace calculator;
  auto* form = winui::Application->CreateForm<winui::TForm>();
  form->SetBounds(0, 0, 400, 320);
  auto* view = new winui::TGLView(form);
  view->SetBounds(8, 8, 313, 249);
  view->SetParent(form);
  form->Show();

  scene::TMaterialLibrary library;
  std::array<std::string, 6> maps;
  for (int i = 0; i < 6; ++i) maps[i] = scene::kGlobeMaterials[i].DefaultMap;
  const auto loadStart = Clock::now();
  const std::string message =
      scene::LoadPlanetTextures(library, maps, argv[1], imaging::DefaultImageDecoder());
  std::printf("maps loaded in %.1f ms%s%s\n", Ms(Clock::now() - loadStart),
              message.empty() ? "" : "; ", message.c_str());

  // A calculation and the scenes it orients: 2007-05-01 21:00 unless told.
  int year = 2007, month = 5, day = 1, hour = 21, minute = 0;
  if (argc > 4 && (std::sscanf(argv[3], "%d-%d-%d", &year, &month, &day) != 3 ||
                   std::sscanf(argv[4], "%d:%d", &hour, &minute) != 2)) {
    std::fprintf(stderr, "globe_timing: the instant is YYYY-MM-DD HH:MM\n");
    return 2;
  }
  TCalculatorInputs inputs;
  inputs.Fields.SetValue(DateTimeField::annee, year);
  inputs.Fields.SetValue(DateTimeField::mois, month);
  inputs.Fields.SetValue(DateTimeField::jour, day);
  inputs.Fields.SetValue(DateTimeField::HH, hour);
  inputs.Fields.SetValue(DateTimeField::MM, minute);
  calculator::TCalculatorState state;
  auto scenes = scene::MakeGlobeScenes();
  std::array<TViewOrientation, kGlobeViewCount> orientations{};
  // Satellites where the views would show them (the satellite library is not bound here).
  const double saturnSats[8][3] = {{0.9, 0.05, 0.3},  {-1.1, -0.05, 0.2}, {1.3, 0.1, -0.4},
                                   {-1.6, -0.1, 0.5}, {2.2, 0.2, 0.1},    {-2.4, -0.25, 0.3},
                                   {2.6, 0.3, -0.2},  {-2.5, 0.6, 0.1}};
  for (int i = 0; i < 8; ++i)
    state.Satellites.Saturn[i] = {saturnSats[i][0], saturnSats[i][1], saturnSats[i][2]};
  state.Satellites.Galilean = {
      {{0.3, 0.05, 3}, {-1.3, -0.02, -4}, {1.2, 0.03, -7}, {-1.35, 0.02, 9}}};
  state.Satellites.Mars = {{{0.55, 0.02, 0.5}, {-0.8, -0.03, 0.2}}};

  TGlobeRenderer renderer;
  TGlobeView current = gvSaturn;
  view->OnRender = [&](winui::TObject*, int w, int h) {
    renderer.Render(scenes[current], library, w, h);
  };
  winui::TBitmap shot;

  auto calculate = [&] {
    TCalculatorInputs copy = inputs;
    calculator::TCalculatorState s = state;
    Calculate(copy, s, NoctilaneSatxyfm());
    s.Satellites = state.Satellites;
    OrientAllScenes(s, TOrientationOptions{}, orientations);
    for (int v = 0; v < kGlobeViewCount; ++v)
      scene::ApplyOrientation(scenes[v], static_cast<TGlobeView>(v), orientations[v]);
    scene::PlaceSatellites(scenes, s.Satellites);
  };
  calculate();

  // On screen: each frame through the view's own context (textures made once).
  constexpr int kFrames = 40;
  view->Repaint();
  auto t0 = Clock::now();
  for (int i = 0; i < kFrames; ++i) {
    view->Invalidate();
    UpdateWindow(view->Handle());
  }
  const double saturnFrame = Ms(Clock::now() - t0) / kFrames;
  std::printf("Saturn frame on screen (ring shadow, 8 satellites, 313x249): %.2f ms\n",
              saturnFrame);

  // A calculation alone, then with the six views drawn.
  constexpr int kRuns = 10;
  t0 = Clock::now();
  for (int i = 0; i < kRuns; ++i) calculate();
  const double calcOnly = Ms(Clock::now() - t0) / kRuns;
  t0 = Clock::now();
  for (int i = 0; i < kRuns; ++i) {
    calculate();
    for (int v = 0; v < kGlobeViewCount; ++v) {
      current = static_cast<TGlobeView>(v);
      view->Invalidate();
      UpdateWindow(view->Handle());
    }
  }
  const double calcAndViews = Ms(Clock::now() - t0) / kRuns;
  // What "&Calculer" costs in the program: the six scenes oriented, the page shown drawn (views
  // on hidden pages are not painted until their page is shown).
  current = gvSaturn;
  t0 = Clock::now();
  for (int i = 0; i < kRuns; ++i) {
    calculate();
    view->Invalidate();
    UpdateWindow(view->Handle());
  }
  const double calcAndShown = Ms(Clock::now() - t0) / kRuns;
  std::printf(
      "calculation: %.2f ms; with the shown view drawn: %.2f ms (%.2f x calculation + one "
      "frame); with all six drawn: %.2f ms\n",
      calcOnly, calcAndShown, calcAndShown / (calcOnly + saturnFrame), calcAndViews);

  // Off screen (a new context each time, as for the clipboard copy).
  current = gvSaturn;
  t0 = Clock::now();
  view->RenderToBitmap(shot, 313, 249);
  std::printf("Saturn off screen (new context, textures uploaded): %.2f ms\n",
              Ms(Clock::now() - t0));

  if (argc > 2) {
    TCalculatorInputs copy = inputs;
    calculator::TCalculatorState s = state;
    Calculate(copy, s, NoctilaneSatxyfm());
    const auto& ph = s.Physical;
    std::printf(
        "%04d-%02d-%02d %02d:%02d: Moon phase %.1f, libration %.2f %.2f; Mercury CM %.1f; Venus "
        "CM II %.1f; Mars CM %.1f, Earth at %.1f; Jupiter CM II %.1f (spot %d); Saturn CM III "
        "%.1f, B %.1f\n",
        year, month, day, hour, minute, s.Moon.PhaseAngle, s.Moon.LibrationLon, s.Moon.LibrationLat,
        ph[0].CM[1], ph[1].CM[2], ph[2].CM[1], ph[2].EarthDec, ph[3].CM[2],
        TOrientationOptions{}.GRSLongitude, ph[4].CM[3], ph[4].EarthDec);
    const char* names[] = {"moon", "mercury", "venus", "mars", "jupiter", "saturn"};
    for (int v = 0; v < kGlobeViewCount; ++v) {
      current = static_cast<TGlobeView>(v);
      view->RenderToBitmap(shot, 313, 249);
      nltest::WritePpm(shot, std::string(argv[2]) + "/" + names[v] + ".ppm");
    }
  }
  delete form;
  return 0;
}
