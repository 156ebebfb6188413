#!/usr/bin/env bash
# A fuzz run, then its script replayed headless: the replay must pass and log
# exactly what the run logged.
# Usage: check_replay.sh FUZZER SNACKBOX SEED FRAMES WORKDIR
set -euo pipefail
fuzzer=$1 snackbox=$2 seed=$3 frames=$4 work=$5
mkdir -p "$work"
script="$work/fuzz-$seed.scn"
"$fuzzer" --seed "$seed" --frames "$frames" --out "$script" 2>"$work/fuzz-$seed.log"
"$snackbox" --headless --scenario "$script" 2>"$work/replay-$seed.log"
if ! cmp -s "$work/fuzz-$seed.log" "$work/replay-$seed.log"; then
    echo "the replay of $script logged something else:"
    diff "$work/fuzz-$seed.log" "$work/replay-$seed.log" | head -20
    exit 1
fi
echo "seed $seed: $(wc -l <"$script") commands replayed to the same $(wc -l <"$work/fuzz-$seed.log") log lines"
