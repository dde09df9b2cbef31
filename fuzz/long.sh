#!/bin/sh
# long.sh BUILD_DIR [TARGET...]: the long fuzz runs behind `make fuzz`. Each fuzz target of
# BUILD_DIR (all of them, or those named) runs FUZZ_RUNS executions in total (default 10
# million) from its seeds, split over FUZZ_WORKERS processes (default 6, at most one per
# core) that fuzz one corpus together. The shards of all targets queue for the same
# FUZZ_WORKERS slots. Logs, the grown corpus and findings go to BUILD_DIR/long/TARGET/ (a
# second run goes on from the corpus the first one grew). FUZZ_MAX_SECONDS, when set, stops
# each process after that many seconds, short of its share when the target is slow. Prints
# one line per target: the executions summed over its processes' final counts, the
# processes, the seconds from its first start to its last end, executions per second, the
# largest peak memory of one process and the outcome. Exits 1 when any run found something.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

if [ "$1" = --shard ]; then
    # --shard BUILD TARGET N RUNS: one process of a target's run.
    build=$2 t=$3 n=$4 runs=$5 work="$2/long/$3"
    date +%s >"$work/start.$n"
    if FUZZ_RUNS=$runs "$here/run.sh" "$build/fuzz/fuzz_$t" 0 "$work" \
        $(cat "$build/fuzz/fuzz_$t.seeds") >"$work/log.$n" 2>&1; then
        echo ok >"$work/outcome.$n"
    elif grep -q "libFuzzer: run interrupted" "$work/log.$n"; then
        echo stopped >"$work/outcome.$n"  # interrupted by hand (SIGINT): nothing found
    else
        echo found >"$work/outcome.$n"
    fi
    date +%s >"$work/end.$n"
    exit 0
fi

build=$(cd "$1" && pwd)
shift
workers=${FUZZ_WORKERS:-6}
runs=${FUZZ_RUNS:-10000000}
cores=$(nproc)
if [ "$workers" -lt 1 ] || [ "$workers" -gt "$cores" ]; then
    echo "FUZZ_WORKERS is $workers: from 1 to $cores processes at once on this machine" >&2
    exit 2
fi
targets=${*:-$(cd "$build/fuzz" && ls fuzz_*.seeds | sed 's/^fuzz_//; s/\.seeds$//')}
# The runs read a copy of the content taken now, so the tree can change while they go on.
rm -rf "$build/long/content"
mkdir -p "$build/long"
cp -r "$(dirname "$here")/content" "$build/long/content"
export TENDAYS_FUZZ_CONTENT="$build/long/content"

per=$(((runs + workers - 1) / workers))
for t in $targets; do
    mkdir -p "$build/long/$t"
    rm -f "$build/long/$t"/log.* "$build/long/$t"/outcome.* "$build/long/$t"/start.* "$build/long/$t"/end.*
done
for t in $targets; do
    n=1
    while [ "$n" -le "$workers" ]; do
        echo "$t $n $per"
        n=$((n + 1))
    done
done | xargs -P "$workers" -L 1 "$0" --shard "$build"

# A process's executions: its final count, or, when it stopped on a finding before printing
# one, the last count it reported.
executions() {
    final=$(sed -n 's/^stat::number_of_executed_units: *//p' "$1" | tail -1)
    [ -n "$final" ] && { echo "$final"; return; }
    sed -n 's/^#\([0-9][0-9]*\).*/\1/p' "$1" | tail -1
}

status=0
printf '%-10s %12s %5s %8s %8s %8s  %s\n' target executions procs seconds exec/s "peak MB" outcome
for t in $targets; do
    work="$build/long/$t"
    total=0 peak=0 first= last=0 outcome=ok
    for log in "$work"/log.*; do
        n=${log##*.}
        e=$(executions "$log")
        total=$((total + ${e:-0}))
        r=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
        [ "${r:-0}" -gt "$peak" ] && peak=$r
        s=$(cat "$work/start.$n") f=$(cat "$work/end.$n")
        [ -z "$first" ] || [ "$s" -lt "$first" ] && first=$s
        [ "$f" -gt "$last" ] && last=$f
        case $(cat "$work/outcome.$n") in
        ok) ;;
        stopped) [ "$outcome" = ok ] && outcome="stopped by hand, nothing found" ;;
        *) outcome="FOUND: see $work/artifacts" ;;
        esac
    done
    case $outcome in FOUND*) status=1 ;; esac
    secs=$((last - first))
    printf '%-10s %12s %5s %8s %8s %8s  %s\n' "$t" "$total" "$workers" "$secs" \
        "$((total / (secs > 0 ? secs : 1)))" "$peak" "$outcome"
done
exit $status
