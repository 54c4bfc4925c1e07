#pragma once
// What Noctilane keeps of a calculation: the engine's records, and what the main window shows of
// them, the labels' numbers and the heliocentric plots' points, written from the records by the
// result writer (calculator/core/result_writer.h). The engine's routines take it as their state.

#include "calculator/core/heliocentric_plots.h"
#include "calculator/core/result_texts.h"
#include "engine/records.h"

namespace calculator {

struct TCalculatorState : engine::TEngineState {
  THelioPlotData InnerPlot;
  THelioPlotData OuterPlot;
  ResultTexts Texts;
};

}  // namespace calculator
