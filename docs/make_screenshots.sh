#!/usr/bin/env bash
# Takes the README's screenshots: runs the program in an Xvfb X server, drives it with
# xdotool as a pupil would (each movement screen after its automatic movement) and saves each
# window, cropped to its client area, as a PNG. With "en" it takes them on an English desktop,
# named opening_en.png and so on.
#
# usage: make_screenshots.sh PROGRAM OUTPUT_DIR [en]
set -euo pipefail
program=$1
out=$2
language=${3:-ja}
source "$(dirname "$0")/../tools/xvfb.sh"
mkdir -p "$out"

fail() {
  echo "screenshots: $*" >&2
  exit 1
}

xvfb_session 1280x1024x24 || fail "Xvfb did not start"
# Every window at its designed size, whatever the desktop's remembered choices.
xvfb_program_env
unset QT_SCALE_FACTOR LANGUAGE
titles=("図形の移動ver.mo" "平行移動ver.ra" "回転移動ver.ta" "対称移動ver.mo")
suffix=
if [ "$language" = en ]; then
  export LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8
  titles=("Moving Shapes" "Translation" "Rotation" "Reflection")
  suffix=_en
fi

# Saves window $1 as $out/$2.png, without the pointer, small.
shoot() {
  # Park the pointer outside the window so that no button shows it hovering.
  xdotool mousemove 1270 1010 sleep 0.3
  import -window "$1" -strip -define png:compression-level=9 "$out/$2$suffix.png"
  echo "screenshots: $out/$2$suffix.png ($(identify -format '%wx%h' "$out/$2$suffix.png"))"
}

# Saves window $1 as $2 and again with the measurements (key M) as $2_measures, then switches
# them off again.
shoot_with_measures() {
  shoot "$1" "$2"
  xdotool mousemove --window "$1" 700 20 sleep 0.2 key m sleep 0.5
  shoot "$1" "$2_measures"
  xdotool mousemove --window "$1" 700 20 sleep 0.2 key m sleep 0.3
}

opening_title=${titles[0]}
# Opens movement $2 (1 translation, 2 rotation, 3 reflection) from the opening screen $1.
open_screen() {
  local box_y=$((104 + 56 * ($2 - 1) + 24))
  click_in "$1" 168 "$box_y"
  click_in "$1" 392 184
}

"$program" >"$work/program.log" 2>&1 &
app_pid=$!

opening=$(wait_for_window "$opening_title") || fail "the opening screen did not appear"
click_in "$opening" 168 128 # "　平　行　移　動", ticked and green
shoot "$opening" opening
click_in "$opening" 392 184 # "スタート"

translation=$(wait_for_window "${titles[1]}") || fail "the translation screen did not open"
click_in "$translation" 92 92 # "平行移動(自動)": 30 frames, a little over 2 s
sleep 3
shoot_with_measures "$translation" translation
click_in "$translation" 60 152 # "オープニングへ"

opening=$(wait_for_window "$opening_title") || fail "オープニングへ did not return"
open_screen "$opening" 2
rotation=$(wait_for_window "${titles[2]}") || fail "the rotation screen did not open"
click_in "$rotation" 52 160 # "OAの軌跡": the sector of OA hatched
click_in "$rotation" 96 100 # "回転移動（自動）"
sleep 3
shoot_with_measures "$rotation" rotation
click_in "$rotation" 60 264 # "オープニングへ"

opening=$(wait_for_window "$opening_title") || fail "オープニングへ did not return"
open_screen "$opening" 3
reflection=$(wait_for_window "${titles[3]}") || fail "the reflection screen did not open"
click_in "$reflection" 80 92 # "対称移動（自動）": 41 frames, a little under 3 s
sleep 4
shoot_with_measures "$reflection" reflection
click_in "$reflection" 60 176 # "すべて閉じる"

for _ in $(seq 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after すべて閉じる"
app_pid=
