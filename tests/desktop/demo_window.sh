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

# window_geometry, expect_picture_shown and expect_black.
source "$(dirname "${BASH_SOURCE[0]}")/window_picture.sh"
