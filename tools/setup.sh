#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# Shared by run.sh and test.sh: installs what the build needs when it is
# missing (Debian or Ubuntu), then configures and builds into build/.
# Source it; it defines kubraz_setup.

KUBRAZ_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KUBRAZ_BUILD=${KUBRAZ_BUILD:-$KUBRAZ_ROOT/build}

# What building and playing needs; the Wayland client library with its
# protocol descriptions and code generator, for asking a Wayland desktop how
# large a window may be; Qt's private headers, through which the filter of
# accessibility events hands what is news to Qt's screen-reader bridge (Qt
# has no public call for that: access/AccessibleEvents.cpp).
KUBRAZ_RUN_PACKAGES=(cmake g++ make pkgconf qt6-base-dev qt6-base-private-dev libgl-dev libwayland-dev wayland-protocols fonts-liberation fonts-wine)
# What the tests need on top: the test framework, a virtual X server with
# a window manager, and tools that drive it as a person would; clang for the
# fuzzer, whose runtime package kubraz_clang_runtime names once clang is in;
# the screen reader Orca with speech-dispatcher and its espeak-ng voice,
# which a recommendation alone would not bring; a headless Wayland
# compositor that also serves X11 clients, and Qt's Wayland support; Qt's
# own translations, for its words on a Czech desktop (Qt reads the
# desktop's language from LANG itself: no glibc locale needs generating);
# xtrace, through which a test slows the game's way to the X server;
# GNOME Shell, and KWin with its Breeze frames and plasmashell's panel (Qt
# 5's Wayland support for Plasma 5's shell), for the desktop tests; what
# building a Debian package needs (dpkg-shlibdeps from dpkg-dev, file) and
# lintian, which checks it.
KUBRAZ_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool wmctrl x11-utils openbox desktop-file-utils appstream clang dbus-daemon at-spi2-core orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng weston qt6-wayland xwayland qt6-translations-l10n xtrace
    gnome-shell kwin-wayland kwin-style-breeze plasma-workspace plasma-desktop kactivitymanagerd qtwayland5
    dpkg-dev file lintian)

kubraz_missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || printf '%s\n' "$p"
    done
}

kubraz_install() {
    local missing
    mapfile -t missing < <(kubraz_missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null; then
            sudo=(sudo)
        else
            echo "These packages are missing and I am not root (and there is no sudo): ${missing[*]}" >&2
            return 1
        fi
    fi
    # The package lists are fetched once per set-up, however often this runs.
    if [ -z "${KUBRAZ_APT_UPDATED:-}" ]; then
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
        KUBRAZ_APT_UPDATED=1
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The package of the sanitizer and libFuzzer runtimes that belong to the
# installed clang, libclang-rt-<major>-dev: each release has its own clang
# (14 on Debian 12, 19 on Debian 13), and only the matching runtime links.
kubraz_clang_runtime() {
    local version
    version=$(clang -dumpversion) || return 1
    printf 'libclang-rt-%s-dev\n' "${version%%.*}"
}

# kubraz_setup [run|test]: run (the default) builds the game; test builds the
# tests too.
kubraz_setup() {
    local packages=("${KUBRAZ_RUN_PACKAGES[@]}")
    local testing=OFF
    if [ "${1:-run}" = test ]; then
        packages+=("${KUBRAZ_TEST_PACKAGES[@]}")
        testing=ON
    fi
    kubraz_install "${packages[@]}" || return 1
    if [ "$testing" = ON ]; then
        local runtime
        runtime=$(kubraz_clang_runtime) || return 1
        kubraz_install "$runtime" || return 1
    fi
    cmake -S "$KUBRAZ_ROOT" -B "$KUBRAZ_BUILD" -DBUILD_TESTING=$testing &&
        cmake --build "$KUBRAZ_BUILD" --parallel "$(nproc)"
}
