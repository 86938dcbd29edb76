#!/usr/bin/env bash
# Runs every benchmark of a Release tree and prints one table. Start-up, memory and processor
# time are measured on a real X server (Xvfb), the frames on the offscreen platform.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../tools/xvfb.sh"
xvfb_session 1920x1080x24 || { echo "bench: Xvfb did not start" >&2; exit 1; }
display=$xvfb_display
mkdir -m 700 "$work/runtime"

echo "bench: frames and drags (offscreen platform)..." >&2
aggregates=(--benchmark_format=json --benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
"$bin/bench_canvas" "${aggregates[@]}" >"$work/canvas.json" 2>/dev/null
"$bin/bench_frames" "${aggregates[@]}" >"$work/frames.json" 2>/dev/null
# A 4K display at 200 %: the 1920 x 1080 cases at a pixel ratio of 2.
QT_SCALE_FACTOR=2 "$bin/bench_canvas" "${aggregates[@]}" --benchmark_filter=/1920/1080 \
  >"$work/canvas@2.json" 2>/dev/null
QT_SCALE_FACTOR=2 "$bin/bench_frames" "${aggregates[@]}" --benchmark_filter=/1920/1080 \
  >"$work/frames@2.json" 2>/dev/null

echo "bench: start-up and memory (Xvfb, median of 15 runs each)..." >&2
# The program starts as it does the first time, whatever choices the machine's user keeps.
mkdir -m 700 "$work/config"
DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config \
  "$bin/startup_compare" 15 "$bin/startup_probe" "$bin/bare_window" >"$work/startup.txt" 2>/dev/null

echo "bench: processor time during the automatic movements (Xvfb, 5 runs each)..." >&2
probe() {
  DISPLAY=$1 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config \
    "$bin/cpu_probe" "${@:2}" 2>/dev/null
}
for _ in 1 2 3 4 5; do
  probe "$display" translation
  probe "$display" rotation-hatched
done >"$work/cpu.txt"
# Full screen on a 4K board: the designed window scaled to fit 3840 x 2160.
mkdir -p "$work/board"
xvfb_start "$work/board" 3840x2160x24 || { echo "bench: the 4K Xvfb did not start" >&2; exit 1; }
board_pid=$xvfb_pid
for _ in 1 2 3 4 5; do
  probe "$xvfb_display" rotation-hatched --full-screen
done >>"$work/cpu.txt"
kill "$board_pid" 2>/dev/null || true

python3 "$here/report.py" "$work"
