# shellcheck shell=bash
# Sourced by the desktop tests: starts an Xvfb of their own on a free display,
# sets DISPLAY, and stops it when the test's shell exits.
#   start_xvfb WORK_DIR
start_xvfb() {
    local work=$1
    # Xvfb picks a free display and writes its number to the pipe.
    exec 3<> <(:)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    # shellcheck disable=SC2034 # the sourcing test stops it
    xvfb_pid=$!
    local display_number
    read -r -t 10 display_number <&3 || {
        echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        exit 1
    }
    export DISPLAY=":$display_number"
}
