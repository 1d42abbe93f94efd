#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# with-orca.sh [--later] COMMAND [ARG...]
#
# Runs COMMAND with the screen reader Orca listening, as a blind pupil's
# desktop would have it. With --later Orca is not started before COMMAND:
# COMMAND starts it when it wants (after the game, as a pupil who turns the
# screen reader on while the game is open does) by running the script named
# in ORCA_START, which returns once Orca speaks. Run it inside with-xvfb.sh, which gives the X
# display, the window manager (without one Orca hears no window become
# active and stays silent) and a fresh private XDG_RUNTIME_DIR.
#
# Everything Orca needs is private to this run: a home folder, a D-Bus
# session bus (the accessibility bus and speech-dispatcher start on demand
# from it), and a null sound card for speech-dispatcher; without one it
# falls back to PulseAudio, fails, and Orca hangs for good after two
# utterances. Orca writes what it speaks into its debug log as
# "SPEECH OUTPUT: '...'" lines; the log is flushed line by line and its path
# is given to COMMAND as ORCA_LOG. COMMAND's exit status is passed on.
#
# Orca refuses to start while another process of this user is named orca,
# even the zombie of one just ended, so this waits for none to be left and
# never replaces one; run these tests one at a time.
set -euo pipefail

if [ -z "${DISPLAY:-}" ] || [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    echo "with-orca.sh: run me inside with-xvfb.sh" >&2
    exit 1
fi
# Without them the test is skipped, or fails under KUBRAZ_REQUIRE_ALL=1.
source "$(dirname "$0")/../support/require.sh"
kubraz_require with-orca.sh orca:orca dbus-daemon:dbus-daemon speech-dispatcher:speech-dispatcher \
    /usr/bin/python3:python3 /usr/libexec/at-spi-bus-launcher:at-spi2-core

later=
if [ "${1:-}" = --later ]; then
    later=1
    shift
fi

work=$(mktemp -d)
dbus_pid=
orca_pid=

# Ends a process of ours: politely, then for sure.
end_process() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

cleanup() {
    set +e
    [ -n "$orca_pid" ] || orca_pid=$(cat "$work/orca.pid" 2>/dev/null)
    end_process "$orca_pid"
    # speech-dispatcher was started for Orca and runs on its own; it keeps
    # its process id under the runtime folder.
    local speechd_pid
    speechd_pid=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null)
    if [ -n "$speechd_pid" ]; then
        kill "$speechd_pid" 2>/dev/null
    fi
    # The accessibility bus goes with the session bus.
    end_process "$dbus_pid"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
cp /etc/speech-dispatcher/speechd.conf "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
printf '\nAudioOutputMethod "alsa"\n' >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile >"$work/dbus.log" 2>&1 &
dbus_pid=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/bus" ] && break
    sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/bus" ]; then
    echo "with-orca.sh: the D-Bus session did not start:" >&2
    cat "$work/dbus.log" >&2
    exit 1
fi
# Qt programs then talk to the accessibility bus whether or not they saw
# the screen reader start.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export ORCA_LOG="$work/orca.log"

# Orca buffers its debug log. Rather than reach into Orca's own modules,
# which change from release to release, this starts it with Python's open()
# making that one file line-buffered, so every line is there as it is said.
cat >"$work/orca-flushing.py" <<'PY'
import builtins
import os
import runpy
import sys

log = os.path.realpath(os.environ["ORCA_LOG"])
_open = builtins.open


def line_buffered_log(file, mode="r", buffering=-1, *args, **kwargs):
    if (buffering == -1 and "b" not in mode and isinstance(file, (str, os.PathLike))
            and os.path.realpath(file) == log):
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = line_buffered_log
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
PY

start_orca() {
    # One Orca at a time.
    for _ in $(seq 300); do
        pgrep -u "$(id -u)" -x orca >/dev/null || break
        sleep 0.1
    done
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "with-orca.sh: another Orca of this user still runs (pid $(pgrep -u "$(id -u)" -x orca | tr '\n' ' '))" >&2
        exit 1
    fi

    mkdir -p "$work/orca-prefs"
    # The system's Python, which has Orca's modules, whatever else is on PATH.
    /usr/bin/python3 "$work/orca-flushing.py" --debug-file="$ORCA_LOG" -u "$work/orca-prefs" >"$work/orca.out" 2>&1 &
    orca_pid=$!
    echo "$orca_pid" >"$work/orca.pid"
    # Orca is ready once it has said that it is on.
    for _ in $(seq 300); do
        grep -q "SPEECH OUTPUT" "$ORCA_LOG" 2>/dev/null && break
        kill -0 "$orca_pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -q "SPEECH OUTPUT" "$ORCA_LOG" 2>/dev/null; then
        echo "with-orca.sh: Orca did not start speaking:" >&2
        tail -20 "$work/orca.out" >&2
        tail -20 "$ORCA_LOG" >&2 2>/dev/null
        exit 1
    fi
}

if [ -n "$later" ]; then
    # COMMAND starts Orca itself, through a script that runs start_orca.
    declare -f start_orca >"$work/start-orca.sh"
    printf 'work=%q\nstart_orca\n' "$work" >>"$work/start-orca.sh"
    chmod +x "$work/start-orca.sh"
    export ORCA_START="$work/start-orca.sh"
else
    start_orca
fi

status=0
"$@" || status=$?
# A copy of what Orca said, when asked for (to read after the run).
if [ -n "${KUBRAZ_ORCA_LOG_COPY:-}" ]; then
    cp "$ORCA_LOG" "$KUBRAZ_ORCA_LOG_COPY"
fi
exit "$status"
