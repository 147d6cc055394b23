#!/usr/bin/env bash
# Plays random sessions of the demo on the simulated desktop for SECONDS
# (default 1800), checking the invariants after every step, and prints how many
# sessions and steps it played and what broke: the first failing session of
# each invariant whole, shortened to a script for tests/scenarios/, the rest
# counted. Every failing session's script is kept in build/desk-sessions/.
# The seeds start at FIRST_SEED (default 1000, past the test run's).
# Usage: scripts/desk-sessions.sh [SECONDS [FIRST_SEED]]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-1800}
first=${2:-1000}
case "$seconds$first" in
  "" | *[!0-9]*) echo "usage: scripts/desk-sessions.sh [SECONDS [FIRST_SEED]]" >&2; exit 2 ;;
esac
[ "$seconds" -gt 0 ] || { echo "usage: scripts/desk-sessions.sh [SECONDS [FIRST_SEED]]" >&2; exit 2; }
cmake --preset default >/dev/null
cmake --build --preset default --target desk-sessions
rm -rf build/desk-sessions
build/default/tests/desk-sessions --seconds "$seconds" --seed "$first" --steps 60 --out build/desk-sessions
