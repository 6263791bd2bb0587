#!/usr/bin/env bash
# Mirravel.exe under Wine without its music: a real Win32 message box, and no
# demo window, until the user dismisses it with Return; then exit code 42.
#   message_box_test.sh MIRRAVEL_EXE STATE_DIR DATA_DIR
set -euo pipefail
exe=$(realpath "$1")
source "$(dirname "$0")/wine_test.sh" "$2" "$3"
rm "$work/Mirravel.xm"

# The dummy driver opens, so the missing file is what fails.
SDL_AUDIODRIVER=dummy wine_start "$work/err.log" "$exe"
box=""
for _ in $(seq 100); do
    box=$(windows_named Mirravel | head -n1)
    [ -n "$box" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the demo ended without a message box"
    sleep 0.1
done
[ -n "$box" ] || fail "no message box within 10 seconds"
[ "$(windows_named Mirravel | wc -l)" -eq 1 ] || fail "a demo window opened beside the message box"
# The demo's window has a drawing area; a message box has no child window.
xwininfo -children -id "$box" | grep -q '^ *0 children' || fail "the window found is no message box"

# The key's release may reach a box already gone, which xdotool reports, and
# then Return stays held in the X server: Wine would hand it to the next
# window that takes the focus as a new key press, ending a later test's demo
# at once. Release it there too.
xdotool key --window "$box" Return 2>/dev/null || true
xdotool keyup Return
wine_wait_briefly "Return"
[ "$code" -eq 42 ] || fail "exit code $code after the message box"
[ -z "$(windows_named Mirravel)" ] || fail "a window named Mirravel is left open"
echo "the missing music shows a Win32 message box and ends with 42"
