#!/usr/bin/env bash
# Builds the programs, lays out the program folder out/ and starts Noctilane under Wine
# (./run.sh pellary starts Pellary). Uses an Xvfb display when there is none.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"
program="${1:-noctilane}"

tools/setup.sh
tools/build.sh win64
tools/layout.sh

source tools/wine-env.sh
case "$program" in
  pellary) exe=Pellary.exe ;;
  noctilane) exe=Noctilane.exe ;;
  *) echo "usage: $0 [noctilane|pellary]" >&2; exit 2 ;;
esac
cd out
if [ ! -f "$exe" ]; then
  echo "$exe is not built yet; starting the demo window instead"
  exe=winui-demo.exe
fi
echo "== starting $exe on display $DISPLAY"
if [ "$program" = pellary ] && command -v taskset >/dev/null; then
  # Every window operation under Wine is a round trip to the Wine server. On a virtual machine,
  # waking the server on a processor far from the program costs several times the operation
  # itself, so Pellary and the server it starts (one already running for the prefix keeps its
  # own) stay on the last two processors this shell may use: two, so that the report file is
  # read on its own thread while the windows are made.
  allowed=()
  for range in $(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status 2>/dev/null |
    tr ',' ' '); do
    for cpu in $(seq "${range%-*}" "${range#*-}"); do allowed+=("$cpu"); done
  done
  case "${#allowed[@]}" in
    0) ;;
    1) exec taskset -c "${allowed[0]}" wine "$exe" ;;
    *) exec taskset -c "${allowed[-2]},${allowed[-1]}" wine "$exe" ;;
  esac
fi
exec wine "$exe"
