#!/usr/bin/env bash
# Builds and runs every test: the native suite (with a short soak of the
# demo), the demo killed while it saves, the fuzz targets for 2000
# inputs each (a SKIPPED line where clang cannot be installed), the same suite
# under the sanitizers, the Windows cross builds of everything above the
# simulated platform, and the Windows unit tests under Wine where Wine can run
# (a clear SKIPPED line where it cannot), AppBar taken by a program outside
# the tree as an installed package, a subdirectory and with FetchContent
# (scripts/consumer-check.sh), and the demo end to end
# under Wine, driven by real X input (scripts/wine-e2e.sh), on a second monitor
# (scripts/wine-monitors.sh), recorded as it
# moves (scripts/wine-record.sh); the API reference is built with every
# public member documented (scripts/reference.sh); last the C++ layout and
# the scripts are checked (scripts/lint.sh). Exits non-zero on any failure.
# Usage: scripts/run-tests.sh [STAGE...]   the stages named, in that order
#                                          (default: all of them)
#        scripts/run-tests.sh --list       the stages, one a line
# A stage builds the presets it needs that this run has not built yet.
# An unknown stage is an error (exit status 2).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/report.sh
source scripts/lib/wine-prefix.sh

# Every stage, in the order of a whole run, and what each runs.
all_stages=(native crash fuzz sanitizers windows wine-unit consumer wine-e2e wine-monitors wine-interaction
  wine-record reference lint)
declare -A about=(
  [native]="native build and tests (preset default)"
  [crash]="the demo killed while it saves (scripts/crash-safety.sh)"
  [fuzz]="the fuzz targets, briefly (scripts/fuzz.sh --brief)"
  [sanitizers]="sanitizer build and tests (preset asan)"
  [windows]="Windows cross builds (presets windows-x64 and windows-x86)"
  [wine-unit]="Windows unit tests under Wine (preset windows-x64)"
  [consumer]="AppBar in a program outside the tree: find_package, add_subdirectory, FetchContent (scripts/consumer-check.sh)"
  [wine-e2e]="demo end to end under Wine (scripts/wine-e2e.sh)"
  [wine-monitors]="the demo on a second monitor under Wine (scripts/wine-monitors.sh)"
  [wine-interaction]="the demo under real mouse and keyboard input under Wine (scripts/wine-interaction.sh)"
  [wine-record]="the demo moving under Wine, recorded (scripts/wine-record.sh)"
  [reference]="the API reference, every member documented (scripts/reference.sh)"
  [lint]="the C++ layout and shellcheck on the scripts (scripts/lint.sh)"
)

list_stages() {
  local stage
  for stage in "${all_stages[@]}"; do
    printf '%-17s %s\n' "$stage" "${about[$stage]}"
  done
}

case "${1:-}" in
  --list) list_stages; exit 0 ;;
  -h | --help) sed -n '2,/^set -euo/p' scripts/run-tests.sh | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
esac
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
  if [ -z "${about[$stage]+set}" ]; then
    echo "unknown stage '$stage'; the stages are:" >&2
    list_stages >&2
    exit 2
  fi
done

# Wine, clang for the fuzz targets and Doxygen for the reference, only where a
# chosen stage uses them.
declare -A setup_flag=()
for stage in "${stages[@]}"; do
  case "$stage" in
    wine-* | consumer) setup_flag[--wine]=1 ;;
    fuzz) setup_flag[--fuzz]=1 ;;
    reference) setup_flag[--reference]=1 ;;
  esac
done
scripts/setup-deps.sh "${!setup_flag[@]}"

# Configures and builds the presets named, each once a run.
declare -A built=()
build_presets() {
  local preset
  for preset; do
    [ -z "${built[$preset]+set}" ] || continue
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    built[$preset]=1
  done
}

stage_native() {
  step "native build and tests (preset default)"
  build_presets default
  ctest --preset default
}

stage_crash() {
  step "crash safety: the demo killed while it saves"
  scripts/crash-safety.sh
}

stage_fuzz() {
  step "fuzz targets, briefly (preset fuzz)"
  scripts/fuzz.sh --brief
}

stage_sanitizers() {
  step "sanitizer build and tests (preset asan)"
  build_presets asan
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$PWD/tests/sanitizers/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --preset asan
}

stage_windows() {
  local preset
  for preset in windows-x64 windows-x86; do
    step "Windows cross build (preset $preset)"
    build_presets "$preset"
  done
}

# The framework core's tests and the Win32 declaration check, built for
# x86-64 Windows, in a throw-away Wine prefix. No display is needed.
stage_wine_unit() {
  step "Windows unit tests under Wine (preset windows-x64)"
  build_presets windows-x64
  local exe=build/windows-x64/tests/forms_core_tests.exe
  local skipped="SKIPPED: Windows unit tests under Wine"
  if ! command -v wine >/dev/null || ! command -v wineboot >/dev/null; then
    echo "$skipped: wine is not installed"
    return 0
  fi
  use_wine_prefix "$PWD/build/windows-x64/wine-prefix"
  trap remove_wine_prefix EXIT
  local reason
  if ! reason=$(create_wine_prefix build/windows-x64/wineboot.log); then
    echo "$skipped: $reason"
    return 0
  fi
  local status=0
  timeout 300 wine "$exe" --gtest_brief=1 2>&1 | tr -d '\r' || status=$?
  if [ "$status" -ne 0 ]; then
    echo "Windows unit tests under Wine failed (exit status $status)" >&2
    return 1
  fi
}

stage_consumer() {
  step "AppBar taken by a program outside the tree: find_package (presets default, windows-x64 and windows-x86), add_subdirectory, FetchContent"
  build_presets default windows-x64 windows-x86
  scripts/consumer-check.sh
}

stage_wine_e2e() {
  step "demo end to end under Wine (preset windows-x64)"
  build_presets default windows-x64
  scripts/wine-e2e.sh
}

stage_wine_monitors() {
  step "the demo on a second monitor under Wine (preset windows-x64)"
  build_presets windows-x64
  scripts/wine-monitors.sh
}

stage_wine_interaction() {
  step "the demo under real mouse and keyboard input under Wine: two bars, the keyboard, sizing at 144 DPI, Always on top (preset windows-x64)"
  build_presets windows-x64
  scripts/wine-interaction.sh
}

stage_wine_record() {
  step "the demo moving under Wine, recorded as an animated picture (preset windows-x64)"
  build_presets default windows-x64
  scripts/wine-record.sh
}

stage_reference() {
  step "API reference with Doxygen: fails on an undocumented member (build/reference/html)"
  scripts/reference.sh
}

stage_lint() {
  step "lint: the C++ layout (.clang-format) and shellcheck on the scripts"
  scripts/lint.sh
}

for stage in "${stages[@]}"; do
  case "$stage" in
    native) stage_native ;;
    crash) stage_crash ;;
    fuzz) stage_fuzz ;;
    sanitizers) stage_sanitizers ;;
    windows) stage_windows ;;
    wine-unit) stage_wine_unit ;;
    consumer) stage_consumer ;;
    wine-e2e) stage_wine_e2e ;;
    wine-monitors) stage_wine_monitors ;;
    wine-interaction) stage_wine_interaction ;;
    wine-record) stage_wine_record ;;
    reference) stage_reference ;;
    lint) stage_lint ;;
  esac
done

if [ $# -eq 0 ]; then step "all tests passed"; else step "the stages passed: ${stages[*]}"; fi
