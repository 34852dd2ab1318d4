#!/usr/bin/env bash
# The running game's processor use and frame rate under Xvfb, at window scales 3 and 4: the program
# (bench_program_running, the game's own program with its frames counted) in a fresh folder beside
# the sample data tree, driven by keys alone (xdotool) through the first boot to the still title,
# then into a new game's stage 1 standing still, then walking right and back. Processor use is in
# cores, from /proc: the whole program and its parts (the main thread, the software device's raster
# workers, the program's other threads), and the X server. Before the rows it prints the machine's
# processors (and those the script may run on: `taskset -c 0,1 bench/measure-running.sh` measures a
# two-core machine, the X server included) and, for each scale, the device's raster threads (its
# workers and the main thread, which draws bands too); each row ends with the load average. Not run
# by CI.
# Usage: bench/measure-running.sh [BIN_FOLDER] [SECONDS]
#   BIN_FOLDER holds bench_program_running and Fonts, with the data tree at BIN_FOLDER/../DataHash
#   (default: build/bin); SECONDS is each state's measuring time (default 8).
# QOR_SCALES="3 4" are the window scales measured, in that order.
# QOR_PICTURES=FOLDER keeps a picture of each state there, to check by eye that the keys got there.
# QOR_PROFILES=FOLDER records a profile of each state there (perf record -g; the figures are then
# not the program's alone).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)
seconds=${2:-8}
data=$(cd "$bin/../DataHash" && pwd)
program=$bin/bench_program_running
[ -x "$program" ] || { echo "no $program (build the target bench_program_running)" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/install-deps.sh)" >&2; exit 1; }

if [ -z "${QOR_MEASURE_IN_XVFB:-}" ]; then
  QOR_MEASURE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

ticks=$(getconf CLK_TCK)
xserver=$(tr -dc '0-9' <"/tmp/.X${DISPLAY#:}-lock" 2>/dev/null || true)
xserver=${xserver%%.*}

