#!/usr/bin/env bash
# Builds and runs every test: the native suite, the same suite under the
# sanitizers, and the Windows cross builds of everything above the simulated
# platform. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh

step() { printf '\n== %s\n' "$*"; }

step "native build and tests (preset default)"
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default

step "sanitizer build and tests (preset asan)"
cmake --preset asan >/dev/null
cmake --build --preset asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --preset asan

for preset in windows-x64 windows-x86; do
  step "Windows cross build (preset $preset)"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

step "all tests passed"
