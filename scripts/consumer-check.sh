#!/usr/bin/env bash
# Takes AppBar as a project outside this tree does: installs the builds of the
# presets default, windows-x64 and windows-x86 into a temporary prefix each,
# then configures and builds examples/consumer against them with
# find_package, and runs it: natively on the simulated desktop, and the
# x86-64 one as a Windows program under Wine on a Wine desktop (a SKIPPED line
# where Wine, Xvfb or xdotool cannot run). The program exits with 0 only when its bar docked at the top.
# Exits non-zero when any step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
report_name="the installed package"
source scripts/lib/report.sh
source scripts/lib/wine-prefix.sh
source scripts/lib/wine-desktop.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/appbar-consumer.XXXXXX")
wine_used=0
cleanup() {
  if [ $wine_used -eq 1 ]; then remove_wine_prefix; fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

# Runs a command with its output in LOG; on failure shows the log's end.
#   logged LOG WHAT COMMAND...
logged() {
  local log=$1 what=$2
  shift 2
  if ! "$@" >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    fail "$what"
  fi
}

# Installs build/PRESET and builds the consumer against it; further
# arguments go to the consumer's configuration. Prints the program's path.
#   build_consumer PRESET [cmake-argument...]
build_consumer() {
  local preset=$1
  shift
  local dir=$work/$preset prefix=$work/$preset/prefix
  mkdir -p "$dir"
  [ -d "build/$preset" ] || fail "build/$preset is missing: build the preset $preset first"
  logged "$dir/install.log" "cmake --install build/$preset" cmake --install "build/$preset" --prefix "$prefix"
  # Everything under one folder of its own, so no header meets another library's.
  local top
  top=$(find "$prefix/include" -mindepth 1 -maxdepth 1 -printf '%f ')
  [ "$top" = "appbar " ] || fail "$preset: $prefix/include holds '$top', not only appbar/"
  logged "$dir/configure.log" "$preset: configuring examples/consumer" \
    cmake -S examples/consumer -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" "$@"
  logged "$dir/build.log" "$preset: building examples/consumer" cmake --build "$dir/build"
}

echo "native: install, find_package, build, run on the simulated desktop"
build_consumer default
native_exe=$work/default/build/appbar-consumer
"$native_exe" || fail "native: appbar-consumer exited with status $?"

echo "windows-x64: install, find_package, build, run under Wine"
build_consumer windows-x64 --toolchain "$PWD/cmake/toolchains/mingw-x86_64.cmake"
[ ! -e "$work/windows-x64/prefix/include/appbar/platform/sim" ] ||
  fail "windows-x64: the Windows package carries the simulated platform's headers"
windows_exe=$work/windows-x64/build/appbar-consumer.exe

# The i686 package builds the program too; Wine here runs x86-64 programs only.
echo "windows-x86: install, find_package, build"
build_consumer windows-x86 --toolchain "$PWD/cmake/toolchains/mingw-i686.cmake"

# Its SKIPPED line names the run under Wine alone: the other steps held.
skip_wine() {
  local report_name="the consumer under Wine"
  skip "$@"
}
for tool in wine wineboot wineserver Xvfb xdotool; do
  command -v "$tool" >/dev/null || skip_wine "$tool is not installed"
done
start_xvfb "$work" 1024 768 || skip_wine "$desktop_failure"
use_wine_prefix "$work/wine-prefix"
wine_used=1
reason=$(create_wine_prefix "$work/wineboot.log") || skip_wine "$reason"
start_wine_desktop "$work" 1024 768 || skip_wine "$desktop_failure"
status=0
timeout 60 wine "$windows_exe" 2>"$work/wine.log" | tr -d '\r' || status=$?
[ $status -eq 0 ] || fail "windows-x64: appbar-consumer.exe under Wine exited with status $status"
echo "the installed package: all steps held"
