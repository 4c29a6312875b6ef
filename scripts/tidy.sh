#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the programs' code,
# as the build in BUILD_DIR compiles it; fails on any finding.
# usage: scripts/tidy.sh BUILD_DIR [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR [JOBS]}" && pwd)
jobs=${2:-8}
# -w: the compiler's own warnings are the build's to give (GCC, -Werror).
run-clang-tidy-14 -p "$build" -j "$jobs" -quiet -extra-arg=-w "$root/(core|rewrite|widgets|viewer|manager|lylib)/" >"$build/tidy.log" 2>&1 || {
  grep -E 'warning:|error:' -A3 "$build/tidy.log" | sed 's/\x1b\[[0-9;]*m//g' >&2
  echo "clang-tidy found the above (the whole output: $build/tidy.log)" >&2
  exit 1
}
echo "clang-tidy: no findings"
