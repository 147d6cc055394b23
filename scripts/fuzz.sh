#!/usr/bin/env bash
# Runs the fuzz targets (preset fuzz: libFuzzer, AddressSanitizer, UBSan):
# the registry file's reader, INI files and the profile functions, stored
# layouts read into a form with TAppBar, and the scenario reader.
#   scripts/fuzz.sh [SECONDS]   each target for SECONDS (default 60), growing
#                               its corpus in build/fuzz-corpus/TARGET
#   scripts/fuzz.sh --brief     each target for a fixed number of inputs from
#                               its seeds alone (the test run)
# Either way every input in fuzz/regressions/TARGET runs first. Seeds are the
# project's own files (the demo's layout, the scenario scripts, settings the
# demo saved in fuzz/seeds/). A crash leaves its input in build/fuzz-crashes/;
# once fixed, it belongs in fuzz/regressions/TARGET/.
# Prints a SKIPPED line and succeeds where clang or its fuzzer runtime cannot
# be installed; exits non-zero when a target fails.
set -euo pipefail
cd "$(dirname "$0")/.."
report_name="fuzz targets"
source scripts/lib/report.sh

brief=0
seconds=60
case "${1:-}" in
  --brief) brief=1 ;;
  "") ;;
  *[!0-9]* | 0) echo "usage: scripts/fuzz.sh [SECONDS] | --brief" >&2; exit 2 ;;
  *) seconds=$1 ;;
esac
brief_runs=2000

scripts/setup-deps.sh --fuzz
command -v clang++ >/dev/null || skip "clang++ is not installed"
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
  clang++ -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - 2>/dev/null ||
  skip "clang cannot link libFuzzer (is libclang-rt-14-dev installed?)"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# Sets seeds to the seed files of the target named.
seeds_of() {
  case "$1" in
    registry_file_fuzz) seeds=(fuzz/seeds/registry_file/*) ;;
    profile_fuzz) seeds=(fuzz/seeds/profile/*) ;;
    layout_fuzz) seeds=(demo/Main.layout) ;;
    scenario_fuzz) seeds=(tests/scenarios/*.scenario tests/wine/steps.scenario) ;;
  esac
}

crashes=build/fuzz-crashes
mkdir -p "$crashes"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in registry_file_fuzz profile_fuzz layout_fuzz scenario_fuzz; do
  binary=build/fuzz/fuzz/$target
  regressions=(fuzz/regressions/"$target"/*)
  if [ -e "${regressions[0]}" ]; then
    "$binary" "${regressions[@]}" >"$crashes/$target.regressions.log" 2>&1 ||
      { cat "$crashes/$target.regressions.log" >&2; echo "FAILED: $target: a regression input fails again" >&2; exit 1; }
  fi
  if [ $brief -eq 1 ]; then
    corpus=$(mktemp -d)
    limit=(-runs="$brief_runs" -seed=1)
  else
    corpus=build/fuzz-corpus/$target
    limit=(-max_total_time="$seconds")
  fi
  mkdir -p "$corpus"
  seeds_of "$target"
  cp "${seeds[@]}" "$corpus/"
  log=$crashes/$target.log
  status=0
  "$binary" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -max_len=16384 -artifact_prefix="$crashes/$target-" \
    "$corpus" >"$log" 2>&1 || status=$?
  [ $brief -eq 1 ] && rm -rf "$corpus"
  if [ $status -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "FAILED: $target (exit status $status); its input is in $crashes/" >&2
    exit 1
  fi
  echo "$target: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second\(s\)' "$log" | tail -n 1)"
done
