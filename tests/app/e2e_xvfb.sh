#!/usr/bin/env bash
# A pupil's visit through a real X server: the program starts on the opening screen, a box is
# ticked, "スタート" opens the translation screen, F11 shows it full screen and gives it back,
# "すべて閉じる" ends the program with status 0.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tools/xvfb.sh"

fail() {
  echo "e2e: $*" >&2
  exit 1
}

xvfb_session 1280x1024x24 || fail "Xvfb did not start"
xvfb_program_env

"$program" >"$work/program.log" 2>&1 &
app_pid=$!

opening=$(wait_for_window "図形の移動ver.mo") || fail "the opening screen did not appear"
# Check1 "　平　行　移　動" at 360, 1560 twips; "スタート" at 5040, 1560 twips.
click_in "$opening" 60 128
click_in "$opening" 390 180
translation=$(wait_for_window "平行移動ver.ra") || fail "スタート did not open the translation screen"
xdotool search --onlyvisible --name "^図形の移動ver.mo\$" >/dev/null 2>&1 &&
  fail "the opening screen is still visible"
# 図をコピー: Ctrl+C puts the canvas's picture on the clipboard as a PNG at twice the designed
# size of what it shows: the start figure and a square of the grid round it, 1160 x 872, give or
# take three designed pixels for the labels' metrics (the whole canvas would be 1722 x 1120).
xdotool windowfocus --sync "$translation"
xdotool key --clearmodifiers ctrl+c
copied=
for _ in $(seq 50); do
  if xclip -selection clipboard -t image/png -o >"$work/copied.png" 2>/dev/null &&
    [ "$(head -c 4 "$work/copied.png" | od -An -tx1 | tr -d ' ')" = 89504e47 ]; then
    copied=$(identify -format '%wx%h' "$work/copied.png")
    break
  fi
  sleep 0.1
done
near() { [ "$1" -ge $(($2 - 6)) ] && [ "$1" -le $(($2 + 6)) ]; }
{ near "${copied%x*}" 1160 && near "${copied#*x}" 872; } 2>/dev/null ||
  fail "Ctrl+C put no picture of about 1160x872 on the clipboard (got '${copied}')"
# Full screen with no window manager: the window takes the screen itself, and F11 gives it back.
width_of() { xwininfo -id "$1" | awk '/Width:/ { print $2 }'; }
designed=$(width_of "$translation")
click_in "$translation" 600 450 # an empty place: the window takes the keyboard
xdotool key F11 sleep 1
[ "$(width_of "$translation")" -eq 1280 ] || fail "F11 did not show the translation screen full screen"
xdotool key F11 sleep 1
[ "$(width_of "$translation")" -eq "$designed" ] || fail "F11 did not give the window back"
# "すべて閉じる" at 240, 2520 twips.
click_in "$translation" 40 176

status=
for _ in $(seq 100); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    wait "$app_pid" && status=0 || status=$?
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the program did not end after すべて閉じる"
app_pid=
[ "$status" -eq 0 ] || { cat "$work/program.log" >&2; fail "the program ended with status $status"; }
echo "e2e: opening screen, translation screen, its picture copied, F11 and back, すべて閉じる: ended with status 0"
