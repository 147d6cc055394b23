#!/usr/bin/env bash
# Takes AppBar as a project outside this tree does, three ways, each building
# the program of examples/consumer:
# - find_package: installs the builds of the presets default, windows-x64 and
#   windows-x86 into a temporary prefix each (checking every header the
#   package's headers include is in it) and builds examples/consumer against
#   them; a Debug build of the libraries installed beside the default one must
#   be linked by a Debug consumer, and not by a Release one;
# - add_subdirectory (examples/consumer-subdirectory), natively and for
#   Windows x86-64;
# - FetchContent from an archive of the tracked files
#   (examples/consumer-fetchcontent).
# The last two must hold AppBar's libraries alone (no test, demo or GoogleTest
# target) and compile the program without AppBar's own flags. Each native
# program runs on the simulated desktop; the x86-64 find_package one runs as a
# Windows program under Wine on a Wine desktop (a SKIPPED line where Wine,
# Xvfb or xdotool cannot run). A program exits with 0 only when its bar docked
# at the top.
# Exits non-zero when any step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
report_name="the consumers"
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

# Builds examples/plain-win32 against the installed package of PRESET (see
# build_consumer) into $work/plain-PRESET/build; further arguments go to its
# configuration.
#   build_plain_example PRESET [cmake-argument...]
build_plain_example() {
  local preset=$1
  shift
  local dir=$work/plain-$preset
  logged "$dir.configure.log" "$preset: configuring examples/plain-win32" \
    cmake -S examples/plain-win32 -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$work/$preset/prefix" "$@"
  logged "$dir.build.log" "$preset: building examples/plain-win32" cmake --build "$dir/build"
}

# Every header the package's headers include is in the package.
#   check_included_headers PREFIX
check_included_headers() {
  local root=$1/include/appbar header included
  while IFS= read -r header; do
    while IFS= read -r included; do
      [ -e "$root/$included" ] || [ -e "$(dirname "$header")/$included" ] ||
        fail "the installed ${header#"$root"/} includes $included, which is not installed"
    done < <(sed -n 's/^#include "\(.*\)"$/\1/p' "$header")
  done < <(find "$root" -name '*.h')
}

# Builds examples/consumer-KIND, which takes AppBar's sources in (KIND is
# subdirectory or fetchcontent), into $work/NAME/build; further arguments go
# to its configuration. Then checks the build holds AppBar's libraries alone.
#   build_source_consumer NAME KIND [cmake-argument...]
build_source_consumer() {
  local name=$1 kind=$2
  shift 2
  local dir=$work/$name
  mkdir -p "$dir"
  logged "$dir/configure.log" "$name: configuring examples/consumer-$kind" \
    cmake -S "examples/consumer-$kind" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
  # What the build can make, by file or target name.
  local targets extra
  targets=$(ninja -C "$dir/build" -t targets all | sed 's/: .*//; s,.*/,,' | sort -u) ||
    fail "$name: cannot list the build's targets"
  grep -qxE 'appbar-consumer(\.exe)?' <<<"$targets" || fail "$name: the build has no target appbar-consumer"
  local programs='appbar-demo|demo_[a-z_]+|[a-z_]+_tests|desk-sessions|readme-program|plain-win32-run|window-probe|unicode-settings(-ansi)?'
  extra=$(grep -xE "(lib)?($programs|gtest[a-z_]*|gmock[a-z_]*)(\.exe|\.a)?" <<<"$targets" | tr '\n' ' ') || true
  [ -z "$extra" ] || fail "$name: taking AppBar in brought its tests, demo or GoogleTest along: $extra"
  # A configured folder of AppBar's tests has CMakeFiles in it; its sources have not.
  local configured_tests
  configured_tests=$(find "$dir/build" -path '*/tests/CMakeFiles' -print -quit)
  [ -z "$configured_tests" ] || fail "$name: the build configured AppBar's tests (${configured_tests%/CMakeFiles})"
  # The program is compiled and linked with its own flags, not AppBar's: its
  # compile and link lines, each ending in a space so a flag matches whole.
  local commands flag
  commands=$(ninja -C "$dir/build" -t commands appbar-consumer | grep -E 'Consumer\.cpp|-o appbar-consumer' |
    sed 's/$/ /')
  [ -n "$commands" ] || fail "$name: ninja shows no command that builds appbar-consumer"
  for flag in -Wall -Wextra -Wpedantic -DNOMINMAX -DWIN32_LEAN_AND_MEAN -DSTRICT -static-libstdc++; do
    ! grep -qF -- " $flag " <<<"$commands" || fail "$name: AppBar's flag $flag reached the program's build"
  done
  logged "$dir/build.log" "$name: building examples/consumer-$kind" cmake --build "$dir/build"
}

