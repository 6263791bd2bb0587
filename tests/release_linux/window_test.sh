#!/usr/bin/env bash
# tests/release_linux/window_test.sh ROOT USER PICTURE MODE ENDING [SCREENSHOT_OUT]
# Run by chroot_test.sh in a network namespace of its own: USER of the chroot
# at ROOT starts ~/Mirravel/mirravel as a user would on a machine without a
# display, under xvfb-run, with SDL_AUDIODRIVER=dummy; MODE is bare (bare X)
# or openbox (this machine's openbox managing the chroot's X server). From
# here, through the X server's socket in the chroot: a window named Mirravel
# appears and shows PICTURE (Tempel.raw) below the text band, scaled up; then
# ENDING: key, a key typed to the focused window ends the demo with exit code
# 0; or lost-display, the chroot's X server ends under it, and the demo ends
# with 42 and a line that says the display was lost (not through Xlib's own
# handler, whose exit code is 1).
set -euo pipefail
root=$1 user=$2 picture=$3 mode=$4 ending=$5 screenshot_out=${6:-}

fail() { echo "FAIL ($mode, $ending): $*" >&2; exit 1; }
work=$(mktemp -d)
demo_pid=""
cleanup() {
    if [ -n "$demo_pid" ]; then kill "$demo_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
cp "$picture" "$work/Tempel.raw"
# start_window_manager.
source "$(dirname "$0")/../desktop/xvfb.sh"

# xvfb-run's first display number, in the chroot's own /tmp; its cookie in a
# file that the tools here read too. The demo starts once the file
# mirravel.start is there, after the window manager. Its exit code goes into
# mirravel.exit: xvfb-run's own is 1 when its X server ended before it.
export DISPLAY=:99 XAUTHORITY=$root/tmp/mirravel.xauth
start_flag=/tmp/mirravel.start exit_file=/tmp/mirravel.exit
rm -f "$root$start_flag" "$root$exit_file" "$XAUTHORITY"
# shellcheck disable=SC2016 # expanded by the shells in the chroot
chroot --userspec="$user:$user" "$root" /usr/bin/env -i HOME="/home/$user" \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 SDL_AUDIODRIVER=dummy START_FLAG=$start_flag \
    EXIT_FILE=$exit_file \
    sh -c 'cd ~/Mirravel && exec xvfb-run -n 99 -f /tmp/mirravel.xauth \
        -s "-screen 0 1280x1024x24 -nolisten tcp" \
        sh -c "while [ ! -e \"\$START_FLAG\" ]; do sleep 0.05; done
            ./mirravel; code=\$?; echo \$code >\"\$EXIT_FILE\"; exit \$code"' \
    >"$work/out.log" 2>"$work/err.log" </dev/null &
demo_pid=$!

said() { cat "$work/out.log" "$work/err.log"; }
ended_early() {
    local code=0
    wait "$demo_pid" || code=$?
    demo_pid=""
    fail "the demo ended with exit code $code $1: $(said)"
}

for _ in $(seq 200); do
    xprop -root >/dev/null 2>&1 && break
    kill -0 "$demo_pid" 2>/dev/null || ended_early "before its X server started"
    sleep 0.05
done
xprop -root >/dev/null 2>&1 || fail "xvfb-run's X server did not start within 10 s: $(said)"
[ "$mode" = bare ] || start_window_manager "$work"
touch "$root$start_flag"

window=""
for _ in $(seq 100); do
    kill -0 "$demo_pid" 2>/dev/null || ended_early "before it showed a window"
    window=$(xdotool search --onlyvisible --name '^Mirravel$' 2>/dev/null | head -n 1 || true)
    [ -z "$window" ] || break
    sleep 0.2
done
[ -n "$window" ] || fail "no window named Mirravel within 20 s: $(said)"

# shellcheck source=tests/desktop/window_picture.sh
source "$(dirname "$0")/../desktop/window_picture.sh"
expect_picture_shown "$mode"
[ -z "$screenshot_out" ] || cp "$work/$mode.png" "$screenshot_out"

case $ending in
    key)
        # A key as a keyboard types it, to the window that has the focus.
        xdotool key space 2>/dev/null || true
        what="a key" wanted=0
        ;;
    lost-display)
        # xvfb-run's X server, its child (xvfb-run hands the demo's exit
        # code on).
        xvfb_pid=$(pgrep -P "$demo_pid" -x Xvfb) || fail "xvfb-run has no Xvfb: $(said)"
        kill "$xvfb_pid"
        what="the X server ending" wanted=42
        ;;
    *) fail "unknown ending '$ending'" ;;
esac
for _ in $(seq 50); do
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$demo_pid" 2>/dev/null && fail "$what did not end the demo within 5 s"
wait "$demo_pid" || true
demo_pid=""
code=$(cat "$root$exit_file" 2>/dev/null) || fail "$what: the demo's exit code was not kept: $(said)"
[ "$code" -eq "$wanted" ] || fail "$what ended the demo with exit code $code, not $wanted: $(said)"
if [ "$ending" = lost-display ]; then
    grep -q '^Mirravel: the display was lost' "$work/err.log" "$work/out.log" ||
        fail "$what: the demo did not say the display was lost: $(said)"
fi
echo "$mode: the release's window showed the picture (${WIDTH}x${HEIGHT}), $what ended it with $wanted"
