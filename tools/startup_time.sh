#!/usr/bin/env bash
# Times start-up under Wine, in one run: from launch to the window shown of a minimal window
# program (build/win64/tools/minimal-window.exe: what Wine itself costs) and of Noctilane's main
# window (the splash sequence included; out/, laid out by ./run.sh or tools/layout.sh). Polls the
# X display every 20 ms with the Wine server already running (a warm start), and prints both
# figures and Noctilane's extra time. Ends only the processes it started, by their id.
# With --skin, Noctilane alone, alternately with the skin off ([TEXTURES] APP=0) and on (APP=-1)
# in a scratch program folder that links to the files of out/, and the ratio of the medians.
# With --before DIR, each run also times the Noctilane.exe of another program folder (an older
# build laid out there) right after the same minimal window, and prints both medians.
#   tools/startup_time.sh [RUNS] [--skin] [--before DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=3
skin_mode=false
before_dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --skin) skin_mode=true ;;
    --before)
      before_dir="$2"
      shift
      ;;
    *) runs="$1" ;;
  esac
  shift
done
program_dir="${NL_PROGRAM_DIR:-$root/out}"
minimal="${NL_BUILD_DIR:-$root/build/win64}/tools/minimal-window.exe"
source "$root/tools/wine-env.sh"
[ -f "$program_dir/Noctilane.exe" ] || { echo "no Noctilane.exe in $program_dir" >&2; exit 1; }
[ -f "$minimal" ] || { echo "no $minimal (tools/build.sh win64)" >&2; exit 1; }
[ -z "$before_dir" ] || [ -f "$before_dir/Noctilane.exe" ] ||
  { echo "no Noctilane.exe in $before_dir" >&2; exit 1; }

started=""  # the pid of the program being timed, ended on every way out
end_started() {
  if [ -n "$started" ]; then
    kill "$started" 2>/dev/null || true
    wait "$started" 2>/dev/null || true
    started=""
  fi
}
trap end_started EXIT

# time_to_window DIR EXE TITLE_REGEX: launches the program and sets first_ms to the milliseconds
# until its first visible window (Noctilane's splash, which has no title) and shown_ms until a
# visible window of it whose title matches; "none" when it did not come within 30 s.
time_to_window() {
  local dir="$1" exe="$2" title="$3" start now names i
  first_ms=none
  shown_ms=none
  start=$(date +%s%N)
  (cd "$dir" && exec wine "$exe" >/dev/null 2>&1) &
  started=$!  # wine execs into the program: this is its process
  for i in $(seq 1 1500); do
    # One title a line, then "."; the splash's empty title still makes a line.
    names="$(
      xdotool search --all --onlyvisible --pid "$started" --name '.*' getwindowname %@ 2>/dev/null
      echo .
    )"
    now=$(date +%s%N)
    if [ "$names" != . ] && [ "$first_ms" = none ]; then first_ms=$(((now - start) / 1000000)); fi
    if grep -qE "$title" <<<"$names"; then
      shown_ms=$(((now - start) / 1000000))
      break
    fi
    kill -0 "$started" 2>/dev/null || break
    sleep 0.02
  done
  end_started
}

wine cmd /c exit >/dev/null 2>&1 || true  # the Wine server is running: a warm start

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

if $skin_mode; then
  scratch="$(mktemp -d)"
  trap 'end_started; rm -rf "$scratch"' EXIT
  for entry in "$program_dir"/*; do
    [ "$(basename "$entry")" = Noctilane.INI ] || ln -s "$entry" "$scratch/$(basename "$entry")"
  done
  off=""
  on=""
  for i in $(seq 1 "$runs"); do
    printf '[TEXTURES]\r\nAPP=0\r\n' >"$scratch/Noctilane.INI"
    time_to_window "$scratch" Noctilane.exe '^Noctilane ?$'
    off="$off $shown_ms"
    printf '[TEXTURES]\r\nAPP=-1\r\n' >"$scratch/Noctilane.INI"
    time_to_window "$scratch" Noctilane.exe '^Noctilane ?$'
    on="$on $shown_ms"
    echo "run $i: Noctilane main window, skin off ${off##* } ms, skin on ${on##* } ms"
  done
  if [[ "$off $on" == *none* ]]; then
    echo "a window did not come within 30 s: no ratio"
    exit 1
  fi
  off_ms=$(median <<<"$off")
  on_ms=$(median <<<"$on")
  echo "median: skin off $off_ms ms, skin on $on_ms ms, ratio" \
    "$(awk -v a="$on_ms" -v b="$off_ms" 'BEGIN {printf "%.3f", a / b}')"
  exit 0
fi

# The ratio of each run: Noctilane's extra time less the splash timer's 1.5 s, over the minimal
# program's own time.
ratio_of() {  # ratio_of NOCTILANE_MS MINIMAL_MS
  awk -v n="$1" -v m="$2" 'BEGIN {printf "%.2f", (n - m - 1500) / m}'
}
ratios=""
before_ratios=""
for i in $(seq 1 "$runs"); do
  time_to_window "$(dirname "$minimal")" "$(basename "$minimal")" '^Minimal window$'
  wine_ms="$shown_ms"
  if [ -n "$before_dir" ]; then
    time_to_window "$before_dir" Noctilane.exe '^Noctilane ?$'
    if [ "$wine_ms" != none ] && [ "$shown_ms" != none ]; then
      ratio="$(ratio_of "$shown_ms" "$wine_ms")"
      before_ratios="$before_ratios $ratio"
      echo "run $i: before: Noctilane main window $shown_ms ms, extra $((shown_ms - wine_ms)) ms," \
        "(extra - 1500 ms) / minimal = $ratio"
    else
      echo "run $i: before: Noctilane main window $shown_ms ms (none: no window in 30 s)"
    fi
  fi
  time_to_window "$program_dir" Noctilane.exe '^Noctilane ?$'
  if [ "$wine_ms" = none ] || [ "$shown_ms" = none ]; then
    echo "run $i: minimal window $wine_ms ms, Noctilane main window $shown_ms ms (none: no window in 30 s)"
  else
    ratio="$(ratio_of "$shown_ms" "$wine_ms")"
    ratios="$ratios $ratio"
    echo "run $i: minimal window $wine_ms ms, Noctilane main window $shown_ms ms" \
      "(first window $first_ms ms), Noctilane's extra $((shown_ms - wine_ms)) ms," \
      "(extra - 1500 ms) / minimal = $ratio"
  fi
done
[ -n "$before_ratios" ] &&
  echo "median before (extra - splash) / minimal window: $(median <<<"$before_ratios")"
[ -n "$ratios" ] && echo "median (extra - splash) / minimal window: $(median <<<"$ratios")"
