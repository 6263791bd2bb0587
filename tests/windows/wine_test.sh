# shellcheck shell=bash
# Sourced by the Windows tests: the session that wine_session.sh started, a
# scratch folder with the data files, and ways to run a Windows program in it.
#   source wine_test.sh STATE_DIR DATA_DIR
state=$1 data=$2
# shellcheck source=/dev/null
source "$state/env" || { echo "FAIL: no Wine session in $state" >&2; exit 1; }

work=$(mktemp -d)
program_pid=""
cleanup() {
    [ -n "${KEEP_WORK:-}" ] && cp -r "$work" "$KEEP_WORK"
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
cp "$data"/Tempel.raw "$data"/Quorvane.raw "$data"/Dividivor.raw "$data"/Mirravel.xm "$work"/

# Wine's own complaints (a 32-bit part it does not need) are not the program's.
wine_noise='wine32 is missing|multiarch needs|dpkg --add-architecture|apt-get install wine32'

# wine_run OUT ERR PROGRAM ARGS...: runs a Windows program in the scratch
# folder and waits for it, at most run_limit seconds (then code is 124); sets
# code. Wine now and then fails to start a program at all; only that failure
# is tried once more.
run_limit=120
wine_run() {
    local out=$1 err=$2
    shift 2
    for attempt in 1 2; do
        code=0
        (cd "$work" && exec timeout "$run_limit" wine "$@" >"$out" 2>"$err.wine") || code=$?
        grep -Ev "$wine_noise" "$err.wine" >"$err" || true
        grep -q 'ShellExecuteEx failed: File not found' "$err" || return 0
        [ "$attempt" -eq 1 ] && echo "Wine did not start $1; once more" >&2
    done
}

# wine_start ERR PROGRAM ARGS...: starts a Windows program in the background;
# program_pid is the Wine process that waits for it, wine_wait collects its
# code. A start that Wine fails at once is tried once more, as in wine_run.
wine_start() {
    local err=$1
    shift
    for attempt in 1 2; do
        (cd "$work" && exec wine "$@" >"$work/program.out" 2>"$err") &
        program_pid=$!
        sleep 0.5
        kill -0 "$program_pid" 2>/dev/null && return 0
        grep -q 'ShellExecuteEx failed: File not found' "$err" || return 0
        wait "$program_pid" || true
        [ "$attempt" -eq 1 ] && echo "Wine did not start $1; once more" >&2
    done
}
# shellcheck disable=SC2034 # code is read by the tests that source this
wine_wait() {
    code=0
    wait "$program_pid" || code=$?
    program_pid=""
}
# wine_wait_briefly WHAT: as wine_wait, failing when the program does not end
# within 3 seconds of WHAT.
wine_wait_briefly() {
    for _ in $(seq 60); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$program_pid" 2>/dev/null && fail "$1 did not end the program within 3 seconds"
    wine_wait
}

# The ids of the top-level X windows named exactly NAME, as xwininfo lists
# them: a Win32 message box among them, which xdotool's search does not find.
windows_named() {
    xwininfo -root -tree | awk -v name="\"$1\":" '$2 == name { print $1 }'
}
