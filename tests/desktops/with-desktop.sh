#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# with-desktop.sh gnome|plasma [--xwayland] [--screen WxH] [--scale F]
#                 [--panels EDGE,...] [--hiding] [--screens 2] [--panels-late]
#                 COMMAND [ARG...]
#
# Runs COMMAND on a headless desktop of its own without a GPU, its screen
# 1280 x 800 device pixels unless --screen says otherwise, at the scale
# factor F (1 unless told; 1.25, 1.5, 1.75 as the desktops' settings offer
# them), natively fractional where the desktop can:
#   gnome   GNOME Shell (Mutter) with its top bar; a fractional factor
#           turns on Mutter's scaled framebuffers and is set through its
#           display configuration, as the settings' Displays panel does;
#   plasma  KWin, which draws the windows' frames itself, with plasmashell's
#           panel along the bottom of the screen.
# The panels, as a user sets them up:
#   --panels EDGE,...  plasma: a panel along each EDGE (bottom, top, left,
#           right), the first being the panel Plasma starts with, moved
#           there as its settings do, the others added (plasmashell's
#           scripting, as Plasma's own layout scripts use it); gnome: "top"
#           (the top bar, which stays) and "left", a dock along the left
#           edge below the top bar that windows are kept off, as the dock
#           extensions have it (tests/desktops/gnome-dock).
#   --hiding  (plasma) the panels hide themselves: the work area is the
#           whole screen.
#   --screens 2  a second screen of the same size right of the first; the
#           pointer is put in its middle before COMMAND starts, as a user
#           who starts a program there has it, and the desktops put a new
#           window on the pointer's screen.
#   --panels-late  COMMAND starts first; the panels come (plasma: plasmashell
#           starts; gnome: the dock is switched on) once a window shows.
# COMMAND finds WAYLAND_DISPLAY set and Qt set to run natively on Wayland;
# with --xwayland, DISPLAY names the desktop's XWayland server and Qt is set
# to use it. For the checks, COMMAND also finds
#   KUBRAZ_COMPOSITOR      gnome or kwin;
#   KUBRAZ_DESKTOP_SCALE   the factor the desktop's screen runs at, as the
#                          desktop itself reports it (Mutter may take the
#                          nearest factor that fits the screen's size);
#   KUBRAZ_DESKTOP_REPORT  a command that prints the compositor's own
#                          account of the screen in its logical pixels, one
#                          line each:
#                          "workarea X Y W H" and, per window,
#                          "window wayland|x11|unknown frame X Y W H buffer X Y W H
#                          title TITLE" (GNOME also "x11 DISPLAY XAUTHORITY");
#                          and "listed TITLE" for each window the desktop
#                          offers a user to switch to (task bar, Alt+Tab);
#                          "screen N geometry X Y W H workarea X Y W H" for
#                          each screen and the window's "screen N" before
#                          its title, and "pointer X Y";
#   KUBRAZ_START_SCREEN    the geometry "X Y W H" of the screen the pointer
#                          was on when COMMAND started;
#   KUBRAZ_PANELS_READY    (--panels-late) a file made once the panels have
#                          come and the work area holds still;
#   KUBRAZ_WATCH_DIR       (gnome) where GNOME Shell writes a screenshot,
#                          screen.png, in device pixels, twice a second.
#   KUBRAZ_SCREEN_DISPLAY  (plasma) the X display on whose root window KWin
#                          draws the screen, in device pixels.
#
# Everything runs in private mount and process namespaces, so that when
# COMMAND ends, or this script is stopped, every process the desktop started
# ends with it; COMMAND's exit status is passed on. Needs root (or user
# namespaces) for the namespaces: the desktops insist on a login seat
# unless systemd's seat folder is hidden, and are given empty system and
# session buses of their own.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
usage() {
    echo "usage: with-desktop.sh gnome|plasma [--xwayland] [--screen WxH] [--scale F] [--panels EDGE,...] [--hiding]" \
        "[--screens 2] [--panels-late] COMMAND [ARG...]" >&2
    exit 2
}
desktop=${1:-}
case "$desktop" in
gnome | plasma) shift ;;
*) usage ;;
esac
xwayland= screen=1280x800 scale=1 panels= hiding= screens=1 late=
options=()
while [ $# -gt 0 ]; do
    case "$1" in
    --xwayland) xwayland=1 options+=("$1") ;;
    --screen) [[ ${2:-} =~ ^[0-9]+x[0-9]+$ ]] || usage; screen=$2 options+=("$1" "$2"); shift ;;
    --scale) [[ ${2:-} =~ ^[0-9]+(\.[0-9]+)?$ ]] || usage; scale=$2 options+=("$1" "$2"); shift ;;
    --panels) [[ ${2:-} =~ ^(bottom|top|left|right)(,(bottom|top|left|right))*$ ]] || usage
        panels=$2 options+=("$1" "$2"); shift ;;
    --hiding) hiding=1 options+=("$1") ;;
    --screens) [[ ${2:-} =~ ^[12]$ ]] || usage; screens=$2 options+=("$1" "$2"); shift ;;
    --panels-late) late=1 options+=("$1") ;;
    *) break ;;
    esac
    shift
