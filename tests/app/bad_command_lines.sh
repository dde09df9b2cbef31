#!/usr/bin/env bash
# Command lines the executable must refuse with exit 2 and a message naming what is wrong,
# before it runs a frame; the limits themselves are taken. Then outside text that reaches the
# terminal: a recording's or a script's line with an ESC sequence is quoted with it shown.
set -uo pipefail
tendays="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/xdg"  # nothing touches the real data folder
failures=0

# expect STATUS TEXT ARGS...: the run exits STATUS and its output holds TEXT.
expect() {
    local status="$1" text="$2"
    shift 2
    local out
    out="$("$tendays" "$@" 2>&1)"
    local got=$?
    if [ "$got" != "$status" ] || [[ "$out" != *"$text"* ]]; then
        echo "FAIL: tendays $* exited $got (wanted $status, with \"$text\"):"
        echo "$out" | head -5
        failures=$((failures + 1))
    fi
    if [[ "$out" == *$'\e'* ]]; then
        echo "FAIL: tendays $*: an ESC byte reached the terminal"
        failures=$((failures + 1))
    fi
}

dt="must be a number of seconds from 0.001 to 1"
seconds="must be a number of seconds from 0 to 86400"
seed="must be a whole number from 0 to 18446744073709551615"
expect 2 "--seed: $seed, not '-1'" play --headless --seed -1
expect 2 "--seed: $seed" play --headless --seed 18446744073709551616
expect 2 "--seed: $seed" autoplay --seed +3
expect 2 "--seconds: $seconds, not '1e20'" play --headless --seconds 1e20
expect 2 "--seconds: $seconds, not 'nan'" play --headless --seconds nan
expect 2 "--seconds: $seconds" play --headless --seconds -1
expect 2 "--seconds: $seconds" play --headless --seconds 86400.5
expect 2 "--dt: $dt, not '1e-300'" play --headless --dt 1e-300
expect 2 "--dt: $dt, not 'inf'" autoplay --dt inf
expect 2 "--dt: $dt, not '1e-300'" autoplay --dt 1e-300
expect 2 "--dt: $dt" autoplay --dt nan
expect 2 "--dt: $dt" script --dt 0 "$work/none.play"
expect 2 "--dt: $dt" replay --dt 1.5 "$work/none.txt"
mkdir -p "$work/folder"
expect 2 "folder: a folder, not a script" script "$work/folder"
expect 2 "folder: not a file" replay "$work/folder"

# The limits are taken.
expect 0 "scene Boot" play --headless --data-dir "$work/data" --seconds 0 --dt 0.001
expect 0 "scene Boot" play --headless --data-dir "$work/data" --seconds 2 --dt 1 --seed 18446744073709551615
expect 0 "scene Boot" play --headless --data-dir "$work/data" --seconds 86400 --dt 1 --seed 0

printf 'tendays-session 1\nseed 1\n\e[2J\e]0;owned\a\nend 1\n' > "$work/escape.txt"
expect 2 "line 3: unknown line '\\x1b[2J\\x1b]0;owned\\x07'" replay "$work/escape.txt"
printf 'frames 1\n\e[31mred 1\n' > "$work/escape.play"
expect 2 ":2: \\x1b[31mred 1: " script "$work/escape.play"

if [ "$failures" -gt 0 ]; then echo "$failures command lines misbehaved"; exit 1; fi
echo "every bad command line refused with exit 2, the limits taken, outside text shown escaped"
