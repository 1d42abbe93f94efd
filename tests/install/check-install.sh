#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# Installs the build into a scratch root and checks that a desktop would
# find everything where it looks for it, and that the installed `kubraz`
# starts the game with its pictures from any folder. Then builds the Debian
# package as a packager would (its own build, for /usr, with a maintainer
# and web addresses) and checks it with lintian, which must find no error
# and no warning.
# Usage: check-install.sh <build dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# The checkers of the menu entry, the metainfo and the package, what a
# package build needs, and the display the installed game is started on;
# without them the test is skipped, or fails under KUBRAZ_REQUIRE_ALL=1.
source "$here/../support/require.sh"
kubraz_require check-install.sh desktop-file-validate:desktop-file-utils appstreamcli:appstream \
    lintian:lintian dpkg-shlibdeps:dpkg-dev file:file Xvfb:xvfb xdotool:xdotool xprop:x11-utils
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
source "$here/../e2e/xvfb.sh"
game_pid=
cleanup() {
    set +e
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    stop_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
app=org.kubraz.Kubraz

check_tree() { # <root> <prefix>
    local root=$1 p=$2
    [ -x "$root$p/games/kubraz" ] || fail "no launcher at $p/games/kubraz"
    [ -x "$root$p/libexec/kubraz/kubraz" ] || fail "no program at $p/libexec/kubraz/kubraz"
    [ ! -e "$root$p/bin/kubraz" ] || fail "a second kubraz in $p/bin"
    for f in "pes dolu" "pes doprava" "pes nahoru" "pes doleva" kost cil \
             Pocatek KrokZpet Spustit Zastavit KrokVpred; do
        [ -f "$root$p/share/kubraz/$f.bmp" ] || fail "missing picture $f.bmp"
    done
    for s in 16 24 32 48 256; do
        [ -f "$root$p/share/icons/hicolor/${s}x${s}/apps/$app.png" ] || fail "missing ${s}px icon"
    done
    local desktop="$root$p/share/applications/$app.desktop"
    [ -f "$desktop" ] || fail "no desktop entry"
    grep -qx "Exec=$p/games/kubraz" "$desktop" || fail "desktop entry does not run the launcher"
    desktop-file-validate "$desktop" || fail "desktop entry is not valid"
    # One action for each language the game speaks, starting it in that one.
    local language
    for language in cs sk en uk; do
        grep -qx "Exec=env LANGUAGE=$language $p/games/kubraz" "$desktop" ||
            fail "desktop entry has no action that starts the game in language $language"
    done
    local metainfo="$root$p/share/metainfo/$app.metainfo.xml"
    [ -f "$metainfo" ] || fail "no metainfo"
    validate_metainfo "$metainfo"
    grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
        fail "metainfo does not name the game's licence"
    grep -qF "<release version=\"$version\" date=" "$metainfo" || fail "metainfo does not list release $version"
    local manual="$root$p/share/man/man6/kubraz.6.gz"
    [ -f "$manual" ] || fail "no manual page"
    local page
    page=$(zcat "$manual")
    grep -q "^\.TH KUBRAZ 6 .*\"Kubraz $version\"" <<<"$page" || fail "manual page is not kubraz(6) of $version"
    grep -qF "$p/share/kubraz" <<<"$page" || fail "manual page does not name the data folder"
    grep -qx 'License: GPL-3+' "$root$p/share/doc/kubraz/copyright" || fail "no copyright file"
}

# The metainfo must validate; without a homepage (the packager gives it)
# AppStream 1.0 and later may only miss that.
validate_metainfo() { # <file>
    local report
    if report=$(appstreamcli validate --no-net --pedantic "$1" 2>&1); then
        return 0
    fi
    echo "$report"
    if grep -q '<url type="homepage">' "$1" ||
        echo "$report" | grep -E '^[EW]:' | grep -qv ': url-homepage-missing'; then
        fail "metainfo is not valid"
    fi
}

# A plain install, as a packager would stage it.
DESTDIR="$scratch/stage" cmake --install "$build" >/dev/null
check_tree "$scratch/stage" "$prefix"
echo "install tree under $prefix: ok"

# `kubraz` typed in a terminal in some other folder. The program reads its
# pictures from the current folder, so started there itself it reports the
# first one missing in an error box, which carries the program's name
# ("kubraz"); through the launcher the game's window ("ANIMACE 1 -
# Kubraz") comes up with no box before it. Both windows are looked for the same way, so the
# box seen in the first case shows that the look would see one.
start_xvfb "$scratch" || fail "no virtual X display"
elsewhere="$scratch/elsewhere"
mkdir "$elsewhere"

first_window() { # <pid>: the name of the first window the process shows
    local id name _
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
            name=$(xprop -id "$id" WM_NAME | sed -n 's/^WM_NAME(.*) = "\(.*\)"$/\1/p')
            [ -n "$name" ] && { echo "$name"; return 0; }
        done
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

while read -r case command expected; do
    (cd "$elsewhere" && exec "$scratch/stage$prefix/$command") >"$scratch/$case.log" 2>&1 &
    game_pid=$!
    seen=$(first_window "$game_pid") || { cat "$scratch/$case.log"; fail "$case: no window came up"; }
    # shellcheck disable=SC2053 # the expected name is a pattern
    [[ $seen == $expected ]] || fail "$case: the first window was \"$seen\", not \"$expected\""
    # The launcher hands its process over to the game: the end of the
    # session reaches the game, and its exit status comes back.
    kill -TERM "$game_pid"
    status=0
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq 0 ] || { cat "$scratch/$case.log"; fail "$case: ended with $status after SIGTERM, not 0"; }
    echo "$case from another folder: first window \"$seen\", exit status 0 after SIGTERM: ok"
done <<'EOF'
program libexec/kubraz/kubraz kubraz
launcher games/kubraz *Kubraz
EOF

# Arguments go to the program, and its failure is the launcher's: Qt
# aborts on a platform it does not know.
status=0
(cd "$elsewhere" && exec "$scratch/stage$prefix/games/kubraz" -platform kubraz-nowhere) \
    >"$scratch/platform.log" 2>&1 || status=$?
grep -q 'kubraz-nowhere' "$scratch/platform.log" || { cat "$scratch/platform.log"; fail "launcher did not pass its arguments on"; }
[ "$status" -eq 134 ] || fail "launcher ended with $status where the program aborted (134)"
echo "launcher passes arguments and exit status through: ok"
stop_xvfb

# The package, as the README tells a packager to build it; a maintainer
# that is not "Name <address>" is refused when configuring.
if cmake -S "$source" -B "$scratch/refused" -DKUBRAZ_MAINTAINER='kubraz@localhost' >"$scratch/refused.log" 2>&1; then
    fail "a maintainer without a name was taken"
fi
grep -q 'KUBRAZ_MAINTAINER' "$scratch/refused.log" || { cat "$scratch/refused.log"; fail "refusal does not say why"; }
rm -rf "$scratch/refused"

maintainer='Kubraz Package Test <package-test@example.org>'
launcher=$(sed -n 's/^CMAKE_CXX_COMPILER_LAUNCHER:[A-Z]*=//p' "$build/CMakeCache.txt")
pkg="$scratch/packaged"
# Debian's build flags, hardening included (CMake reads no CPPFLAGS, so the
# preprocessor's go with the compiler's).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
cmake -S "$source" -B "$pkg" -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DKUBRAZ_MAINTAINER="$maintainer" \
    -DKUBRAZ_HOMEPAGE_URL='https://example.org/kubraz?a=1&b=2' \
    -DKUBRAZ_SCREENSHOT_URL=https://example.org/kubraz/screenshot.png >/dev/null
metainfo="$pkg/packaging/$app.metainfo.xml"
grep -qF '<url type="homepage">https://example.org/kubraz?a=1&amp;b=2</url>' "$metainfo" ||
    fail "metainfo does not name the homepage given"
grep -qF '<image>https://example.org/kubraz/screenshot.png</image>' "$metainfo" ||
    fail "metainfo does not name the screenshot given"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "metainfo with web addresses is not valid"
echo "metainfo with web addresses: ok"

cmake --build "$pkg" --parallel "$(nproc)" >"$scratch/build.log" 2>&1 || { tail -n 30 "$scratch/build.log"; fail "package build failed"; }
mkdir "$scratch/out"
(cd "$scratch/out" && cpack -G DEB --config "$pkg/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1) ||
    { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(ls "$scratch"/out/kubraz_*.deb)

# lintian, Debian's own checker: no error and no warning. What it says
# beyond that (informational and pedantic tags) is shown, not judged.
lintian --fail-on error,warning "$deb" || fail "lintian finds errors or warnings in the package"
echo "lintian's informational and pedantic tags:"
lintian --display-info --pedantic "$deb" || true

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Maintainer)" = "$maintainer" ] || fail "package maintainer is \"$(field Maintainer)\""
[ "$(field Version)" = "$version" ] || fail "package version $(field Version) is not $version"
[ "$(field Homepage)" = 'https://example.org/kubraz?a=1&b=2' ] || fail "package names no homepage"
depends=$(field Depends)
# The Wayland client library is loaded at run time, so dpkg-shlibdeps
# cannot see it: packaging/CMakeLists.txt names it.
for need in 'libc6 ' libqt6widgets6 qt6-qpa-plugins libwayland-client0 fonts-liberation; do
    [[ $depends == *"$need"* ]] || fail "package does not depend on $need: $depends"
done
# Tied to the exact Qt it was built with, under the name this release gives it.
[[ $depends =~ qt6-base(-private)?-abi\ \(=\ [0-9] ]] || fail "package is not tied to its Qt: $depends"
# And this release can meet every dependency (apt only works it out).
apt-get install --simulate --no-install-recommends "$deb" >"$scratch/apt.log" 2>&1 ||
    { cat "$scratch/apt.log" >&2; fail "apt cannot install the package on this release"; }
dpkg-deb -x "$deb" "$scratch/root"
check_tree "$scratch/root" /usr
# The changelog speaks of the same release as the package.
changelog_version=$(zcat "$scratch/root/usr/share/doc/kubraz/changelog.gz" | sed -n '1s/^kubraz (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] || fail "changelog's newest release is $changelog_version, not $version"
# The debug symbols kept apart belong to the packaged program.
build_id() { readelf -n "$1" 2>/dev/null | sed -n 's/^ *Build ID: //p'; }
packaged_id=$(build_id "$scratch/root/usr/libexec/kubraz/kubraz")
[ -n "$packaged_id" ] && [ "$(build_id "$pkg/packaging/kubraz.debug")" = "$packaged_id" ] ||
    fail "packaging/kubraz.debug is not the debug file of the packaged program"
readelf -S "$pkg/packaging/kubraz.debug" | grep -q '\.debug_info' || fail "kubraz.debug holds no debug information"
echo "package $(basename "$deb"), debug symbols apart: ok"

# A release is a tag "v<version>" on its commit.
if tags=$(git -C "$source" tag --points-at HEAD 'v*' 2>/dev/null) && [ -n "$tags" ]; then
    echo "$tags" | grep -qx "v$version" || fail "this commit is tagged $tags, but the version is $version"
    echo "release tag v$version: ok"
fi
