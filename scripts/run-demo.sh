#!/usr/bin/env bash
# Builds the demo and starts it on the simulated desktop, driven from the
# terminal (type help). Arguments go to the demo: --script FILE runs a scenario.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target appbar-demo
exec build/default/demo/appbar-demo "$@"
