#!/usr/bin/env bash
# Builds the variation table fuzzer with clang (libFuzzer, address and undefined-behaviour
# sanitizers) and runs it for a bounded number of inputs.
#   gridwright/core/fuzz/run_variation_fuzzer.sh [RUNS]   (default 200000)
# The build goes to build-fuzz/ at the top of the tree; findings stop the run with a
# non-zero status and leave a crash-* file there.
set -euo pipefail
core=$(cd "$(dirname "$0")/.." && pwd)
root=$(cd "$core/../.." && pwd)
runs=${1:-200000}
cxx=""
for c in clang++-14 clang++; do
  if command -v "$c" >/dev/null 2>&1; then cxx=$c; break; fi
done
if [ -z "$cxx" ]; then
  echo "clang++ not found; the fuzzer needs clang with libFuzzer" >&2
  exit 1
fi

out="$root/build-fuzz"
mkdir -p "$out/corpus"
"$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$core" "$core/fuzz/variation_fuzzer.cpp" \
  "$core/VariationTable.cpp" "$core/VariationFile.cpp" "$core/Numbers.cpp" "$core/FloatingPoint.cpp" \
  -o "$out/variation_fuzzer"

# Seeds: the test table, at the window's default point and at a point outside it.
printf '\xad\x23\x61\x33' | cat - "$core/tests/variation_out.dat" > "$out/corpus/seed-default"
printf '\x00\x0a\x00\x14' | cat - "$core/tests/variation_out.dat" > "$out/corpus/seed-outside"

cd "$out"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
"./variation_fuzzer" -runs="$runs" -max_len=4096 -seed=1 -print_final_stats=1 \
  "$out/corpus" >"$out/variation_fuzzer.log" 2>&1 || status=$?
grep -E "^(Done|stat::number_of_executed_units|==[0-9]+==|SUMMARY)" "$out/variation_fuzzer.log" || true
if [ "$status" -ne 0 ]; then
  tail -n 40 "$out/variation_fuzzer.log" >&2
  echo "variation fuzzer failed (status $status); log: $out/variation_fuzzer.log" >&2
fi
exit "$status"
