#!/usr/bin/env bash
# Builds the fuzz target with clang and runs it for the given number of
# seconds from the committed seed corpus, with a fixed seed.
# usage: scripts/fuzz.sh SECONDS BUILD_DIR
set -euo pipefail
seconds=$1
build=$2
source=$(cd "$(dirname "$0")/.." && pwd)

cmake -S "$source/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

# New inputs go to a working corpus in the build; the committed seeds stay as they are.
mkdir -p "$build/corpus" "$build/artifacts"
cd "$build"
if ! ASAN_OPTIONS=detect_leaks=1 ./fuzz_library -seed=1 -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=4096 -max_len=65536 -artifact_prefix="$build/artifacts/" \
    "$build/corpus" "$source/tests/fuzz/corpus" >"$build/fuzz.log" 2>&1; then
  tail -n 80 "$build/fuzz.log"
  echo "The fuzzer found a failure; the input is in $build/artifacts/."
  exit 1
fi
grep -E '^Done [0-9]+ runs' "$build/fuzz.log"
