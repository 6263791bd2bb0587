#!/usr/bin/env bash
# The demo's window with one presenter forced (renderer or surface), on a bare
# Xvfb with no window manager: the whole picture, pixel-sharp at the largest
# whole scale, at every size and across Alt+Enter; nothing presented while
# the window is unmapped; and a window destroyed by another program ends the
# demo as its close button does.
#   window_presenting_test.sh MIRRAVEL DATA_DIR PRESENTER
set -euo pipefail
demo=$1 data=$2 presenter=$3

source "$(dirname "$0")/demo_window.sh"

# Lets a few frames at the new size reach the screen.
settle() { sleep 0.4; }

resize() {
    xdotool windowsize "$window" "$1" "$2"
    settle
    window_geometry
    { [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ]; } || fail "the window did not become $1x$2"
}

start_demo MIRRAVEL_PRESENTER="$presenter"
grep -q "^presenter: $presenter " "$work/err.log" || fail "not presented by $presenter: $(cat "$work/err.log")"
settle
expect_picture_shown at_3x
resize 320 200
expect_picture_shown at_1x
resize 700 300
expect_picture_shown after_free_resize
resize 1000 700
expect_picture_shown at_3x_with_bars

# Smaller than the picture: scaled down to fit, proportions kept, black bars.
resize 200 100
import -window root "$work/small.png"
expect_black small "$X" "$Y" 20 100
expect_black small $((X + 180)) "$Y" 20 100
[ "$(convert "$work/small.png" -crop 160x90+$((X + 20))+$((Y + 10)) +repage \
    -format '%[fx:mean>0.05]' info:)" = 1 ] || fail "a 200x100 window shows no picture"

# Alt+Enter with nobody to make the window fullscreen: it covers the screen
# itself, and the second one brings it back.
resize 960 600
xdotool key --window "$window" alt+Return
settle
window_geometry
{ [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ]; } ||
    fail "Alt+Enter: the window is ${WIDTH}x${HEIGHT}+${X}+${Y}, not the screen"
expect_picture_shown after_alt_enter
xdotool key --window "$window" alt+Return
settle
window_geometry
{ [ "$WIDTH" -eq 960 ] && [ "$HEIGHT" -eq 600 ]; } || fail "Alt+Enter twice: ${WIDTH}x${HEIGHT}"
expect_picture_shown after_alt_enter_twice

# Unmapped, the window gets no frames; mapped again, it shows the picture.
xdotool windowunmap "$window"
sleep 1
xdotool windowmap "$window"
settle
expect_picture_shown mapped_again
press_ending_key space
expect_clean_exit_within_a_second "a key press"
unseen=$(sed -n 's/^presented: [0-9]* frames, not presented while unseen: \([0-9]*\)$/\1/p' \
    "$work/err.log")
# About 60 a second while unmapped, paced as when shown; none at all would
# mean frames were presented into the unmapped window.
{ [ -n "$unseen" ] && [ "$unseen" -ge 10 ] && [ "$unseen" -le 150 ]; } ||
    fail "frames not presented while unmapped for a second: '${unseen}', $(cat "$work/err.log")"

# Destroyed by another program: the demo ends cleanly, exit code 0.
start_demo MIRRAVEL_PRESENTER="$presenter"
settle
xdotool windowclose "$window"
expect_clean_exit_within_a_second "destroying the window"
echo "window test passed with the $presenter presenter"
