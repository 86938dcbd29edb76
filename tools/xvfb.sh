# Shared by the scripts that drive the program on a real X server (the end-to-end test, the
# screenshots, the benchmarks). Source it; it defines functions only.

# xvfb_start WORK SCREEN: starts Xvfb on a display it picks itself (SCREEN as in
# 1280x1024x24), or on XVFB_DISPLAY (":61") when that is set, its log in WORK. Sets xvfb_pid
# and xvfb_display; fails if no display came.
xvfb_start() {
  local work=$1 screen=$2
  if [ -n "${XVFB_DISPLAY:-}" ]; then
    Xvfb "$XVFB_DISPLAY" -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    xvfb_display=$XVFB_DISPLAY
    for _ in $(seq 100); do
      DISPLAY=$xvfb_display xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    return 1
  fi
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  xvfb_display=":$(head -n1 "$work/display")"
}

# xvfb_session SCREEN: a work folder (work) and an Xvfb in it (xvfb_start), both gone when
# the script ends, the program whose pid the script puts in app_pid ended first. The session's
# server is ended even when the script has since started another (xvfb_start sets xvfb_pid
# anew), and so is the last one started.
xvfb_session() {
  work=$(mktemp -d)
  app_pid=
  xvfb_pid=
  session_xvfb_pid=
  trap xvfb_end_session EXIT
  xvfb_start "$work" "$1" || return 1
  session_xvfb_pid=$xvfb_pid
}

# xvfb_program_env: the environment of the program on the session's display: the xcb platform,
# a runtime folder of its own, and a settings folder in the work folder, so that no choice the
# desktop's user keeps (a zoom, full screen, the grid, a language) reaches the run, and none the
# run makes stays.
xvfb_program_env() {
  mkdir -p -m 700 "$work/runtime" "$work/config"
  export DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/config"
}

xvfb_end_session() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${session_xvfb_pid:-}" ] && kill "$session_xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

# wait_for_window TITLE: prints the id of the visible window whose title is exactly TITLE,
# once it is mapped; fails after 15 s.
wait_for_window() {
  local id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# click_in WINDOW X Y: a left click at (X, Y) pixels inside WINDOW, as a pupil's hand would,
# with a moment before and after.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" sleep 0.2 click 1 sleep 0.3
}
