#!/usr/bin/env bash
# Builds the demo and starts it on the simulated desktop, driven from the
# terminal (type help). Arguments go to the demo: --script FILE runs a scenario.
# Installs only what the demo's build needs, and builds it alone (preset demo,
# no tests) in build/demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh --demo
cmake --preset demo >/dev/null
cmake --build --preset demo --target appbar-demo
exec build/demo/demo/appbar-demo "$@"
