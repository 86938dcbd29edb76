#!/usr/bin/env bash
# The long passes behind `./dev soak`, which has built the test tree (address and
# undefined-behaviour sanitizers) before it runs this:
#   1. the exerciser, at least a million events in parallel runs of their own seeds;
#   2. the angle text fuzzer (clang's libFuzzer), ten million executions, in build/fuzz;
#   3. valgrind's memcheck on the scripted visit of all three screens and random events, on
#      a tree without sanitizers (build/valgrind);
#   4. the drawing fuzzer (the screens' geometry and the canvas), ten million executions;
#   5. the exerciser on real X servers (Xvfb, with openbox and with no window manager): the
#      first events on the real 70 ms clock, no more than 1 s without an answer, sizes up to
#      32767 x 32767 as the server gives them, and resident memory growing by at most 10 %
#      after the scripted visit (every command once) and the first thousand events;
#   6. the exerciser on the tree without sanitizers, offscreen, 160 000 events (some 600 runs of
#      the program in the one process) with its resident memory growing by at most 10 %;
#   7. the figure file fuzzer (the reader of .zukei files and links), ten million executions.
# All run at the same time; the script prints what each did and fails if any failed.
#
# ZUKEI_SOAK_EVENTS, ZUKEI_SOAK_JOBS, ZUKEI_SOAK_SEED, ZUKEI_SOAK_FUZZ_RUNS,
# ZUKEI_SOAK_VALGRIND_EVENTS, ZUKEI_SOAK_X_EVENTS and ZUKEI_SOAK_MEMORY_EVENTS change the
# figures; the seed is new for every soak unless given.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)

events=${ZUKEI_SOAK_EVENTS:-1000000}
cores=$(nproc)
jobs=${ZUKEI_SOAK_JOBS:-$((cores > 10 ? 8 : (cores > 3 ? cores - 2 : 1)))}
seed=${ZUKEI_SOAK_SEED:-$(date +%s)}
fuzz_runs=${ZUKEI_SOAK_FUZZ_RUNS:-10000000}
valgrind_events=${ZUKEI_SOAK_VALGRIND_EVENTS:-2000}
x_events=${ZUKEI_SOAK_X_EVENTS:-10000}
memory_events=${ZUKEI_SOAK_MEMORY_EVENTS:-160000}
logs=$root/build/soak
rm -rf "$logs"
mkdir -p "$logs"

export QT_QPA_PLATFORM=offscreen
export QT_QPA_FONTDIR=/usr/share/fonts
sanitizer_env=(
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp:print_suppressions=0
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
)
began=$(date +%s)

echo "soak: building the fuzzer (build/fuzz) and the valgrind tree (build/valgrind)"
CC=clang-14 CXX=clang++-14 cmake -S fuzz -B build/fuzz -G Ninja >/dev/null
cmake --build build/fuzz >/dev/null
cmake -S . -B build/valgrind -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUKEI_BUILD_TESTS=ON \
  >/dev/null
cmake --build build/valgrind --target zukei_exerciser >/dev/null

# 2. The fuzzer, on a corpus kept between soaks, seeded with texts the box must handle.
mkdir -p build/fuzz/corpus build/fuzz/seeds
for text in 45 360 -10 400 1e999 -1e999 1e-999 30度 abc " 4 5" 0.5e1 -0 +.5 1e308; do
  printf '\x00%s' "$text" >"build/fuzz/seeds/$(printf '%s' "$text" | md5sum | cut -c1-12)"
done
(
  cd build/fuzz
  ./fuzz_angle_text -runs="$fuzz_runs" -max_len=1024 -seed="$seed" -print_final_stats=1 \
    -artifact_prefix="$logs/fuzz-" corpus seeds >"$logs/fuzz.log" 2>&1
) &
fuzz_pid=$!

