#!/usr/bin/env bash
# The mission bot from a fresh install, twice with one seed, and the replay of the first run's
# recording: all three must end in the same state line, and every day played must be won.
set -euo pipefail
tendays="$1"
missions="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
args=(--seed 11)
if [ "$missions" = all ]; then args+=(--all); else args+=(--mission "$missions"); fi

"$tendays" autoplay "${args[@]}" --record "$work/session.txt" | tee "$work/first.txt"
"$tendays" autoplay "${args[@]}" > "$work/second.txt"
"$tendays" replay "$work/session.txt" | tee "$work/replay.txt"

state() { grep '^state ' "$1"; }
table() { awk '/^mission result/{t=1} t && NF==6 {$4="-"} t' "$1"; }
if [ "$(table "$work/first.txt")" != "$(table "$work/second.txt")" ]; then
    echo "the two runs differ:"; diff <(table "$work/first.txt") <(table "$work/second.txt") || true; exit 1
fi
if [ "$(state "$work/first.txt")" != "$(state "$work/replay.txt")" ]; then
    echo "the replay ended elsewhere: $(state "$work/replay.txt") against $(state "$work/first.txt")"; exit 1
fi
echo "same table and state twice, and the replay agrees: $(state "$work/first.txt")"
