#!/usr/bin/env bash
# The slide under Wine, for the benchmark table: the Windows demo (preset
# windows-x64) docked at the top of a Wine desktop on Xvfb is docked to the
# left and back through its menu, SLIDES times, each a slide of its default
# 200 ms, while our probe logs the window's rectangle. Prints table rows: the
# fewest frames a slide showed, the largest gap between two frames, and the
# longest time from a slide's first move to its last frame. Prints a SKIPPED
# line instead where Wine, Xvfb or xdotool cannot run; exits non-zero when a
# slide leaves its way or ends elsewhere.
# Usage: scripts/wine-slide.sh [SLIDES]   (default 6)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/wine-run.sh

slides=${1:-6}
out=build/wine-slide
demo_exe=build/windows-x64/demo/appbar-demo.exe
probe_exe=build/windows-x64/tests/window-probe.exe
screen_width=1024
screen_height=768
slide_time=200

report_name="slide under Wine"

require_tools wine wineboot wineserver Xvfb xdotool
require_built "the preset windows-x64" "$demo_exe" "$probe_exe"

fresh_output "$out"
trap end_wine_session EXIT
start_wine_session "$out" "$screen_width" "$screen_height"

wine "$demo_exe" >"$out/demo.log" 2>&1 &
probe --wait 120000 TForm1 "AppBar demo" >/dev/null || fail "the demo's window did not appear within 120 s"
# Docked at the top from the floating form's menu, opened on an empty spot of
# its client area; Wine's shell leaves its own taskbar out of the strips.
read -r -a floating <<<"$(demo_rect)"
choose_from_menu $((floating[0] + 304)) $((floating[1] + 141)) 1 0
top_strip="0 0 $screen_width 32"
left_strip="0 0 32 $screen_height"
expect_demo "docked top" "^window $top_strip caption no toolwindow yes "

fewest=""
counts=""
largest_gap=0
longest_span=0
for ((i = 1; i <= slides; i++)); do
  if ((i % 2)); then
    dock_watching_slide "top-to-left-$i" 0 "$top_strip" "$left_strip" >>"$out/slides.log"
  else
    dock_watching_slide "left-to-top-$i" 1 "$left_strip" "$top_strip" >>"$out/slides.log"
  fi
  if [ -z "$fewest" ] || ((slide_frames < fewest)); then fewest=$slide_frames; fi
  counts+="${counts:+, }$slide_frames"
  if ((slide_gap_ms > largest_gap)); then largest_gap=$slide_gap_ms; fi
  if ((slide_span_ms > longest_span)); then longest_span=$slide_span_ms; fi
done

# Rows of the benchmark table (What | Figure | Floor | Ratio | Unit | Goal | Note).
# Nothing measures here what Wine could show at best, so there is no floor.
seen="of $slides slides, as a probe polling every millisecond sees them"
echo "| slide under Wine: frames ($slide_time ms slide) | $fewest | n/a | n/a | frames | ≥ 12 |" \
  "the fewest $seen (each: $counts) |"
echo "| slide under Wine: largest gap between frames | $largest_gap | n/a | n/a | ms |  | the largest $seen |"
echo "| slide under Wine: first move to last frame | $longest_span | n/a | n/a | ms | ≤ $slide_time ms |" \
  "the longest $seen; the slide starts a frame before its first move |"
