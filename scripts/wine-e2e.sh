#!/usr/bin/env bash
# The demo end to end under Wine: appbar-demo.exe (preset windows-x64) in a
# Wine desktop with a taskbar on Xvfb, driven by real X input through xdotool,
# in a fresh, throw-away Wine prefix. Each step is checked against the real
# window, read by our window probe, and saved as a screenshot in
# build/wine-e2e/; after closing, the settings Wine's registry holds are
# compared with what the same steps write on the simulated desktop
# (tests/wine/steps.scenario, run by the native demo of preset default).
# Then a program with the demo's manifest saves settings under a registry key
# whose name is not ASCII, read back with wine reg, and the demo runs once
# more at 144 DPI.
# Prints a SKIPPED line and succeeds where Wine, Xvfb, xdotool or ImageMagick
# cannot run; exits non-zero when a check does not hold.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/wine-run.sh

out=build/wine-e2e
demo_exe=build/windows-x64/demo/appbar-demo.exe
probe_exe=build/windows-x64/tests/window-probe.exe
unicode_exe=build/windows-x64/tests/unicode-settings.exe
unicode_ansi_exe=build/windows-x64/tests/unicode-settings-ansi.exe
sim_demo=build/default/demo/appbar-demo
scenario=tests/wine/steps.scenario
screen_width=1024
screen_height=768

report_name="demo end to end under Wine"

require_tools wine wineboot wineserver Xvfb xdotool import
require_built "the presets windows-x64 and default" "$demo_exe" "$probe_exe" "$unicode_exe" "$unicode_ansi_exe" "$sim_demo"

fresh_output "$out"
demo_pid=""
trap end_wine_session EXIT
start_wine_session "$out" "$screen_width" "$screen_height"

# Fails unless the window "L T R B" contains the point and lies at least partly on the screen.
expect_under_cursor() {
  local what=$1 x=$2 y=$3
  local -a r
  read -r -a r <<<"$(demo_rect)"
  ((r[0] <= x && x < r[2] && r[1] <= y && y < r[3])) || fail "$what: the window ${r[*]} is not under the cursor at $x $y"
  ((r[2] > 0 && r[0] < screen_width && r[3] > 0 && r[1] < screen_height)) ||
    fail "$what: the window ${r[*]} is off the screen"
}

# Presses on the bar docked left and moves into the screen, the first move
# FIRST pixels; the bar must come off under the cursor at once, follow it, and
# float when the button is let go, with the move loop over and the form active.
drag_off_left_edge() {
  local first=$1
  local what="dragged off the left edge, first move $first px"
  xdotool mousemove 16 384 mousedown 1
  sleep 0.2
  xdotool mousemove $((16 + first)) 384
  sleep 0.3
  expect_under_cursor "$what, after the first move" $((16 + first)) 384
  screenshot "drag-off-$first"
  local x
  for x in 300 400 500; do
    xdotool mousemove "$x" 300
    sleep 0.05
  done
  sleep 0.3
  expect_under_cursor "$what, following the mouse" 500 300
  xdotool mouseup 1
  expect_demo "$what: floating" '^window -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ caption yes toolwindow no '
  expect_demo "$what: move loop ended, form active" '^thread movesize no active yes$'
  expect_under_cursor "$what, dropped" 500 300
  screenshot "dropped-$first"
}

# Drags the inner border of the bar docked left far past its maximum width and
# back to where it was, reporting the widest it got on the way: the
# simulated desktop reaches the maximum tracking width, as Windows documents
# it (the largest size sizing by the borders produces).
size_inner_border_past_maximum() {
  xdotool mousemove 30 384 mousedown 1
  sleep 0.2
  xdotool mousemove 600 384
  sleep 0.5
  local -a r
  read -r -a r <<<"$(demo_rect)"
  echo "inner border dragged past the maximum: the bar is $((r[2] - r[0])) px wide (its maximum tracking width is 400)"
  xdotool mousemove 30 384
  sleep 0.3
  xdotool mouseup 1
  expect_demo "sized back" "^window $left_strip caption no toolwindow yes "
  expect_demo "sized back: size loop ended" '^thread movesize no '
}

