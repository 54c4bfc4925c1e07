#!/usr/bin/env bash
# Fails when a tracked C++ file is not formatted as .clang-format says (a dry run: nothing is
# changed). `tools/check_format.sh --fix` formats them in place.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$log"; then
  grep -E '^[^ ].*: (error|warning):' "$log" | cut -d: -f1 | sort -u | sed 's/^/unformatted: /'
  echo "run tools/check_format.sh --fix" >&2
  exit 1
fi
