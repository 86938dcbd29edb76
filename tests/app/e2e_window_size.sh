#!/usr/bin/env bash
# With no window manager the X server gives a window any size another client asks for
# (`xdotool windowsize WINDOW 32767 32767`). The opening screen and the translation screen
# are each given that size: each must go back within its largest size (7680x4320) within a
# second, and the program's peak memory must stay under 500 MB (it reached 4 GB before).
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tools/xvfb.sh"

largest_width=7680
largest_height=4320
peak_limit_kb=$((500 * 1024))

fail() {
  echo "e2e: $*" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}

# window_size WINDOW: its size on the X server, as WIDTHxHEIGHT.
window_size() {
  xdotool getwindowgeometry "$1" | awk '/Geometry:/ {print $2}'
}

peak_kb() {
  awk '/^VmHWM:/ {print $2}' "/proc/$app_pid/status"
}

# stretch WINDOW NAME: gives WINDOW 32767x32767 and waits until the program has put it back.
stretch() {
  local window=$1 name=$2 size start now elapsed_ms
  start=$(date +%s%N)
  xdotool windowsize "$window" 32767 32767
  for _ in $(seq 100); do
    size=$(window_size "$window")
    [ "$size" != 32767x32767 ] && break
    sleep 0.01
  done
  now=$(date +%s%N)
  elapsed_ms=$(((now - start) / 1000000))
  local width=${size%x*} height=${size#*x}
  [ "$width" -le $largest_width ] && [ "$height" -le $largest_height ] ||
    fail "$name stayed at $size"
  [ "$elapsed_ms" -le 1000 ] || fail "$name took $elapsed_ms ms to go back to its largest size"
  # Whatever the program paints at that size, it has painted it within this time.
  sleep 1
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended after $name was stretched"
  local peak
  peak=$(peak_kb)
  [ "$peak" -le $peak_limit_kb ] || fail "$name stretched: peak memory $((peak / 1024)) MB"
  echo "e2e: $name stretched to 32767x32767: back at $size in $elapsed_ms ms, peak $((peak / 1024)) MB"
}

xvfb_session 1280x1024x24 || fail "Xvfb did not start"
xvfb_program_env

"$program" >"$work/program.log" 2>&1 &
app_pid=$!
opening=$(wait_for_window "図形の移動ver.mo") || fail "the opening screen did not appear"
sleep 0.5
stretch "$opening" "the opening screen"
xdotool windowsize "$opening" 525 326
sleep 0.3
# Check1 "　平　行　移　動", then "スタート".
click_in "$opening" 60 128
click_in "$opening" 390 180
translation=$(wait_for_window "平行移動ver.ra") || fail "スタート did not open the translation screen"
sleep 0.5
stretch "$translation" "the translation screen"
# Still answering at its largest size: "すべて閉じる" ends the program.
click_in "$translation" 40 176
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after すべて閉じる"
wait "$app_pid" || fail "the program ended with status $?"
app_pid=
