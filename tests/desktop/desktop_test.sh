#!/usr/bin/env bash
# The real demo as a user meets it, in a real X window on an Xvfb display of
# its own: the window opens, shows the background picture scaled up, plays the
# music, and ends at once, with exit code 0, on a key press or a close request.
#   desktop_test.sh MIRRAVEL REQUEST_CLOSE DATA_DIR SCREENSHOT_OUT
set -euo pipefail
demo=$1 request_close=$2 data=$3 screenshot_out=$4

work=$(mktemp -d)
xvfb_pid=""
demo_pid=""
cleanup() {
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "$0")/xvfb.sh"
start_xvfb "$work"
cp "$data"/Tempel.raw "$data"/Quorvane.raw "$data"/Dividivor.raw "$data"/Mirravel.xm "$work"/

start_demo() {
    (cd "$work" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" \
        "$demo" >"$work/out.log" 2>"$work/err.log") &
    demo_pid=$!
    # By process as well as by name: the window of a demo that has just ended
    # can outlive its process for a moment on a busy X server.
    window=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$demo_pid" --name '^Mirravel$' |
        head -n1) ||
        fail "no window named Mirravel: $(cat "$work/err.log")"
}

# Waits up to a second for the demo to end; its exit code must be 0.
expect_clean_exit_within_a_second() {
    local what=$1
    for _ in $(seq 20); do
        kill -0 "$demo_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$demo_pid" 2>/dev/null && fail "$what did not end the demo within a second"
    local code=0
    wait "$demo_pid" || code=$?
    demo_pid=""
    [ "$code" -eq 0 ] || fail "$what: exit code $code, $(cat "$work/err.log")"
}

# 1. A key press ends the demo; before it, the window shows the picture.
start_demo
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root "$work/root.png"
cp "$work/root.png" "$screenshot_out"
scale=$((WIDTH / 320))
[ "$scale" -ge 2 ] && [ "$WIDTH" -eq $((320 * scale)) ] && [ "$HEIGHT" -eq $((200 * scale)) ] ||
    fail "window is ${WIDTH}x${HEIGHT}, not a whole multiple of 320x200"
# Nearest-neighbour scaling by a whole factor: one sample per block gives the
# picture back exactly. Rows 0 to 9 carry the text band.
convert "$work/root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
    -sample 320x200\! -depth 8 "rgb:$work/shown.rgb"
cmp -s -i 9600:9600 "$work/shown.rgb" "$work/Tempel.raw" ||
    fail "the window does not show the background picture below the text band"
[ -s "$work/audio.raw" ] || fail "no audio reached the device"
[ -n "$(head -c 2000000 "$work/audio.raw" | tr -d '\0' | head -c 1)" ] ||
    fail "the audio device received only silence"
xdotool key --window "$window" space
expect_clean_exit_within_a_second "a key press"

# 2. The close button does the same.
start_demo
sleep 1
"$request_close" "$window"
expect_clean_exit_within_a_second "a close request"
echo "desktop test passed (window ${WIDTH}x${HEIGHT}, scale $scale)"
