# shellcheck shell=bash
# Sourced by the scripts that run the Windows demo under Wine and check what it
# does, from the top of the source tree: what they need installed and built,
# and their output folder; with their SKIPPED and FAILED lines (report.sh), the
# Wine prefix (wine-prefix.sh), the display and Wine desktop (wine-desktop.sh)
# and the demo's driving (wine-demo-driver.sh). The sourcing script sets
# report_name: what those lines name.
source scripts/lib/report.sh
source scripts/lib/wine-prefix.sh
source scripts/lib/wine-desktop.sh
source scripts/lib/wine-demo-driver.sh

# Skips the run unless every tool named is installed.
require_tools() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
}

# Fails unless every file named was built; PRESETS says which builds make them.
#   require_built PRESETS FILE...
require_built() {
  local presets=$1 built
  shift
  for built; do
    [ -f "$built" ] || fail "$built is missing: build $presets first"
  done
}

# Empties the output folder DIR and points Wine at a fresh prefix inside it.
fresh_output() {
  rm -rf "$1"
  mkdir -p "$1"
  use_wine_prefix "$PWD/$1/prefix"
}

# Removes what start_wine_session started and the prefix: for `trap ... EXIT`.
end_wine_session() {
  remove_wine_prefix
  stop_xvfb
}

# Saves the whole screen as the next numbered picture NAME in the output
# folder $out.
step_number=0
screenshot() {
  step_number=$((step_number + 1))
  import -window root "$out/$(printf '%02d' "$step_number")-$1.png"
}