# 7. The figure file fuzzer, seeded with a file of each screen and files it must refuse.
mkdir -p build/fuzz/figure-corpus build/fuzz/figure-seeds
for screen in translation rotation reflection; do
  case $screen in
    translation) points='"A":[-11,2],"B":[-16,-8],"C":[-2,-8],"P":[-9,5],"Q":[7,8]' ;;
    rotation) points='"A":[16,-1],"B":[1,-9],"C":[14,-9],"O":[-2,-5.9]},"angle":45,"clockwise":true,"x":{' ;;
    reflection) points='"A":[-4,7],"B":[-14,-1],"C":[-8,-6],"axis1":[0,14],"axis2":[0,-14]' ;;
  esac
  printf '{"format":"zukei-figure","version":1,"screen":"%s","points":{%s},"view":{"grid":true,"fit":false}}' \
    "$screen" "$points" >"build/fuzz/figure-seeds/$screen"
done
printf '{"format":"zukei-figure","version":2}' >build/fuzz/figure-seeds/newer
(
  cd build/fuzz
  ./fuzz_figure -runs="$fuzz_runs" -max_len=4096 -seed="$seed" -print_final_stats=1 \
    -artifact_prefix="$logs/figure-" figure-corpus figure-seeds >"$logs/figure.log" 2>&1
) &
figure_pid=$!

# 4. The drawing fuzzer, in parallel workers that share the runs.
mkdir -p build/fuzz/drawing-corpus
rm -f build/fuzz/fuzz-*.log # each worker's log, written where the fuzzer runs
(
  cd build/fuzz
  LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp:print_suppressions=0 \
    ./fuzz_drawing -runs=$(((fuzz_runs + jobs - 1) / jobs)) -jobs="$jobs" -workers="$jobs" \
    -max_len=256 -print_final_stats=1 -artifact_prefix="$logs/drawing-" \
    drawing-corpus >"$logs/drawing.log" 2>&1
) &
drawing_pid=$!

# 5. The exerciser on real X servers, one with a window manager and one without.
source tools/xvfb.sh
x_run() {
  local name=$1 manager=$2 offset=$3 xwork
  xwork=$(mktemp -d)
  xvfb_start "$xwork" 1920x1080x24 || { echo "Xvfb did not start" >"$logs/x-$name.log"; return 1; }
  local status=0 manager_pid=
  if [ "$manager" = openbox ]; then
    DISPLAY=$xvfb_display openbox >"$xwork/openbox.log" 2>&1 &
    manager_pid=$!
    sleep 1
  fi
  # The tree without sanitizers: their quarantine and shadow memory would hide what the
  # program's own resident memory does.
  env DISPLAY="$xvfb_display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$xwork" \
    build/valgrind/tests/exerciser/zukei_exerciser --seed $((seed + offset)) --events "$x_events" \
    --depth 5 --tour --real-pace 300 --response-limit-ms 1000 --rss-growth 10 \
    >"$logs/x-$name.log" 2>&1 || status=$?
  [ -n "$manager_pid" ] && kill "$manager_pid" 2>/dev/null
  kill "$xvfb_pid" 2>/dev/null
  rm -rf "$xwork"
  return "$status"
}
# 3. Valgrind: the scripted visit, then random events, with no sanitizer in the way.
(
  valgrind --tool=memcheck --error-exitcode=1 --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --num-callers=30 \
    build/valgrind/tests/exerciser/zukei_exerciser --in-process --tour \
    --events "$valgrind_events" --seed "$seed" --hang-seconds 600 >"$logs/valgrind.log" 2>&1
) &
valgrind_pid=$!

# 6. Resident memory over a run long enough for what a few kB a program run would add up to;
#    the X runs' ten thousand events are some forty runs.
build/valgrind/tests/exerciser/zukei_exerciser --in-process --tour --seed "$seed" \
  --events "$memory_events" --rss-growth 10 >"$logs/memory.log" 2>&1 &
memory_pid=$!

# 1. The exerciser: the events shared among the runs, each with a seed of its own.
per_run=$(((events + jobs - 1) / jobs))
echo "soak: exerciser, $jobs runs of $per_run events (seeds $((seed + 1)) to $((seed + jobs)));" \
  "fuzzer, $fuzz_runs runs (seed $seed); valgrind, the visit and $valgrind_events events"
exerciser_pids=()
for i in $(seq 1 "$jobs"); do
  env "${sanitizer_env[@]}" build/test/tests/exerciser/zukei_exerciser \
    --seed $((seed + i)) --events "$per_run" >"$logs/exerciser-$i.log" 2>&1 &
  exerciser_pids+=($!)
