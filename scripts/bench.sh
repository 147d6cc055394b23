#!/usr/bin/env bash
# Builds the benchmarks (the `bench` preset) and prints their one table: each
# figure beside its floor, both measured in the same run, with the ratio and
# the goal. Figures are medians of BENCH_REPETITIONS runs (default 5).
# Extra arguments go to the benchmark program, e.g. --benchmark_filter=Dock.
# Usage: scripts/bench.sh [benchmark flags ...]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake --preset bench && cmake --build --preset bench; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
build/bench/bench/appbar_bench --benchmark_repetitions="${BENCH_REPETITIONS:-5}" "$@"