double_click() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1; }

# 1. The demo starts floating where its layout puts it, at least as wide as
# the layout (322 pixels): wider where the labels need more in the font Wine
# gives for the layout's.
layout_width=322
wine "$demo_exe" >"$out/demo.log" 2>&1 &
demo_pid=$!
probe --wait 120000 TForm1 "AppBar demo" >/dev/null || fail "the demo's window did not appear within 120 s"
expect_demo "floating at start" '^window 240 177 [0-9]+ 370 caption yes toolwindow no '
read -r -a start_rect <<<"$(demo_rect)"
float_width=$((start_rect[2] - start_rect[0]))
((float_width >= layout_width)) || fail "floating at start: $float_width pixels wide, less than the layout's $layout_width"
echo "floating at start: $float_width pixels wide for the labels in Wine's font ($layout_width in the layout)"
expect_demo "Auto hide unticked at start" '^checkbox "Auto hide" unchecked$'
screenshot floating

# 2. Drag the caption to the left edge in steps. With full-window dragging the
# docked look (no caption, a tool window) shows before the button is let go.
# Wine's move loop applies only the position a WM_MOVING handler gives, not
# its size: the bar takes the size of the edge it would dock to itself.
xdotool mousemove 400 190 mousedown 1
for x in 370 340 310 280 250 220 190 160 130 100 70 40 20 10 2; do
  xdotool mousemove "$x" 190
  sleep 0.03
done
expect_demo "dragged to the left edge" '^window 0 0 [0-9]+ [0-9]+ caption no toolwindow yes '
screenshot dragging-to-left
xdotool mouseup 1
# Wine's shell leaves its own taskbar out, so the strip is the screen's full height.
expect_demo "docked left" "^window 0 0 32 $screen_height caption no toolwindow yes topmost yes "
screenshot docked-left

# 3. Dock to the top and back to the left from the menu; each slide passes only
# through rectangles between its start and its end.
left_strip="0 0 32 $screen_height"
top_strip="0 0 $screen_width 32"
dock_watching_slide "left-to-top" 1 "$left_strip" "$top_strip"
expect_demo "docked top" "^window $top_strip caption no toolwindow yes topmost yes "
screenshot docked-top
dock_watching_slide "top-to-left" 0 "$top_strip" "$left_strip"
expect_demo "docked left again" "^window $left_strip caption no toolwindow yes topmost yes "
size_inner_border_past_maximum

# 4. Off the left edge with a short first move; a double click on the caption
# (where the drop left it, under the cursor) docks it back; a double click on
# the docked bar floats it again; then off the edge with a long first move.
drag_off_left_edge 20
double_click 500 300
expect_demo "double click on the caption: docked left" "^window $left_strip caption no toolwindow yes "
double_click 16 384
expect_demo "double click on the docked bar: floating" '^window -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ caption yes toolwindow no '
expect_demo "double click on the docked bar: no move loop left" '^thread movesize no '
screenshot double-clicked
double_click 500 300
expect_demo "docked left by a double click" "^window $left_strip caption no toolwindow yes "
drag_off_left_edge 200

# 5. "Dock to Top" from the floating form's menu, opened on an empty spot of
# its client area.
read -r -a floating <<<"$(demo_rect)"
choose_from_menu $((floating[0] + 304)) $((floating[1] + 141)) 1 0
expect_demo "docked top" "^window $top_strip caption no toolwindow yes topmost yes "

# 6. Tick "Auto hide" (client 106,4 size 79x17 inside the 4-pixel frame). The
# bar hides when another window is activated, leaving two pixels to find it by,
# and comes back a second after the mouse touches the edge.
xdotool mousemove 149 16 click 1
expect_demo "Auto hide ticked" '^checkbox "Auto hide" checked$'
xdotool mousemove 500 400 click 1
expect_demo "auto-hidden at the top" "^window 0 -30 $screen_width 2 caption no toolwindow yes "
screenshot auto-hidden
xdotool mousemove 500 0
expect_demo "shown again at the top" "^window 0 0 $screen_width 32 caption no toolwindow yes "
screenshot shown-again