done
[ $# -gt 0 ] || usage
width=${screen%x*} height=${screen#*x}
case "$desktop" in
gnome)
    panels=${panels:-top}
    [[ $panels =~ ^(top|top,left|left,top)$ ]] || {
        echo "with-desktop.sh: GNOME has its top bar and at most a dock on the left: --panels top or top,left" >&2
        exit 2
    }
    [ -z "$hiding" ] || { echo "with-desktop.sh: GNOME's top bar does not hide" >&2; exit 2; }
    ;;
plasma) panels=${panels:-bottom} ;;
esac
if [ "$screens" = 2 ] && [ "$scale" != 1 ]; then
    echo "with-desktop.sh: a second screen only at the scale of 1" >&2
    exit 2
fi

# Without them the test is skipped, or fails under KUBRAZ_REQUIRE_ALL=1.
source "$here/../support/require.sh"
case "$desktop" in
gnome) needs=(gnome-shell:gnome-shell gsettings:libglib2.0-bin) ;;
plasma) needs=(kwin_wayland:kwin-wayland plasmashell:plasma-workspace dbus-send:dbus-bin Xvfb:xvfb) ;;
esac
if [ "$scale" != 1 ]; then
    case "$desktop" in
    gnome) needs+=(gjs:gjs) ;;
    plasma) needs+=(kscreen-doctor:libkscreen-bin) ;;
    esac
fi
[ -n "$xwayland" ] && needs+=(Xwayland:xwayland)
[ "$desktop$screens" = plasma2 ] && needs+=(xdotool:xdotool xwininfo:x11-utils)
kubraz_require with-desktop.sh "${needs[@]}" dbus-daemon:dbus-daemon unshare:util-linux

if [ -z "${KUBRAZ_DESKTOP_NAMESPACE:-}" ]; then
    namespaces=(--mount --pid --fork --mount-proc --kill-child=TERM)
    if [ "$(id -u)" -ne 0 ]; then
        namespaces=(--user --map-root-user "${namespaces[@]}")
        # Mounting in a namespace of its own takes root, or a kernel that
        # lets a user make a user namespace; some systems switch that off.
        if ! unshare --user --map-root-user --mount true 2>/dev/null; then
            if [ "${KUBRAZ_REQUIRE_ALL:-}" = 1 ]; then
                echo "with-desktop.sh: needs root or user namespaces; KUBRAZ_REQUIRE_ALL=1, so the test fails" >&2
                exit 1
            fi
            echo "with-desktop.sh: test skipped: needs root (or user namespaces) to hide the seat folder in a mount namespace" >&2
            exit 77
        fi
    fi
    exec unshare "${namespaces[@]}" env KUBRAZ_DESKTOP_NAMESPACE=1 "$0" "$desktop" "${options[@]}" "$@"
fi

