# shellcheck shell=bash
# Sourced by the scripts that show Windows programs under Wine (after
# wine-prefix.sh): a virtual X display of our own, and in it a Wine desktop
# named "shell" with a taskbar, which every program of the prefix shares, so
# a probe sees the windows of another program.

xvfb_pid=""
# Why the last start failed, for a SKIPPED line. The starts run in this shell,
# not in a $(...) subshell, since they leave DISPLAY and processes behind.
desktop_failure=""

# Waits for an X server started with -displayfd to write its display number to
# FILE, while its process PID runs; prints the number, or returns non-zero.
#   await_display FILE PID
await_display() {
  local file=$1 pid=$2
  for _ in $(seq 100); do
    [ -s "$file" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$file" ] && head -n 1 "$file"
}

# Starts Xvfb at WIDTHxHEIGHT, logging to DIR/xvfb.log, and points DISPLAY at
# it; where it cannot start, sets desktop_failure and returns non-zero.
#   start_xvfb DIR WIDTH HEIGHT
start_xvfb() {
  local dir=$1 width=$2 height=$3
  unset WAYLAND_DISPLAY
  # Xvfb picks a free display number and writes it to the file.
  Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local display
  if ! display=$(await_display "$dir/display" "$xvfb_pid"); then
    desktop_failure="Xvfb could not start ($(tail -n 1 "$dir/xvfb.log"))"
    return 1
  fi
  export DISPLAY=":$display"
}

stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  xvfb_pid=""
}

# In the prefix made by create_wine_prefix: full-window dragging, the shared
# desktop, and explorer showing it; logs to DIR. Where the desktop does not
# come up, sets desktop_failure and returns non-zero.
#   start_wine_desktop DIR WIDTH HEIGHT
start_wine_desktop() {
  local dir=$1 width=$2 height=$3
  timeout 60 wineserver -w || true
  local setting
  for setting in "HKCU\\Control Panel\\Desktop|DragFullWindows|1" \
                 "HKCU\\Software\\Wine\\Explorer|Desktop|shell" \
                 "HKCU\\Software\\Wine\\Explorer\\Desktops|shell|${width}x${height}"; do
    IFS='|' read -r key name value <<<"$setting"
    if ! timeout 60 wine reg add "$key" /v "$name" /t REG_SZ /d "$value" /f >>"$dir/reg.log" 2>&1; then
      desktop_failure="wine reg add $key /v $name failed"
      return 1
    fi
  done
  wine explorer "/desktop=shell,${width}x${height}" >"$dir/explorer.log" 2>&1 &
  # Polled rather than awaited with --sync, which gives up when a window it
  # looks at goes away meanwhile, as Wine's do while it starts.
  local deadline=$((SECONDS + 60))
  until xdotool search --name '^shell - Wine desktop$' >/dev/null 2>>"$dir/xdotool.log"; do
    if [ $SECONDS -ge $deadline ]; then
      desktop_failure="the Wine desktop did not come up within 60 s"
      return 1
    fi
    sleep 0.5
  done
}

# Xvfb, a fresh prefix (after fresh_output) and the Wine desktop, all logging
# to DIR; skips the run (report.sh's skip) where any of them cannot start.
#   start_wine_session DIR WIDTH HEIGHT
start_wine_session() {
  local dir=$1 width=$2 height=$3 reason
  start_xvfb "$dir" "$width" "$height" || skip "$desktop_failure"
  reason=$(create_wine_prefix "$dir/wineboot.log") || skip "$reason"
  start_wine_desktop "$dir" "$width" "$height" || skip "$desktop_failure"
}
