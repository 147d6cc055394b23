#!/usr/bin/env bash
# Kills the demo with SIGKILL at random moments while it saves its settings,
# again and again, and checks after every kill that
#   - the next start reads the registry file (the program starts, error none),
#   - every stored value is one of the two values the alternating saves write,
#   - no more than the one temporary file of the save just killed lies beside
#     the registry file (the next save removes it).
# Usage: scripts/crash-safety.sh [KILLS]   (default 20; the test run uses it as is)
# Needs the native demo (preset default); builds it when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
report_name="crash safety"
source scripts/lib/report.sh

kills=${1:-20}
demo=build/default/demo/appbar-demo
work=build/crash-safety
key='[HKEY_CURRENT_USER\Software\AppBar]'

[ -x "$demo" ] || { cmake --preset default >/dev/null && cmake --build --preset default --target appbar-demo; }
rm -rf "$work"
mkdir -p "$work"

# Two settings that differ in most values, each reached from any stored
# state (a kill may leave one half saved): docked at the top, and floating
# with auto hide on and the other options off.
docked=('set AppBar1.AutoHide False' 'set AppBar1.AlwaysOnTop True' 'set AppBar1.Sliding.Enabled True'
  'set AppBar1.Placement bpTop')
floating=('set AppBar1.Placement bpFloat' 'set AppBar1.AutoHide True' 'set AppBar1.AlwaysOnTop False'
  'set AppBar1.Sliding.Enabled False')

# The values a complete save of each setting leaves.
{ echo start; printf '%s\n' "${docked[@]}"; echo close; } >"$work/docked.scenario"
{ cat "$work/docked.scenario"; echo start; printf '%s\n' "${floating[@]}"; echo close; } >"$work/floating.scenario"
"$demo" --script "$work/docked.scenario" --registry "$work/docked.reg" >/dev/null || fail "the docked setting cannot be saved"
"$demo" --script "$work/floating.scenario" --registry "$work/floating.reg" >/dev/null ||
  fail "the floating setting cannot be saved"

values_of() {  # the value lines of the demo's key
  tr -d '\r' <"$1" | awk -v key="$key" '/^\[/ { inside = ($0 == key); next } inside && /=/'
}
declare -A allowed=()
names=()
for reference in docked floating; do
  while IFS= read -r line; do
    name=${line%%=*}
    [ -n "${allowed[$name]+set}" ] || names+=("$name")
    allowed[$name]+="${line}"$'\n'
  done < <(values_of "$work/$reference.reg")
done
[ ${#names[@]} -ge 20 ] || fail "the reference saves hold ${#names[@]} values"

# The program that is killed: it flips between the two settings, saving at
# every close, for longer than any kill waits.
{
  echo start
  for _ in $(seq 200); do
    printf '%s\n' "${floating[@]}"
    echo restart
    printf '%s\n' "${docked[@]}"
    echo restart
  done
} >"$work/flip.scenario"
printf 'start\nexpect error none\n' >"$work/check.scenario"

registry="$work/registry.reg"
cp "$work/docked.reg" "$registry"
mid_save=0  # kills that left some values old and some new
mid_write=0  # kills that left a temporary file: the process died inside a write
for ((kill = 1; kill <= kills; kill++)); do
  "$demo" --script "$work/flip.scenario" --registry "$registry" >"$work/flip.out" 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 400 + 20)))"
  kill -KILL "$pid" 2>/dev/null || fail "kill $kill: the program ended before it was killed: $(cat "$work/flip.out")"
  wait "$pid" 2>/dev/null || true

  cp "$registry" "$work/after-kill.reg"
  "$demo" --script "$work/check.scenario" --registry "$work/after-kill.reg" >"$work/check.out" 2>&1 ||
    fail "kill $kill: the next start does not read the settings: $(cat "$work/check.out")"
  found=0
  while IFS= read -r line; do
    name=${line%%=*}
    [ -n "${allowed[$name]+set}" ] || fail "kill $kill: unexpected value $line"
    grep -qxF -- "$line" <<<"${allowed[$name]}" || fail "kill $kill: $line is neither the old nor the new value"
    found=$((found + 1))
  done < <(values_of "$registry")
  [ "$found" -eq ${#names[@]} ] || fail "kill $kill: $found of ${#names[@]} values are stored"
  temporaries=$(find "$work" -maxdepth 1 -name '.registry.reg.*.tmp' | wc -l)
  [ "$temporaries" -le 1 ] || fail "kill $kill: $temporaries temporary files lie beside the registry file"
  mid_write=$((mid_write + temporaries))
  cmp -s "$registry" "$work/docked.reg" || cmp -s "$registry" "$work/floating.reg" || mid_save=$((mid_save + 1))
done
echo "crash safety: $kills kills ($mid_save between the values of a save, $mid_write inside a file write);" \
  "the settings read back whole every time"
