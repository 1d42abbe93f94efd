# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# tests/e2e/xvfb.sh: the one way the tests and the benchmarks start a
# virtual X display. Source it; it defines start_xvfb and stop_xvfb.
#
# start_xvfb WORK
#   Starts Xvfb (1024 x 768, 24-bit colour, so screenshots keep exact
#   colours) on a display number of its own, waits until it answers, and
#   exports DISPLAY, QT_QPA_PLATFORM=xcb and a private XDG_RUNTIME_DIR
#   under the folder WORK. Sets xvfb_pid. Returns 1, with Xvfb's log on
#   standard error, when the server does not come up. Needs Xvfb and xprop.
# stop_xvfb
#   Ends the server that start_xvfb started, if any.

xvfb_pid=

start_xvfb() {
    local work=$1
    local display=
    # Xvfb picks a free display number and writes it to fd 3 once it
    # accepts clients, so parallel runs do not collide. Without -noreset it
    # would reset whenever its last client leaves (the readiness probes
    # below) and refuse connections for a moment.
    mkfifo "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    read -r -t 20 display <"$work/display" || true
    if [ -z "$display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$display"
    # Make sure the server answers before anyone else connects.
    local _
    for _ in $(seq 100); do
        xprop -root >/dev/null 2>&1 && break
        sleep 0.1
    done
    if ! xprop -root >/dev/null 2>&1; then
        echo "Xvfb on $DISPLAY does not answer:" >&2
        cat "$work/xvfb.log" >&2
        return 1
    fi
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=
    fi
    return 0
}
