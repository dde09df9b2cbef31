#!/bin/sh
# long.sh BUILD_DIR: the long fuzz runs behind `make fuzz`. Every fuzz target of BUILD_DIR
# runs FUZZ_RUNS executions (default 10 million) from its seeds, FUZZ_WORKERS targets at a
# time (default 2), each in one process; logs, grown corpora and findings go to
# BUILD_DIR/long/TARGET/. Prints one line per target: executions, seconds, executions per
# second, peak memory and the outcome. Exits 1 when any run found something.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

if [ "$1" = --one ]; then
    build=$2 t=$3 work="$2/long/$3"
    mkdir -p "$work"
    start=$(date +%s)
    if FUZZ_RUNS=${FUZZ_RUNS:-10000000} "$here/run.sh" "$build/fuzz/fuzz_$t" 0 "$work" \
        $(cat "$build/fuzz/fuzz_$t.seeds") >"$work/log" 2>&1; then
        echo ok >"$work/outcome"
    else
        echo "FOUND: see $work/artifacts" >"$work/outcome"
    fi
    echo $(($(date +%s) - start)) >"$work/seconds"
    exit 0
fi

build=$(cd "$1" && pwd)
# The runs read a copy of the content taken now, so the tree can change while they go on.
rm -rf "$build/long/content"
mkdir -p "$build/long"
cp -r "$(dirname "$here")/content" "$build/long/content"
export TENDAYS_FUZZ_CONTENT="$build/long/content"
targets=$(cd "$build/fuzz" && ls fuzz_*.seeds | sed 's/^fuzz_//; s/\.seeds$//')
printf '%s\n' $targets | xargs -P "${FUZZ_WORKERS:-2}" -n 1 "$0" --one "$build"

status=0
printf '%-10s %12s %9s %9s %8s  %s\n' target executions seconds exec/s "peak MB" outcome
for t in $targets; do
    work="$build/long/$t"
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$work/log" | tail -1)
    secs=$(cat "$work/seconds")
    outcome=$(cat "$work/outcome")
    [ "$outcome" = ok ] || status=1
    rate=$((${execs:-0} / (secs > 0 ? secs : 1)))
    printf '%-10s %12s %9s %9s %8s  %s\n' "$t" "${execs:-?}" "$secs" "$rate" "${rss:-?}" "$outcome"
done
exit $status
