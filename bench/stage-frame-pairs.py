#!/usr/bin/env python3
"""Builds of the stage frame side by side on a shared machine, in short turns.

Usage: bench/stage-frame-pairs.py [--cpus LIST] [--threads N] [--rounds R] BIN...

Each BIN is a bench_gpu_stage_frame program. In every round each build runs the stage frame once
(fast paths, N threads; 0 is the device's own choice) on the same processors, the order turned
round every other round, so that what the other users of the machine do falls on every build
alike. Printed per build: the median over the rounds of a run's mean ms a frame, the best run,
and the median of the round-by-round ratio to the first build, which the machine's load moves
least. Not run by CI.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys

# Long enough for a run to hold dozens of frames, short enough that a round stays within the
# same spell of the machine's load.
RUN_SECONDS = 0.4


def run_once(binary, cpus, threads):
    command = [binary, f"--benchmark_filter=BM_StageFrame/threads:{threads}/fast:1/",
               f"--benchmark_min_time={RUN_SECONDS}"]
    if cpus:
        command = ["taskset", "-c", cpus] + command
    out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    ms = re.search(r"ms_per_frame=([0-9.]+)", out)
    count = re.search(r"threads=([0-9]+)", out)
    if not ms or not count:
        sys.exit(f"{binary}: no stage frame in its output")
    return float(ms.group(1)), int(count.group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cpus", default="", help="processors for taskset -c (default: not pinned)")
    parser.add_argument("--threads", type=int, default=1)
    parser.add_argument("--rounds", type=int, default=12)
    parser.add_argument("bins", nargs="+")
    args = parser.parse_args()
    times = {b: [] for b in args.bins}
    counts = {}
    loads = []
    for round_ in range(args.rounds):
        for b in args.bins if round_ % 2 == 0 else reversed(args.bins):
            ms, counts[b] = run_once(b, args.cpus, args.threads)
            times[b].append(ms)
        loads.append(os.getloadavg()[0])
    print(f"{args.rounds} rounds, threads:{args.threads}, processors {args.cpus or 'not pinned'}, "
          f"load average {min(loads):.1f} to {max(loads):.1f}")
    first = times[args.bins[0]]
    for b in args.bins:
        ratio = statistics.median(t / f for t, f in zip(times[b], first))
        print(f"{b}: {counts[b]} threads, median {statistics.median(times[b]):.2f} ms, "
              f"best {min(times[b]):.2f} ms, ratio to the first {ratio:.3f}")


if __name__ == "__main__":
    main()
