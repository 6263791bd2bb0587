# shellcheck shell=bash
# Sourced by the desktop tests: starts an Xvfb of their own on a free display,
# sets DISPLAY, and stops it when the test's shell exits. The screen is
# 1280x1024 unless XVFB_SCREEN says another size (WIDTHxHEIGHT).
#   start_xvfb WORK_DIR
start_xvfb() {
    local work=$1
    # Xvfb picks a free display and writes its number to the pipe.
    exec 3<> <(:)
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    # shellcheck disable=SC2034 # the sourcing test stops it
    xvfb_pid=$!
    local display_number
    read -r -t 10 display_number <&3 || {
        echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
        exit 1
    }
    export DISPLAY=":$display_number"
}

# start_window_manager WORK_DIR: openbox on the display, as on a real desktop
# (it frames, places and focuses windows, and carries out fullscreen
# requests); waits until it has taken the screen. Stopped with the Xvfb.
# Its settings bind no keys: every key typed reaches the focused window
# (openbox's own would take PrintScreen for a screenshot program).
start_window_manager() {
    local work=$1
    echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$work/openbox.xml"
    openbox --config-file "$work/openbox.xml" >"$work/openbox.log" 2>&1 &
    local _
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    echo "FAIL: openbox did not start: $(cat "$work/openbox.log")" >&2
    exit 1
}
