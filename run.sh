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
exec wine "$exe"
