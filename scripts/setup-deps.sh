#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, when they are missing.
# Usage: scripts/setup-deps.sh [--demo] [--wine] [--fuzz] [--reference] [extra-package ...]
#   --demo  only what the native build of the demo needs (scripts/run-demo.sh):
#           the compiler, CMake, Ninja, Cairo, zlib and a font; no cross
#           compilers, GoogleTest, benchmark library or lint tools.
#   --wine  also try to install Wine, which runs the Windows unit tests, and
#           what the demo's end-to-end run under Wine needs (a virtual X
#           server, X input, screenshots); those runs are skipped, not failed,
#           where they cannot be installed.
#   --fuzz  also try to install clang and its libFuzzer and sanitizer runtimes
#           for the fuzz targets (scripts/fuzz.sh), skipped where they cannot.
#   --reference  also install Doxygen, which builds the API reference
#           (scripts/reference.sh).
set -euo pipefail

demo_only=0
with_wine=0
with_fuzz=0
with_reference=0
while [ $# -gt 0 ]; do
  case "$1" in
    --demo) demo_only=1 ;;
    --wine) with_wine=1 ;;
    --fuzz) with_fuzz=1 ;;
    --reference) with_reference=1 ;;
    *) break ;;
  esac
  shift
done

# The demo's build: Cairo and a font draw the simulated desktop's pictures
# (show FILE.png); zlib checksums the chunks of the animated one.
demo_packages=(cmake ninja-build g++ pkg-config libcairo2-dev zlib1g-dev fonts-dejavu-core)
# The tests, benchmarks and cross builds besides. googletest: GoogleTest's
# sources, built with mingw-w64 for the Windows test program. The -posix
# compilers have the C++ threading library GoogleTest needs. The sources' form
# is checked with clang-format and shellcheck (scripts/lint.sh).
packages=("${demo_packages[@]}")
if [ $demo_only -eq 0 ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev googletest clang-format shellcheck
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix)
fi
# The API reference is only built by its own stage; a plain run needs no Doxygen.
if [ $with_reference -eq 1 ]; then packages+=(doxygen); fi
packages+=("$@")

missing_of() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
updated=0
apt_install() {
  if [ $updated -eq 0 ]; then
    "${sudo_cmd[@]}" apt-get update -qq
    updated=1
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "$@" >/dev/null
}

mapfile -t missing < <(missing_of "${packages[@]}")
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_install "${missing[@]}"
fi

if [ $with_fuzz -eq 1 ]; then
  # Debian 12's clang is version 14; its libFuzzer and sanitizer runtimes come apart.
  mapfile -t missing < <(missing_of clang libclang-rt-14-dev)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt_install --no-install-recommends "${missing[@]}" ||
      echo "Could not install ${missing[*]}; the fuzz targets will be skipped." >&2
  fi
fi

if [ $with_wine -eq 1 ]; then
  # 64-bit Wine only: the tests run the x86-64 build. Its recommended extras
  # (fonts, media, browser and .NET stand-ins) are not needed by console programs.
  mapfile -t missing < <(missing_of wine wine64)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt_install --no-install-recommends "${missing[@]}" ||
      echo "Could not install ${missing[*]}; the Windows unit tests will be skipped." >&2
  fi
  # The demo's end-to-end run: Xvfb for a display, xdotool for real input,
  # ImageMagick's import for screenshots; xwd (x11-apps) for the quick ones
  # of its recording, which ImageMagick assembles; and the fonts Wine draws
  # with (its own, with the caption buttons' symbols and the dialog fonts, and
  # metric stand-ins for the common Windows faces), so pictures show what a user sees.
  # Xephyr nests an X server with two screens side by side for the run on a
  # second monitor, which Xvfb alone cannot place.
  mapfile -t missing < <(missing_of xvfb xserver-xephyr xdotool imagemagick x11-apps fonts-wine fonts-liberation)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt_install --no-install-recommends "${missing[@]}" ||
      echo "Could not install ${missing[*]}; the demo's run under Wine will be skipped." >&2
  fi
fi