# From here on this script is the first process of its namespace: whatever
# is still running when it exits is ended by the kernel.
work=$(mktemp -d)
pids=()
cleanup() {
    set +e
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for _ in $(seq 30); do
        local alive=
        for pid in "${pids[@]}"; do
            kill -0 "$pid" 2>/dev/null && alive=1
        done
        [ -z "$alive" ] && break
        sleep 0.1
    done
    kill -KILL -1 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
    echo "with-desktop.sh: $*" >&2
    local log
    for log in "$work"/*.log; do
        [ -s "$log" ] || continue
        echo "--- ${log##*/} (last lines)" >&2
        tail -n 25 "$log" >&2
    done
    # What the desktop last reported of its screens, the pointer and the
    # windows, where it reports through a file.
    if [ -n "${KUBRAZ_WATCH_DIR:-}" ] && [ -s "$KUBRAZ_WATCH_DIR/windows.txt" ]; then
        echo "--- the desktop's last account" >&2
        cat "$KUBRAZ_WATCH_DIR/windows.txt" >&2
    fi
    exit 1
}

# start NAME COMMAND...: runs COMMAND in the background, its output in
# $work/NAME.log.
start() {
    local name=$1
    shift
    "$@" >"$work/$name.log" 2>&1 &
    pids+=($!)
}

# await WHAT SECONDS TEST...: waits until TEST succeeds, SECONDS by the
# clock however long each try takes (a report from KWin can take seconds).
await() {
    local what=$1 seconds=$2
    shift 2
    local until=$((SECONDS + seconds))
    while ! "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$until" ] || fail "$what did not happen within $seconds s"
        sleep 0.1
    done
}

# The desktops want a login seat when systemd's seat folder exists, and
# systemd is not running here.
if [ -d /run/systemd ]; then
    mount -t tmpfs -o mode=755 kubraz-no-systemd /run/systemd
fi
# Their XWayland listens in the usual folder of X sockets.
mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix

export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export KUBRAZ_WATCH_DIR="$work/watch"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications" "$XDG_CACHE_HOME" "$KUBRAZ_WATCH_DIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE XDG_CURRENT_DESKTOP SESSION_MANAGER

# An empty system bus and a session bus of their own.
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system-bus"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
start system-bus dbus-daemon --session --address="$DBUS_SYSTEM_BUS_ADDRESS" --nofork --nopidfile
start session-bus dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile
await "the buses' start" 10 test -S "$work/system-bus" -a -S "$XDG_RUNTIME_DIR/bus"

socket=kubraz-desktop
display= xauthority=
# gnome_extension FOLDER FILE CLASS: installs the extension of FOLDER, whose
# FILE defines CLASS with enable() and disable(); its uuid is printed.
gnome_extension() {
    local folder=$here/$1 file=$2 class=$3
    local uuid
    uuid=$(sed -n 's/.*"uuid": *"\([^"]*\)".*/\1/p' "$folder/metadata.json")
    local extension="$XDG_DATA_HOME/gnome-shell/extensions/$uuid"
    mkdir -p "$extension"
    cp "$folder/metadata.json" "$extension/"
    local version
    version=$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')
    # GNOME Shell 45 made extensions modules; before, they read imports.
    if [ "${version:-0}" -ge 45 ]; then
        cat >"$extension/extension.js" <<'JS'
import Clutter from 'gi://Clutter';
import GLib from 'gi://GLib';
import Gio from 'gi://Gio';
import Meta from 'gi://Meta';
import Shell from 'gi://Shell';
import St from 'gi://St';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';
JS
        cat "$folder/$file" >>"$extension/extension.js"
        cat >>"$extension/extension.js" <<JS

export default class extends Extension {
    enable() { this._part = new $class(); this._part.enable(); }
    disable() { this._part.disable(); this._part = null; }
}
JS
    else
        cat >"$extension/extension.js" <<'JS'
const {Clutter, GLib, Gio, Meta, Shell, St} = imports.gi;
const Main = imports.ui.main;
JS
        cat "$folder/$file" >>"$extension/extension.js"
        echo "function init() { return new $class(); }" >>"$extension/extension.js"
    fi
    echo "$uuid"
}

