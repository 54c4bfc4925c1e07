#!/usr/bin/env bash
# Times, in one run, the engine's full calculation and PyEphem (Debian python3-ephem) computing the
# same seven bodies (Sun, Moon, Mercury … Saturn) on the same 10,000 distinct instants, 1950-01-01
# onwards every 3.6525 days to the whole second, and prints the ratio. The engine's figures are
# engine_bench's BM_FullCalculationDistinctInstants (a Release build in build/bench) on the
# instants in time order (an ephemeris run) and shuffled (every calculation in another lunation).
#   tools/engine_vs_pyephem.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bench="$root/build/bench"
jobs="${NL_JOBS:-3}"

/usr/bin/python3 -c 'import ephem' 2>/dev/null || {
  echo "PyEphem is missing: apt-get install python3-ephem" >&2
  exit 1
}
if [ ! -f "$bench/build.ninja" ]; then
  cmake -S "$root" -B "$bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNL_BENCHMARKS=ON >/dev/null
fi
cmake --build "$bench" -j "$jobs" --target engine_bench >/dev/null

# Median CPU microseconds of BM_FullCalculationDistinctInstants/ARG (0: time order, 1: shuffled).
engine_us() {
  "$bench/engine/engine_bench" --benchmark_filter="^BM_FullCalculationDistinctInstants/$1\$" \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=json |
    /usr/bin/python3 -c '
import json, sys
runs = json.load(sys.stdin)["benchmarks"]
median = [r for r in runs if r.get("aggregate_name") == "median"][0]
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[median["time_unit"]]
print(median["cpu_time"] * scale)'
}
engine_us="$(engine_us 0)"
shuffled_us="$(engine_us 1)"

pyephem_us="$(/usr/bin/python3 - <<'PY'
import time

import ephem

bodies = [ephem.Sun(), ephem.Moon(), ephem.Mercury(), ephem.Venus(), ephem.Mars(),
          ephem.Jupiter(), ephem.Saturn()]
first = ephem.Date("1950/1/1")
dates = [ephem.Date(first + round(i * 3.6525 * 86400) / 86400) for i in range(10000)]
times = []
for _ in range(3):
    start = time.process_time()
    for d in dates:
        for body in bodies:
            body.compute(d)
            body.ra  # PyEphem computes on the first attribute read
    times.append(time.process_time() - start)
print(sorted(times)[1] / len(dates) * 1e6)  # the median of three, as for the engine
PY
)"

/usr/bin/python3 -c "
e, s, p = $engine_us, $shuffled_us, $pyephem_us
print(f'engine full calculation: {e:.2f} us per instant in time order, {s:.2f} us shuffled')
print(f'PyEphem, seven bodies:   {p:.2f} us per instant')
print(f'ratio: {p / e:.1f}x in time order, {p / s:.1f}x shuffled')"
