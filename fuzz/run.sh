#!/bin/sh
# run.sh FUZZER SECONDS WORKDIR SEEDS... : one fuzz run of FUZZER from the seed folders, for
# SECONDS, or for FUZZ_RUNS executions when that is set (the long runs of `make fuzz`; then
# FUZZ_MAX_SECONDS, when set, stops it earlier at that many seconds). New
# inputs go to WORKDIR/corpus (emptied first unless FUZZ_RUNS is set), crashes, hangs and
# leaks to WORKDIR/artifacts. Options the build wrote for the target (FUZZER.flags) come
# first, then FUZZ_FLAGS. Exit status: the fuzzer's (0: nothing found).
set -eu
fuzzer=$1 seconds=$2 work=$3
shift 3
if [ -z "${FUZZ_RUNS:-}" ]; then
    rm -rf "$work/corpus"
    limit="-max_total_time=$seconds"
else
    limit="-runs=$FUZZ_RUNS${FUZZ_MAX_SECONDS:+ -max_total_time=$FUZZ_MAX_SECONDS}"
fi
mkdir -p "$work/corpus" "$work/artifacts"
options=$(cat "$fuzzer.flags" 2>/dev/null || true)
exec "$fuzzer" $options $limit -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" ${FUZZ_FLAGS:-} "$work/corpus" "$@"