start_gnome() {
    # Global: gnome_panels may run after this returns.
    watcher= dock=
    watcher=$(gnome_extension gnome-watcher watcher.js Watcher)
    [[ $panels = *left* ]] && dock=$(gnome_extension gnome-dock dock.js Dock)
    # The settings are read when the shell starts; the dock comes with it,
    # or later as a user switches it on, through the same settings.
    if [ -n "$dock" ] && [ -z "$late" ]; then
        gsettings set org.gnome.shell enabled-extensions "['$watcher', '$dock']"
    else
        gsettings set org.gnome.shell enabled-extensions "['$watcher']"
    fi
    if [ -n "$dock" ]; then
        gnome_panels() {
            [ -z "$late" ] || gsettings set org.gnome.shell enabled-extensions "['$watcher', '$dock']"
            # The dock's 64 px strip off the left of the screen's width in
            # logical pixels, at the scale set by then.
            local logical
            logical=$(awk -v w="$width" -v s="$scale" 'BEGIN { printf "%d", w / s + 0.5 }')
            docked() {
                grep -q "^screen 0 geometry 0 0 $logical [0-9]* workarea 64 [1-9][0-9]* $((logical - 64)) " \
                    "$KUBRAZ_WATCH_DIR/windows.txt"
            }
            await "the dock's strip" 30 docked
        }
    elif [ -n "$late" ]; then
        echo "with-desktop.sh: --panels-late on GNOME needs the dock: --panels top,left" >&2
        exit 2
    fi
    gsettings set org.gnome.shell disable-extension-version-validation true
    gsettings set org.gnome.shell welcome-dialog-last-shown-version '999'
    # Mutter scales by fractions only with framebuffers of the screen's own
    # size, which it still calls an experiment.
    [ "$scale" = 1 ] || gsettings set org.gnome.mutter experimental-features "['scale-monitor-framebuffer']"
    local options=(--wayland --headless --virtual-monitor "$screen" --wayland-display="$socket")
    [ "$screens" = 2 ] && options+=(--virtual-monitor "$screen")
    [ -z "$xwayland" ] && options+=(--no-x11)
    # The watcher puts the pointer there once the shell has started.
    [ "$screens" = 2 ] && export KUBRAZ_POINTER_AT="$((width + width / 2)) $((height / 2))"
    start gnome-shell gnome-shell "${options[@]}"
    unset KUBRAZ_POINTER_AT
    await "GNOME Shell's start" 60 test -S "$XDG_RUNTIME_DIR/$socket" -a -s "$KUBRAZ_WATCH_DIR/screen.png"
    if [ "$screens" = 2 ]; then
        on_second() { grep -q "^pointer $((width + width / 2)) $((height / 2))\$" "$KUBRAZ_WATCH_DIR/windows.txt"; }
        await "the pointer on the second screen" 10 on_second
    fi
    if [ "$scale" != 1 ]; then
        scale=$(gjs "$here/gnome-scale.js" "$scale" 2>"$work/gnome-scale.log") ||
            fail "GNOME Shell took no scale of $scale: $(cat "$work/gnome-scale.log")"
        # The shell has its new work area once it is that many logical
        # pixels wide.
        local logical
        logical=$(awk -v w="$width" -v s="$scale" 'BEGIN { printf "%d", w / s + 0.5 }')
        # (With the dock the work area starts right of it; the screen is
        # that wide then, and the dock's strip is awaited below.)
        if [ -n "$dock" ]; then
            await "GNOME Shell's scale of $scale" 30 grep -q "^screen 0 geometry 0 0 $logical " "$KUBRAZ_WATCH_DIR/windows.txt"
        else
            await "GNOME Shell's scale of $scale" 30 grep -q "^workarea 0 [0-9]* $logical " "$KUBRAZ_WATCH_DIR/windows.txt"
        fi
    fi
    [ -z "$dock" ] || [ -n "$late" ] || gnome_panels
    if [ -n "$xwayland" ]; then
        await "GNOME Shell's XWayland" 30 grep -q '^x11 :' "$KUBRAZ_WATCH_DIR/windows.txt"
        display=$(sed -n 's/^x11 \(:[0-9]*\).*/\1/p' "$KUBRAZ_WATCH_DIR/windows.txt")
        xauthority=$(sed -n 's/^x11 :[0-9]* *//p' "$KUBRAZ_WATCH_DIR/windows.txt")
    fi
    cat >"$work/report" <<SH
#!/bin/sh
# What GNOME Shell wrote last, once it is newer than this call.
marker="$work/report.\$\$"
touch "\$marker"
for _ in \$(seq 50); do
    [ "$KUBRAZ_WATCH_DIR/windows.txt" -nt "\$marker" ] && break
    sleep 0.1
done
rm -f "\$marker"
cat "$KUBRAZ_WATCH_DIR/windows.txt"
SH
    export KUBRAZ_COMPOSITOR=gnome
}

