#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for SECONDS each, starting from
# its saved corpus. New inputs go to a scratch folder; a crash leaves its input
# in the working folder and fails the run.
#   run_fuzzers.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$1 seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for corpus in "$here"/corpus/*/; do
    name=$(basename "$corpus")
    mkdir -p "$scratch/$name"
    cp "$corpus"/* "$scratch/$name"/
    echo "fuzzing $name for $seconds s"
    "$build/tests/fuzz/fuzz-$name" -max_total_time="$seconds" -print_final_stats=1 \
        "$scratch/$name" 2>&1 | tail -n 4
    [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "fuzz-$name found a failure" >&2; exit 1; }
done