# utime + stime of a /proc stat file, in clock ticks (the name in brackets may hold spaces).
cpu_ticks() {
  local line
  line=$(cat "$1" 2>/dev/null) || { echo 0; return; }
  line=${line##*) }
  set -- $line
  echo $(( ${12} + ${13} ))
}
now() { date +%s.%N; }
frames_run() { od -An -tu8 -N8 "$run/frames" | tr -d ' '; }

# The device's raster workers are the threads it names so (gpu::kRasterThreadName); a program
# that names none (older builds) counts every thread still bearing the program's own name but the
# main thread, its storage threads with them (they are idle while nothing loads).
raster_name="gpu raster"
raster_tasks() {
  local task named=() unnamed=() comm
  for task in /proc/$pid/task/*; do
    [ "${task##*/}" = "$pid" ] && continue
    comm=$(cat "$task/comm" 2>/dev/null) || continue
    [ "$comm" = "$raster_name" ] && named+=("$task")
    [ "$comm" = "$(cat /proc/$pid/comm)" ] && unnamed+=("$task")
  done
  if [ ${#named[@]} -gt 0 ]; then echo "${named[@]}"; else echo "${unnamed[@]}"; fi
}
# utime + stime of every task given, summed.
tasks_ticks() {
  local task sum=0
  for task in "$@"; do sum=$((sum + $(cpu_ticks "$task/stat"))); done
  echo $sum
}

# Holds a key for a tenth of a second: the program reads the keys once a frame.
press() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
  sleep "${2:-0.3}"
}

picture() {
  [ -n "${QOR_PICTURES:-}" ] || return 0
  mkdir -p "$QOR_PICTURES"
  python3 "$root/bench/window-picture.py" "$window" "$QOR_PICTURES/scale$scale-$1.png" || true
}

# Measures for $seconds while the commands given run (in the background), then prints a row.
measure() {
  local name=$1
  shift
  local t0 f0 p0 m0 r0 x0 t1 f1 p1 m1 r1 x1 workers
  workers=$(raster_tasks)
  # The whole program is read before its parts at the start and after them at the end, so that
  # what is left for its other threads is not below zero.
  t0=$(now) f0=$(frames_run) p0=$(cpu_ticks /proc/$pid/stat) m0=$(cpu_ticks /proc/$pid/task/$pid/stat)
  r0=$(tasks_ticks $workers) x0=$(cpu_ticks /proc/$xserver/stat)
  local profiler=
  if [ -n "${QOR_PROFILES:-}" ]; then
    mkdir -p "$QOR_PROFILES"
    perf record -g -q -p "$pid" -o "$QOR_PROFILES/scale$scale-${name// /-}.data" 2>/dev/null &
    profiler=$!
  fi
  if [ $# -gt 0 ]; then "$@"; else sleep "$seconds"; fi
  [ -z "$profiler" ] || { kill -INT "$profiler"; wait "$profiler" || true; }
  m1=$(cpu_ticks /proc/$pid/task/$pid/stat) r1=$(tasks_ticks $workers)
  t1=$(now) f1=$(frames_run) p1=$(cpu_ticks /proc/$pid/stat) x1=$(cpu_ticks /proc/$xserver/stat)
  awk -v n="$name" -v t="$t0 $t1" -v f="$f0 $f1" -v p="$p0 $p1" -v m="$m0 $m1" -v r="$r0 $r1" -v x="$x0 $x1" \
      -v hz="$ticks" -v load="$(cut -d' ' -f1 /proc/loadavg)" '
    BEGIN {
      split(t, T); split(f, F); split(p, P); split(m, M); split(r, R); split(x, X); s = T[2] - T[1]
      whole = (P[2] - P[1]) / hz / s; main = (M[2] - M[1]) / hz / s; raster = (R[2] - R[1]) / hz / s
      printf "  %-22s %6.2f %6.2f %8.2f %7.2f %9.2f %9.1f %6s\n", n, whole, main, raster, whole - main - raster,
             (X[2] - X[1]) / hz / s, (F[2] - F[1]) / s, load
    }'
}

walk() {
  local half
  half=$(awk -v s="$seconds" 'BEGIN { print s / 2 }')
  xdotool keydown Right
  sleep "$half"
  picture walking
  xdotool keyup Right keydown Left
  sleep "$half"
  xdotool keyup Left
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); processors: $(nproc --all), $(nproc) of them usable here; ${seconds} s a state"
for scale in ${QOR_SCALES:-3 4}; do
  run=$(mktemp -d /tmp/qor_running_XXXXXX)
  mkdir "$run/bin"
  cp "$program" "$run/bin/"
  cp -r "$bin/Fonts" "$run/bin/"
  ln -s "$data" "$run/DataHash"
  # The window's scale is a setting; everything after it is reached by keys.
  printf '[Display]\nResolution=%d\n' $((scale - 1)) >"$run/bin/config.ini"
  (cd "$run/bin" && SDL_AUDIODRIVER=dummy exec ./bench_program_running "$run/frames" 2>"$run/stderr") &
  pid=$!
  # The window may be made again at its final size: the one taken is the one still shown later.
  window=
  for try in $(seq 60); do
    sleep 0.5
    id=$(xdotool search --onlyvisible --pid "$pid" --name Qor 2>/dev/null | tail -1 || true)
    [ -n "$id" ] && [ "$id" = "$window" ] && break
    window=$id
  done
  [ -n "$window" ] || { echo "the program shows no window" >&2; cat "$run/stderr" >&2; exit 1; }
  xdotool windowfocus --sync "$window"
  size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
  echo "scale $scale (window $size): $(grep -m1 -i 'picture' "$run/stderr" || echo 'presenter not named')"

  # First boot: the pad calibration left with Escape, the notice confirmed with Enter.
  sleep 5
  press Escape 4
  press Return 9
  picture title
  # The device has drawn at the window's size by now: its threads are all there.
  read -r -a workers <<<"$(raster_tasks)"
  echo "  raster threads: $((${#workers[@]} + 1)) (${#workers[@]} workers and the main thread)"
  printf '  %-22s %6s %6s %8s %7s %9s %9s %6s\n' state cores main workers others "X server" frames/s load
  measure "still title"

  # The title's prompt, "GAME START", then the slot, the episode, the style and one player; the
  # opening text skipped with the pause key.
  press Return 0.5
  press Return 3
  for answer in 1 2 3 4; do press Return 1; done
  sleep 10
  press p 6
  picture stage
  measure "still stage 1"
  measure "walking right and back" walk

  kill -TERM "$pid"
  wait "$pid" || true
  rm -rf "$run"
done
