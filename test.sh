#!/usr/bin/env bash
# Installs what is missing, builds both configurations and runs every test: native, then the
# Windows executables under Wine on a private prefix and an Xvfb display.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"
start=$(date +%s)
step() { echo "== [$(( $(date +%s) - start )) s] $*"; }

step "packages"
tools/setup.sh
step "formatting (clang-format dry run)"
tools/check_format.sh
step "layers (no folder includes from one above it)"
tools/check_layers.py
tools/build.sh all
step "benchmarks and timing programs in Release (build/bench)"
tools/build.sh bench

# A display of our own, stopped at the end with the Wine server of our private prefix.
export NL_PRIVATE_XVFB=1
source tools/wine-env.sh
trap 'wineserver -k >/dev/null 2>&1 || true; nl_stop_xvfb' EXIT

summary() {  # summary LOG: adds the counts of one ctest run
  local line
  line="$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$1" | tail -n 1 || true)"
  local failed total
  failed="$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')"
  total="$(echo "$line" | sed -E 's/.* out of ([0-9]+).*/\1/')"
  [ -n "$total" ] || { failed=1; total=1; }
  all_failed=$((all_failed + failed))
  all_passed=$((all_passed + total - failed))
}
all_failed=0
all_passed=0
status=0

step "native tests"
ctest --test-dir build/native -j "$(nproc)" --output-on-failure 2>&1 | tee build/native-tests.log ||
  status=1
summary build/native-tests.log

step "Windows tests under Wine"
# A private CUPS server with a PDF queue for the printing test, stopped at the end with the rest.
trap 'tools/print_queue.sh stop; wineserver -k >/dev/null 2>&1 || true; nl_stop_xvfb' EXIT
if queue_env="$(tools/print_queue.sh start)"; then
  eval "$queue_env"
else
  echo "the PDF print queue did not start: the printing test is skipped" >&2
  status=1
fi
# The suites must not depend on the order of their tests: they run shuffled, with a seed fixed by
# default so that a run can be repeated (GTEST_RANDOM_SEED=N tries another order).
GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="${GTEST_RANDOM_SEED:-20261212}" \
  ctest --test-dir build/win64 -j "$(nproc)" --timeout 600 --output-on-failure 2>&1 |
  tee build/win64-tests.log || status=1
summary build/win64-tests.log
tools/print_queue.sh stop

# The timing scripts, once each and briefly, so that none of them rots (their figures are read
# from full runs, not here; the benchmarks and timing programs ran above as "*_brief" tests).
step "timing scripts (brief runs)"
tools/layout.sh >/dev/null || status=1
tools/startup_time.sh 1 || status=1
tools/engine_vs_pyephem.sh --brief || status=1

if [ -x tools/fuzz.sh ]; then
  step "fuzzing (short runs)"
  tools/fuzz.sh "${NL_FUZZ_SECONDS:-30}" || status=1
fi

echo "== done in $(( $(date +%s) - start )) s"
echo "ctest: $all_passed passed, $all_failed failed"
exit $status
