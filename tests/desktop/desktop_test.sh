#!/usr/bin/env bash
# The real demo as a user meets it, in a real X window on an Xvfb display of
# its own: the window opens, shows the background picture scaled up, plays the
# music, and ends at once, with exit code 0, on a key press or a close request.
# Xvfb renders OpenGL in software, so the demo presents through the window
# surface.
#   desktop_test.sh MIRRAVEL REQUEST_CLOSE DATA_DIR SCREENSHOT_OUT
set -euo pipefail
demo=$1 request_close=$2 data=$3 screenshot_out=$4

source "$(dirname "$0")/demo_window.sh"

# 1. A key press ends the demo; before it, the window shows the picture.
start_demo
sleep 1.5
window_geometry
scale=$((WIDTH / 320))
{ [ "$scale" -ge 2 ] && [ "$WIDTH" -eq $((320 * scale)) ] && [ "$HEIGHT" -eq $((200 * scale)) ]; } ||
    fail "window is ${WIDTH}x${HEIGHT}, not a whole multiple of 320x200"
expect_picture_shown opened
cp "$work/opened.png" "$screenshot_out"
grep -q '^presenter: surface (the X display offers no rendering on a graphics card)$' \
    "$work/err.log" || fail "under Xvfb the window surface was not chosen: $(cat "$work/err.log")"
[ -s "$work/audio.raw" ] || fail "no audio reached the device"
[ -n "$(head -c 2000000 "$work/audio.raw" | tr -d '\0' | head -c 1)" ] ||
    fail "the audio device received only silence"
press_ending_key space
expect_clean_exit_within_a_second "a key press"

# 2. The close button does the same.
start_demo
sleep 1
"$request_close" "$window"
expect_clean_exit_within_a_second "a close request"
echo "desktop test passed (window ${WIDTH}x${HEIGHT}, scale $scale)"
