#!/usr/bin/env bash
# Builds and starts the demo program on the simulated desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
if [ ! -x build/default/demo/appbar-demo ]; then
  echo "The demo program does not exist yet: the component and its framework are built, the demo comes next." >&2
  echo "The simulated platform and its tests are in place: run scripts/run-tests.sh." >&2
  exit 1
fi
exec build/default/demo/appbar-demo "$@"
