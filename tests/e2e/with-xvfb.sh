#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# with-xvfb.sh [--require NEED:PACKAGE]... COMMAND [ARG...]
#
# Runs COMMAND on a virtual X display of its own (Xvfb, 1024 x 768, 24-bit
# colour, so screenshots keep exact colours) with the openbox window
# manager, which gives windows their frame and focus and turns Alt+F4 into
# a close request as on a desktop. Both are ended when COMMAND ends, and
# COMMAND's exit status is passed on. Needs Xvfb, openbox, xprop and
# xdotool, and what each --require names for COMMAND (see
# tests/support/require.sh): without them the test is skipped, or fails
# under KUBRAZ_REQUIRE_ALL=1.
set -euo pipefail
here=$(dirname "$0")
source "$here/xvfb.sh"
source "$here/../support/require.sh"

needs=(Xvfb:xvfb openbox:openbox xprop:x11-utils xdotool:xdotool)
while [ "${1:-}" = --require ]; do
    needs+=("$2")
    shift 2
done
kubraz_require with-xvfb.sh "${needs[@]}"

work=$(mktemp -d)
wm_pid=
cleanup() {
    set +e
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
    fi
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_xvfb "$work" || exit 1

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is ready once it announces itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "with-xvfb.sh: openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi

status=0
"$@" || status=$?
exit "$status"
