#!/usr/bin/env bash
# Installs the build into a scratch root and builds the Debian package, then
# checks that a desktop would find everything where it looks for it.
# Usage: check-install.sh <build dir>
set -euo pipefail
# The checks of the desktop entry and the metainfo; without them the test is
# skipped, or fails under KUBRAZ_REQUIRE_ALL=1.
source "$(dirname "$0")/../support/require.sh"
kubraz_require check-install.sh desktop-file-validate:desktop-file-utils appstreamcli:appstream
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
app=org.kubraz.Kubraz

check_tree() { # <root> <prefix>
    local root=$1 p=$2
    [ -x "$root$p/bin/kubraz" ] || fail "no program at $p/bin/kubraz"
    for f in "pes dolu" "pes doprava" "pes nahoru" "pes doleva" kost cil \
             Pocatek KrokZpet Spustit Zastavit KrokVpred; do
        [ -f "$root$p/share/kubraz/$f.bmp" ] || fail "missing picture $f.bmp"
    done
    for s in 16 24 32 48 256; do
        [ -f "$root$p/share/icons/hicolor/${s}x${s}/apps/$app.png" ] || fail "missing ${s}px icon"
    done
    local desktop="$root$p/share/applications/$app.desktop"
    [ -f "$desktop" ] || fail "no desktop entry"
    grep -qx "Path=$p/share/kubraz" "$desktop" || fail "desktop entry does not start the game in its picture folder"
    grep -qx "Exec=$p/bin/kubraz" "$desktop" || fail "desktop entry does not run the installed program"
    desktop-file-validate "$desktop" || fail "desktop entry is not valid"
    local metainfo="$root$p/share/metainfo/$app.metainfo.xml"
    [ -f "$metainfo" ] || fail "no metainfo"
    validate_metainfo "$metainfo"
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

# The Debian package holds the same tree and says what it needs.
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$scratch"/*.deb)
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 || fail "package does not depend on Qt Widgets"
dpkg-deb -x "$deb" "$scratch/root"
check_tree "$scratch/root" "$prefix"
echo "package $(basename "$deb"): ok"

# With the web addresses a packager passes, the metainfo names them and is
# valid as it stands, homepage included.
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
cmake -S "$source" -B "$scratch/packaged" -DBUILD_TESTING=OFF \
    -DKUBRAZ_HOMEPAGE_URL='https://example.org/kubraz?a=1&b=2' \
    -DKUBRAZ_SCREENSHOT_URL=https://example.org/kubraz/screenshot.png >/dev/null
metainfo="$scratch/packaged/packaging/$app.metainfo.xml"
grep -qF '<url type="homepage">https://example.org/kubraz?a=1&amp;b=2</url>' "$metainfo" ||
    fail "metainfo does not name the homepage given"
grep -qF '<image>https://example.org/kubraz/screenshot.png</image>' "$metainfo" ||
    fail "metainfo does not name the screenshot given"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "metainfo with web addresses is not valid"
echo "metainfo with web addresses: ok"
