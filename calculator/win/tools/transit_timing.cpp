// Times a day's meridian transit search as the window runs it (the main window and the transit
// window shown, the search started by its button's handler, its messages handled once a minute)
// against the same search without windows (stepping the same date and time fields, each minute a
// full calculation, nothing mirrored to a window) and against the bare computations the search
// needs: 1,440 planet computations, each the minute's instant, the Sun and the planet loop with the
// physical ephemerides (no Moon, no phase searches, no fields). All three in one run, taking turns;
// prints the medians and the ratios against the bare computations.
//
//   transit_timing [RUNS]      (default 7; 1 runs each once, as a check that it works)
//
// Run in an empty folder (the program's settings and city list are missing: their messages are
// answered and counted).

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calculator/core/transit_search.h"
#include "calculator/win/forms.h"
#include "calculator/win/main_form.h"
#include "calculator/win/noctilane_program.h"
#include "calculator/win/tool_forms.h"
#include "core/date_time.h"
#include "engine/engine.h"
#include "winui/application.h"
#include "winui/dialogs.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The planet computations of a day, one a minute, and the meridian they give (so that none is
// optimised away).
double BarePlanetComputations(int day, int month, int year, int system) {
  engine::TEngineState state;
  engine::CalculationInputs inputs;
  const double start = core::EncodeDate(year, month, day);
  double sum = 0;
  for (int minute = 0; minute < 1440; ++minute) {
    inputs.DateTime = {year, month, day, minute / 60, minute % 60, 0};
    state.Current.Instant = start + minute / 1440.0;
    state.Current.JD = core::DateTimeToJulianDate(state.Current.Instant);
    engine::ComputeSun(state);
    engine::ComputePlanets(inputs, state);
    sum += state.Physical[engine::piJupiter].CM[system];
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace calculator;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  int boxes = 0;
  winui::SetMessageBoxHook([&](const std::string&, const std::string&, UINT) {
    ++boxes;
    return IDOK;
  });
  CreateNoctilaneForms();
  Form1->Show();  // returns once the start-up sequence has run
  Form9->Show();
  Form9->plan->SetText("Jupiter");
  Form9->syst->SetText("Système II");
  Form9->long_->SetValue(114);
  Form9->jour->SetValue(5);
  Form9->mois->SetValue(3);
  Form9->annee->SetValue(2007);
  winui::Application->ProcessMessages();

  TTransitRequest request;
  request.Planet = TransitPlanet::Jupiter;
  request.System = 2;
  request.SystemText = "Système II";
  request.Longitude = 114;
  request.Day = 5;
  request.Month = 3;
  request.Year = 2007;

  std::vector<double> windowMs, plainMs, bareMs;
  std::vector<std::string> windowLines, plainLines;
  double checksum = 0;
  for (int r = 0; r < runs; ++r) {
    for (int turn = 0; turn < 3; ++turn) {
      switch ((turn + r) % 3) {
        case 0: {
          const auto start = Clock::now();
          Form9->Button1Click();
          windowMs.push_back(Ms(Clock::now() - start));
          windowLines = Form9->Memo1->Lines()->ToVector();
          break;
        }
        case 1: {
          TCalculatorInputs inputs = Form1->Inputs;
          inputs.Fields.OnTextChanged = nullptr;
          const auto start = Clock::now();
          TransitSearch(request, inputs, plainLines, EngineTransitMeridian());
          plainMs.push_back(Ms(Clock::now() - start));
          break;
        }
        default: {
          const auto start = Clock::now();
          checksum += BarePlanetComputations(5, 3, 2007, 2);
          bareMs.push_back(Ms(Clock::now() - start));
          break;
        }
      }
    }
  }
  const double w = Median(windowMs), p = Median(plainMs), b = Median(bareMs);
  std::printf(
      "a day's meridian transit search (Jupiter, System II, 114 deg, 5/3/2007), medians of %d\n",
      runs);
  std::printf("  1,440 bare planet computations (Sun and planets):  %8.2f ms\n", b);
  std::printf("  the search without windows (full calculations):     %8.2f ms\n", p);
  std::printf("  the window's search, its window shown:              %8.2f ms\n", w);
  std::printf("  ratio against the bare computations: window %.1fx, search without windows %.1fx\n",
              w / b, p / b);
  std::printf("  the window against the search without windows: %.1fx\n", w / p);
  if (!(checksum > 0)) std::printf("  (meridian checksum %g)\n", checksum);
  std::vector<std::string> shown = windowLines;
  shown.resize(plainLines.size());
  const bool same = shown == plainLines;
  std::printf("  same transit lines: %s (%s)\n", same ? "yes" : "NO",
              plainLines.size() > 3 ? plainLines[3].c_str() : "none");
  std::printf("  message boxes answered: %d\n", boxes);
  return same ? 0 : 1;
}
