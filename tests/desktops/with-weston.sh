#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# with-weston.sh [--xwayland] COMMAND [ARG...]
#
# Runs COMMAND in a Wayland session of its own: weston on its headless
# back end (1280 x 800, no panel, pixman rendering so screenshots hold real
# pixels, the screenshooter allowed), in a private runtime folder, so that
# parallel runs do not meet. COMMAND finds WAYLAND_DISPLAY set and Qt set
# to run natively on Wayland (QT_QPA_PLATFORM=wayland); with --xwayland,
# weston also serves X11 clients through XWayland, DISPLAY names its X
# display and Qt is set to use it (QT_QPA_PLATFORM=xcb). The headless
# compositor has no input devices. weston is ended when COMMAND ends, and
# COMMAND's exit status is passed on. Needs weston (and xwayland).
set -euo pipefail

xwayland=
if [ "${1:-}" = --xwayland ]; then
    xwayland=1
    shift
fi

# Without them the test is skipped, or fails under KUBRAZ_REQUIRE_ALL=1.
source "$(dirname "$0")/../support/require.sh"
if [ -n "$xwayland" ]; then
    kubraz_require with-weston.sh weston:weston weston-screenshooter:weston Xwayland:xwayland
else
    # Qt runs natively on Wayland through its Wayland platform plugin:
    # libqwayland-generic.so up to Qt 6.8, one libqwayland.so in Qt 6.11.
    kubraz_require with-weston.sh weston:weston weston-screenshooter:weston \
        '/usr/lib/*/qt6/plugins/platforms/libqwayland*.so:qt6-wayland'
fi

work=$(mktemp -d)
weston_pid=
cleanup() {
    set +e
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null
        for _ in $(seq 50); do
            kill -0 "$weston_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0

[shell]
panel-position=none
locking=false
background-color=0xff204060
INI

options=(--backend=headless-backend.so --use-pixman --width=1280 --height=800
         --socket=kubraz-wayland --debug --config="$work/weston.ini" --log="$work/weston.log")
if [ -n "$xwayland" ]; then
    options+=(--xwayland)
    # XWayland listens in the usual folder of X sockets; a machine that
    # never ran an X server may not have it yet.
    mkdir -p /tmp/.X11-unix 2>/dev/null && chmod 1777 /tmp/.X11-unix 2>/dev/null || true
fi
unset DISPLAY WAYLAND_DISPLAY
weston "${options[@]}" >"$work/weston.out" 2>&1 &
weston_pid=$!

# weston is ready once its socket is there (and, with XWayland, once it
# has named the X display it serves).
display=
for _ in $(seq 200); do
    if [ -S "$XDG_RUNTIME_DIR/kubraz-wayland" ]; then
        [ -z "$xwayland" ] && break
        display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | tail -n 1)
        [ -n "$display" ] && break
    fi
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/kubraz-wayland" ] || { [ -n "$xwayland" ] && [ -z "$display" ]; }; then
    echo "with-weston.sh: weston did not start:" >&2
    cat "$work/weston.out" "$work/weston.log" >&2
    exit 1
fi

export WAYLAND_DISPLAY=kubraz-wayland
if [ -n "$xwayland" ]; then
    export DISPLAY="$display"
    export QT_QPA_PLATFORM=xcb
else
    export QT_QPA_PLATFORM=wayland
fi

status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "with-weston.sh: weston's log:" >&2
    tail -n 30 "$work/weston.log" >&2
fi
exit "$status"
