#!/usr/bin/env bash
# Takes the README's screenshots of the lesson modes on Xvfb, driven with xdotool as a
# teacher at the board would: the reflection predicted with three crosses and then revealed
# (predict.png), and the rotation by 150 degrees with the whole figure framed beside the
# controls (fit_figure.png).
#
# usage: make_prediction_screenshots.sh PROGRAM OUTPUT_DIR
set -euo pipefail
program=$1
out=$2
source "$(dirname "$0")/../tools/xvfb.sh"
mkdir -p "$out"

fail() {
  echo "screenshots: $*" >&2
  exit 1
}

xvfb_session 1280x1024x24 || fail "Xvfb did not start"
xvfb_program_env
unset QT_SCALE_FACTOR LANGUAGE

shoot() {
  xdotool mousemove 1270 1010 sleep 0.3
  import -window "$1" -strip -define png:compression-level=9 "$out/$2.png"
  echo "screenshots: $out/$2.png ($(identify -format '%wx%h' "$out/$2.png"))"
}

open_screen() {
  local box_y=$((104 + 56 * ($2 - 1) + 24))
  click_in "$1" 168 "$box_y"
  click_in "$1" 392 184
}

"$program" >"$work/program.log" 2>&1 &
app_pid=$!

opening=$(wait_for_window "図形の移動ver.mo") || fail "the opening screen did not appear"
open_screen "$opening" 3
reflection=$(wait_for_window "対称移動ver.mo") || fail "the reflection screen did not open"
xdotool key --window "$reflection" p sleep 0.3
# The designed frame: 21.15 pixels to a unit, y = 13.24 at the top. The crosses go near
# A'(4, 7), B'(14, -1) and C'(8, -6).
click_in "$reflection" 508 100 # (5, 8.5)
click_in "$reflection" 677 322 # (12, -2)
click_in "$reflection" 613 449 # (9, -8)
xdotool key --window "$reflection" r
sleep 4
shoot "$reflection" predict
xdotool key --window "$reflection" Home sleep 0.3
click_in "$reflection" 60 152 # "オープニングへ"

opening=$(wait_for_window "図形の移動ver.mo") || fail "オープニングへ did not return"
open_screen "$opening" 2
rotation=$(wait_for_window "回転移動ver.ta") || fail "the rotation screen did not open"
for _ in $(seq 21); do # ▲: 45 up to 150 degrees
  xdotool mousemove --window "$rotation" 780 16 click 1 sleep 0.05
done
click_in "$rotation" 52 160 # "OAの軌跡"
click_in "$rotation" 52 184 # "OBの軌跡"
click_in "$rotation" 52 208 # "OCの軌跡"
xdotool key --window "$rotation" f sleep 0.3
click_in "$rotation" 96 100 # "回転移動（自動）"
sleep 3
shoot "$rotation" fit_figure
xdotool key --window "$rotation" Home sleep 0.3
click_in "$rotation" 60 280 # "すべて閉じる"
