#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for SECONDS each, starting from
# its saved corpus, as many at once as there are cores. New inputs go to a
# scratch folder; a crash leaves its input in the working folder and fails
# the run.
#   run_fuzzers.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$1 seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cores=$(nproc)

# fuzz NAME: one target on its own corpus copy; its output goes to NAME.log
# and its exit code to NAME.code.
fuzz() {
    local name=$1 code=0
    "$build/tests/fuzz/fuzz-$name" -max_total_time="$seconds" -print_final_stats=1 \
        "$scratch/$name" >"$scratch/$name.log" 2>&1 || code=$?
    echo "$code" >"$scratch/$name.code"
}

names=()
for corpus in "$here"/corpus/*/; do
    name=$(basename "$corpus")
    names+=("$name")
    mkdir -p "$scratch/$name"
    cp "$corpus"/* "$scratch/$name"/
    while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do wait -n || true; done
    echo "fuzzing $name for $seconds s"
    fuzz "$name" &
done
wait

failed=0
for name in "${names[@]}"; do
    echo "fuzz-$name:"
    if [ "$(cat "$scratch/$name.code")" -eq 0 ]; then
        tail -n 4 "$scratch/$name.log"
    else
        tail -n 60 "$scratch/$name.log"
        echo "fuzz-$name found a failure" >&2
        failed=1
    fi
done
exit "$failed"
