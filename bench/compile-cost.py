#!/usr/bin/env python3
"""Processor time to compile the same objects in two configured build trees, side by side.

Used to weigh compiler settings of a build (for example the CI preset with and without some
sanitizer checks): configure both trees from one source tree, then

    bench/compile-cost.py TREE_A TREE_B --jobs 3 --targets qor_core game_enemy test_game_enemy

compiles every object of the targets in both trees at once (JOBS compilers per tree, the compiler
cache off), each into a scratch file, and prints each target's user + system seconds per tree and
the sums. The trees need their compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS=ON) and the
headers that the build generates (build the targets' order-only dependencies first).
"""
import argparse
import concurrent.futures
import json
import os
import re
import resource
import shlex
import subprocess
import sys
import tempfile
import threading


def commands_of(tree, targets):
    with open(os.path.join(tree, "compile_commands.json")) as f:
        entries = json.load(f)
    out = []
    for entry in entries:
        words = shlex.split(entry["command"])
        # Drop "env VAR=... ccache": the cache must not answer.
        while words and (words[0] == "env" or "=" in words[0] or words[0].endswith("ccache")):
            words.pop(0)
        output = words[words.index("-o") + 1]
        match = re.search(r"/CMakeFiles/([^/]+)\.dir/", "/" + output)
        if match and match.group(1) in targets:
            out.append((match.group(1), entry["directory"], words, output))
    return out


def run(tree_label, directory, words, output, scratch):
    words = list(words)
    words[words.index("-o") + 1] = os.path.join(scratch, tree_label + "-" + output.replace("/", "_"))
    # Children's resource use, measured around this one compiler: run it in its own process that
    # reports its children's times.
    probe = ("import resource,subprocess,sys;"
             "r=subprocess.run(sys.argv[1:]).returncode;"
             "u=resource.getrusage(resource.RUSAGE_CHILDREN);"
             "print(u.ru_utime,u.ru_stime);sys.exit(r)")
    done = subprocess.run([sys.executable, "-c", probe] + words, cwd=directory, capture_output=True, text=True,
                          env=dict(os.environ, CCACHE_DISABLE="1"))
    if done.returncode != 0:
        sys.stderr.write(done.stderr)
        raise SystemExit(f"compile failed in {tree_label}: {output}")
    user, system = (float(v) for v in done.stdout.split()[-2:])
    return user + system


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("trees", nargs=2)
    parser.add_argument("--jobs", type=int, default=2, help="compilers at a time per tree")
    parser.add_argument("--targets", nargs="+", required=True)
    args = parser.parse_args()
    targets = set(args.targets)
    labels = ["A", "B"]
    work = {label: commands_of(tree, targets) for label, tree in zip(labels, args.trees)}
    totals = {label: {} for label in labels}
    lock = threading.Lock()
    with tempfile.TemporaryDirectory() as scratch:
        pools = {label: concurrent.futures.ThreadPoolExecutor(args.jobs) for label in labels}
        futures = []
        # Interleaved, so both trees meet the same load.
        for i in range(max(len(w) for w in work.values())):
            for label in labels:
                if i < len(work[label]):
                    target, directory, words, output = work[label][i]
                    futures.append((label, target, pools[label].submit(run, label, directory, words, output, scratch)))
        for label, target, future in futures:
            seconds = future.result()
            with lock:
                totals[label][target] = totals[label].get(target, 0.0) + seconds
        for pool in pools.values():
            pool.shutdown()
    for label, tree in zip(labels, args.trees):
        print(f"{label} = {tree} ({len(work[label])} objects)")
    print(f"{'target':32} {'A s':>9} {'B s':>9} {'B/A':>6}")
    for target in sorted(targets):
        a, b = totals["A"].get(target, 0.0), totals["B"].get(target, 0.0)
        print(f"{target:32} {a:9.1f} {b:9.1f} {b / a if a else 0:6.2f}")
    a, b = sum(totals["A"].values()), sum(totals["B"].values())
    print(f"{'all':32} {a:9.1f} {b:9.1f} {b / a if a else 0:6.2f}")
    print("load average:", " ".join(f"{v:.1f}" for v in os.getloadavg()))


if __name__ == "__main__":
    main()
