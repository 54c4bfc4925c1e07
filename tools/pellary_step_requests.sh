#!/usr/bin/env bash
# What a step of Pellary's editor page asks of the Wine server: runs pellary-window-timing.exe
# --trace-steps N [sheets] with the server's trace on (WINEDEBUG=+server goes to Wine's own error
# output, which a program cannot read for a process it starts) and counts the requests between
# the tool's "@@@" lines: the median per step of the move and of the painting, and the requests
# made most often.
#   tools/pellary_step_requests.sh [EXE] [N] [sheets]   (default: the win64 build's tool, 20)
# Run after `source tools/wine-env.sh`; runs under `taskset` as the timing does when given
# NL_CPU (a processor number).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="${1:-$root/build/win64/obslog/ui/pellary-window-timing.exe}"
steps="${2:-20}"
mode="${3:-}"
run=(wine "$exe" --trace-steps "$steps")
[ -n "$mode" ] && run+=("$mode")
[ -n "${NL_CPU:-}" ] && run=(taskset -c "$NL_CPU" "${run[@]}")
WINEDEBUG=+server "${run[@]}" 2>&1 >/dev/null | awk -v what="$(basename "$exe") ${mode:-steps}" '
  function median(a, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n ? a[int((n + 1) / 2)] : 0
  }
  /^@@@ steps begin/ { on = 1; phase = "move"; count = 0; next }
  /^@@@ steps end/ { on = 0; next }
  on && /^@@@ moved/ { moves[++nm] = count; phase = "paint"; count = 0; next }
  on && /^@@@ painted/ { paints[++np] = count; phase = "move"; count = 0; next }
  # A request of this process: "0024: get_update_region( window=..." (a reply holds ") = ").
  on && /^[0-9a-f]+: [a-z_]+\(/ && !/\) = / {
    name = $2; sub(/\(.*/, "", name); count++; seen[phase " " name]++
  }
  END {
    if (!np) { print what ": no steps traced"; exit 1 }
    printf "%s: %d steps, server requests per step (median): the move %d, the painting %d\n", what, np, median(moves, nm), median(paints, np)
    printf "  most made, per step:"
    n = 0
    for (k in seen) order[++n] = k
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (seen[order[j]] > seen[order[i]]) { t = order[i]; order[i] = order[j]; order[j] = t }
    for (i = 1; i <= n && i <= 10; i++) printf "%s %s %.1f", (i > 1 ? "," : ""), order[i], seen[order[i]] / np
    printf "\n"
  }'
