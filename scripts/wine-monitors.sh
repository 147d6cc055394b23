#!/usr/bin/env bash
# The demo on a second monitor under Wine: two X screens side by side, joined
# by Xinerama in a nested X server (Xephyr, inside Xvfb), which Wine reports as
# two monitors when it runs without its virtual desktop. The demo is dragged by
# its caption onto the second monitor and docked there through its menu, to the
# right edge and to the left edge, which it shares with the primary; our probe
# checks each rectangle. After closing, the stored monitor is checked, and the
# next start must come back on the second monitor.
# Prints a SKIPPED line and succeeds where Wine, Xvfb, Xephyr or xdotool cannot
# run, or Wine reports one monitor; exits non-zero when a check does not hold.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/wine-run.sh

out=build/wine-monitors
demo_exe=build/windows-x64/demo/appbar-demo.exe
probe_exe=build/windows-x64/tests/window-probe.exe
# The primary, and a smaller second monitor on its right.
primary="0 0 1024 768"
second="1024 0 1824 600"

report_name="demo on a second monitor under Wine"

require_tools wine wineboot wineserver Xvfb Xephyr xdotool import
require_built "the preset windows-x64" "$demo_exe" "$probe_exe"

fresh_output "$out"
xephyr_pid=""
cleanup() {
  [ -z "$xephyr_pid" ] || kill "$xephyr_pid" 2>/dev/null || true
  end_wine_session
}
trap cleanup EXIT

# Xvfb cannot place its screens side by side; Xephyr can (-origin), drawing
# both into one window of the outer display. Without RandR, Wine takes the
# monitors from Xinerama.
read -r -a p <<<"$primary"
read -r -a s <<<"$second"
start_xvfb "$out" $((s[2] > p[2] ? s[2] : p[2])) $((s[3] > p[3] ? s[3] : p[3])) || skip "$desktop_failure"
Xephyr -displayfd 3 +xinerama -extension RANDR -nolisten tcp \
  -origin "${p[0]},${p[1]}" -screen "$((p[2] - p[0]))x$((p[3] - p[1]))" \
  -origin "${s[0]},${s[1]}" -screen "$((s[2] - s[0]))x$((s[3] - s[1]))" \
  3>"$out/xephyr-display" >"$out/xephyr.log" 2>&1 &
xephyr_pid=$!
inner=$(await_display "$out/xephyr-display" "$xephyr_pid") || skip "Xephyr could not start ($(tail -n 1 "$out/xephyr.log"))"
export DISPLAY=":$inner"

reason=$(create_wine_prefix "$out/wineboot.log") || skip "$reason"
# No window manager runs here: Wine draws the frames and captions itself and
# runs its own move loop (unmanaged windows), with full-window dragging.
for setting in "HKCU\\Control Panel\\Desktop|DragFullWindows|1" \
               "HKCU\\Software\\Wine\\X11 Driver|Managed|N" \
               "HKCU\\Software\\Wine\\X11 Driver|Decorated|N"; do
  IFS='|' read -r key name value <<<"$setting"
  timeout 60 wine reg add "$key" /v "$name" /t REG_SZ /d "$value" /f >>"$out/reg.log" 2>&1 ||
    skip "wine reg add $key /v $name failed"
done
timeout 60 wineserver -w || true

monitors=$(probe --monitors)
echo "$monitors" >"$out/monitors.txt"
expected_monitors="monitor $primary work $primary primary yes
monitor $second work $second primary no"
[ "$(wc -l <<<"$monitors")" -ge 2 ] || skip "Wine reports one monitor: $(tr '\n' ';' <<<"$monitors")"
[ "$monitors" = "$expected_monitors" ] || fail "Wine reports other monitors than the X screens: $(tr '\n' ';' <<<"$monitors")"

start_demo() {
  wine "$demo_exe" >>"$out/demo.log" 2>&1 &
  demo_pid=$!
  probe --wait 120000 TForm1 "AppBar demo" >/dev/null || fail "the demo's window did not appear within 120 s"
}

close_demo() {
  choose_from_menu "$1" "$2" 5 2
  probe --gone 10000 TForm1 "AppBar demo" >/dev/null || fail "the demo's window is still shown after Close"
  wait "$demo_pid" || fail "the demo exited with status $?"
}

right_strip="$((s[2] - 32)) ${s[1]} ${s[2]} ${s[3]}"
left_strip="${s[0]} ${s[1]} $((s[0] + 32)) ${s[3]}"

# 1. Floating on the primary where its layout puts it (as wide as its labels
# need in Wine's font, the layout's 322 pixels or more), then dragged by the
# caption onto the second monitor.
start_demo
expect_demo "floating at start" '^window 240 177 [0-9]+ 370 caption yes '
read -r -a start_rect <<<"$(demo_rect)"
float_width=$((start_rect[2] - start_rect[0]))
((float_width >= 322)) || fail "floating at start: $float_width pixels wide, less than the layout's 322"
xdotool mousemove 400 190 mousedown 1
for x in 500 700 900 1100 1300; do
  xdotool mousemove "$x" 200
  sleep 0.05
done
xdotool mouseup 1
expect_demo "dragged onto the second monitor" "^window 1140 187 $((1140 + float_width)) 380 caption yes toolwindow no "
screenshot floating-on-second

# 2. Docked to the second monitor's right edge, then to its left edge (beside
# the primary), through the menu.
choose_from_menu 1300 230 2 0
expect_demo "docked right on the second monitor" "^window $right_strip caption no toolwindow yes topmost yes "
screenshot docked-right-on-second
choose_from_menu $((s[2] - 16)) 300 0 0
expect_demo "docked left on the second monitor" "^window $left_strip caption no toolwindow yes topmost yes "
screenshot docked-left-on-second

# 3. Closed there: the stored monitor is the second display device, and the
# next start docks on it again.
close_demo $((s[0] + 16)) 300
timeout 60 wine reg query 'HKCU\Software\AppBar' /v Monitor 2>&1 | tr -d '\r' >"$out/monitor-value.txt" || true
grep -Eq 'Monitor +REG_DWORD +0x2$' "$out/monitor-value.txt" ||
  fail "the stored monitor is not 2: $(tr '\n' ';' <"$out/monitor-value.txt")"
start_demo
expect_demo "started again on the second monitor" "^window $left_strip caption no toolwindow yes topmost yes "
screenshot started-again-on-second
close_demo $((s[0] + 16)) 300

echo "demo on a second monitor under Wine: all steps held; screenshots in $out/"
