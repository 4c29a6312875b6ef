#!/usr/bin/env bash
# Runs the whole test suite (as `make test` runs it, from builds made
# beforehand) RUNS times while stress-ng keeps every core of the machine
# busy, and prints each run's failures: a test that passes only on an idle
# machine fails here. CPUS, a list as taskset takes it (0,1 or 0-3), pins the
# suite to those cores; the load stays on all of them.
# Exits non-zero when any run failed. Each run's output stays in
# BUILD_DIR/test-load/.
# usage: scripts/test-load.sh BUILD_DIR RUNS [CPUS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
runs=$2
cpus=${3:-}
pin=()
if [ -n "$cpus" ]; then
  pin=(taskset -c "$cpus")
fi
# As many tests at once as `make test` starts on the cores the suite has.
jobs=$("${pin[@]}" nproc)
logs=$build/test-load
mkdir -p "$logs"

stress-ng --cpu "$(nproc)" --quiet &
load=$!
trap 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null || true' EXIT

echo "The suite ${runs} times${cpus:+ on cores $cpus}, $jobs tests at once, with stress-ng on all $(nproc) cores"
failed_runs=0
for run in $(seq 1 "$runs"); do
  log=$logs/run-$run.log
  status=0
  "${pin[@]}" ctest --test-dir "$build" -j "$jobs" --output-on-failure >"$log" 2>&1 || status=1
  "${pin[@]}" ctest --preset asan-unit -j "$jobs" >>"$log" 2>&1 || status=1
  # ctest lists the failed tests under this line; the window tests' own
  # lines say which check failed and why.
  failures=$(sed -n '/The following tests FAILED:/,/^Errors while running/p' "$log" | grep -E '^[[:space:]]+[0-9]+ - ' || true)
  if [ "$status" -eq 0 ]; then
    echo "run $run of $runs: passed"
  else
    failed_runs=$((failed_runs + 1))
    echo "run $run of $runs: FAILED (the whole output: $log)"
    echo "${failures:-  (no test named: see the output)}"
    grep -E '^FAIL ' "$log" | sed 's/^/    /' || true
  fi
done
echo "$((runs - failed_runs)) of $runs runs passed"
[ "$failed_runs" -eq 0 ]
