#!/usr/bin/env bash
# The demo docked, auto-hidden, shown, undocked and restarted CYCLES times
# (default 5000) on the simulated desktop; fails when any window, timer,
# window-procedure thunk, GDI object, device context, menu or registry handle
# is left over at the end. The test run does a short one.
# Usage: scripts/soak.sh [CYCLES]
set -euo pipefail
cd "$(dirname "$0")/.."

cycles=${1:-5000}
case "$cycles" in
  "" | *[!0-9]* | 0) echo "usage: scripts/soak.sh [CYCLES]" >&2; exit 2 ;;
esac
cmake --preset default >/dev/null
cmake --build --preset default --target demo_tests
start=$(date +%s)
APPBAR_SOAK_CYCLES=$cycles build/default/tests/demo_tests --gtest_brief=1 --gtest_filter='SoakTest.*'
echo "soak: $cycles cycles in $(($(date +%s) - start)) s, nothing left over"
