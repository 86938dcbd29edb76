#!/usr/bin/env bash
# The exerciser's short pass on a real X server with no window manager: the scripted visit,
# then a fixed seed, the first events on the real 70 ms clock. It checks the screens' rules and
# catches a hang (no answer for 10 s); the one-second response limit is `./dev soak`'s, whose
# long passes run with and without a window manager on a machine left to them.
set -euo pipefail
exerciser=$1
events=${2:-1500}
source "$(dirname "$0")/../../tools/xvfb.sh"

xvfb_session 1280x1024x24 || { echo "x pass: Xvfb did not start" >&2; exit 1; }
xvfb_program_env
"$exerciser" --tour --seed 20261222 --events "$events" --real-pace 100 \
  --response-limit-ms 10000 --hang-seconds 60
