#!/usr/bin/env bash
# The demo's bar among others and under the user's hands, under Wine: the
# Windows demo (preset windows-x64) in a Wine desktop on Xvfb, driven by real
# X input through xdotool, in a fresh, throw-away Wine prefix; our window
# probe reads the real windows. Four checks, each with its own demos:
#  1. two demos docked left side by side; the outer one floated by a double
#     click gives its strip back, so the other moves to the edge, and docked
#     top from its menu spans the whole width;
#  2. Tab and Shift+Tab reach every check box, and Space ticks each;
#  3. at 144 DPI, sizing the bar docked top by 1-pixel steps keeps its edge
#     within one design step of the pointer, and letting go does not jump;
#  4. unticking "Always on top" with the mouse asks the window manager once,
#     or twice where Wine keeps the form above its owner, never in a nest;
#     and the window, the box and the saved value all say it is off.
# Screenshots and logs go to build/wine-interaction/.
# Prints a SKIPPED line and succeeds where Wine, Xvfb, xdotool or ImageMagick
# cannot run; exits non-zero when a check does not hold.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/wine-run.sh

out=build/wine-interaction
demo_exe=build/windows-x64/demo/appbar-demo.exe
probe_exe=build/windows-x64/tests/window-probe.exe
screen_width=1024
screen_height=768
form_class=TForm1
form_title="AppBar demo"

report_name="demo interaction under Wine"

require_tools wine wineboot wineserver Xvfb xdotool import
require_built "the preset windows-x64" "$demo_exe" "$probe_exe"

fresh_output "$out"
trap end_wine_session EXIT
start_wine_session "$out" "$screen_width" "$screen_height"

# The probe's report on the demo window of Wine process PID.
probe_process() { probe --process "$1" "$form_class" "$form_title"; }

# As expect_demo, for the demo window of Wine process PID.
#   expect_process PID WHAT PATTERN [SECONDS]
expect_process() {
  local process=$1 what=$2 pattern=$3 seconds=${4:-10}
  local deadline=$((SECONDS + seconds)) report
  while :; do
    report=$(probe_process "$process")
    grep -Eq -- "$pattern" <<<"$report" && return 0
    [ $SECONDS -lt $deadline ] || fail "$what: expected /$pattern/, got: $(tr '\n' ';' <<<"$report")"
    sleep 0.2
  done
}

# Starts a demo, logging to $out/NAME.log, and waits for a window of a process
# not in the list KNOWN (the Wine process ids of the demos shown already);
# sets started_process to its Wine process id.
#   start_demo NAME [KNOWN...]
started_process=""
start_demo() {
  local name=$1
  shift
  wine "$demo_exe" >"$out/$name.log" 2>&1 &
  local deadline=$((SECONDS + 120)) process known new
  while :; do
    new=""
    for process in $(probe --processes "$form_class" "$form_title" | sed -n 's/^process //p'); do
      new=$process
      for known; do [ "$known" != "$process" ] || new=""; done
      [ -z "$new" ] || break
    done
    if [ -n "$new" ]; then
      started_process=$new
      return 0
    fi
    [ $SECONDS -lt $deadline ] || fail "$name: its window did not appear within 120 s"
    sleep 0.5
  done
}

# Ends every program of the prefix and the Wine desktop, so the next check
# starts on a desktop of its own with no bar left registered.
end_wine_programs() {
  timeout 60 wineserver -k || true
  timeout 60 wineserver -w || true
}

# The demo's settings for the next start: the values its load reads before
# Placement (a missing value ends the load), with Always on top and PLACEMENT.
#   store_settings PLACEMENT
store_settings() {
  local key="HKCU\\Software\\AppBar"
  set_dwords "$key|WindowState|0" "$key|Left|240" "$key|Top|177" "$key|Right|562" "$key|Bottom|370" \
    "$key|Always on Top|1" "$key|Auto Hide|0" "$key|Placement|$1"
}

