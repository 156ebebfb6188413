#!/usr/bin/env bash
# Plays with --record, then replays the recorded script headless: the replay
# must pass (it ends by checking the scene and stored settings) and log exactly
# what the play logged. Developer mode is a way of starting, not something
# played, so a play with --dev replays with it.
# Usage: record_replay.sh SNACKBOX WORKDIR NAME PLAY-ARGUMENTS...
set -euo pipefail
snackbox=$1 work=$2 name=$3
shift 3
mkdir -p "$work"
script="$work/$name.scn"
replay=(--headless)
for argument in "$@"; do
    if [[ $argument == --dev ]]; then replay+=(--dev); fi
done
"$snackbox" "$@" --record "$script" >/dev/null 2>"$work/$name-play.log"
"$snackbox" "${replay[@]}" --scenario "$script" 2>"$work/$name-replay.log"
if ! cmp -s "$work/$name-play.log" "$work/$name-replay.log"; then
    echo "the replay of $script logged something else:"
    diff "$work/$name-play.log" "$work/$name-replay.log" | head -20
    exit 1
fi
echo "$name: $(grep -c '^frames' "$script") frame lines replayed to the same $(wc -l <"$work/$name-play.log") log lines"
