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
# has no public call for that: access/AccessibleEvents.cpp). The game's text
# face comes with Wine's fonts, which not every release has (Debian testing
# lacked Wine in 2026): where they are missing the texts are set in
# Liberation Sans, given the game's line height (desktop/TextFace.cpp).
# Qt's translation tools compile the game's catalogues (window/translations)
# at build time: lrelease from qt6-l10n-tools, the CMake functions from
# qt6-tools-dev.
KUBRAZ_RUN_PACKAGES=(cmake g++ make pkgconf qt6-base-dev qt6-base-private-dev qt6-l10n-tools qt6-tools-dev libgl-dev libwayland-dev wayland-protocols fonts-liberation)
KUBRAZ_RUN_PACKAGES_IF_OFFERED=(fonts-wine)
# What the quick tests need on top (tools/test.sh --quick): the test
# framework, and Qt's own translations, for its words on a Czech desktop (Qt
# reads the desktop's language from LANG itself: no glibc locale needs
# generating).
KUBRAZ_QUICK_PACKAGES=(libgtest-dev libgmock-dev qt6-translations-l10n)
# What the other tests need on top: a benchmark library, a virtual X server with
# a window manager, and tools that drive it as a person would; clang for the
# fuzzer, whose runtime package kubraz_clang_runtime names once clang is in;
# the screen reader Orca with speech-dispatcher and its espeak-ng voice,
# which a recommendation alone would not bring; a headless Wayland
# compositor that also serves X11 clients, and Qt's Wayland support;
# xtrace, through which a test slows the game's way to the X server;
# GNOME Shell, and KWin with its Breeze frames and plasmashell's panel (Qt
# 5's Wayland support for Plasma 5's shell), for the desktop tests; what
# building a Debian package needs (dpkg-shlibdeps from dpkg-dev, file) and
# lintian, which checks it.
KUBRAZ_TEST_PACKAGES=(libbenchmark-dev xvfb xdotool wmctrl x11-utils openbox desktop-file-utils appstream clang dbus-daemon at-spi2-core orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng weston qt6-wayland xwayland xtrace
    gnome-shell kwin-wayland kwin-style-breeze plasma-workspace plasma-desktop kactivitymanagerd qtwayland5
    dpkg-dev file lintian)

kubraz_missing_packages() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || printf '%s\n' "$p"
    done
}

# Runs its arguments as root: itself when root, else through sudo.
kubraz_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "I am not root and there is no sudo to run: $*" >&2
        return 1
    fi
}

# The package lists are fetched once per set-up, however often this runs.
kubraz_apt_update() {
    [ -n "${KUBRAZ_APT_UPDATED:-}" ] && return 0
    kubraz_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
    KUBRAZ_APT_UPDATED=1
}

kubraz_install() {
    local missing
    mapfile -t missing < <(kubraz_missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    kubraz_apt_update || return 1
    kubraz_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Installs those of its packages that this release offers, and says which
# it does not.
kubraz_install_if_offered() {
    local p
    for p in $(kubraz_missing_packages "$@"); do
        kubraz_apt_update || return 1
        # Read to the end: grep -q would stop early, and under pipefail
        # apt-cache's broken pipe would read as "not offered".
        local candidate
        candidate=$(apt-cache policy "$p" 2>/dev/null | sed -n 's/^ *Candidate: //p')
        if [ -n "$candidate" ] && [ "$candidate" != "(none)" ]; then
            kubraz_install "$p" || return 1
        else
            echo "Note: this release has no $p; going on without it."
        fi
    done
}

# The package of the sanitizer and libFuzzer runtimes that belong to the
# installed clang, libclang-rt-<major>-dev: each release has its own clang
# (14 on Debian 12, 19 on Debian 13), and only the matching runtime links.
kubraz_clang_runtime() {
    local version
    version=$(clang -dumpversion) || return 1
    printf 'libclang-rt-%s-dev\n' "${version%%.*}"
}

# The package of kscreen-doctor, through which the desktop tests set KWin's
# scale factor: Plasma 6's libkscreen-bin (Debian 13), Plasma 5's
# libkf5screen-bin before it.
kubraz_kscreen_doctor() {
    if apt-cache show libkscreen-bin >/dev/null 2>&1; then
        echo libkscreen-bin
    else
        echo libkf5screen-bin
    fi
}

# kubraz_setup [run|quick|test]: run (the default) builds the game; quick
# builds the tests too, with what the quick ones need; test builds them with
# what every test needs.
kubraz_setup() {
    local packages=("${KUBRAZ_RUN_PACKAGES[@]}")
    local testing=OFF
    case "${1:-run}" in
    quick)
        packages+=("${KUBRAZ_QUICK_PACKAGES[@]}")
        testing=ON
        ;;
    test)
        packages+=("${KUBRAZ_QUICK_PACKAGES[@]}" "${KUBRAZ_TEST_PACKAGES[@]}")
        testing=ON
        ;;
    esac
    kubraz_install "${packages[@]}" || return 1
    kubraz_install_if_offered "${KUBRAZ_RUN_PACKAGES_IF_OFFERED[@]}" || return 1
    if [ "${1:-run}" = test ]; then
        local runtime
        runtime=$(kubraz_clang_runtime) || return 1
        kubraz_install "$runtime" "$(kubraz_kscreen_doctor)" || return 1
    fi
    cmake -S "$KUBRAZ_ROOT" -B "$KUBRAZ_BUILD" -DBUILD_TESTING=$testing &&
        cmake --build "$KUBRAZ_BUILD" --parallel "$(nproc)"
}
