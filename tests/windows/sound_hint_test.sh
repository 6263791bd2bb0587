#!/usr/bin/env bash
# The sound layer built for Windows, where no sound device can be had: the
# message tells a Windows user to connect or enable one, not to set a
# variable. The headless host writes its boxes to standard error.
#   sound_hint_test.sh WINDOWS_HEADLESS_EXE STATE_DIR DATA_DIR
set -euo pipefail
exe=$(realpath "$1")
source "$(dirname "$0")/wine_test.sh" "$2" "$3"

SDL_AUDIODRIVER=no-such-driver wine_run "$work/out.log" "$work/err.log" "$exe"
[ "$code" -eq 42 ] || fail "no sound: exit code $code, $(cat "$work/err.log")"
grep -q '^Mirravel: No audio driver could be started: .*(connect a sound device, or enable one in the Windows sound settings)' \
    "$work/err.log" || fail "no sound: said '$(cat "$work/err.log")'"
grep -q 'SDL_AUDIODRIVER=dummy' "$work/err.log" && fail "no sound: the Linux hint on Windows"
echo "without sound the Windows message says to connect or enable a device"