# kwin_script NAME FILE: loads FILE into KWin, runs it and unloads it.
kwin_script() {
    local id
    id=$(dbus-send --session --print-reply=literal --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript "string:$2" "string:$1" | awk '{print $2}')
    [ -n "$id" ] && [ "$id" -ge 0 ] || return 1
    # KWin 5 names the script's object /N, KWin 6 /Scripting/ScriptN.
    dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" org.kde.kwin.Script.run \
        >/dev/null 2>&1 ||
        dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.unloadScript "string:$1" >/dev/null
}

start_plasma() {
    # KWin is installed with a file capability that this machine refuses;
    # a copy without it runs. It must keep its name.
    mkdir -p "$work/bin"
    cp "$(command -v kwin_wayland)" "$work/bin/kwin_wayland"
    # KWin draws its output into a window on an X server of its own, whose
    # root window is then a picture of the whole screen: KWin's own
    # screenshots need OpenGL, which KWin 6 has only on a GPU.
    mkfifo "$work/screen-display"
    # With two outputs, KWin's windows for them stand side by side.
    Xvfb -displayfd 3 -screen 0 "$((width * screens))x${height}x24" -nolisten tcp -noreset 3>"$work/screen-display" >"$work/screen.log" 2>&1 &
    pids+=($!)
    local number=
    read -r -t 20 number <"$work/screen-display" || true
    [ -n "$number" ] || fail "the X server for KWin's output did not start"
    export KUBRAZ_SCREEN_DISPLAY=":$number"
    local options=(--x11-display "$KUBRAZ_SCREEN_DISPLAY" --width "$width" --height "$height" --socket "$socket"
        --no-lockscreen --no-global-shortcuts --output-count "$screens")
    [ -n "$xwayland" ] && options+=(--xwayland)
    # KWin lets only the programs whose desktop entry asks for it see the
    # list of windows, and it finds plasmashell's entry through the
    # application menu that Plasma 6 installs and its session names. Without
    # that list the panel never learns that a window touches it, and Plasma
    # 6's floating panel then keeps its bar over the bottom of the work area
    # it reserves.
    [ -e /etc/xdg/menus/plasma-applications.menu ] && export XDG_MENU_PREFIX=plasma-
    # Scripts' print() goes to the log.
    start kwin env QT_LOGGING_RULES="kwin_scripting.debug=true;kwin_scripting.info=true" \
        "$work/bin/kwin_wayland" "${options[@]}"
    kwin_pid=${pids[-1]}
    await "KWin's start" 30 test -S "$XDG_RUNTIME_DIR/$socket"
    await "KWin on the bus" 30 dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.freedesktop.DBus.Peer.Ping

    # The report: a KWin script prints what KWin knows, tagged with a word
    # of its own, and the lines are read back from KWin's log.
    cat >"$work/report.js" <<'JS'
const tag = "kubraz-report-" + "TAG";
const windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
const rect = r => `${Math.round(r.x)} ${Math.round(r.y)} ${Math.round(r.width)} ${Math.round(r.height)}`;
// KWin 6 names a window's screen by an object, KWin 5 by a number.
const screenOf = window => workspace.screens !== undefined
    ? workspace.screens.findIndex(output => output.name === window.output.name) : window.screen;
let area = null;
for (const window of windows) {
    if (!window.normalWindow)
        continue;
    area = workspace.clientArea(KWin.MaximizeArea, window);
    // KWin 6 no longer tells scripts a window's X11 id.
    const kind = window.windowId === undefined ? "unknown" : window.windowId ? "x11" : "wayland";
    print(`${tag} window ${kind} frame ${rect(window.frameGeometry)} buffer ${rect(window.bufferGeometry)} ` +
          `screen ${screenOf(window)} title ${window.caption}`);
}
// The windows the panel's task manager and the window switcher offer.
for (const window of windows)
    if (!window.skipTaskbar && !window.specialWindow)
        print(`${tag} listed ${window.caption}`);
// With no window yet, the area of the screen in use: KWin 6 names the
// screen and the virtual desktop by objects, KWin 5 by numbers.
if (area === null) {
    const screen = workspace.activeScreen !== undefined ? workspace.activeScreen : 0;
    const desktop = workspace.currentDesktop !== undefined ? workspace.currentDesktop : 1;
    area = workspace.clientArea(KWin.MaximizeArea, screen, desktop);
}
print(`${tag} workarea ${rect(area)}`);
// Each screen with its work area, and the pointer.
const screens = [];
if (workspace.screens !== undefined)
    for (const output of workspace.screens)
        screens.push(output);
else
    for (let i = 0; i < workspace.numScreens; ++i)
        screens.push(i);
const current = workspace.currentDesktop !== undefined ? workspace.currentDesktop : 1;
for (let i = 0; i < screens.length; ++i)
    print(`${tag} screen ${i} geometry ${rect(workspace.clientArea(KWin.ScreenArea, screens[i], current))} ` +
          `workarea ${rect(workspace.clientArea(KWin.MaximizeArea, screens[i], current))}`);
if (workspace.cursorPos !== undefined)
    print(`${tag} pointer ${workspace.cursorPos.x} ${workspace.cursorPos.y}`);
print(`${tag} end`);
JS
    cat >"$work/report" <<SH
#!/usr/bin/env bash
# Runs the report script in KWin and prints what it printed.
set -euo pipefail
$(declare -f kwin_script)
tag=\$\$-\$RANDOM
sed "s/TAG/\$tag/" "$work/report.js" >"$work/report-\$tag.js"
kwin_script "kubraz-report-\$tag" "$work/report-\$tag.js"
rm -f "$work/report-\$tag.js"
for _ in \$(seq 50); do
    grep -q "kubraz-report-\$tag end" "$work/kwin.log" && break
    sleep 0.1
done
grep -o "kubraz-report-\$tag .*" "$work/kwin.log" | sed "s/^kubraz-report-\$tag //; s/\"\$//" | grep -v '^end\$'
SH
    chmod +x "$work/report"

    # The scale, as Plasma's display settings set it, before the panel
    # starts, which then takes its strip in logical pixels.
    local logical_width logical_height
    logical_width=$(awk -v w="$width" -v s="$scale" 'BEGIN { printf "%d", w / s + 0.5 }')
    logical_height=$(awk -v h="$height" -v s="$scale" 'BEGIN { printf "%d", h / s + 0.5 }')
    if [ "$scale" != 1 ]; then
        WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland kscreen-doctor "output.1.scale.$scale" \
            >"$work/kscreen-doctor.log" 2>&1 || fail "KWin took no scale of $scale"
        scaled() { "$work/report" | grep -qx "workarea 0 0 $logical_width $logical_height"; }
        await "KWin's scale of $scale" 30 scaled
    fi

    if [ "$screens" = 2 ]; then
        # KWin opens a window for each output, all at the top-left corner
        # of an X server without a window manager: the second, made last,
        # goes right of the first, so that the root window shows both as
        # they stand.
        outputs=
        two_outputs() {
            outputs=$(xwininfo -display "$KUBRAZ_SCREEN_DISPLAY" -root -children |
                sed -n 's/^ *\(0x[0-9a-f]*\) "KDE Wayland Compositor.*/\1/p' | sort)
            [ "$(wc -l <<<"$outputs")" = 2 ]
        }
        await "KWin's windows for its two outputs" 10 two_outputs
        DISPLAY=$KUBRAZ_SCREEN_DISPLAY xdotool windowmove "$(tail -n 1 <<<"$outputs")" "$width" 0 \
            >"$work/xdotool.log" 2>&1 || fail "cannot move KWin's second output window"
    fi
    [ -n "$late" ] || plasma_panels
    if [ "$screens" = 2 ]; then
        # The pointer goes where a user would move the mouse, and clicks on
        # the desktop there, as before starting a program from that
        # screen's menu: KWin takes both from the window of its second
        # output. KWin 5 puts a new window on the pointer's screen; KWin 6
        # put it on the first screen with the pointer alone on the second.
        local x=$((width + width / 2)) y=$((height / 2))
        DISPLAY=$KUBRAZ_SCREEN_DISPLAY xdotool mousemove "$x" "$y" click 1 >>"$work/xdotool.log" 2>&1 ||
            fail "cannot move the pointer on KWin's output"
        # KWin 6 may take the place some pixels off; on the second screen
        # is what counts.
        on_second() {
            local at
            at=$("$work/report" | sed -n 's/^pointer \([0-9]*\) [0-9]*$/\1/p')
            [ -n "$at" ] && [ "$at" -ge "$width" ] && [ "$at" -lt "$((2 * width))" ]
        }
        await "the pointer on the second screen" 10 on_second
    fi
    export KUBRAZ_COMPOSITOR=kwin
}

