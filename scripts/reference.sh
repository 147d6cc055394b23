#!/usr/bin/env bash
# Builds the API reference of the installed headers of the bar and of its form
# framework with Doxygen (docs/Doxyfile) into build/reference/html (open
# index.html there). Fails on any warning Doxygen gives, an undocumented public
# or protected member among them, and lists the warnings. Needs doxygen
# (scripts/setup-deps.sh installs it).
# Usage: scripts/reference.sh
set -euo pipefail
cd "$(dirname "$0")/.."
report_name="reference"
source scripts/lib/report.sh

command -v doxygen >/dev/null || fail "doxygen is not installed (scripts/setup-deps.sh installs it)"

out=build/reference
rm -rf "$out/html"
mkdir -p "$out/include/AppBar"
# Version.h as the build writes it (AppBar/CMakeLists.txt), from project(VERSION).
version=$(sed -n 's/^project(AppBar VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no project(AppBar VERSION x.y.z) in CMakeLists.txt"
IFS=. read -r major minor patch <<<"$version"
sed -e "s/@PROJECT_VERSION_MAJOR@/$major/g" -e "s/@PROJECT_VERSION_MINOR@/$minor/g" \
  -e "s/@PROJECT_VERSION_PATCH@/$patch/g" AppBar/Version.h.in >"$out/include/AppBar/Version.h"

: >"$out/warnings.log"
status=0
doxygen docs/Doxyfile || status=$?
if [ -s "$out/warnings.log" ] || [ "$status" -ne 0 ]; then
  cat "$out/warnings.log" >&2
  fail "Doxygen warned ($(grep -cE ': (warning|error):' "$out/warnings.log" || true) warnings above)"
fi
echo "reference: $out/html/index.html, every member documented"
