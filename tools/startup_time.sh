#!/usr/bin/env bash
# Times Noctilane's start-up: from `wine Noctilane.exe` to its main window shown (the splash
# sequence included), polling the X display every 20 ms. Runs the program folder out/ (lay it out
# with ./run.sh or tools/layout.sh first) and closes the program afterwards.
#   tools/startup_time.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-3}"
source "$root/tools/wine-env.sh"
cd "${NL_PROGRAM_DIR:-$root/out}"
[ -f Noctilane.exe ] || { echo "no Noctilane.exe in $(pwd)" >&2; exit 1; }

# The main window is the visible top-level window titled "Noctilane" (the splash has no title).
main_window() { xdotool search --onlyvisible --name '^Noctilane ?$' 2>/dev/null | head -n 1 || true; }

wine cmd /c exit >/dev/null 2>&1 || true  # the Wine server is running: a warm start
for i in $(seq 1 "$runs"); do
  start=$(date +%s%N)
  wine Noctilane.exe >/dev/null 2>&1 &
  pid=$!
  shown=""
  for _ in $(seq 1 1500); do
    shown="$(main_window)"
    [ -n "$shown" ] && break
    sleep 0.02
  done
  end=$(date +%s%N)
  if [ -n "$shown" ]; then
    echo "run $i: main window after $(( (end - start) / 1000000 )) ms"
    xdotool windowclose "$shown" 2>/dev/null || true
  else
    echo "run $i: no main window after 30 s"
  fi
  sleep 1
  pkill -f 'Noctilane\.exe' 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
