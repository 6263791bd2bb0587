#!/usr/bin/env bash
# The real demo on a machine without a display: a clear error on standard
# error and exit code 42, never an invisible window; a display named in
# DISPLAY but not reached is named; a bad presenter setting
# is refused by name; a sound failure ends the run before any window is
# made, without libasound's lines; files missing from the folder the demo is
# started in are said to be missing there.
#   no_display_test.sh MIRRAVEL DATA_DIR
set -euo pipefail
demo=$1 data=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

run() {
    code=0
    (cd "$data" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" "$demo" \
        >/dev/null 2>"$err") || code=$?
}
err=$(mktemp)
trap 'rm -f "$err"' EXIT

run SDL_AUDIODRIVER=dummy
[ "$code" -eq 42 ] || fail "no display: exit code $code"
grep -q '^Mirravel: .*no display found' "$err" || fail "no display: said '$(cat "$err")'"

# A display named but not there is named in the message.
run SDL_AUDIODRIVER=dummy DISPLAY=:659
[ "$code" -eq 42 ] || fail "unreachable display: exit code $code"
grep -q '^Mirravel: .*the display ":659" named in DISPLAY could not be reached' "$err" ||
    fail "unreachable display: said '$(cat "$err")'"

# A bad presenter setting is named, before any display is looked for.
run SDL_AUDIODRIVER=dummy MIRRAVEL_PRESENTER=gpu
[ "$code" -eq 42 ] || fail "bad presenter setting: exit code $code"
grep -q '^Mirravel: MIRRAVEL_PRESENTER is "gpu": give renderer or surface' "$err" ||
    fail "bad presenter setting: said '$(cat "$err")'"

run SDL_AUDIODRIVER=no-such-driver
[ "$code" -eq 42 ] || fail "no audio driver: exit code $code"
grep -q '^Mirravel: ' "$err" || fail "no audio driver: said '$(cat "$err")'"
grep -q 'display' "$err" && fail "no audio driver: a window was tried: '$(cat "$err")'"
# libasound's own error lines stay out; its first error is in the message.
run SDL_AUDIODRIVER=alsa ALSA_CARD=no-such-card
[ "$code" -eq 42 ] || fail "no sound card: exit code $code"
grep -q 'ALSA lib' "$err" && fail "no sound card: libasound printed '$(cat "$err")'"
grep -q "^Mirravel: The audio device could not be opened: .*(ALSA: cannot find card 'no-such-card')" \
    "$err" || fail "no sound card: said '$(cat "$err")'"

# Started from another folder than its files': the folder it looked in, and
# where it reads from.
empty=$(mktemp -d)
code=0
(cd "$empty" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$demo" 2>"$err") ||
    code=$?
[ "$code" -eq 42 ] || fail "another folder: exit code $code"
grep -q -F "Mirravel.xm: No such file or directory in $empty (files are read from the folder the program is started in)" \
    "$err" || fail "another folder: said '$(cat "$err")'"
rmdir "$empty"
echo "no-display test passed"
