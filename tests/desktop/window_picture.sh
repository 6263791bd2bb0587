# shellcheck shell=bash disable=SC2154  # $window and $work are the sourcing test's
# Sourced by the tests that look at the demo's window: where it is on the
# screen, and whether a screenshot of it shows the background picture. They
# use $window (the window's id), $work (a folder that holds Tempel.raw, and
# where the screenshots go) and fail; the X tools (xwininfo, import, convert)
# reach the display that DISPLAY names.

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