done

failed=0
total_events=0
for i in $(seq 1 "$jobs"); do
  if wait "${exerciser_pids[$((i - 1))]}"; then
    total_events=$((total_events + per_run))
    grep -h '^exerciser: seed' "$logs/exerciser-$i.log" || true
  else
    failed=1
    echo "soak: FAILED: exerciser run $i, seed $((seed + i)) (log: $logs/exerciser-$i.log)"
    grep -h -e '^exerciser:' -e '^  ' -e 'ERROR' -e 'runtime error' "$logs/exerciser-$i.log" | head -20
  fi
done
echo "soak: exerciser, $total_events events without a failure, after $(($(date +%s) - began)) s"

if wait "$valgrind_pid"; then
  echo "soak: valgrind:"
else
  failed=1
  echo "soak: FAILED: valgrind (log: $logs/valgrind.log)"
fi
grep -h -e '^exerciser:' -e 'ERROR SUMMARY' -e 'definitely lost' -e 'indirectly lost' \
  -e 'possibly lost' -e 'in use at exit' "$logs/valgrind.log" | sed 's/^/  /'

if wait "$memory_pid"; then
  echo "soak: resident memory, $memory_events events offscreen:"
else
  failed=1
  echo "soak: FAILED: resident memory, $memory_events events offscreen (log: $logs/memory.log)"
fi
grep -h -e '^exerciser:' -e '^  ' "$logs/memory.log" | sed 's/^/  /'

if wait "$fuzz_pid"; then
  echo "soak: fuzzer:"
else
  failed=1
  echo "soak: FAILED: fuzzer (log: $logs/fuzz.log)"
  grep -h -e 'angle text rule broken' -e 'ERROR' -e 'SUMMARY' "$logs/fuzz.log" | head -10
fi
grep -h -e '^Done' -e 'stat::number_of_executed_units' -e 'stat::peak_rss_mb' "$logs/fuzz.log" |
  sed 's/^/  /'

if wait "$figure_pid"; then
  echo "soak: figure file fuzzer:"
else
  failed=1
  echo "soak: FAILED: figure file fuzzer (log: $logs/figure.log)"
  grep -h -e 'figure rule broken' -e 'ERROR' -e 'SUMMARY' "$logs/figure.log" | head -10
fi
grep -h -e '^Done' -e 'stat::number_of_executed_units' -e 'stat::peak_rss_mb' "$logs/figure.log" |
  sed 's/^/  /'

if wait "$drawing_pid"; then
  echo "soak: drawing fuzzer:"
else
  failed=1
  echo "soak: FAILED: drawing fuzzer (log: $logs/drawing.log and fuzz-*.log in build/fuzz)"
  grep -h -e 'drawing rule broken' -e 'ERROR' -e 'SUMMARY' "$logs/drawing.log" build/fuzz/fuzz-*.log |
    head -10
fi
drawing_runs=$(cat build/fuzz/fuzz-*.log 2>/dev/null |
  awk '/stat::number_of_executed_units/ {n += $2} END {print n + 0}')
echo "  $drawing_runs executions in $jobs workers"

# Started once the other passes are over: its limit of a second without an answer is about
# the program, not about the cores the fuzzers take.
echo "soak: exerciser on X, $x_events events with openbox and $x_events without"
x_run openbox openbox 101 &
x_wm_pid=$!
x_run bare none 102 &
x_bare_pid=$!
for run in openbox:$x_wm_pid bare:$x_bare_pid; do
  name=${run%%:*}
  if wait "${run#*:}"; then
    echo "soak: exerciser on X ($name):"
  else
    failed=1
    echo "soak: FAILED: exerciser on X ($name) (log: $logs/x-$name.log)"
    grep -h -e '^exerciser:' -e '^  ' -e 'ERROR' -e 'runtime error' "$logs/x-$name.log" | head -20
  fi
  grep -h '^exerciser: seed' "$logs/x-$name.log" | sed 's/^/  /' || true
done

echo "soak: $(($(date +%s) - began)) s in all; seed $seed"
if [ "$failed" -ne 0 ]; then
  echo "soak: FAILED"
  exit 1
fi
echo "soak: no failure"