# 7. Close through the popup menu; the program ends and saves its settings.
xdotool mousemove 400 16 click 3
await_popup_menu
xdotool mousemove 450 "$(menu_item_y 5 2)" click 1
probe --gone 10000 TForm1 "AppBar demo" >/dev/null || fail "the demo's window is still shown after Close"
for _ in $(seq 100); do
  kill -0 "$demo_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$demo_pid" 2>/dev/null && fail "the demo is still running 10 s after its window closed"
wait "$demo_pid" || fail "the demo exited with status $?"
screenshot closed

# 8. The saved settings, in the scenario's "value" format, against the values
# the same steps write on the simulated desktop.
timeout 60 wine reg query 'HKCU\Software\AppBar' 2>&1 | tr -d '\r' >"$out/wine-registry.txt" ||
  fail "wine reg query found no HKCU\\Software\\AppBar key"
"$sim_demo" --script "$scenario" >"$out/simulated-values.txt" ||
  fail "the same steps on the simulated desktop failed: $(tail -n 1 "$out/simulated-values.txt")"
grep -o '^print value "[^"]*"' "$scenario" | sed 's/^print value //' | while read -r quoted; do
  name=${quoted:1:-1}
  # "    NAME    REG_DWORD    0x1" / "    NAME    REG_BINARY    01"
  line=$(awk -v name="$name" -F '    ' '$2 == name { print $3 " " $4 }' "$out/wine-registry.txt")
  case $line in
    REG_DWORD\ 0x*) printf 'value %s=dword:%08x\n' "$quoted" "$((16#${line#REG_DWORD 0x}))" ;;
    REG_BINARY\ *) printf 'value %s=hex:%s\n' "$quoted" "$(echo "${line#REG_BINARY }" | tr 'A-F' 'a-f')" ;;
    "") printf 'value %s missing\n' "$quoted" ;;
    *) printf 'value %s=%s\n' "$quoted" "$line" ;;
  esac
