#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# with-xtrace.sh COMMAND [ARG...]
#
# Runs the end-to-end test COMMAND with the game it starts reaching the
# current X display (DISPLAY) through xtrace, a proxy that passes every
# client's requests on to the server as they come, a piece at a time; the
# proxy's display is given to COMMAND as KUBRAZ_GAME_DISPLAY, and COMMAND's
# own screenshots and input go straight to the server. A server behind the
# proxy, like one that is busy or far away, serves the clients in turns
# within what a program sent as one batch: a screenshot then lands between
# two requests of one repaint whenever the repaint takes more than one
# request. COMMAND's exit status is passed on. Needs xtrace.
set -euo pipefail

# Without it the test is skipped, or fails under KUBRAZ_REQUIRE_ALL=1.
source "$(dirname "$0")/../support/require.sh"
kubraz_require with-xtrace.sh xtrace:xtrace xprop:x11-utils
if [ -z "${DISPLAY:-}" ]; then
    echo "with-xtrace.sh: no DISPLAY" >&2
    exit 1
fi

xtrace_pid=
proxy=
log=$(mktemp)
# Ends the proxy and frees its display number: xtrace leaves its socket
# behind, which would keep the number taken for every later run.
stop_proxy() {
    [ -n "$proxy" ] || return 0
    # A proxy that crashed is gone already: nothing to end, and not a
    # failure (it would end this script before the start is tried again).
    if [ -n "$xtrace_pid" ]; then
        kill "$xtrace_pid" 2>/dev/null || true
        wait "$xtrace_pid" 2>/dev/null || true
    fi
    rm -f "/tmp/.X11-unix/X$proxy" "/tmp/.X$proxy-lock"
    xtrace_pid= proxy=
}
trap 'stop_proxy; rm -f "$log"' EXIT

# Starts a proxy of its own and sets `proxy` to its display number. The
# number is taken as X servers take theirs, with a lock file naming this
# shell, so that no server started meanwhile (Xvfb -displayfd looks for
# the first free number) and no other proxy gets it. Left to end by
# itself, xtrace outlives COMMAND; stop_proxy ends it.
start_proxy() {
    local n
    for n in $(seq 150 250); do
        [ -e "/tmp/.X11-unix/X$n" ] && continue
        # noclobber: of two takers of the same number, one fails here.
        (set -o noclobber; printf '%10d\n' $$ >"/tmp/.X$n-lock") 2>/dev/null || continue
        proxy=$n
        xtrace -n -k -d "$DISPLAY" -D ":$proxy" -o /dev/null 2>/dev/null &
        xtrace_pid=$!
        # Its socket is there before it listens: it is ready once a client
        # gets through it to the server.
        for _ in $(seq 100); do
            [ -S "/tmp/.X11-unix/X$proxy" ] && xprop -display ":$proxy" -root >/dev/null 2>&1 && return 0
            kill -0 "$xtrace_pid" 2>/dev/null || break
            sleep 0.05
        done
        # It could not listen there (a port taken): the next number.
        stop_proxy
    done
    echo "with-xtrace.sh: no display number free for the proxy" >&2
    exit 1
}

# A proxy hands on bytes, not the file descriptors a reply may carry: Qt
# asks the server for its shared-memory segments that way, and when the
# reply arrives without its descriptor the connection may close at once
# (xcb's error 7, before any picture is taken). That is the proxy's
# limit, not the program's, and a direct connection never meets it: such
# a start is tried again, with a new proxy, since the old one may not
# serve another client after it. About one start in five meets it, so up
# to five tries leave a failure of this kind to about one run in 3,000.
# Shared memory stays on: without it Qt sends a repaint so that no picture
# falls between its pieces, and the test would miss what it looks for.
#
# A start is tried again, too, when the proxy no longer answers at the end
# of a failed one: Debian testing's xtrace crashed after losing a
# descriptor, and the game's connection went with it.
for attempt in 1 2 3 4 5; do
    start_proxy
    set +e
    KUBRAZ_GAME_DISPLAY=":$proxy" "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    set -e
    proxy_alive=1
    kill -0 "$xtrace_pid" 2>/dev/null && xprop -display ":$proxy" -root >/dev/null 2>&1 || proxy_alive=
    stop_proxy
    # Qt 6.4 words it "The X11 connection broke: Error during FD passing
    # (code 7)", Qt 6.8 "The X11 connection broke (error 7)".
    if [ "$status" -ne 0 ] && grep -qE 'X11 connection broke(: Error during FD passing \(code 7\)| \(error 7\))' "$log"; then
        echo "with-xtrace.sh: the proxy lost a file descriptor (attempt $attempt); trying again" >&2
        continue
    fi
    if [ "$status" -ne 0 ] && [ -z "$proxy_alive" ]; then
        echo "with-xtrace.sh: the proxy stopped serving (attempt $attempt); trying again" >&2
        continue
    fi
    break
done
exit "$status"
