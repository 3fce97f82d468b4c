#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build for SECONDS each and reports what it did.
#   fuzz/run.sh [BUILD_DIR] [SECONDS]          (defaults: build-fuzz 6)
# New inputs gather in BUILD_DIR/fuzz-corpus/<target>/, findings in BUILD_DIR/fuzz-findings/.
# A finding that has been fixed goes into fuzz/corpus/<target>/ as a regression case.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build-fuzz}" && pwd)
seconds=${2:-6}
"$src/fuzz/seeds.sh" "$build/fuzz-seeds"
mkdir -p "$build/fuzz-findings"
status=0
for target in profile config records script catalogue; do
    corpus=$build/fuzz-corpus/$target
    kept=$src/fuzz/corpus/$target
    log=$build/fuzz-$target.log
    mkdir -p "$corpus"
    inputs=("$corpus" "$build/fuzz-seeds/$target")
    [ -d "$kept" ] && inputs+=("$kept")
    if "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-findings/$target-" "${inputs[@]}" > "$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz_$target: ${runs:-?} runs in $seconds s, nothing found"
    else
        echo "fuzz_$target: FOUND A PROBLEM (log: $log, input: $build/fuzz-findings/)"
        tail -n 40 "$log"
        status=1
    fi
done
exit $status
