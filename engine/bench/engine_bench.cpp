// One full calculation (inputs to every record and result value) and the planet loop alone, which
// the transit searches run once a minute of the searched day. The "allocs" counter is the number
// of heap allocations per iteration.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "engine/engine.h"
#include "engine/portable/portable_satxy.h"
#include "test_support/allocation_count.h"

namespace {

using namespace engine;

struct DateTimeFieldValues {
  int day, month, year, hour, minute, second;
};

CalculationInputs ExampleInputs() {
  CalculationInputs inputs;
  inputs.DateTime = {2007, 1, 1, 1, 0, 0};
  inputs.TimeSettings = {2, 0, 65};
  inputs.Observer.Latitude = 48.8817;
  inputs.Observer.Longitude = -2.4328;
  return inputs;
}

void ReportAllocations(benchmark::State& state, long before) {
  state.counters["allocs"] = benchmark::Counter(
      static_cast<double>(nltest::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_FullCalculation(benchmark::State& state) {
  CalculationInputs inputs = ExampleInputs();
  TEngineState engineState;
  const long long before = nltest::AllocationCount();
  for (auto _ : state) {
    Calculate(inputs, engineState, nullptr);
    benchmark::DoNotOptimize(engineState);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_FullCalculation);

// One minute later, with the carries into the hour, day, month and year.
void StepOneMinute(CivilDateTime& t) {
  const double next =
      core::IncMinutes(core::EncodeDateTime(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second), 1);
  const core::DateParts p = core::DecodeDateTime(next);
  t = {p.year, p.month, p.day, p.hour, p.minute, p.second};
}

// The same, stepping one minute per calculation, as the animation does.
void BM_FullCalculationSteppingMinutes(benchmark::State& state) {
  CalculationInputs inputs = ExampleInputs();
  TEngineState engineState;
  const long long before = nltest::AllocationCount();
  for (auto _ : state) {
    StepOneMinute(inputs.DateTime);
    Calculate(inputs, engineState, nullptr);
    benchmark::DoNotOptimize(engineState);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_FullCalculationSteppingMinutes);

// kDistinctInstants instants from 1950-01-01 00:00 every 100 years / kDistinctInstants (3.6525
// days), to the whole second, in time order as an ephemeris run steps: every calculation is on a
// new instant. tools/engine_vs_pyephem.sh gives PyEphem the same instants.
constexpr int kDistinctInstants = 10000;

std::vector<DateTimeFieldValues> DistinctInstants() {
  std::vector<DateTimeFieldValues> instants;
  const double first = core::EncodeDate(1950, 1, 1);
  const double step = 36525.0 / kDistinctInstants;
  for (int i = 0; i < kDistinctInstants; ++i) {
    const double seconds = std::nearbyint(i * step * 86400);
    const core::DateParts p = core::DecodeDateTime(first + seconds / 86400);
    instants.push_back({p.day, p.month, p.year, p.hour, p.minute, p.second});
  }
  return instants;
}

// The same instants in time order (state.range(0) == 0: an ephemeris run) or shuffled (1: every
// calculation jumps to another lunation), with the physical ephemerides (central meridians, pole
// angles, Saturn's ring tilt), so that PyEphem is asked for no output the engine leaves out.
void BM_FullCalculationDistinctInstants(benchmark::State& state) {
  std::vector<DateTimeFieldValues> instants = DistinctInstants();
  if (state.range(0) != 0) {
    std::uint32_t seed = 2024;
    for (std::size_t i = instants.size() - 1; i > 0; --i) {
      seed = seed * 1664525u + 1013904223u;
      std::swap(instants[i], instants[seed % (i + 1)]);
    }
  }
  CalculationInputs inputs = ExampleInputs();
  inputs.TimeSettings = {0, 0, 0};
  TEngineState engineState;
  std::size_t next = 0;
  const long long before = nltest::AllocationCount();
  for (auto _ : state) {
    const DateTimeFieldValues& v = instants[next];
    next = next + 1 == instants.size() ? 0 : next + 1;
    inputs.DateTime = {v.year, v.month, v.day, v.hour, v.minute, v.second};
    Calculate(inputs, engineState, nullptr);
    benchmark::DoNotOptimize(engineState);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_FullCalculationDistinctInstants)->Arg(0)->Arg(1);

void BM_ComputePlanets(benchmark::State& state) {
  const CalculationInputs inputs = ExampleInputs();
  TEngineState engineState;
  CalculationInputs calcInputs = ExampleInputs();
  Calculate(calcInputs, engineState, nullptr);
  const long long before = nltest::AllocationCount();
  for (auto _ : state) {
    engineState.Current.JD += 1.0 / 1440;
    ComputePlanets(inputs, engineState);
    benchmark::DoNotOptimize(engineState);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_ComputePlanets);

void BM_ComputeSunAndMoon(benchmark::State& state) {
  const CalculationInputs inputs = ExampleInputs();
  TEngineState engineState;
  CalculationInputs calcInputs = ExampleInputs();
  Calculate(calcInputs, engineState, nullptr);
  for (auto _ : state) {
    ComputeSun(engineState);
    ComputeMoon(inputs, engineState);
    benchmark::DoNotOptimize(engineState);
  }
}
BENCHMARK(BM_ComputeSunAndMoon);

// The planet loop with the physical ephemerides, as the transit searches run it once a minute
// (the date fields stepping one minute as well, since the meridians read them).
void BM_ComputePlanetsWithPhysical(benchmark::State& state) {
  CalculationInputs inputs = ExampleInputs();
  inputs.JupiterPageActive = true;
  TEngineState engineState;
  Calculate(inputs, engineState, nullptr);
  const long long before = nltest::AllocationCount();
  CivilDateTime& t = inputs.DateTime;
  for (auto _ : state) {
    // Through the minutes of one day, as a search does.
    if (t.Hour == 23 && t.Minute == 59) {
      t.Hour = 0;
      t.Minute = 0;
      engineState.Current.JD -= 1439.0 / 1440;
    } else {
      if (++t.Minute == 60) {
        t.Minute = 0;
        ++t.Hour;
      }
      engineState.Current.JD += 1.0 / 1440;
    }
    ComputePlanets(inputs, engineState);
    benchmark::DoNotOptimize(engineState);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_ComputePlanetsWithPhysical);

// A full calculation with the engine's own later steps: physical ephemerides, the Galilean
// satellites, and the satellites of Mars and Saturn through the portable Satxyfm (four calls).
void BM_FullCalculationWithSatellites(benchmark::State& state) {
  CalculationInputs inputs = ExampleInputs();
  inputs.JupiterPageActive = true;
  TEngineState engineState;
  const long long before = nltest::AllocationCount();
  for (auto _ : state) {
    Calculate(inputs, engineState, PortableSatxyfm);
    benchmark::DoNotOptimize(engineState);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_FullCalculationWithSatellites);

// The rise/transit/set table of the seven bodies (three samples of the Sun, the Moon and the
// planets shared by the seven rows), universal and local time.
void BM_RiseTransitSetTable(benchmark::State& state) {
  const CalculationInputs inputs = ExampleInputs();
  const bool localTime = state.range(0) != 0;
  const long long before = nltest::AllocationCount();
  for (auto _ : state) {
    TRiseTransitSetTable table = ComputeRiseTransitSetTable(inputs, localTime);
    benchmark::DoNotOptimize(table);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_RiseTransitSetTable)->Arg(0)->Arg(1);

}  // namespace
