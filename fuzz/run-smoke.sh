#!/usr/bin/env bash
# One bounded libFuzzer run of every target over seeds made fresh from fuzz/seeds/:
#   osb_loader_fuzz  <- qordata osb --raw of fuzz/seeds/osb/*.json
#   scb_loader_fuzz  <- qordata scb --raw of fuzz/seeds/scb/*.json
#   bfb_loader_fuzz  <- qordata bfb --raw of a small DejaVu font with two language sections
#   markup_fuzz      <- fuzz/seeds/markup/* as they stand (huge-size.bin: a text whose markup asks
#                       for glyphs of thousands of pixels, which once exhausted memory;
#                       repeated-huge-sizes.bin: glyphs of 968 pixels, whose variations at ever new
#                       sizes once filled memory with glyph lists, cached pixels and atlases)
#   stb_loader_fuzz  <- qordata stb --raw of fuzz/seeds/stb/*.json
#   ssbpi_loader_fuzz <- qordata ssbpi of fuzz/seeds/ssbpi/*.json
#   sound_bank_fuzz  <- qordata bisar of fuzz/seeds/bisar/*.json (scrambled, as read from disk)
#   sound_group_fuzz <- qordata bigrp of fuzz/seeds/bigrp/*.json
#   midi_events_fuzz <- qordata midi of fuzz/seeds/midi/*.json
#   save_image_fuzz  <- qordata save build of fuzz/seeds/save/{system,game}.json in every version
#   ttb_table_fuzz   <- qordata ttb of fuzz/seeds/ttb/*.json, both stored and --raw
#   shooting_db_fuzz <- qordata sesdb and qordata scsdb of fuzz/seeds/shooting/{sets,commands}.json
# Each run fails when the target's memory passes RSS_MB megabytes.
# Usage: fuzz/run-smoke.sh BUILD_DIR RUNS SECONDS [RSS_MB]
set -euo pipefail
build=$1 runs=$2 seconds=$3 rss=${4:-1024}
qordata=$build/bin/qordata
root=$(cd "$(dirname "$0")/.." && pwd)
corpus=$build/corpus
rm -rf "$corpus"
mkdir -p "$corpus/osb" "$corpus/scb" "$corpus/bfb" "$corpus/markup" "$corpus/stb" "$corpus/ssbpi"
mkdir -p "$corpus/bisar" "$corpus/bigrp" "$corpus/midi"
mkdir -p "$corpus/save"
mkdir -p "$corpus/ttb"
mkdir -p "$corpus/shooting"

for seed in "$root"/fuzz/seeds/osb/*.json; do
  "$qordata" osb --raw "$seed" "$corpus/osb/$(basename "$seed" .json).osb"
done
for seed in "$root"/fuzz/seeds/scb/*.json; do
  "$qordata" scb --raw "$seed" "$corpus/scb/$(basename "$seed" .json).scb"
done
latin=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
"$qordata" bfb "$latin" --size 12 --raw --output "$corpus/bfb/two-languages.bfb" \
  --language ja --range 0x20-0x7e --language en --chars "Hello" --alias ButtonA=a
cp "$root"/fuzz/seeds/markup/* "$corpus/markup/"
for seed in "$root"/fuzz/seeds/stb/*.json; do
  "$qordata" stb --raw "$seed" "$corpus/stb/$(basename "$seed" .json).stb"
done
for seed in "$root"/fuzz/seeds/ssbpi/*.json; do
  "$qordata" ssbpi "$seed" "$corpus/ssbpi/$(basename "$seed" .json).ssbpi"
done
for kind in bisar bigrp midi; do
  for seed in "$root"/fuzz/seeds/$kind/*.json; do
    "$qordata" $kind "$seed" "$corpus/$kind/$(basename "$seed" .json).$kind"
  done
done
for version in 0 1; do
  "$qordata" save build --system --version $version "$root/fuzz/seeds/save/system.json" \
    "$corpus/save/system-$version.img"
done
for version in 0 1 2; do
  "$qordata" save build --game --version $version "$root/fuzz/seeds/save/game.json" \
    "$corpus/save/game-$version.img"
done

for seed in "$root"/fuzz/seeds/ttb/*.json; do
  "$qordata" ttb "$seed" "$corpus/ttb/$(basename "$seed" .json).ttb"
  "$qordata" ttb --raw "$seed" "$corpus/ttb/$(basename "$seed" .json).raw"
done
"$qordata" sesdb "$root/fuzz/seeds/shooting/sets.json" "$corpus/shooting/sets.sesdb"
"$qordata" scsdb "$root/fuzz/seeds/shooting/commands.json" "$corpus/shooting/commands.scsdb"

# The targets run side by side, as many at a time as the machine has processors (FUZZ_JOBS
# overrides it). Each one's output is kept in its own log and crash files get its own prefix;
# a failing target's log is shown whole.
jobs=${FUZZ_JOBS:-$(nproc)}
logs=$build/fuzz-logs
rm -rf "$logs"
mkdir -p "$logs"
run_target() {
  local name=${1%%:*} seeds=${1##*:}
  if "$build/bin/$name" -runs="$runs" -max_total_time="$seconds" -rss_limit_mb="$rss" -malloc_limit_mb="$rss" \
       -artifact_prefix="$logs/$name-" "$corpus/$seeds" >"$logs/$name.log" 2>&1; then
    echo "$name: $(tail -n 1 "$logs/$name.log")"
  else
    echo "$name FAILED:"
    cat "$logs/$name.log"
    return 1
  fi
}
status=0 running=0
for target in osb_loader_fuzz:osb scb_loader_fuzz:scb bfb_loader_fuzz:bfb markup_fuzz:markup stb_loader_fuzz:stb \
              ssbpi_loader_fuzz:ssbpi sound_bank_fuzz:bisar sound_group_fuzz:bigrp midi_events_fuzz:midi \
              ttb_table_fuzz:ttb save_image_fuzz:save shooting_db_fuzz:shooting; do
  if (( running >= jobs )); then
    wait -n || status=1
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
while (( running > 0 )); do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