echo "native: install, find_package, build, run on the simulated desktop"
build_consumer default
check_included_headers "$work/default/prefix"
native_exe=$work/default/build/appbar-consumer
"$native_exe" || fail "native: appbar-consumer exited with status $?"

echo "native: examples/plain-win32 against the package, build"
build_plain_example default

# Installed into the same prefix, a Debug build of the libraries sits beside
# the default one: a Debug consumer links the Debug libraries (names ending
# in d), an optimised one the others.
echo "native: a Debug build installed beside the default one, taken by a Debug and a Release consumer"
logged "$work/debug-configure.log" "configuring a Debug build of the libraries" \
  cmake -S . -B "$work/debug" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAPPBAR_TESTS=OFF -DAPPBAR_DEMO=OFF
logged "$work/debug-build.log" "building the Debug libraries" cmake --build "$work/debug"
logged "$work/debug-install.log" "installing the Debug libraries" \
  cmake --install "$work/debug" --prefix "$work/default/prefix"
for config in Debug Release; do
  dir=$work/consumer-$config
  logged "$dir.configure.log" "$config: configuring examples/consumer" \
    cmake -S examples/consumer -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$config" -DCMAKE_PREFIX_PATH="$work/default/prefix"
  link=$(ninja -C "$dir" -t commands appbar-consumer | grep -e '-o appbar-consumer')
  if [ "$config" = Debug ]; then wanted=libappbard.a unwanted=libappbar.a; else wanted=libappbar.a unwanted=libappbard.a; fi
  if ! grep -qF "/$wanted" <<<"$link" || grep -qF "/$unwanted" <<<"$link"; then
    fail "$config: examples/consumer does not link $wanted alone: $link"
  fi
  logged "$dir.build.log" "$config: building examples/consumer" cmake --build "$dir"
  "$dir/appbar-consumer" || fail "$config: appbar-consumer exited with status $?"
done

echo "native: AppBar's source tree as a subdirectory, build, run on the simulated desktop"
build_source_consumer subdirectory subdirectory
"$work/subdirectory/build/appbar-consumer" || fail "subdirectory: appbar-consumer exited with status $?"

# The archive holds the tracked files as they are in the working tree.
echo "native: AppBar fetched from a source archive with FetchContent, build, run on the simulated desktop"
archive=$work/appbar-source.tar.gz
git ls-files -z | tar --null -T - --transform 's,^,appbar/,' -czf "$archive" ||
  fail "cannot archive the tracked files"
build_source_consumer fetchcontent fetchcontent -DAPPBAR_URL="file://$archive"
"$work/fetchcontent/build/appbar-consumer" || fail "fetchcontent: appbar-consumer exited with status $?"

echo "windows-x64: install, find_package, build, run under Wine"
build_consumer windows-x64 --toolchain "$PWD/cmake/toolchains/mingw-x86_64.cmake"
[ ! -e "$work/windows-x64/prefix/include/appbar/platform/sim" ] ||
  fail "windows-x64: the Windows package carries the simulated platform's headers"
windows_exe=$work/windows-x64/build/appbar-consumer.exe

echo "windows-x64: examples/plain-win32 against the package, build"
build_plain_example windows-x64 --toolchain "$PWD/cmake/toolchains/mingw-x86_64.cmake"
plain_exe=$work/plain-windows-x64/build/plain-bar.exe

