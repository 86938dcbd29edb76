#!/usr/bin/env bash
# Another client destroys the program's window on the X server (as `xdotool windowclose`
# does), once on the opening screen and once during an animation: each time the program ends
# with status 0, as it does when the window is closed, instead of running on with no window.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tools/xvfb.sh"

fail() {
  echo "e2e: $*" >&2
  [ -f "$work/program.log" ] && cat "$work/program.log" >&2
  exit 1
}

# wait_for_end: sets status to the program's exit status once it has ended; fails after 10 s.
wait_for_end() {
  for _ in $(seq 100); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid" && status=0 || status=$?
      app_pid=
      return 0
    fi
    sleep 0.1
  done
  return 1
}

xvfb_session 1280x1024x24 || fail "Xvfb did not start"
xvfb_program_env

# The opening screen, destroyed before anything else happens.
"$program" >"$work/program.log" 2>&1 &
app_pid=$!
opening=$(wait_for_window "図形の移動ver.mo") || fail "the opening screen did not appear"
xdotool windowclose "$opening"
wait_for_end || fail "the program ran on after its opening screen was destroyed"
[ "$status" -eq 0 ] || fail "the program ended with status $status"

# The translation screen, destroyed while its automatic translation runs.
"$program" >"$work/program.log" 2>&1 &
app_pid=$!
opening=$(wait_for_window "図形の移動ver.mo") || fail "the opening screen did not appear"
# Check1 "　平　行　移　動", then "スタート".
click_in "$opening" 60 128
click_in "$opening" 390 180
translation=$(wait_for_window "平行移動ver.ra") || fail "スタート did not open the translation screen"
# "平行移動（自動）" at 240, 1200 twips; its 70 ms frames run for about two seconds.
xdotool mousemove --window "$translation" 90 92 click 1 sleep 0.5
xdotool windowclose "$translation"
wait_for_end || fail "the program ran on after its window was destroyed during an animation"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "e2e: a window destroyed by another client ends the program with status 0 (idle and animating)"
