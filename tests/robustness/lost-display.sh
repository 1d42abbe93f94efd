#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# lost-display.sh PROGRAM BITMAPS
#
# Starts the game on a virtual X display of its own, waits for its window,
# then kills the X server under it, as a dropped remote session or a
# restarted XWayland does. The game must end within 10 s with Qt's message
# on standard error and a non-zero exit code, not by a signal (a crash on
# the way out would show as 128 + the signal's number).
set -euo pipefail
program=$1
bitmaps=$2
source "$(dirname "$0")/../e2e/xvfb.sh"
source "$(dirname "$0")/../support/require.sh"
kubraz_require lost-display.sh Xvfb:xvfb xprop:x11-utils xdotool:xdotool

work=$(mktemp -d)
game_pid=
cleanup() {
    set +e
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null
        wait "$game_pid" 2>/dev/null
    fi
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_xvfb "$work" || exit 1
mkdir "$work/game"
cp "$bitmaps"/*.bmp "$work/game/"
(cd "$work/game" && exec "$program") 2>"$work/stderr" &
game_pid=$!

shown=
for _ in $(seq 200); do
    if xdotool search --onlyvisible --pid "$game_pid" >/dev/null 2>&1; then
        shown=yes
        break
    fi
    sleep 0.1
done
if [ -z "$shown" ]; then
    echo "FAIL: the game's window did not show within 20 s" >&2
    exit 1
fi
sleep 1

kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=

for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    echo "FAIL: the game still runs 10 s after its display went away" >&2
    exit 1
fi
status=0
wait "$game_pid" || status=$?
game_pid=
echo "exit code $status; standard error:"
cat "$work/stderr"

failed=0
if [ "$status" -eq 0 ]; then
    echo "FAIL: exit code 0 after losing the display" >&2
    failed=1
elif [ "$status" -gt 128 ]; then
    echo "FAIL: the game died of signal $((status - 128))" >&2
    failed=1
fi
if ! grep -q "The X11 connection broke" "$work/stderr"; then
    echo "FAIL: Qt's message about the broken connection is missing" >&2
    failed=1
fi
exit "$failed"