echo "windows-x64: AppBar's source tree as a subdirectory, build"
build_source_consumer windows-x64-subdirectory subdirectory --toolchain "$PWD/cmake/toolchains/mingw-x86_64.cmake"
[ -f "$work/windows-x64-subdirectory/build/appbar-consumer.exe" ] ||
  fail "windows-x64-subdirectory: no appbar-consumer.exe was built"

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

# examples/plain-win32 as a person uses it: at the first start it hides on the
# right edge, comes out when the mouse touches the edge, and saves on Alt+F4
# to PlainBar.ini in the user's application-data folder. Started again after
# the file says left, shown, 48 wide, it docks there and saves that again
# (Wine's shell leaves a bar's strip in the work area: only the window is checked).
echo "windows-x64: examples/plain-win32 under Wine, driven by the mouse and keyboard"
probe_exe=build/windows-x64/tests/window-probe.exe
[ -f "$probe_exe" ] || fail "$probe_exe is missing: build the preset windows-x64 first"
plain_probe() { timeout 150 wine "$probe_exe" "$@" PlainBarWindow "Plain bar" 2>>"$work/probe.log" | tr -d '\r'; }
# Polls the window until a line the probe prints matches PATTERN, for 10 s.
expect_plain() {
  local what=$1 pattern=$2 deadline=$((SECONDS + 10)) report
  while :; do
    report=$(plain_probe)
    grep -Eq -- "$pattern" <<<"$report" && return 0
    [ $SECONDS -lt $deadline ] || fail "plain-win32 $what: expected /$pattern/, got: $(tr '\n' ';' <<<"$report")"
    sleep 0.2
  done
}
start_plain() {
  wine "$plain_exe" >>"$work/plain.log" 2>&1 &
  plain_pid=$!
  plain_probe --wait 60000 >/dev/null || fail "plain-win32: its window did not appear within 60 s"
}
# Clicks the bar at X Y, which activates it, and closes it with Alt+F4.
close_plain() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.3
  xdotool key alt+F4
  plain_probe --gone 10000 >/dev/null || fail "plain-win32: its window is still shown after Alt+F4"
  wait "$plain_pid" || fail "plain-win32 exited with status $?"
}
plain_settings() {
  local file
  file=$(find "$WINEPREFIX/drive_c/users" -name PlainBar.ini -print -quit)
  [ -n "$file" ] || fail "plain-win32: no PlainBar.ini in the user's folders"
  echo "$file"
}
start_plain
# Active at first, the bar stays out; another window activated, it hides.
expect_plain "at the first start" '^window 992 0 1024 768 caption no toolwindow yes topmost yes '
# A click on Wine's desktop now and then leaves the activation where it was:
# clicked again until the bar is no longer the active window.
for _ in 1 2 3; do
  xdotool mousemove 500 400 click 1
  sleep 0.5
  grep -q '^thread movesize no active no' <<<"$(plain_probe)" && break
done
expect_plain "once the desktop was clicked" '^window 1022 0 1054 768 caption no toolwindow yes topmost yes '
xdotool mousemove 1023 384
expect_plain "under the mouse" '^window 992 0 1024 768 caption no toolwindow yes '
close_plain 1008 384
settings=$(plain_settings)
tr -d '\r' <"$settings" | grep -qx 'Placement=2' || fail "plain-win32: the right edge is not saved: $(cat "$settings")"
tr -d '\r' <"$settings" | grep -qx 'Auto Hide=1' || fail "plain-win32: auto-hide is not saved: $(cat "$settings")"
printf '[Bar]\r\nPlacement=0\r\nAuto Hide=0\r\nDocking Width=48\r\n' >"$settings"
start_plain
expect_plain "started again" '^window 0 0 48 768 caption no toolwindow yes topmost yes '
close_plain 24 384
tr -d '\r' <"$settings" | grep -qx 'Placement=0' || fail "plain-win32: the left edge is not saved again: $(cat "$settings")"
echo "the consumers: all steps held"