# Sets registry values "KEY|NAME|DWORD" for the next programs to start.
set_dwords() {
  local setting key name value
  for setting; do
    IFS='|' read -r key name value <<<"$setting"
    timeout 60 wine reg add "$key" /v "$name" /t REG_DWORD /d "$value" /f >>"$out/reg.log" 2>&1 ||
      fail "wine reg add $key /v $name failed"
  done
}

double_click() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1; }

left_strip="0 0 32 $screen_height"

# 1. Two demos side by side. The demo reads its settings from one registry
# key when it starts and writes them when it closes, so two demos running at
# once share nothing while they run. A docks left, then B next to it.
start_demo demo-a
a=$started_process
expect_process "$a" "A floating at start" '^window 240 177 [0-9]+ 370 caption yes toolwindow no '
choose_from_menu $((240 + 304)) $((177 + 141)) 0 0
expect_process "$a" "A docked left" "^window $left_strip caption no toolwindow yes "
start_demo demo-b "$a"
b=$started_process
expect_process "$b" "B floating at start" '^window 240 177 [0-9]+ 370 caption yes toolwindow no '
choose_from_menu $((240 + 304)) $((177 + 141)) 0 0
expect_process "$b" "B docked left, beside A" "^window 32 0 64 $screen_height caption no toolwindow yes "
expect_process "$a" "A still at the edge" "^window $left_strip caption no toolwindow yes "
screenshot two-docked-left
# A double click on the docked A floats it; its strip is given back, so B
# moves to the edge.
double_click 16 384
expect_process "$a" "A floated by a double click" '^window -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ caption yes toolwindow no '
expect_process "$b" "B moved to the edge A left" "^window $left_strip caption no toolwindow yes "
screenshot a-floated
choose_from_menu 16 700 1 0
expect_process "$b" "B docked top across the whole width" "^window 0 0 $screen_width 32 caption no toolwindow yes "
screenshot b-docked-top
echo "two demos: A floated gave its strip back, B moved to x 0 and docked top across 0-$screen_width"
end_wine_programs
start_wine_desktop "$out" "$screen_width" "$screen_height" || fail "after the two demos: $desktop_failure"

# 2. The keyboard. The demo floats where its layout puts it; a click on an
# empty spot of its client area activates it. Tab goes round the check
# boxes; Space on each ticks it and Space again unticks it; Shift+Tab goes
# round the other way.
store_settings 4
start_demo demo-keys
keys=$started_process
expect_process "$keys" "floating for the keyboard" '^window 240 177 [0-9]+ 370 caption yes toolwindow no '
xdotool mousemove $((240 + 304)) $((177 + 141)) click 1
expect_process "$keys" "activated by a click" '^thread movesize no active yes$'
focused() { probe_process "$keys" | sed -n 's/^focus //p'; }
box_state() { probe_process "$keys" | sed -n "s/^checkbox \"$1\" //p"; }
boxes=("Always on top" "Auto hide" "Sliding effect" "Don't slide on taskbar when Auto Hide")
forward=()
for _ in 1 2 3 4 5 6; do
  xdotool key Tab
  sleep 0.3
  forward+=("$(focused)")
done
echo "Tab moves the focus through: ${forward[*]}"
for box in "${boxes[@]}"; do
  printf '%s\n' "${forward[@]}" | grep -qxF "\"$box\"" || fail "Tab never reached the box \"$box\": ${forward[*]}"
