#!/usr/bin/env bash
# Builds the benchmarks (the `bench` preset) and prints their one table: each
# figure beside its floor, both measured in the same run, with the ratio and
# the goal. Figures are medians of BENCH_REPETITIONS runs (default 5). The
# table ends with the slide under Wine (scripts/wine-slide.sh, on the Windows
# demo of preset windows-x64), or a SKIPPED line where Wine cannot run it.
# Extra arguments go to the benchmark program, e.g. --benchmark_filter=Dock.
# Usage: scripts/bench.sh [benchmark flags ...]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh --wine
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for preset in bench windows-x64; do
  if ! { cmake --preset "$preset" && cmake --build --preset "$preset"; } >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
done
build/bench/bench/appbar_bench --benchmark_repetitions="${BENCH_REPETITIONS:-5}" "$@"
scripts/wine-slide.sh
