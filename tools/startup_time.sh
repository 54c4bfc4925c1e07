#!/usr/bin/env bash
# Times start-up under Wine, in one run: from launch to the window shown of a minimal window
# program (build/win64/tools/minimal-window.exe: what Wine itself costs) and of Noctilane's main
# window (the splash sequence included; out/, laid out by ./run.sh or tools/layout.sh). Polls the
# X display every 20 ms with the Wine server already running (a warm start), and prints both
# figures and Noctilane's extra time. Ends only the processes it started, by their id.
#   tools/startup_time.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-3}"
program_dir="${NL_PROGRAM_DIR:-$root/out}"
minimal="${NL_BUILD_DIR:-$root/build/win64}/tools/minimal-window.exe"
source "$root/tools/wine-env.sh"
[ -f "$program_dir/Noctilane.exe" ] || { echo "no Noctilane.exe in $program_dir" >&2; exit 1; }
[ -f "$minimal" ] || { echo "no $minimal (tools/build.sh win64)" >&2; exit 1; }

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
for i in $(seq 1 "$runs"); do
  time_to_window "$(dirname "$minimal")" "$(basename "$minimal")" '^Minimal window$'
  wine_ms="$shown_ms"
  time_to_window "$program_dir" Noctilane.exe '^Noctilane ?$'
  if [ "$wine_ms" = none ] || [ "$shown_ms" = none ]; then
    echo "run $i: minimal window $wine_ms ms, Noctilane main window $shown_ms ms (none: no window in 30 s)"
  else
    echo "run $i: minimal window $wine_ms ms, Noctilane main window $shown_ms ms" \
      "(first window $first_ms ms), Noctilane's extra $((shown_ms - wine_ms)) ms"
  fi
done
