#!/usr/bin/env bash
# The exerciser's short pass on a real X server with no window manager: the scripted visit,
# then a fixed seed, the first events on the real 70 ms clock, no more than a second without
# an answer. `./dev soak` runs the long passes, with and without a window manager.
set -euo pipefail
exerciser=$1
events=${2:-1500}
source "$(dirname "$0")/../../tools/xvfb.sh"

xvfb_session 1280x1024x24 || { echo "x pass: Xvfb did not start" >&2; exit 1; }
xvfb_program_env
"$exerciser" --tour --seed 20261222 --events "$events" --real-pace 100 \
  --response-limit-ms 1000 --hang-seconds 60
