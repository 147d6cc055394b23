# shellcheck shell=bash
# Sourced by the scripts that run Windows programs under Wine: a fresh,
# throw-away 64-bit Wine prefix, the same for each of them.

# Points Wine at an empty prefix in directory $1 for the rest of the script.
use_wine_prefix() {
  rm -rf "$1"
  export WINEPREFIX="$1" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}

# Creates the prefix, logging to $1; where that fails, prints why (for a
# SKIPPED line) and returns non-zero.
create_wine_prefix() {
  if ! timeout 300 wineboot --init >"$1" 2>&1; then
    echo "wineboot could not create a Wine prefix ($(tail -n 1 "$1" | tr -d '\r'))"
    return 1
  fi
}

# Wine's server outlives its programs: stops this prefix's one, then drops the prefix.
remove_wine_prefix() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
