#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz) and runs each for the given seconds
# (default 30). Findings are kept in build/fuzz/findings/<name>/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
dir="$root/build/fuzz"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DNL_FUZZERS=ON >/dev/null
list="$dir/fuzzers.txt"
# Fuzzers left out of the short runs (NL_FUZZ_SKIP, names separated by blanks). The picture
# decoder fuzzer drives Debian's stb_image, which the programs do not use on Windows (they decode
# through WIC); its JPEG path has faults of its own that a short run may or may not reach, so it
# runs only when asked for: NL_FUZZ_SKIP= tools/fuzz.sh 600.
skip=" ${NL_FUZZ_SKIP-image_decoder_fuzzer} "
targets=()
while IFS='|' read -r exe corpus; do
  [ -n "$exe" ] || continue
  [[ "$skip" == *" $(basename "$exe") "* ]] && continue
  targets+=("$(basename "$exe")")
done <"$list"
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzzers"
  exit 0
fi
cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"
# All fuzzers at once, one process each.
pids=()
names=()
while IFS='|' read -r exe corpus; do
  [ -n "$exe" ] || continue
  name="$(basename "$exe")"
  [[ "$skip" == *" $name "* ]] && { echo "-- $name skipped (NL_FUZZ_SKIP)"; continue; }
  work="$dir/findings/$name"
  mkdir -p "$work/corpus"
  seeds=()
  [ -n "$corpus" ] && [ -d "$corpus" ] && seeds+=("$corpus")
  echo "-- $name for ${seconds}s"
  (cd "$work" && "$exe" -max_total_time="$seconds" -print_final_stats=0 \
      "$work/corpus" "${seeds[@]}" >"$work/log.txt" 2>&1) &
  pids+=($!)
  names+=("$name")
done <"$list"
status=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "${names[$i]} found a crash:"
    tail -40 "$dir/findings/${names[$i]}/log.txt"
    status=1
  fi
done
exit $status
