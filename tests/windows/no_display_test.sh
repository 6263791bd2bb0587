#!/usr/bin/env bash
# Mirravel.exe under Wine with Wine's null graphics driver, a machine with no
# display: the run must end with exit code 42 within seconds, and never wait
# for a box nobody can see.
#   no_display_test.sh MIRRAVEL_EXE STATE_DIR DATA_DIR
set -euo pipefail
exe=$(realpath "$1")
source "$(dirname "$0")/wine_test.sh" "$2" "$3"

# Wine reads the driver when its desktop starts: the session's server is
# restarted around the run, and the setting taken back on every way out.
drivers='HKCU\Software\Wine\Drivers'
restore_display() {
    wineserver -k 2>/dev/null || true
    wine reg delete "$drivers" /v Graphics /f >/dev/null 2>&1 || true
    wineserver -k 2>/dev/null || true
    wineserver -p </dev/null >/dev/null 2>&1
}
trap 'restore_display; cleanup' EXIT
wineserver -k
wine reg add "$drivers" /v Graphics /d null /f </dev/null >/dev/null 2>&1
wineserver -k

start=$(date +%s)
run_limit=20
SDL_AUDIODRIVER=dummy wine_run "$work/out.log" "$work/err.log" "$exe"
seconds=$(($(date +%s) - start))
[ "$code" -ne 124 ] || fail "with no display the demo was still running after $run_limit s"
[ "$code" -eq 42 ] || fail "with no display: exit code $code, $(cat "$work/err.log")"
grep -q 'no display found' "$work/err.log" || fail "with no display it said '$(cat "$work/err.log")'"
echo "with no display the demo ends with 42 after $seconds s"
