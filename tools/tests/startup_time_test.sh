#!/usr/bin/env bash
# tools/startup_time.sh with stand-ins for wine and the X tools: it ends the programs it started
# and leaves alone another process whose command line names Noctilane.exe.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
bystander=""
cleanup() {
  [ -n "$bystander" ] && kill "$bystander" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A prefix that counts as ready, a display that answers, program files that only need to exist.
export NL_WINEPREFIX="$work/prefix" NL_PROGRAM_DIR="$work/out" NL_BUILD_DIR="$work/build"
mkdir -p "$NL_WINEPREFIX/drive_c/windows/Fonts" "$NL_PROGRAM_DIR" "$NL_BUILD_DIR/tools" "$work/bin"
touch "$NL_WINEPREFIX/.nl-ready-2" "$NL_WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
touch "$NL_PROGRAM_DIR/Noctilane.exe" "$NL_BUILD_DIR/tools/minimal-window.exe"
export DISPLAY=:0 STARTED_LOG="$work/started"

# wine runs every program as a long sleep in its own process (as wine execs into the program);
# xdotool "shows" the window of a process as soon as that process has run (logged itself), so the
# tool cannot end a program before the program could note that it started.
cat >"$work/bin/wine" <<'SH'
#!/usr/bin/env bash
[ "$1" = cmd ] && exit 0
echo "$$" >>"$STARTED_LOG"
exec sleep 300
SH
cat >"$work/bin/xdotool" <<'SH'
#!/usr/bin/env bash
[ "$1" = search ] || exit 0
pid=""
while [ $# -gt 0 ]; do
  [ "$1" = --pid ] && pid="$2"
  shift
done
grep -qx "$pid" "$STARTED_LOG" 2>/dev/null && printf 'Minimal window\nNoctilane \n'
exit 0
SH
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdpyinfo"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"

# One process whose command line reads "Noctilane.exe 300", holding none of our output open.
(exec -a Noctilane.exe sleep 300 >/dev/null 2>&1 </dev/null) &
bystander=$!

output="$("$root/tools/startup_time.sh" 2)"
echo "$output"
[ "$(grep -c "minimal window [0-9]* ms, Noctilane main window [0-9]* ms .*, Noctilane's extra" <<<"$output")" = 2 ] ||
  fail "two runs with both figures expected"
[ "$(wc -l <"$STARTED_LOG")" = 4 ] || fail "four programs started: $(cat "$STARTED_LOG")"
while read -r pid; do
  kill -0 "$pid" 2>/dev/null && fail "started program $pid still runs"
done <"$STARTED_LOG"
kill -0 "$bystander" 2>/dev/null || fail "a process the tool did not start was ended"

# With an older build's folder: both programs each run, after the same minimal window.
mkdir -p "$work/before"
touch "$work/before/Noctilane.exe"
: >"$STARTED_LOG"
output="$("$root/tools/startup_time.sh" 2 --before "$work/before")"
echo "$output"
[ "$(grep -c "^run [12]: before: Noctilane main window [0-9]* ms" <<<"$output")" = 2 ] ||
  fail "two runs of the older build expected"
grep -q "^median before (extra - splash) / minimal window: " <<<"$output" ||
  fail "the older build's median expected"
[ "$(wc -l <"$STARTED_LOG")" = 6 ] || fail "six programs started: $(cat "$STARTED_LOG")"
while read -r pid; do
  kill -0 "$pid" 2>/dev/null && fail "started program $pid still runs"
done <"$STARTED_LOG"
echo "ok"
