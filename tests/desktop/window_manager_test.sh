#!/usr/bin/env bash
# The real demo as people meet it on a desktop, on an Xvfb display of its own,
# under openbox or on bare X (MODE: openbox or bare), with keys typed to the
# focused window through XTEST as a keyboard types them:
#   1. the system's keys (volume, media, PrintScreen, F-keys, Tab, chords
#      with Ctrl, Alt or the Windows key, modifiers alone) leave the scene
#      running; space ends the demo;
#   2. the window has the demo's icon; Alt+Enter goes fullscreen with the
#      pointer hidden over the picture and back with it shown; a window
#      destroyed by another program ends the demo with 0;
#   3. a box that a signal comes to is dismissed, the demo ends with 42, and
#      no box outlives a killed demo; a long message's box fits the screen;
#   4. a connection cut off by the server, and a server that ends, end the
#      demo with 42 and a line that says the display was lost.
#   window_manager_test.sh MIRRAVEL POINTER_SHOWN DATA_DIR MODE
set -euo pipefail
demo=$1 pointer_shown=$2 data=$3 mode=$4

source "$(dirname "$0")/demo_window.sh"
if [ "$mode" = openbox ]; then
    start_window_manager "$work"
fi

# expect_running WHAT: the demo still runs after WHAT.
expect_running() {
    sleep 0.3
    kill -0 "$demo_pid" 2>/dev/null || {
        wait "$demo_pid" || true
        demo_pid=""
        fail "$1 ended the demo: $(cat "$work/err.log")"
    }
}

# expect_exit_42_within WHAT SECONDS PATTERN: the demo ends with 42 in time
# and says a line that matches PATTERN.
expect_exit_42_within() {
    local what=$1 seconds=$2 pattern=$3
    wait_for_demo_end "$what" "$seconds"
    [ "$demo_code" -eq 42 ] || fail "$what: exit code $demo_code, $(cat "$work/err.log")"
    [ -z "$pattern" ] || grep -q -E "$pattern" "$work/err.log" || fail "$what: said '$(cat "$work/err.log")'"
}

# The boxes named Mirravel on the screen, one line each.
boxes() {
    xwininfo -root -tree | grep '"Mirravel"' || true
}

# Up to 30 s: on a loaded machine the box's own process takes a while to
# start and map its window.
wait_for_box() {
    for _ in $(seq 600); do
        [ -n "$(boxes)" ] && return 0
        kill -0 "$demo_pid" 2>/dev/null || break
        sleep 0.05
    done
    local code=running
    kill -0 "$demo_pid" 2>/dev/null || { code=0; wait "$demo_pid" || code=$?; }
    demo_pid=""
    fail "$1: no box came up (the demo: $code): $(cat "$work/err.log")"
}

expect_no_box_within_two_seconds() {
    for _ in $(seq 40); do
        [ -z "$(boxes)" ] && return 0
        sleep 0.05
    done
    fail "$1: a box stayed on the screen: $(boxes)"
}

wait_for_size() {
    local width=$1 height=$2
    for _ in $(seq 60); do
        window_geometry
        [ "$WIDTH" -eq "$width" ] && [ "$HEIGHT" -eq "$height" ] && return 0
        sleep 0.05
    done
    fail "the window is ${WIDTH}x${HEIGHT}, not ${width}x${height}"
}

pointer_is() {
    local expected=$1 what=$2 state=""
    for _ in $(seq 40); do
        state=$("$pointer_shown")
        [ "${state%% *}" = "$expected" ] && return 0
        sleep 0.05
    done
    fail "$what: the pointer is $state, not $expected"
}

# 1. The keys.
start_demo
sleep 0.5
for key in XF86AudioRaiseVolume XF86AudioLowerVolume XF86AudioMute XF86AudioPlay XF86AudioNext \
    XF86AudioPrev XF86AudioStop Print F1 F5 F11 F12 Tab ctrl+c alt+x super+k shift ctrl alt; do
    xdotool key "$key"
done
expect_running "the system's keys"
expect_picture_shown after_system_keys
xdotool key space 2>/dev/null || true
expect_clean_exit_within_a_second "space typed to the focused window"

# 2. The icon, fullscreen and its pointer, a window destroyed elsewhere.
start_demo
# The gold Q: a 48-pixel icon, a good part of it opaque gold (a window
# manager's stand-in icon is grey).
xprop -notype -id "$window" 32c _NET_WM_ICON | python3 -c '
import sys
values = [int(v) for v in sys.stdin.read().split("=", 1)[1].split(",")]
width, height, pixels = values[0], values[1], values[2:]
gold = sum(1 for p in pixels if p >> 24 == 255 and
           (p >> 16 & 255) > (p & 255) + 60 and (p >> 8 & 255) > (p & 255) + 30)
sys.exit(0 if (width, height) == (48, 48) and gold > 48 * 48 // 20 else 1)' ||
    fail "the window does not carry the 48-pixel gold Q"
window_geometry
windowed_width=$WIDTH windowed_height=$HEIGHT
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2))
pointer_is shown "in a window"
xdotool key alt+Return
wait_for_size 1280 1024
xdotool mousemove 640 512
pointer_is hidden "in fullscreen"
expect_picture_shown fullscreen
xdotool key alt+Return
wait_for_size "$windowed_width" "$windowed_height"
window_geometry
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2))
pointer_is shown "back in a window"
expect_running "Alt+Enter"
xdotool windowclose "$window"
expect_clean_exit_within_a_second "the window destroyed by another program"

# 3. Boxes and signals, and a box's width.
for signal in TERM INT; do
    (cd "$work" && exec env SDL_AUDIODRIVER=dummy MIRRAVEL_PRESENTER=bogus "$demo" \
        >"$work/out.log" 2>"$work/err.log") &
    demo_pid=$!
    wait_for_box "a failure"
    kill -"$signal" "$demo_pid"
    expect_exit_42_within "SIG$signal during the box" 2 '^Mirravel: MIRRAVEL_PRESENTER is "bogus"'
    expect_no_box_within_two_seconds "SIG$signal during the box"
done
(cd "$work" && exec env SDL_AUDIODRIVER=dummy MIRRAVEL_PRESENTER=bogus "$demo" 2>/dev/null) &
demo_pid=$!
wait_for_box "a failure"
kill -KILL "$demo_pid"
wait "$demo_pid" || true
demo_pid=""
expect_no_box_within_two_seconds "the demo killed during its box"

long_name="a sound device by a long name that no machine has, for a long message"
(cd "$work" && exec env SDL_AUDIODRIVER=dummy MIRRAVEL_AUDIO_DEVICE="$long_name" "$demo" \
    2>"$work/err.log") &
demo_pid=$!
wait_for_box "a sound failure"
box=$(boxes | head -n1 | grep -o -E '[0-9]+x[0-9]+' | head -n1)
kill -TERM "$demo_pid"
expect_exit_42_within "SIGTERM during the sound box" 2 ""
[ "${box%x*}" -le 800 ] || fail "the sound failure's box is $box, wider than 800 pixels"

# 4. The display lost: cut off by the server, then the server gone.
start_demo
xdotool windowkill "$window"
expect_exit_42_within "a connection cut off" 5 '^Mirravel: the display was lost'
start_demo
sleep 0.5
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
expect_exit_42_within "the X server ending" 5 '^Mirravel: the display was lost'
echo "window manager test passed ($mode)"
