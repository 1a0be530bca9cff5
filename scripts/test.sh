#!/usr/bin/env bash
# Builds everything and runs every test.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   the cores and command-line programs with the
#                                address and undefined-behaviour sanitizers, in build-sanitize/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"

if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-sanitize"
  "$root/scripts/build.sh" "$dir" -DSANITIZE=ON -DBUILD_GUI=OFF -DBUILD_BENCH=OFF -DWARNINGS_AS_ERRORS=ON
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  dir="$root/build"
  "$root/scripts/build.sh" "$dir" -DWARNINGS_AS_ERRORS=ON
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