done
screenshot keyboard-focus
# Space on each box in turn, reached by Tab.
for _ in "${boxes[@]}"; do
  box=$(focused)
  box=${box#\"}
  box=${box%\"}
  before=$(box_state "$box")
  [ -n "$before" ] || fail "the focus is on \"$box\", which is no check box"
  xdotool key space
  sleep 0.5
  after=$(box_state "$box")
  [ "$after" != "$before" ] || fail "Space left the box \"$box\" $before"
  if [ "$box" = "Always on top" ]; then
    # The box is the setting: the window leaves the topmost band with it.
    topmost=$([ "$after" = checked ] && echo yes || echo no)
    expect_process "$keys" "Space on \"Always on top\": the window follows" " topmost $topmost "
  fi
  xdotool key space
  sleep 0.5
  [ "$(box_state "$box")" = "$before" ] || fail "Space a second time did not bring the box \"$box\" back to $before"
  echo "Space ticks \"$box\": $before -> $after -> $before"
  xdotool key Tab
  sleep 0.3
done
# Shift+Tab retraces the way Tab went, backwards.
backward=("$(focused)")
for _ in 1 2 3 4 5; do
  xdotool key shift+Tab
  sleep 0.3
  backward+=("$(focused)")
done
echo "Shift+Tab moves the focus through: ${backward[*]}"
for i in 1 2 3 4 5; do
  [ "${backward[i]}" = "${forward[5 - i]}" ] ||
    fail "Shift+Tab went to ${backward[i]} where Tab had come from ${forward[5 - i]} (Tab: ${forward[*]}; Shift+Tab: ${backward[*]})"
done
end_wine_programs

# 3. Sizing at 144 DPI by 1-pixel steps. Docked top, the bar is 48 pixels
# (32 design units) thick; one design unit is 1.5 pixels.
set_dwords "HKCU\\Control Panel\\Desktop|LogPixels|144"
store_settings 1
start_wine_desktop "$out" "$screen_width" "$screen_height" || fail "at 144 DPI: $desktop_failure"
start_demo demo-144dpi
dpi=$started_process
expect_process "$dpi" "docked top at 144 DPI, 48 pixels thick" "^window 0 0 $screen_width 48 caption no toolwindow yes "
screenshot docked-top-144dpi
# One probe reads the window after each step: starting one for every read
# would take Wine a second or so.
mkfifo "$out/reader-in" "$out/reader-out"
timeout 600 wine "$probe_exe" --process "$dpi" --each-line "$form_class" "$form_title" \
  <"$out/reader-in" >"$out/reader-out" 2>>"$out/probe.log" &
reader_pid=$!
exec 3>"$out/reader-in" 4<"$out/reader-out"
bottom_edge() {
  local line
  echo >&3
  IFS= read -r -t 30 line <&4 || fail "the probe reading each step did not answer"
  line=${line%$'\r'}
  [[ $line =~ ^rect\ -?[0-9]+\ -?[0-9]+\ -?[0-9]+\ (-?[0-9]+)$ ]] || fail "the probe reading each step said: '$line'"
  echo "${BASH_REMATCH[1]}"
}
press_y=46
offset=$(($(bottom_edge) - press_y))
worst=0
steps=0
# The edge once it has kept still for a tenth of a second: X input reaches
# the demo a moment after xdotool returns, and the sizing follows.
settled_edge() {
  local edge previous
  previous=$(bottom_edge)
  while :; do
    sleep 0.1
    edge=$(bottom_edge)
    [ "$edge" != "$previous" ] || break
    previous=$edge
  done
  echo "$edge"
}
# Reads the edge, once still, after the pointer came to Y.
edge_follows() {
  local y=$1 edge distance
  edge=$(settled_edge)
  distance=$((edge - y - offset))
  distance=${distance#-}
  [ "$distance" -le 2 ] || fail "at 144 DPI the pointer at y $y left the bar's edge at $edge, more than one step off $((y + offset))"
  [ "$distance" -le "$worst" ] || worst=$distance
  steps=$((steps + 1))
  echo "$y $edge" >>"$out/sizing-steps.txt"
}
xdotool mousemove 500 "$press_y" mousedown 1
sleep 0.3
for _ in $(seq 10); do
  for y in $(seq $((press_y + 1)) 66) $(seq 65 -1 "$press_y"); do
    xdotool mousemove 500 "$y"
    edge_follows "$y"
  done
done
held=$(settled_edge)
xdotool mouseup 1
sleep 0.5
released=$(settled_edge)
exec 3>&- 4<&-
wait "$reader_pid" || true
[ "$released" = "$held" ] || fail "at 144 DPI letting go moved the bar's edge from $held to $released"
echo "at 144 DPI: $steps 1-pixel steps, the edge at most $worst px off the pointer; let go at $released without a jump"
screenshot sized-144dpi
end_wine_programs
set_dwords "HKCU\\Control Panel\\Desktop|LogPixels|96"

# 4. Unticking "Always on top" with the mouse, docked top. Wine's own trace of
# SetWindowPos counts the calls the click makes on the demo's window.
store_settings 1
start_wine_desktop "$out" "$screen_width" "$screen_height" || fail "for Always on top: $desktop_failure"
WINEDEBUG=+win wine "$demo_exe" >"$out/demo-topmost.log" 2>"$out/demo-topmost-trace.log" &
topmost_pid=$!
probe --wait 120000 "$form_class" "$form_title" >/dev/null || fail "for Always on top: the demo's window did not appear within 120 s"
expect_demo "docked top, always on top" "^window 0 0 $screen_width 32 caption no toolwindow yes topmost yes "
expect_demo "\"Always on top\" ticked" '^checkbox "Always on top" checked$'
report=$(probe "$form_class" "$form_title")
echo "before the untick: $(grep -E '^(window|handle)' <<<"$report" | tr '\n' ' ')"
handle=$(sed -n 's/^handle 0x\([0-9A-F]*\) .*/\1/p' <<<"$report" | tr 'A-F' 'a-f')
[ -n "$handle" ] || fail "the probe did not give the demo's window handle"
# The box at client 4,4, 97x17, inside the bar's 4-pixel frame.
xdotool mousemove 28 16
sleep 1
# Wine's trace: "NtUserSetWindowPos hwnd 0x2006e, after 0xfffffffffffffffe, ..."
traced_calls() { grep "NtUserSetWindowPos hwnd 0x$handle, after" "$out/demo-topmost-trace.log" || true; }
calls_before=$(traced_calls | grep -c . || true)
xdotool click 1
sleep 2
calls=$(traced_calls | tail -n +$((calls_before + 1)))
printf '%s\n' "$calls" >"$out/untick-setwindowpos.txt"
count=$(grep -c . <<<"$calls" || true)
notopmost=$(grep -Ec "after 0x(ffffffff)?fffffffe," <<<"$calls" || true)
echo "unticking \"Always on top\": $count SetWindowPos calls on the demo's window, $notopmost of them with HWND_NOTOPMOST"
# Wine keeps an owned window right above its owner; where the owner (the
# application's window, which shows nothing) lies right below the topmost
# band, the first request leaves the form in the band, the bar moves the
# owner to the bottom and asks once more. More would be calls nesting.
((notopmost >= 1 && notopmost <= 2 && count == notopmost)) ||
  fail "the untick made $count SetWindowPos calls on the window, $notopmost with HWND_NOTOPMOST, not one or two: $(tr '\n' ';' <<<"$calls")"
report=$(probe "$form_class" "$form_title")
echo "after the untick: $(grep -E '^(window|handle|checkbox "Always)' <<<"$report" | tr '\n' ' ')"
screenshot unticked-always-on-top
grep -q '^checkbox "Always on top" unchecked$' <<<"$report" || fail "the box \"Always on top\" is not unticked after the click"
grep -q ' topmost no ' <<<"$report" || fail "the window is still topmost after \"Always on top\" was unticked: $(head -n 1 <<<"$report")"
xdotool mousemove 400 16 click 3
await_popup_menu
xdotool mousemove $((menu_left + 40)) "$(menu_item_y 5 2)" click 1
probe --gone 10000 "$form_class" "$form_title" >/dev/null || fail "for Always on top: the demo's window is still shown after Close"
wait "$topmost_pid" || fail "for Always on top: the demo exited with status $?"
saved=$(timeout 60 wine reg query 'HKCU\Software\AppBar' /v 'Always on Top' 2>&1 | tr -d '\r' | grep 'Always on Top' || true)
[[ $saved =~ REG_(DWORD|BINARY)[[:space:]]+(0x0|00)$ ]] || fail "\"Always on Top\" was saved as on after the untick: '$saved'"
echo "the untick held: the window is not topmost, the box is unticked and \"Always on Top\" was saved off"

echo "demo interaction under Wine: all checks held; screenshots and logs in $out/"
