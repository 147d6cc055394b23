# shellcheck shell=bash
# Sourced through wine-run.sh by the scripts that drive the Windows demo under
# Wine with real X input: its window read through our probe, its popup menu,
# and a slide watched frame by frame. The sourcing script sets out (its output
# folder) and probe_exe; failures end it through report.sh's fail.

# shellcheck disable=SC2154 # out and probe_exe are set by the sourcing script
probe() { timeout 150 wine "$probe_exe" "$@" 2>>"$out/probe.log" | tr -d '\r'; }

# Polls the demo's window until a line the probe prints for it matches the
# pattern, for at most the given seconds; fails with what it last saw.
expect_demo() {
  local what=$1 pattern=$2 seconds=${3:-10}
  local deadline=$((SECONDS + seconds)) report
  while :; do
    report=$(probe TForm1 "AppBar demo")
    grep -Eq -- "$pattern" <<<"$report" && return 0
    [ $SECONDS -lt $deadline ] || fail "$what: expected /$pattern/, got: $(tr '\n' ';' <<<"$report")"
    sleep 0.2
  done
}

menu_left=0
menu_top=0
menu_bottom=0
await_popup_menu() {
  local line
  line=$(probe --wait 5000 '#32768' | head -n 1)
  [[ $line =~ ^window\ (-?[0-9]+)\ (-?[0-9]+)\ (-?[0-9]+)\ (-?[0-9]+) ]] || fail "no popup menu appeared: '$line'"
  menu_left=${BASH_REMATCH[1]}
  menu_top=${BASH_REMATCH[2]}
  menu_bottom=${BASH_REMATCH[4]}
}
# The demo's popup menu is six items and two separators within 3-pixel borders;
# a separator is a third of an item's height. The menu belongs to another
# process, so its item rectangles cannot be asked for: they are derived from
# the menu window's height.
menu_item_y() {
  local items_before=$1 separators_before=$2
  local item_height=$(((menu_bottom - menu_top - 6) * 3 / 20))
  echo $((menu_top + 3 + items_before * item_height + separators_before * item_height / 3 + item_height / 2))
}

# The demo's window rectangle, "L T R B". Asked again for up to five seconds:
# right after a drag ends the probe has once found no window under Wine, as if
# the demo were still between its docked and floating frames.
demo_rect() {
  local line deadline=$((SECONDS + 5))
  while :; do
    line=$(probe TForm1 "AppBar demo" | head -n 1)
    [[ $line =~ ^window\ (-?[0-9]+\ -?[0-9]+\ -?[0-9]+\ -?[0-9]+) ]] && break
    [ $SECONDS -lt $deadline ] || fail "the demo's window is not shown: '$line'"
    sleep 0.2
  done
  echo "${BASH_REMATCH[1]}"
}

# Right clicks at X Y and chooses the popup menu's item with the given numbers
# of items and separators above it.
choose_from_menu() {
  local x=$1 y=$2 items_before=$3 separators_before=$4
  xdotool mousemove "$x" "$y" click 3
  await_popup_menu
  xdotool mousemove $((menu_left + 40)) "$(menu_item_y "$items_before" "$separators_before")" click 1
}

# Chooses a docking item from the menu of the bar docked at "L T R B" while a
# probe logs the window's rectangle; every rectangle it saw lies between the
# start and the end, coordinate by coordinate, and the last is the end. Sets
# slide_frames (the rectangles seen after the first, which is the start),
# slide_gap_ms (the largest gap between two of them) and slide_span_ms (from
# the first move to the last), and prints them.
#   dock_watching_slide WHAT ITEM FROM TO
slide_frames=0
slide_gap_ms=0
slide_span_ms=0
dock_watching_slide() {
  local what=$1 item=$2 from=$3 to=$4
  local frames="$out/frames-$what.txt"
  local -a start end
  read -r -a start <<<"$from"
  read -r -a end <<<"$to"
  # Straight to the file (not through probe's pipe, which would hold the
  # lines back until the probe ends), so the first line says it is watching.
  timeout 150 wine "$probe_exe" --track 140000 TForm1 "AppBar demo" >"$frames" 2>>"$out/probe.log" &
  local tracker=$!
  for _ in $(seq 1500); do
    [ -s "$frames" ] && break
    sleep 0.1
  done
  [ -s "$frames" ] || fail "$what: the probe did not start watching the window"
  choose_from_menu $(((start[0] + start[2]) / 2)) $(((start[1] + start[3]) / 2)) "$item" 0
  wait "$tracker" || fail "$what: the probe could not watch the window"
  local count=0 last="" i lo hi us first_us=-1 previous_us=-1 gap_us=0
  local -a r
  while read -r _ r0 r1 r2 r3 _ us; do
    r=("$r0" "$r1" "$r2" "$r3")
    for i in 0 1 2 3; do
      lo=$((start[i] < end[i] ? start[i] : end[i]))
      hi=$((start[i] > end[i] ? start[i] : end[i]))
      ((r[i] >= lo && r[i] <= hi)) ||
        fail "$what: a frame at ${r[*]} is not on the way from $from to $to ($(tr '\r\n' ' ;' <"$frames"))"
    done
    # The first line is the window as the watch found it, before the slide.
    if [ "$count" -gt 0 ]; then
      [ "$first_us" -ge 0 ] || first_us=$us
      if [ "$previous_us" -ge 0 ] && ((us - previous_us > gap_us)); then gap_us=$((us - previous_us)); fi
      previous_us=$us
    fi
    count=$((count + 1))
    last="${r[*]}"
  done < <(tr -d '\r' <"$frames" | grep '^rect ')
  [ "$last" = "$to" ] || fail "$what: the slide ended at '$last', not at $to"
  slide_frames=$((count - 1))
  slide_gap_ms=$(((gap_us + 500) / 1000))
  slide_span_ms=$((previous_us < 0 ? 0 : (previous_us - first_us + 500) / 1000))
  echo "$what: $count rectangles seen, each between $from and $to; $slide_frames frames," \
    "the largest gap ${slide_gap_ms} ms, ${slide_span_ms} ms from the first move to the last"
}
