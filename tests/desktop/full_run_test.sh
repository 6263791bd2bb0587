#!/usr/bin/env bash
# The real demo's whole length, 101 + 10 seconds, in a real X window with the
# music going to a file: it must end by itself with exit code 0 (and, in the
# sanitizer build, with no memory error).
#   full_run_test.sh MIRRAVEL DATA_DIR
set -euo pipefail
demo=$1 data=$2
work=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/xvfb.sh"
start_xvfb "$work"
cp "$data"/Tempel.raw "$data"/Quorvane.raw "$data"/Dividivor.raw "$data"/Mirravel.xm "$work"/

start=$(date +%s)
code=0
(cd "$work" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" \
    timeout 180 "$demo" >"$work/out.log" 2>"$work/err.log") || code=$?
seconds=$(($(date +%s) - start))
[ "$code" -eq 0 ] || { echo "FAIL: exit code $code: $(cat "$work/err.log")" >&2; exit 1; }
[ "$seconds" -ge 111 ] || { echo "FAIL: the demo ended after $seconds s" >&2; exit 1; }
echo "full run passed in $seconds s"
