// What a calculation costs with the main window's texts: the engine's records, the labels'
// numbers written from them, then the text of every label, as the window applies them.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "calculator/core/result_writer.h"
#include "engine/engine.h"

namespace {

void BM_FullCalculationWithTexts(benchmark::State& state) {
  engine::CalculationInputs inputs;
  inputs.DateTime = {2007, 1, 1, 1, 0, 0};
  inputs.TimeSettings = {2, 0, 65};
  inputs.Observer.Latitude = 48.8817;
  inputs.Observer.Longitude = -2.4328;
  calculator::TCalculatorState engineState;
  const calculator::MonthNames months = calculator::FrenchMonthNames();
  const calculator::TResultPrefixes prefixes;
  std::size_t length = 0;
  for (auto _ : state) {
    engine::Calculate(inputs, engineState, nullptr);
    calculator::WriteCalculationResults(engineState);
    for (int i = 0; i < calculator::kResultLabelCount; ++i) {
      length +=
          engineState.Texts.Text(static_cast<calculator::ResultLabel>(i), prefixes, months).size();
    }
  }
  benchmark::DoNotOptimize(length);
}
BENCHMARK(BM_FullCalculationWithTexts);

}  // namespace
