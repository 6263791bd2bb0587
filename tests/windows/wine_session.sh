#!/usr/bin/env bash
# Starts and stops what the Windows tests run in: an Xvfb of their own, a
# private Wine prefix, and one wineserver kept up for the length of the suite.
#   wine_session.sh start STATE_DIR    writes STATE_DIR/env for the tests to source
#   wine_session.sh stop STATE_DIR
set -euo pipefail
action=$1 state=$2
mkdir -p "$state"

stop_session() {
    [ -f "$state/env" ] || return 0
    # shellcheck source=/dev/null
    source "$state/env"
    wineserver -k 2>/dev/null || true
    if [ -n "${WINE_SESSION_XVFB_PID:-}" ]; then
        kill "$WINE_SESSION_XVFB_PID" 2>/dev/null || true
    fi
    rm -f "$state/env"
}

case $action in
start)
    stop_session
    source "$(dirname "$0")/../desktop/xvfb.sh"
    xvfb_pid=""
    start_xvfb "$state"
    export WINEPREFIX="$state/wineprefix" WINEDEBUG=-all
    mkdir -p "$WINEPREFIX"
    # One server for every program of the suite, so that each starts quickly.
    # What outlives this script must not hold its output open: the test
    # runner would wait for it.
    wineserver -p </dev/null >/dev/null 2>&1
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        # No Mono or Gecko: without the overrides wineboot offers to download them.
        WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i </dev/null >"$state/wineboot.log" 2>&1 || {
            echo "FAIL: wineboot -i: $(tail -n 5 "$state/wineboot.log")" >&2
            kill "$xvfb_pid"
            exit 1
        }
    fi
    # Unmanaged windows: a run need not wait for a window manager to map them.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    cat >"$state/env" <<EOF
export DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX WINEDEBUG=-all
WINE_SESSION_XVFB_PID=$xvfb_pid
EOF
    # The Xvfb must outlive this script: the tests come after it.
    disown "$xvfb_pid" 2>/dev/null || true
    ;;
stop)
    stop_session
    ;;
*)
    echo "usage: wine_session.sh start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
