# shellcheck shell=bash
# Sourced by the desktop tests: the real demo in a window of its own on an
# Xvfb of the test's own, and what can be seen of it there. Makes a work
# folder ($work) and starts the Xvfb; when the test's shell exits, the demo
# and the Xvfb are stopped and the folder removed. Expects $demo and $data.
: "${demo:?}" "${data:?}"

work=$(mktemp -d)
xvfb_pid=""
demo_pid=""
cleanup() {
    if [ -n "$demo_pid" ]; then kill "$demo_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb "$work"

# start_demo [VAR=VALUE]...: runs the demo from a copy of the data files with
# the music going to a file and the presenter's report on, and waits until
# its window shows ($window).
# shellcheck disable=SC2120 # the VAR=VALUE arguments are optional
start_demo() {
    cp "$data"/Tempel.raw "$data"/Quorvane.raw "$data"/Dividivor.raw "$data"/Mirravel.xm "$work"/
    (cd "$work" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" \
        MIRRAVEL_PRESENTER_REPORT=1 "$@" "$demo" >"$work/out.log" 2>"$work/err.log") &
    demo_pid=$!
    # By process as well as by name: the window of a demo that has just ended
    # can outlive its process for a moment on a busy X server.
    window=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$demo_pid" --name '^Mirravel$' |
        head -n1) ||
        fail "no window named Mirravel: $(cat "$work/err.log")"
}

# press_ending_key KEY: a key that ends the demo. Its release may find the
# window gone already, which xdotool reports as an X error; whether the press
# ended the demo is for the caller to see.
press_ending_key() {
    xdotool key --window "$window" "$1" 2>/dev/null || true
}

# wait_for_demo_end WHAT SECONDS: waits that long for the demo to end, fails
# if it does not, and sets demo_code to its exit code.
wait_for_demo_end() {
    local what=$1 seconds=$2
    for _ in $(seq $((seconds * 20))); do
        kill -0 "$demo_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$demo_pid" 2>/dev/null && fail "$what did not end the demo within $seconds s"
    demo_code=0
    wait "$demo_pid" || demo_code=$?
    demo_pid=""
}

# Waits up to a second for the demo to end; its exit code must be 0 and it
# must have said nothing but its report (and SDL's disk driver its notice).
expect_clean_exit_within_a_second() {
    local what=$1
    wait_for_demo_end "$what" 1
    [ "$demo_code" -eq 0 ] || fail "$what: exit code $demo_code, $(cat "$work/err.log")"
    ! grep -v -E '^(presente[rd]: |CRITICAL: (You are using the SDL disk|  ?Writing to file))' \
        "$work/err.log" >&2 || fail "$what: the demo said the lines above"
}

# The window's place and size on the screen: X, Y, WIDTH, HEIGHT. From
# xwininfo, whose place is the screen's own under a window manager too
# (xdotool's is off by the frame where a window manager reparents the window).
window_geometry() {
    local info
    info=$(xwininfo -id "$window")
    X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# expect_picture_shown NAME: a screenshot of the window shows the whole
# background picture below its text band, scaled by the largest whole factor
# that fits the window's size and centred in it, with black bars around.
expect_picture_shown() {
    local name=$1
    window_geometry
    # shellcheck disable=SC2153 # WIDTH and HEIGHT are set by window_geometry
    local scale=$((WIDTH / 320 < HEIGHT / 200 ? WIDTH / 320 : HEIGHT / 200))
    [ "$scale" -ge 1 ] || fail "$name: the window is ${WIDTH}x${HEIGHT}, smaller than the picture"
    local shown_width=$((320 * scale)) shown_height=$((200 * scale))
    local left=$((X + (WIDTH - shown_width) / 2)) top=$((Y + (HEIGHT - shown_height) / 2))
    # A busy machine may take a while to bring the first frames at a new size
    # to the screen: look again for up to five seconds.
    local attempt
    for attempt in $(seq 20); do
        import -window root "$work/$name.png"
        # Nearest-neighbour scaling by a whole factor: one sample per block
        # gives the picture back exactly. Rows 0 to 9 carry the text band.
        convert "$work/$name.png" -crop "${shown_width}x${shown_height}+${left}+${top}" +repage \
            -sample 320x200\! -depth 8 "rgb:$work/shown.rgb"
        cmp -s -i 9600:9600 "$work/shown.rgb" "$work/Tempel.raw" && break
        [ "$attempt" -lt 20 ] ||
            fail "$name: the ${WIDTH}x${HEIGHT} window does not show the picture at ${scale}x"
        sleep 0.25
    done
    expect_black "$name" "$X" "$Y" $((left - X)) "$HEIGHT"
    expect_black "$name" $((left + shown_width)) "$Y" $((X + WIDTH - left - shown_width)) "$HEIGHT"
    expect_black "$name" "$X" "$Y" "$WIDTH" $((top - Y))
    expect_black "$name" "$X" $((top + shown_height)) "$WIDTH" $((Y + HEIGHT - top - shown_height))
}

# expect_black NAME X Y WIDTH HEIGHT: that part of the last screenshot NAME is
# black (nothing when it is empty).
expect_black() {
    local name=$1 x=$2 y=$3 width=$4 height=$5
    [ "$width" -gt 0 ] && [ "$height" -gt 0 ] || return 0
    local brightest
    brightest=$(convert "$work/$name.png" -crop "${width}x${height}+${x}+${y}" +repage \
        -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
    [ "$brightest" = 0 ] || fail "$name: the bar at ${width}x${height}+${x}+${y} is not black"
}
