#!/usr/bin/env bash
# With no D-Bus session bus (DBUS_SESSION_BUS_ADDRESS unset, none in XDG_RUNTIME_DIR), the
# program has none started for it: once it has ended, no dbus-launch or dbus-daemon of its run
# is left on the X server, and no ~/.dbus was made. D-Bus starts a bus with dbus-launch (Debian
# dbus-x11); without it nothing would be started and the test could not fail.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../tools/xvfb.sh"

fail() {
  echo "e2e_session_bus: $*" >&2
  exit 1
}

command -v dbus-launch >/dev/null || fail "dbus-launch (Debian dbus-x11) is missing"
xvfb_session 1280x1024x24 || fail "Xvfb did not start"
xvfb_program_env
export HOME=$work/home
mkdir -p "$HOME"
unset DBUS_SESSION_BUS_ADDRESS

# The program's processes, and whatever they start, carry this mark in their environment;
# this script's own do not.
mark=ZUKEI_E2E_SESSION_BUS=$work
env "$mark" "$program" >"$work/program.log" 2>&1 &
app_pid=$!

opening=$(wait_for_window "図形の移動ver.mo") || fail "the opening screen did not appear"
# A bus that D-Bus starts is up within a moment of the first window.
sleep 1
# "閉じる" at 5040, 4080 twips.
click_in "$opening" 392 280
status=
for _ in $(seq 100); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    wait "$app_pid" && status=0 || status=$?
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the program did not end after 閉じる"
app_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"

# dbus-launch ends its bus when the X server goes: look while it is still there.
sleep 0.5
left=()
for environ in /proc/[0-9]*/environ; do
  # Other users' processes, and those that have just ended, cannot be read: not the run's.
  if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "$mark"; then
    pid=${environ#/proc/}
    left+=("${pid%/environ}")
  fi
done
if [ ${#left[@]} -gt 0 ]; then
  for pid in "${left[@]}"; do
    echo "left behind: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2
  done
  kill "${left[@]}" 2>/dev/null || true
  fail "processes of the program's run are left after it ended"
fi
[ ! -e "$HOME/.dbus" ] || fail "the run made $HOME/.dbus"
echo "e2e_session_bus: no process left, no ~/.dbus"