# plasma_panels: plasmashell and the panels set as asked, once the work
# area holds still with a strip off each edge that has a panel that stays.
plasma_panels() {
    local logical_width logical_height
    logical_width=$(awk -v w="$width" -v s="$scale" 'BEGIN { printf "%d", w / s + 0.5 }')
    logical_height=$(awk -v h="$height" -v s="$scale" 'BEGIN { printf "%d", h / s + 0.5 }')
    # plasmashell brings the panel, which takes its strip off the work area.
    # It will not start without the activity manager, which nothing else
    # starts here.
    local activities= candidate
    for candidate in /usr/lib/*/libexec/kactivitymanagerd /usr/libexec/kactivitymanagerd; do
        [ -x "$candidate" ] && activities=$candidate
    done
    [ -n "$activities" ] || fail "kactivitymanagerd is missing (tools/setup.sh installs it)"
    start activities env WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$activities"
    await "the activity manager's start" 30 dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.GetNameOwner string:org.kde.ActivityManager
    start plasmashell env WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland plasmashell --no-respawn
    # The work area of the screen with the panels, from its top-left
    # corner (the first screen's where none has any; Plasma 6 puts its
    # panel on the second screen of two), and whether it has a strip off
    # each edge in EDGES and off no other.
    panel_area() {
        "$work/report" | awk '
            $1 == "screen" && $3 == "geometry" && $8 == "workarea" {
                area = ($9 - $4) " " ($10 - $5) " " $11 " " $12
                if (first == "") first = area
                if (found == "" && ($9 != $4 || $10 != $5 || $11 != $6 || $12 != $7)) found = area
            }
            END { if (first != "") print (found != "" ? found : first) }'
    }
    area_shaped() {
        local x y w h
        read -r x y w h <<<"$1"
        [ -n "$h" ] || return 1
        [ "$((x > 0))" = "$([[ $2 = *left* ]] && echo 1 || echo 0)" ] &&
            [ "$((y > 0))" = "$([[ $2 = *top* ]] && echo 1 || echo 0)" ] &&
            [ "$((x + w < logical_width))" = "$([[ $2 = *right* ]] && echo 1 || echo 0)" ] &&
            [ "$((y + h < logical_height))" = "$([[ $2 = *bottom* ]] && echo 1 || echo 0)" ]
    }
    # A panel first reserves a thinner strip and grows to its height a
    # moment later: the work area counts once it holds still for a second.
    settled() {
        local before after
        before=$(panel_area) && area_shaped "$before" "$1" || return 1
        sleep 1
        after=$(panel_area) && [ "$before" = "$after" ]
    }
    await "plasmashell's panel" 60 settled bottom
    # The panels as a user sets them up in the panel's settings: the
    # scripting Plasma's own layouts are written in, for the first screen.
    local script="const edges = '$panels'.split(',');
const panel = panels()[0];
panel.location = edges[0];
for (let i = 1; i < edges.length; ++i) {
    const more = new Panel;
    more.location = edges[i];
    more.addWidget('org.kde.plasma.digitalclock');
}
if ('$hiding')
    for (const each of panels())
        each.hiding = 'autohide';"
    local wanted=$panels
    [ -z "$hiding" ] || wanted=
    if [ "$panels" != bottom ] || [ -n "$hiding" ]; then
        dbus-send --session --print-reply --dest=org.kde.plasmashell /PlasmaShell \
            org.kde.PlasmaShell.evaluateScript "string:$script" >"$work/panels.log" 2>&1 ||
            fail "plasmashell took no panels along $panels"
        await "the panels along $panels${hiding:+, hiding}" 60 settled "$wanted"
    fi
}

case "$desktop" in
gnome) start_gnome ;;
plasma) start_plasma ;;
esac
if [ -n "$xwayland" ] && [ -z "$display" ]; then
    # KWin listens on the X display's socket itself and hands it to
    # XWayland, which KWin 6 starts only when the first X client comes; the
    # file of its keys, where there is one, is on XWayland's command line.
    kwin_x_socket() {
        local inodes
        inodes=$(find "/proc/$kwin_pid/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n')
        awk -v inodes="$inodes" '
            BEGIN { n = split(inodes, list, "\n"); for (i = 1; i <= n; i++) owned[list[i]] = 1 }
            ($7 in owned) && $8 ~ /^\/tmp\/\.X11-unix\/X[0-9]+$/ { sub(/.*X/, ":", $8); print $8; exit }
        ' /proc/net/unix
    }
    xwayland_display() {
        display=$(kwin_x_socket)
        [ -n "$display" ] || return 1
        local pid
        if pid=$(pgrep -x Xwayland | head -n 1); then
            xauthority=$(tr '\0' '\n' <"/proc/$pid/cmdline" | grep -A 1 -x -- -auth | tail -n +2)
        fi
        XAUTHORITY=${xauthority:-/dev/null} xprop -display "$display" -root
    }
    await "the desktop's XWayland" 30 xwayland_display
fi
chmod +x "$work/report"
export KUBRAZ_DESKTOP_REPORT="$work/report" KUBRAZ_DESKTOP_SCALE=$scale

export WAYLAND_DISPLAY=$socket
if [ -n "$xwayland" ]; then
    [ -n "$display" ] || fail "the desktop named no XWayland display"
    export DISPLAY=$display QT_QPA_PLATFORM=xcb
    [ -z "$xauthority" ] || export XAUTHORITY=$xauthority
else
    export QT_QPA_PLATFORM=wayland
fi

# The screen the pointer is on, where the desktop puts a new window.
if [ "$screens" = 2 ]; then
    export KUBRAZ_START_SCREEN="$width 0 $width $height"
else
    export KUBRAZ_START_SCREEN="0 0 $(awk -v w="$width" -v h="$height" -v s="$scale" \
        'BEGIN { printf "%d %d", w / s + 0.5, h / s + 0.5 }')"
fi
[ -z "$late" ] || export KUBRAZ_PANELS_READY="$work/panels-ready"

# In the background, so that a signal to this script is handled at once.
status=0
"$@" &
command=$!
if [ -n "$late" ]; then
    # The panels come once COMMAND's first window shows, as when a program
    # started with the session is quicker than the shell's panels.
    shown() { "$work/report" | grep -q '^window '; }
    await "COMMAND's first window" 30 shown
    case "$desktop" in
    gnome) gnome_panels ;;
    plasma) plasma_panels ;;
    esac
    touch "$KUBRAZ_PANELS_READY"
fi
wait "$command" || status=$?
if [ "$status" -ne 0 ]; then
    echo "with-desktop.sh: the compositor's account at the end:" >&2
    "$work/report" >&2 || true
    for log in "$work"/gnome-shell.log "$work"/kwin.log; do
        [ -s "$log" ] && { echo "--- ${log##*/} (last lines)" >&2; grep -v kubraz-report "$log" | tail -n 25 >&2; }
    done
fi
exit "$status"