done >"$out/wine-values.txt"
# The floating rectangle was dropped centred under the cursor, at the width
# the demo started with: put at the layout's width there, as the simulated
# desktop has it, once that width is checked.
dword_of() { sed -n "s/^value \"$1\"=dword://p" "$out/wine-values.txt"; }
if [ -n "$(dword_of Left)" ] && [ -n "$(dword_of Right)" ]; then
  wine_left=$((16#$(dword_of Left)))
  wine_right=$((16#$(dword_of Right)))
  ((wine_right - wine_left == float_width)) ||
    fail "the saved floating rectangle is $((wine_right - wine_left)) pixels wide, not the $float_width it started at"
  left=$((wine_left + (float_width >> 1) - (layout_width >> 1)))
  sed -i -e "s/^value \"Left\"=dword:.*/value \"Left\"=dword:$(printf '%08x' "$left")/" \
    -e "s/^value \"Right\"=dword:.*/value \"Right\"=dword:$(printf '%08x' $((left + layout_width)))/" \
    "$out/wine-values.txt"
fi
if ! diff -u "$out/simulated-values.txt" "$out/wine-values.txt" >"$out/values.diff"; then
  cat "$out/values.diff" >&2
  fail "the settings saved under Wine differ from those saved on the simulated desktop"
fi
# 9. Names that are not ASCII: a small program saves a bar's settings under a
# registry key and to an INI file in C:\users\Public whose names are not
# ASCII, once carrying the demo's manifest (the UTF-8 code page) and once
# without it (the ANSI code page Wine gives it), under names of its own. The
# framework's wide calls take the names whole either way: Wine's own reg finds
# the key, and the file is on the prefix's drive, by the same names. Wine takes
# the arguments and prints the names in the locale's charset, UTF-8 here. The
# program also gives its form a caption and a menu item beyond the ANSI code
# page and reads them back whole with the system's wide calls.
check_unicode_settings() {
  local exe=$1 suffix=$2 label=$3 run
  local key="HKCU\\Software\\AppBar Ünïcödé ✓$suffix"
  local ini="$WINEPREFIX/drive_c/users/Public/Jürgen$suffix.ini"
  run=$(LC_ALL=C.UTF-8 timeout 60 wine "$exe" 2>>"$out/unicode.log" | tr -d '\r' | tr '\n' ' ')
  [[ $run =~ ^acp\ [0-9]+\ saved\ text\ whole\ $ ]] || fail "the program saving under non-ASCII names ($label) said: $run"
  LC_ALL=C.UTF-8 timeout 60 wine reg query "$key" 2>&1 | tr -d '\r' >"$out/unicode-registry$suffix.txt" || true
  grep -q 'Docking Width' "$out/unicode-registry$suffix.txt" ||
    fail "$label: no key '$key' with the saved settings: $(LC_ALL=C.UTF-8 timeout 60 wine reg query 'HKCU\Software' 2>&1 | tr -d '\r' | grep -a AppBar | tr '\n' ';')"
  grep -q '^Docking Width=' "$ini" 2>/dev/null ||
    fail "$label: no file '$ini' with the saved settings: $(find "$WINEPREFIX/drive_c/users/Public" -maxdepth 1 -printf '%f;')"
  local code_page=${run#acp }
  echo "non-ASCII names, $label (code page ${code_page%% *}): the settings are found under '$key' and in '${ini##*/}'," \
    "and a caption and a menu item read back whole"
}
check_unicode_settings "$unicode_exe" "" "with the UTF-8 manifest"
check_unicode_settings "$unicode_ansi_exe" " ansi" "without a manifest"

# 10. At 144 DPI. Wine honours the system DPI (LogPixels), not one per
# monitor: the demo, docked left by its stored settings, is 48 pixels thick
# for the stored Docking Width of 32, and saves 32 again when it closes.
timeout 60 wineserver -k || true
timeout 60 wineserver -w || true
for setting in "HKCU\\Control Panel\\Desktop|LogPixels|144" "HKCU\\Software\\AppBar|Placement|0" \
               "HKCU\\Software\\AppBar|Auto Hide|0"; do
  IFS='|' read -r key name value <<<"$setting"
  timeout 60 wine reg add "$key" /v "$name" /t REG_DWORD /d "$value" /f >>"$out/reg.log" 2>&1 ||
    fail "wine reg add $key /v $name failed"
done
start_wine_desktop "$out" "$screen_width" "$screen_height" || fail "at 144 DPI: $desktop_failure"
wine "$demo_exe" >"$out/demo-144dpi.log" 2>&1 &
demo_pid=$!
probe --wait 120000 TForm1 "AppBar demo" >/dev/null || fail "at 144 DPI: the demo's window did not appear within 120 s"
expect_demo "docked left at 144 DPI, 48 pixels for 32" "^window 0 0 48 $screen_height caption no toolwindow yes "
screenshot docked-left-144dpi
xdotool mousemove 24 384 click 3
await_popup_menu
xdotool mousemove $((menu_left + 40)) "$(menu_item_y 5 2)" click 1
probe --gone 10000 TForm1 "AppBar demo" >/dev/null || fail "at 144 DPI: the demo's window is still shown after Close"
wait "$demo_pid" || fail "at 144 DPI: the demo exited with status $?"
width_line=$(timeout 60 wine reg query 'HKCU\Software\AppBar' /v 'Docking Width' 2>&1 | tr -d '\r' | grep 'Docking Width' || true)
[[ $width_line =~ REG_DWORD[[:space:]]+0x20$ ]] || fail "at 144 DPI the saved Docking Width is not 32: '$width_line'"
echo "at 144 DPI: docked 48 pixels thick, Docking Width saved as 32"

echo "demo end to end under Wine: all steps held; screenshots in $out/"
