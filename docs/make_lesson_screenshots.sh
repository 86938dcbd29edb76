#!/usr/bin/env bash
# Takes the README's screenshot of the rotation's turning direction and pace: the program in
# an Xvfb X server, the rotation screen turning OA by 90° clockwise with the direction shown
# (T, M), in 10 presses of the manual button (K), half way through (5 Page Downs).
#
# usage: make_lesson_screenshots.sh PROGRAM OUTPUT_DIR
set -euo pipefail
program=$1
out=$2
source "$(dirname "$0")/../tools/xvfb.sh"
mkdir -p "$out"

fail() {
  echo "screenshots: $*" >&2
  exit 1
}

xvfb_session 1280x800x24 || fail "Xvfb did not start"
xvfb_program_env
unset QT_SCALE_FACTOR

"$program" --lang ja >"$work/program.log" 2>&1 &
app_pid=$!

opening=$(wait_for_window "図形の移動ver.mo") || fail "the opening screen did not appear"
click_in "$opening" 168 184 # "　回　転　移　動"
click_in "$opening" 392 184 # "スタート"
rotation=$(wait_for_window "回転移動ver.ta") || fail "the rotation screen did not open"
click_in "$rotation" 724 25 # the angle box
xdotool key ctrl+a type 90
click_in "$rotation" 52 160 # "OAの軌跡": the sector of OA hatched
xdotool key t d k
for _ in 1 2 3 4 5; do
  xdotool key Next sleep 0.2
done
xdotool mousemove --window "$rotation" 890 550 sleep 0.5
import -window "$rotation" -strip -define png:compression-level=9 "$out/rotation_direction.png"
echo "screenshots: $out/rotation_direction.png ($(identify -format '%wx%h' "$out/rotation_direction.png"))"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=
