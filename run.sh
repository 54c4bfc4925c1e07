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
  # waking the server on another processor costs several times the operation itself, so
  # Pellary and the server it starts (one already running for the prefix keeps its own) share
  # one processor: the last this shell may use.
  cpus="$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status 2>/dev/null || true)"
  [ -n "$cpus" ] && exec taskset -c "${cpus##*[,-]}" wine "$exe"
fi
exec wine "$exe"
