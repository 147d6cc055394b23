#!/usr/bin/env bash
# Records the Windows demo (preset windows-x64) moving under Wine as an
# animated picture: dragged by its caption to the top edge, where it docks;
# then, with "Auto hide" ticked, hiding behind the edge when another window is
# clicked and sliding out again a second after the mouse touches the edge
# (slowed down to a second, so the screenshots catch it).
# Screenshots taken all the while are the frames, each shown as long as it
# lasted; ImageMagick assembles them into build/wine-record/demo-moving.gif.
#   scripts/wine-record.sh [--docs]   --docs also copies it to docs/demo-moving.gif
# Prints a SKIPPED line and succeeds where Wine, Xvfb, xdotool, xwd or
# ImageMagick cannot run; exits non-zero when the demo does not do what is recorded.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/wine-run.sh

out=build/wine-record
demo_exe=build/windows-x64/demo/appbar-demo.exe
probe_exe=build/windows-x64/tests/window-probe.exe
sim_demo=build/default/demo/appbar-demo
picture=$out/demo-moving.gif
screen_width=1024
screen_height=768
to_docs=0
[ "${1:-}" = "--docs" ] && to_docs=1

report_name="recording the demo under Wine"

require_tools wine wineboot wineserver Xvfb xdotool xwd convert
require_built "the presets windows-x64 and default" "$demo_exe" "$probe_exe" "$sim_demo"

fresh_output "$out"
mkdir -p "$out/frames"
recorder_pid=""
cleanup() {
  if [ -n "$recorder_pid" ]; then kill "$recorder_pid" 2>/dev/null || true; fi
  end_wine_session
}
trap cleanup EXIT
start_wine_session "$out" "$screen_width" "$screen_height"

# The screenshots come a few a second: the demo slides for a second, the
# longest slide the bar allows, not its usual 200 ms, so they catch the slide. The setting is one of those the
# demo saves; the demo on the simulated desktop writes them all, as an
# administrator's .reg file would hold them, and Wine's regedit imports them.
"$sim_demo" --script - --registry "$out/slow-slide.reg" >"$out/slow-slide.log" 2>&1 <<'SCRIPT' ||
start
close
value "Sliding Time"=dword:000003e8
SCRIPT
  fail "the simulated desktop could not write the settings: $(tail -n 1 "$out/slow-slide.log")"
timeout 60 wine regedit /S "$(winepath -w "$out/slow-slide.reg")" >>"$out/reg.log" 2>&1 ||
  fail "Wine's regedit could not import $out/slow-slide.reg"

# Takes screenshots one after another until the file "stop" appears, each
# named by the millisecond it was taken at, so each frame can be shown as long
# as it lasted. xwd only dumps the screen, fast enough to catch a slide;
# ImageMagick reads its files afterwards.
record() {
  local frame
  while [ ! -e "$out/stop" ]; do
    frame=$out/frames/$(date +%s%3N).xwd
    # A screen caught while Wine redraws it may be refused: the next one is taken.
    xwd -root -silent -out "$frame" 2>>"$out/xwd.log" || rm -f "$frame"
  done
}
start_recording() {
  rm -f "$out/stop"
  record &
  recorder_pid=$!
}
stop_recording() {
  touch "$out/stop"
  wait "$recorder_pid" || true
  recorder_pid=""
}

wine "$demo_exe" >"$out/demo.log" 2>&1 &
probe --wait 30000 TForm1 "AppBar demo" >/dev/null || fail "the demo's window did not appear within 30 s"
# As wide as its labels need in Wine's font: the layout's 322 pixels or more.
expect_demo "floating at start" '^window 240 177 [0-9]+ 370 caption yes '
read -r -a start_rect <<<"$(demo_rect)"
((start_rect[2] - start_rect[0] >= 322)) || fail "floating at start: narrower than the layout's 322 pixels"

# By its caption to the top edge, at a person's pace: docked at the top on release.
start_recording
sleep 1
xdotool mousemove 400 190 mousedown 1
for y in 175 160 145 130 115 100 85 70 55 40 25 12 4 1; do
  xdotool mousemove 400 "$y"
  sleep 0.15
done
xdotool mouseup 1
sleep 1
stop_recording
expect_demo "docked at the top" "^window 0 0 $screen_width 32 caption no toolwindow yes "

# Tick "Auto hide" (client 106,4 size 79x17 inside the 4-pixel frame), then
# click the desktop: the bar slides up behind the edge, two pixels left.
xdotool mousemove 149 16 click 1
expect_demo "Auto hide ticked" '^checkbox "Auto hide" checked$'
start_recording
xdotool mousemove 500 400 click 1
sleep 3
stop_recording
expect_demo "hidden at the top" "^window 0 -30 $screen_width 2 "
# The mouse at the edge: a second later the bar slides out.
start_recording
xdotool mousemove 500 0
sleep 4
stop_recording
expect_demo "shown again at the top" "^window 0 0 $screen_width 32 "

# Each frame for as long as it lasted (in hundredths of a second; the pauses
# for the checks between the moves are cut short), the last one a while
# longer; then only what changes from frame to frame is kept.
mapfile -t frames < <(find "$out/frames" -name '*.xwd' -size +0 | sort)
[ ${#frames[@]} -ge 10 ] || fail "only ${#frames[@]} frames were taken"
# ImageMagick holds every frame at full size while it assembles them, within
# the pixel cache its policy allows: on a fast machine the screenshots come
# far more often than that holds, so at most max_frames evenly spaced ones
# are kept (each then lasts until the next kept one).
max_frames=60
if [ ${#frames[@]} -gt $max_frames ]; then
  step=$(((${#frames[@]} + max_frames - 1) / max_frames))
  kept=()
  for i in "${!frames[@]}"; do
    [ $((i % step)) -ne 0 ] || kept+=("${frames[$i]}")
  done
  frames=("${kept[@]}")
fi
arguments=()
for i in "${!frames[@]}"; do
  now=$(basename "${frames[$i]}" .xwd)
  if [ $((i + 1)) -lt ${#frames[@]} ]; then
    next=$(basename "${frames[$((i + 1))]}" .xwd)
    delay=$(((next - now + 5) / 10))
    [ $delay -le 100 ] || delay=100
  else
    delay=200
  fi
  arguments+=(-delay "$((delay > 2 ? delay : 2))" "${frames[$i]}")
done
convert -loop 0 "${arguments[@]}" -layers Optimize "$picture" || fail "ImageMagick could not assemble $picture"
echo "recorded ${#frames[@]} frames of the demo under Wine: $picture"
rm -rf "$out/frames"
if [ $to_docs -eq 1 ]; then
  cp "$picture" docs/demo-moving.gif
  echo "copied to docs/demo-moving.gif"
fi
