#!/usr/bin/env bash
# Times, in one run, the engine's full calculation and PyEphem (Debian python3-ephem) on the same
# distinct instants (1950-01-01 onwards every 3.6525 days to the whole second), in time order (an
# ephemeris run) and shuffled (every calculation in another lunation), and prints the ratios.
#
# Both sides give the same outputs: PyEphem is asked, for each instant, for what the engine's
# calculation leaves in its records where PyEphem has it: the Sun's, the Moon's and the five
# planets' right ascension, declination and distance, the Moon's illuminated fraction and
# libration, the planets' diameters, illuminated fractions, magnitudes and heliocentric
# longitudes, Jupiter's central meridians (Systems I and II), Saturn's ring tilt and the five lunar
# phase dates around the instant (last new moon, the quarters and full moon after it, next new
# moon). The engine's figures are engine_bench's BM_FullCalculationDistinctInstants (a Release
# build in build/bench), which runs the calculation with the physical ephemerides.
#
#   tools/engine_vs_pyephem.sh            10,000 instants (about 40 s)
#   tools/engine_vs_pyephem.sh --brief    a few iterations: checks that everything builds and runs
set -Eeuo pipefail
trap 'echo "engine_vs_pyephem.sh: failed (line $LINENO, status $?)" >&2' ERR
root="$(cd "$(dirname "$0")/.." && pwd)"
bench="$root/build/bench"
jobs="${NL_JOBS:-3}"

instants=10000
minTime=0.5
repetitions=3  # the engine's; PyEphem's one pass over 10,000 instants takes 15 s of CPU per order
pyRepetitions=1
case "${1:-}" in
  --brief)
    instants=100
    minTime=0.01
    repetitions=1
    pyRepetitions=1
    ;;
  "") ;;
  *)
    echo "usage: tools/engine_vs_pyephem.sh [--brief]" >&2
    exit 2
    ;;
esac

/usr/bin/python3 -c 'import ephem' 2>/dev/null || {
  echo "engine_vs_pyephem.sh: PyEphem is missing: apt-get install python3-ephem" >&2
  exit 1
}
# Build output is shown only when something fails, then in full.
log="$(mktemp)"
cleanup() { rm -f "$log"; }
trap cleanup EXIT
if [ ! -f "$bench/build.ninja" ]; then
  if ! cmake -S "$root" -B "$bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNL_BENCHMARKS=ON >"$log" 2>&1; then
    cat "$log" >&2
    echo "engine_vs_pyephem.sh: configuring $bench failed" >&2
    exit 1
  fi
fi
if ! cmake --build "$bench" -j "$jobs" --target engine_bench >"$log" 2>&1; then
  cat "$log" >&2
  echo "engine_vs_pyephem.sh: building engine_bench failed" >&2
  exit 1
fi

# Median CPU microseconds of BM_FullCalculationDistinctInstants/ARG (0: time order, 1: shuffled).
engine_us() {
  "$bench/engine/engine_bench" --benchmark_filter="^BM_FullCalculationDistinctInstants/$1\$" \
    --benchmark_min_time="$minTime" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$log"
  /usr/bin/python3 - "$log" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
if not runs:
    sys.exit("engine_bench ran no benchmark")
medians = [r for r in runs if r.get("aggregate_name") == "median"] or runs
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[medians[0]["time_unit"]]
print(medians[0]["cpu_time"] * scale)
PY
}
engine_us="$(engine_us 0)"
shuffled_us="$(engine_us 1)"

pyephem="$(/usr/bin/python3 - "$instants" "$pyRepetitions" <<'PY'
import random
import sys
import time

import ephem

count, repetitions = int(sys.argv[1]), int(sys.argv[2])
sun, moon = ephem.Sun(), ephem.Moon()
planets = [ephem.Mercury(), ephem.Venus(), ephem.Mars(), ephem.Jupiter(), ephem.Saturn()]
jupiter, saturn = planets[3], planets[4]
first = ephem.Date("1950/1/1")
# The engine's instants: 10,000 over a century; fewer keep the same spread.
step = 10000 // count
dates = [ephem.Date(first + round(i * 3.6525 * 86400) / 86400) for i in range(0, 10000, step)]


def outputs(d):
    sun.compute(d)
    moon.compute(d)
    values = [sun.ra, sun.dec, sun.earth_distance, moon.ra, moon.dec, moon.earth_distance,
              moon.phase, moon.libration_lat, moon.libration_long]
    for p in planets:
        p.compute(d)
        values += [p.ra, p.dec, p.earth_distance, p.size, p.phase, p.mag, p.hlon]
    values += [jupiter.cmlI, jupiter.cmlII, saturn.earth_tilt]
    last_new = ephem.previous_new_moon(d)
    values += [last_new, ephem.next_first_quarter_moon(last_new), ephem.next_full_moon(last_new),
               ephem.next_last_quarter_moon(last_new), ephem.next_new_moon(d)]
    return values


def median_us(order):
    times = []
    for _ in range(repetitions):
        start = time.process_time()
        for d in order:
            outputs(d)
        times.append(time.process_time() - start)
    return sorted(times)[len(times) // 2] / len(order) * 1e6


shuffled = list(dates)
random.Random(2024).shuffle(shuffled)
print(median_us(dates), median_us(shuffled), len(dates))
PY
)"
read -r pyephem_us pyephem_shuffled_us pyephem_count <<<"$pyephem"

/usr/bin/python3 - "$engine_us" "$shuffled_us" "$pyephem_us" "$pyephem_shuffled_us" "$pyephem_count" <<'PY'
import sys
e, s, p, ps = map(float, sys.argv[1:5])
n = int(sys.argv[5])
print(f"engine full calculation:  {e:8.2f} us per instant in time order, {s:8.2f} us shuffled (10000 instants)")
print(f"PyEphem, same outputs:    {p:8.2f} us per instant in time order, {ps:8.2f} us shuffled ({n} instants)")
print(f"ratio: {p / e:.1f}x in time order, {ps / s:.1f}x shuffled")
PY
