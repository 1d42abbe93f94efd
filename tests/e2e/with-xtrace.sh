#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# with-xtrace.sh COMMAND [ARG...]
#
# Runs COMMAND on the current X display (DISPLAY) through xtrace, a proxy
# that passes every client's requests on to the server as they come, a
# piece at a time. A server behind it, like one that is busy or far away,
# serves the clients in turns within what a program sent as one batch: a
# screenshot then lands between two requests of one repaint whenever the
# repaint takes more than one request. COMMAND's exit status is passed on.
# Needs xtrace.
set -euo pipefail

# Without it the test is skipped, or fails under KUBRAZ_REQUIRE_ALL=1.
source "$(dirname "$0")/../support/require.sh"
kubraz_require with-xtrace.sh xtrace:xtrace xprop:x11-utils
if [ -z "${DISPLAY:-}" ]; then
    echo "with-xtrace.sh: no DISPLAY" >&2
    exit 1
fi

# A proxy hands on bytes, not the file descriptors a reply may carry: Qt
# asks the server for its shared-memory segments that way, and when the
# reply arrives without its descriptor the connection may close at once
# (xcb's error 7, before any picture is taken). That is the proxy's
# limit, not the program's, and a direct connection never meets it: such
# a start is tried again, at most twice. xtrace itself may crash on it
# (Debian testing's did), so each start gets a proxy of its own. Shared
# memory stays on: without it Qt sends a repaint so that no picture falls
# between its pieces, and the test would miss what it looks for.
xtrace_pid=
log=$(mktemp)
stop_proxy() {
    if [ -n "$xtrace_pid" ]; then
        kill "$xtrace_pid" 2>/dev/null || true
        wait "$xtrace_pid" 2>/dev/null || true
        # xtrace leaves its socket behind, and a number whose socket is
        # there is never taken again: a hundred runs would use them all up.
        [ -S "/tmp/.X11-unix/X$proxy" ] && rm -f "/tmp/.X11-unix/X$proxy"
    fi
    xtrace_pid=
}
trap 'stop_proxy; rm -f "$log"' EXIT

# Starts xtrace on a display number no server and no other proxy uses,
# and sets proxy to it.
start_proxy() {
    proxy=
    local n
    for n in $(seq 150 250); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            proxy=$n
            break
        fi
    done
    if [ -z "$proxy" ]; then
        echo "with-xtrace.sh: no free display number" >&2
        exit 1
    fi
    # Left to end by itself, xtrace outlives COMMAND; it is ended here.
    xtrace -n -k -d "$DISPLAY" -D ":$proxy" -o /dev/null 2>/dev/null &
    xtrace_pid=$!
    local _
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$proxy" ] && break
        sleep 0.05
    done
}

# A start is tried again, too, when the proxy no longer answers at the end
# of a failed one: now and then it stopped serving in the middle of a run
# (xdotool could no longer open the display, on Debian 13 and 12), and it
# crashed in Debian testing; the test's connections went with it.
for attempt in 1 2 3; do
    start_proxy
    set +e
    DISPLAY=":$proxy" "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    set -e
    proxy_alive=1
    DISPLAY=":$proxy" xprop -root >/dev/null 2>&1 || proxy_alive=
    stop_proxy
    if [ "$status" -ne 0 ] && grep -q 'X11 connection broke (error 7)' "$log"; then
        echo "with-xtrace.sh: the proxy lost a file descriptor (attempt $attempt); trying again" >&2
        continue
    fi
    if [ "$status" -ne 0 ] && [ -z "$proxy_alive" ]; then
        echo "with-xtrace.sh: the proxy crashed (attempt $attempt); trying again" >&2
        continue
    fi
    break
done
exit "$status"
