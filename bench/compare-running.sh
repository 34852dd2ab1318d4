#!/usr/bin/env bash
# Two builds side by side in one sitting: the running game (bench/measure-running.sh) on the whole
# machine and pinned to two processors, the builds taking turns, then the stage frame
# (bench_gpu_stage_frame, fast paths) at one thread, two and the device's default, the builds
# taking turns again. Prints Markdown tables with the load average of each figure. Not run by CI.
# Usage: bench/compare-running.sh BEFORE_BIN [AFTER_BIN] [SECONDS] [ROUNDS]
#   BEFORE_BIN and AFTER_BIN (default build/bin) each hold bench_program_running,
#   bench_gpu_stage_frame and Fonts, with the data tree at ../DataHash; SECONDS is each state's
#   measuring time (default 8), ROUNDS the turns of each (default 2).
# QOR_PAIR=0,1 are the two processors of the pinned runs (the X server is pinned with the game);
# QOR_ONE=2 and QOR_TWO=2,3 those of the stage frame at one and at two threads.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
before=$(cd "$1" && pwd)
after=$(cd "${2:-$root/build/bin}" && pwd)
seconds=${3:-8}
rounds=${4:-2}
pair=${QOR_PAIR:-0,1}
one=${QOR_ONE:-2}
two=${QOR_TWO:-2,3}
out=$(mktemp -d /tmp/qor_compare_XXXXXX)
trap 'rm -rf "$out"' EXIT

echo "processors: $(nproc --all); load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "before: $before"
echo "after:  $after"

# measure-running.sh's rows as "scale|state|cores|main|workers|frames/s|load".
rows() {
  awk '/^scale [0-9]/ { scale = $2 }
       /^  (still|walking)/ {
         n = NF; state = $1; for (i = 2; i <= n - 7; ++i) state = state " " $i
         printf "%s|%s|%s|%s|%s|%s|%s\n", scale, state, $(n-6), $(n-5), $(n-4), $(n-1), $n
       }' "$1"
}

for round in $(seq "$rounds"); do
  for machine in all pair; do
    for build in before after; do
      bin=$before
      [ "$build" = after ] && bin=$after
      file=$out/running-$machine-$build-$round
      if [ "$machine" = all ]; then
        "$root/bench/measure-running.sh" "$bin" "$seconds" >"$file.txt" 2>&1
      else
        taskset -c "$pair" "$root/bench/measure-running.sh" "$bin" "$seconds" >"$file.txt" 2>&1
      fi
      grep -o "raster threads: [0-9]*" "$file.txt" | tr "\n" " " >"$file.threads" || true
      rows "$file.txt" >"$file.rows"
    done
  done
done

for machine in all pair; do
  echo
  if [ "$machine" = all ]; then echo "### The whole machine ($(nproc --all) processors)"; else echo "### Pinned to two processors (taskset -c $pair)"; fi
  echo
  echo "Cores of the whole program (main thread / raster workers), frames per second, load average:"
  echo
  header="| scale, state |"
  rule="|---|"
  for round in $(seq "$rounds"); do
    header="$header before, round $round | after, round $round |"
    rule="$rule---|---|"
  done
  echo "$header"
  echo "$rule"
  first=$out/running-$machine-before-1.rows
  while IFS='|' read -r scale state _; do
    line="| $scale, $state |"
    for round in $(seq "$rounds"); do
      for build in before after; do
        cell=$(awk -F'|' -v s="$scale" -v t="$state" '$1 == s && $2 == t {
                 printf "%s (%s / %s), %s, load %s", $3, $4, $5, $6, $7 }' "$out/running-$machine-$build-$round.rows")
        line="$line ${cell:-} |"
      done
    done
    echo "$line"
  done <"$first"
  for build in before after; do
    echo
    echo "$build: $(cat "$out/running-$machine-$build-1.threads" 2>/dev/null) (the workers counted as the" \
      "program's threads named \"gpu raster\", else every thread bearing its own name but the main one)"
  done
done

# The stage frame: a build's default thread count is `threads:0` where it has one, else one per
# processor (the older builds' default).
stage() {
  local bin=$1 threads=$2 cores=$3 filter
  filter="BM_StageFrame/threads:$threads/fast:1/"
  local run=(taskset -c "$cores")
  [ "$cores" = all ] && run=()
  "${run[@]}" "$bin/bench_gpu_stage_frame" --benchmark_filter="$filter" --benchmark_repetitions=5 \
    --benchmark_min_time=0.3 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, -v load="$(cut -d' ' -f1 /proc/loadavg)" '
      /_median"/ { for (i = 1; i <= NF; ++i) if (names[i] == "\"ms_per_frame\"") ms = $i
                   for (i = 1; i <= NF; ++i) if (names[i] == "\"threads\"") t = $i }
      /^name/ { for (i = 1; i <= NF; ++i) names[i] = $i }
      /^"/ && /_median"/ { printf "%.2f ms (%d threads), load %s", ms, t, load }'
}
default_of() {
  if "$1/bench_gpu_stage_frame" --benchmark_list_tests 2>/dev/null | grep -q 'threads:0/'; then echo 0; else nproc; fi
}

echo
echo "### The stage frame (bench_gpu_stage_frame, fast paths), median of 5 repetitions' mean ms a frame"
echo
echo "| threads, processors | before | after |"
echo "|---|---|---|"
for row in "1|$one" "2|$two" "default|all"; do
  IFS='|' read -r threads cores <<<"$row"
  for round in $(seq "$rounds"); do
    cells=()
    for bin in "$before" "$after"; do
      t=$threads
      [ "$t" = default ] && t=$(default_of "$bin")
      cells+=("$(stage "$bin" "$t" "$cores")")
    done
    echo "| $threads, ${cores/all/unpinned} | ${cells[0]} | ${cells[1]} |"
  done
done
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
