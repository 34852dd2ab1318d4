#!/usr/bin/env bash
# The real program played by seeded random keys for MINUTES minutes, headless, at low priority
# (bench/ProgramSoak.cpp). Builds nothing: build bench_program_soak first. The log (the program's
# lines and, after a crash, hang or assertion, its call stack with the program's own frames
# named) is kept in SOAK_LOG, by default build/soak-SEED-TIME.log. At the end: the resident memory
# of the last half of the minutes, its mean and largest deviation, and whether that stayed within
# 5 %. The status is the program's own when it failed (3 hang, 4 crash, 5 assertion, 6 a main game
# that drew nothing but its HUD for ten seconds, "blank:" lines, 7 a drawn object hanging from no
# root of its scene, "unrooted:" lines), 1 when the memory did not stay
# within 5 %, else 0. Not run by CI.
#
#   bench/soak.sh MINUTES [SEED]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$root/build/bin/bench_program_soak
if [[ $# -lt 1 ]]; then
    echo "usage: bench/soak.sh MINUTES [SEED]" >&2
    exit 2
fi
minutes=$1
seed=${2:-1}
log=${SOAK_LOG:-$root/build/soak-$seed-$(date +%Y%m%d-%H%M%S).log}
if [[ ! -x $program ]]; then
    echo "soak: $program is not built (cmake --build build --target bench_program_soak)" >&2
    exit 2
fi

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy nice -n 10 "$program" "$minutes" "$seed" >"$log" 2>&1
status=$?

# The call stack names the program's frames by their offsets; addr2line turns them into functions.
if [[ $status -ne 0 ]] && grep -q "bench_program_soak(+0x" "$log"; then
    echo "stack:" >>"$log"
    grep -o "bench_program_soak(+0x[0-9a-f]*)" "$log" | sed 's/.*(+\(0x[0-9a-f]*\))/\1/' |
        addr2line -f -C -i -e "$program" | paste - - | sed 's/^/  /' >>"$log"
fi
cat "$log"

echo "log: $log"
awk '
    /^minute [0-9]+:/ {
        n++
        for (i = 1; i <= NF; i++) if ($i == "rss") rss[n] = $(i + 1)
    }
    END {
        if (n == 0) { print "summary: no minute ran"; exit 1 }
        from = int(n / 2) + 1
        sum = 0
        for (m = from; m <= n; m++) sum += rss[m]
        mean = sum / (n - from + 1)
        worst = 0
        for (m = from; m <= n; m++) {
            d = (rss[m] - mean) / mean * 100
            if (d < 0) d = -d
            if (d > worst) worst = d
        }
        printf "summary: %d minutes; rss first %d kB, last %d kB; minutes %d-%d: mean %.0f kB, largest deviation %.2f %%: %s\n",
            n, rss[1], rss[n], from, n, mean, worst, worst <= 5 ? "within 5 %" : "NOT within 5 %"
        exit worst <= 5 ? 0 : 1
    }' "$log"
flat=$?
if [[ $status -ne 0 ]]; then
    echo "soak: the program failed (status $status): $(grep -E '^(crash|hang|assertion|failed|blank|unrooted):' "$log" | tail -1)"
    exit "$status"
fi
exit "$flat"
