#!/usr/bin/env bash
# Takes the README's classroom screenshots: the program in an Xvfb X server of 1920 x 1080,
# the translation and the rotation screen full screen (F11) with the squared grid (G), each
# after its automatic movement, saved whole as PNG.
#
# usage: make_classroom_screenshots.sh PROGRAM OUTPUT_DIR
set -euo pipefail
program=$1
out=$2
source "$(dirname "$0")/../tools/xvfb.sh"
mkdir -p "$out"

fail() {
  echo "screenshots: $*" >&2
  exit 1
}

xvfb_session 1920x1080x24 || fail "Xvfb did not start"
xvfb_program_env
unset QT_SCALE_FACTOR

shoot() {
  xdotool mousemove 1910 1070 sleep 0.5
  import -window root -strip -define png:compression-level=9 "$out/$1.png"
  echo "screenshots: $out/$1.png ($(identify -format '%wx%h' "$out/$1.png"))"
}

# A click at (X, Y) on the screen.
click_at() {
  xdotool mousemove "$1" "$2" sleep 0.3 click 1 sleep 0.3
}

"$program" >"$work/program.log" 2>&1 &
app_pid=$!

opening=$(wait_for_window "図形の移動ver.mo") || fail "the opening screen did not appear"
click_in "$opening" 168 128 # "　平　行　移　動"
click_in "$opening" 392 184 # "スタート"
translation=$(wait_for_window "平行移動ver.ra") || fail "the translation screen did not open"
click_in "$translation" 800 500 # an empty place: the window takes the keyboard
xdotool key g sleep 0.5 key F11 sleep 1.5
# Full screen, the 861 x 560 window at 1080 / 560 and centred: its buttons, by their places.
click_at 308 178 # "平行移動(自動)"
sleep 4
shoot classroom_translation
click_at 247 294 # "オープニングへ": the opening screen comes full screen too
sleep 1
click_at 648 611 # "　回　転　移　動"
click_at 1390 611 # "スタート"
sleep 1.5
click_at 191 310 # "OAの軌跡"
click_at 276 194 # "回転移動（自動）"
sleep 4
shoot classroom_rotation
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=
