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
kubraz_require with-xtrace.sh xtrace:xtrace
if [ -z "${DISPLAY:-}" ]; then
    echo "with-xtrace.sh: no DISPLAY" >&2
    exit 1
fi

# A display number no server and no other proxy uses.
proxy=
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
trap 'kill "$xtrace_pid" 2>/dev/null; wait "$xtrace_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$proxy" ] && break
    sleep 0.05
done
# A proxy hands on bytes, not the file descriptors a request or a reply
# may carry, and Qt shares its pictures' memory with the server that way:
# without its descriptor the connection closes (xcb's error 7). Qt 6.4
# and 6.8 met that now and then, Qt 6.11 at every start (and xtrace then
# crashed). So Qt sends its pictures in its requests, as it does to a
# server across a network, where no shared memory reaches the server: the
# proxy hands those on like any other.
DISPLAY=":$proxy" QT_XCB_NO_MITSHM=1 "$@"
