#!/usr/bin/env bash
# Configures and builds both configurations: build/native (g++, sanitizers, the portable code and
# its tests) and build/win64 (MinGW-w64: everything, tests run through Wine). `bench` builds the
# native benchmarks and timing programs alone in Release (build/bench), the configuration their
# figures come from, so that none stops building there unnoticed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${NL_JOBS:-$(nproc)}"
what="${1:-all}"

if [ "$what" = all ] || [ "$what" = native ]; then
  echo "== building native (build/native)"
  cmake -S "$root" -B "$root/build/native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNL_SANITIZE=ON -DNL_BENCHMARKS=ON >/dev/null
  cmake --build "$root/build/native" -j "$jobs"
fi
if [ "$what" = all ] || [ "$what" = win64 ]; then
  echo "== building win64 (build/win64)"
  cmake -S "$root" -B "$root/build/win64" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/win64" -j "$jobs"
fi
if [ "$what" = bench ]; then
  echo "== building the native benchmarks and timing programs in Release (build/bench)"
  cmake -S "$root" -B "$root/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DNL_BENCHMARKS=ON >/dev/null
  cmake --build "$root/build/bench" -j "$jobs" --target timing_programs
fi
