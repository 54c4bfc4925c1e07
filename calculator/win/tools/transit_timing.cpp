// Times a day's meridian transit search as the window runs it (the main window and the transit
// window shown, the search started by its button's handler, its messages handled once a minute)
// against the same search without windows: the same 1,440 planet computations, stepping the same
// date and time fields, with nothing mirrored to a window. Both in one run, taking turns; prints
// the medians and their ratio.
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
#include "winui/application.h"
#include "winui/dialogs.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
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

  std::vector<double> windowMs, plainMs;
  std::vector<std::string> windowLines, plainLines;
  for (int r = 0; r < runs; ++r) {
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == (r % 2 == 0)) {
        const auto start = Clock::now();
        Form9->Button1Click();
        windowMs.push_back(Ms(Clock::now() - start));
        windowLines = Form9->Memo1->Lines()->ToVector();
      } else {
        TCalculatorInputs inputs = Form1->Inputs;
        inputs.Fields.OnTextChanged = nullptr;
        const auto start = Clock::now();
        TransitSearch(request, inputs, plainLines, EngineTransitMeridian());
        plainMs.push_back(Ms(Clock::now() - start));
      }
    }
  }
  const double w = Median(windowMs), p = Median(plainMs);
  std::printf(
      "a day's meridian transit search (Jupiter, System II, 114 deg, 5/3/2007), medians of %d\n",
      runs);
  std::printf("  without windows (1,440 planet computations): %8.2f ms\n", p);
  std::printf("  the window's search, its window shown:        %8.2f ms\n", w);
  std::printf("  ratio: %.1fx\n", w / p);
  std::vector<std::string> shown = windowLines;
  shown.resize(plainLines.size());
  const bool same = shown == plainLines;
  std::printf("  same transit lines: %s (%s)\n", same ? "yes" : "NO",
              plainLines.size() > 3 ? plainLines[3].c_str() : "none");
  std::printf("  message boxes answered: %d\n", boxes);
  return same ? 0 : 1;
}
