#!/usr/bin/env bash
# The Windows headless host under Wine against the Linux one: the same frame
# and operation counts and exit codes for the same script, and the same
# pixels in frames dumped from both scenes.
#   headless_test.sh WINDOWS_HEADLESS_EXE LINUX_HEADLESS STATE_DIR DATA_DIR
set -euo pipefail
windows_host=$(realpath "$1") linux_host=$(realpath "$2")
source "$(dirname "$0")/wine_test.sh" "$3" "$4"

# Runs both hosts with the same arguments in the scratch folder and compares
# what they print and how they end.
same_as_linux() {
    local what=$1
    shift
    wine_run "$work/windows.crlf" "$work/windows.err" "$windows_host" "$@"
    # Standard output is in text mode on Windows: its lines end in CR LF.
    tr -d '\r' <"$work/windows.crlf" >"$work/windows.out"
    local windows_code=$code linux_code=0
    (cd "$work" && exec "$linux_host" "$@" >"$work/linux.out" 2>"$work/linux.err") ||
        linux_code=$?
    [ "$windows_code" -eq "$linux_code" ] ||
        fail "$what: exit code $windows_code under Wine, $linux_code on Linux: $(cat "$work/windows.err")"
    cmp -s "$work/windows.out" "$work/linux.out" ||
        fail "$what: Wine printed '$(cat "$work/windows.out")', Linux '$(cat "$work/linux.out")'"
}

same_as_linux "a full run"
grep -qx 'frames: 7104' "$work/windows.out" || fail "a full run: $(cat "$work/windows.out")"
[ "$code" -eq 0 ] || fail "a full run ended with $code"

same_as_linux "a key after 100 frames" --key-at 100

# Frames from the start, the middle and the end of the scroll text, the
# first logo frame and the last one.
dumps=()
for frame in 1 3000 6464 6465 7104; do
    dumps+=(--dump "$frame:linux-$frame.png")
done
(cd "$work" && "$linux_host" "${dumps[@]}" >/dev/null) || fail "the Linux host could not dump frames"
wine_run "$work/windows.out" "$work/windows.err" "$windows_host" "${dumps[@]//linux-/windows-}"
[ "$code" -eq 0 ] || fail "dumping frames under Wine: exit code $code, $(cat "$work/windows.err")"
for frame in 1 3000 6464 6465 7104; do
    cmp -s "$work/linux-$frame.png" "$work/windows-$frame.png" ||
        fail "frame $frame differs between Wine and Linux"
done

mv "$work/Quorvane.raw" "$work/Quorvane.away"
same_as_linux "without the logo picture"
[ "$code" -eq 42 ] || fail "without the logo picture: exit code $code"
echo "the Windows headless host matches the Linux one"
