#!/usr/bin/env bash
# Mirravel.exe under Wine as a user meets it: a window titled Mirravel shows
# the background picture, scaled by a whole factor; a key ends the demo with
# exit code 0; and what the sound device received is libopenmpt's own
# rendering of the module. On an X display with no graphics card (Xvfb) the
# window surface presents, as on Linux.
#   exe_test.sh MIRRAVEL_EXE RENDER_MODULE STATE_DIR DATA_DIR SCREENSHOT_OUT
set -euo pipefail
exe=$(realpath "$1") render_module=$(realpath "$2") screenshot_out=$5
source "$(dirname "$0")/wine_test.sh" "$3" "$4"

MIRRAVEL_PRESENTER_REPORT=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=audio.raw wine_start "$work/err.log" "$exe"
# Looked for again and again: a search walks the window tree, and fails with
# BadWindow when one of Wine's short-lived windows goes while it walks.
window=""
for _ in $(seq 200); do
    window=$(xdotool search --name '^Mirravel$' 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window named Mirravel: $(grep -Ev "$wine_noise" "$work/err.log")"

# Wine draws the window's frame itself, in the window's own X window. A
# window that had OpenGL has its drawing area in a child window; one that
# never had (the window surface's) has it at the bottom of the frame, inside
# borders as wide as the sides: the picture check below proves the guess.
drawing_area() {
    local child
    child=$(xwininfo -tree -id "$window" | awk '/^ +0x[0-9a-f]+ .*[0-9]+x[0-9]+\+/ {
        split($(NF-1), size, /[x+]/); split($NF, at, /\+/); print size[1], size[2], at[2], at[3]; exit }')
    if [ -n "$child" ]; then
        echo "$child"
        return
    fi
    local info frame_x frame_y frame_width frame_height
    info=$(xwininfo -id "$window")
    frame_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    frame_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    frame_width=$(sed -n 's/^ *Width: *//p' <<<"$info")
    frame_height=$(sed -n 's/^ *Height: *//p' <<<"$info")
    local scale=$((frame_width / 320))
    local border=$(((frame_width - 320 * scale) / 2))
    echo $((320 * scale)) $((200 * scale)) $((frame_x + border)) \
        $((frame_y + frame_height - border - 200 * scale))
}
# The first frames take a moment under Wine: look a few times.
shows_the_picture() {
    read -r width height x y < <(drawing_area)
    [ -n "${width:-}" ] || return 1
    import -window root "$work/root.png"
    scale=$((width / 320))
    { [ "$scale" -ge 1 ] && [ "$width" -eq $((320 * scale)) ] && [ "$height" -eq $((200 * scale)) ]; } ||
        fail "the drawing area is ${width}x${height}, not a whole multiple of 320x200"
    convert "$work/root.png" -crop "${width}x${height}+${x}+${y}" +repage \
        -sample 320x200\! -depth 8 "rgb:$work/shown.rgb"
    # Rows 0 to 9 carry the scroll text.
    cmp -s -i 9600:9600 "$work/shown.rgb" "$work/Tempel.raw"
}
shown=no
for _ in $(seq 20); do
    sleep 0.5
    shows_the_picture && { shown=yes; break; }
done
cp "$work/root.png" "$screenshot_out"
[ "$shown" = yes ] || fail "the window does not show the background picture below the text band"

# The device plays silence until the module starts; the comparison below
# takes from the first sound on all that the device received but its last,
# maybe partial, buffer, and wants a second of it. The key waits until the
# device has had that much, however long a busy machine takes.
from_first_sound() { python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
frame = next((i for i in range(0, len(data) - 3, 4) if data[i:i + 4] != bytes(4)), len(data))
sys.stdout.buffer.write(data[frame:])' "$1"; }
sound_needed=$(((48000 + 4096) * 4))
for _ in $(seq 300); do
    [ "$(from_first_sound "$work/audio.raw" 2>/dev/null | wc -c)" -ge "$sound_needed" ] && break
    sleep 0.1
done

xdotool key --window "$window" space 2>/dev/null || true
wine_wait_briefly "a key press"
[ "$code" -eq 0 ] || fail "a key press: exit code $code, $(grep -Ev "$wine_noise" "$work/err.log")"

grep -q '^presenter: surface' "$work/err.log" ||
    fail "not the window surface: $(grep '^presenter' "$work/err.log")"

"$render_module" "$work/Mirravel.xm" 48000 30 "$work/reference.raw"
from_first_sound "$work/audio.raw" >"$work/received.raw"
from_first_sound "$work/reference.raw" >"$work/expected.raw"
received=$(stat -c %s "$work/received.raw")
compared=$((received - 4096 * 4))
[ "$compared" -ge $((48000 * 4)) ] || fail "the device received only $received bytes of sound"
cmp -s -n "$compared" "$work/received.raw" "$work/expected.raw" ||
    fail "the device did not receive libopenmpt's rendering of the module"
echo "Mirravel.exe under Wine: window ${width}x${height}, scale $scale, $((compared / 4)) frames of sound compared"
