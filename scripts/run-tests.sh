#!/usr/bin/env bash
# Builds and runs every test: the native suite (with a short soak of the
# demo), the demo killed while it saves, the fuzz targets for 2000
# inputs each (a SKIPPED line where clang cannot be installed), the same suite
# under the sanitizers, the Windows cross builds of everything above the
# simulated platform, and the Windows unit tests under Wine where Wine can run
# (a clear SKIPPED line where it cannot), the installed package taken by a
# program outside the tree (scripts/consumer-check.sh), and the demo end to end
# under Wine, driven by real X input (scripts/wine-e2e.sh), on a second monitor
# (scripts/wine-monitors.sh), recorded as it
# moves (scripts/wine-record.sh). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/report.sh
source scripts/lib/wine-prefix.sh

scripts/setup-deps.sh --wine --fuzz

step "native build and tests (preset default)"
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default

step "crash safety: the demo killed while it saves"
scripts/crash-safety.sh

step "fuzz targets, briefly (preset fuzz)"
scripts/fuzz.sh --brief

step "sanitizer build and tests (preset asan)"
cmake --preset asan >/dev/null
cmake --build --preset asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$PWD/tests/sanitizers/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --preset asan

for preset in windows-x64 windows-x86; do
  step "Windows cross build (preset $preset)"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

# The framework core's tests and the Win32 declaration check, built for
# x86-64 Windows, in a throw-away Wine prefix. No display is needed.
run_windows_tests_under_wine() {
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

step "Windows unit tests under Wine (preset windows-x64)"
run_windows_tests_under_wine

step "the installed package, taken by examples/consumer (presets default, windows-x64 and windows-x86)"
scripts/consumer-check.sh

step "demo end to end under Wine (preset windows-x64)"
scripts/wine-e2e.sh

step "the demo on a second monitor under Wine (preset windows-x64)"
scripts/wine-monitors.sh

step "the demo under real mouse and keyboard input under Wine: two bars, the keyboard, sizing at 144 DPI, Always on top (preset windows-x64)"
scripts/wine-interaction.sh

step "the demo moving under Wine, recorded as an animated picture (preset windows-x64)"
scripts/wine-record.sh

step "all tests passed"
