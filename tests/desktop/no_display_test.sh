#!/usr/bin/env bash
# The real demo on a machine without a display: a clear error on standard
# error and exit code 42, never an invisible window; a bad presenter setting
# is refused by name; and a sound failure ends the run before any window is
# made.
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

# A bad presenter setting is named, before any display is looked for.
run SDL_AUDIODRIVER=dummy MIRRAVEL_PRESENTER=gpu
[ "$code" -eq 42 ] || fail "bad presenter setting: exit code $code"
grep -q '^Mirravel: MIRRAVEL_PRESENTER is "gpu": give renderer or surface' "$err" ||
    fail "bad presenter setting: said '$(cat "$err")'"

run SDL_AUDIODRIVER=no-such-driver
[ "$code" -eq 42 ] || fail "no audio driver: exit code $code"
grep -q '^Mirravel: ' "$err" || fail "no audio driver: said '$(cat "$err")'"
grep -q 'display' "$err" && fail "no audio driver: a window was tried: '$(cat "$err")'"
echo "no-display test passed"
