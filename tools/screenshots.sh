#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# tools/screenshots.sh [BUILD_DIR [OUT_DIR]]
#
# Screenshots of the real game: plays one task of the game built in
# BUILD_DIR (default: build) on a virtual X display, in a fresh folder
# holding its pictures, and saves its window in four states as start.png,
# running.png, solved.png and lost.png in OUT_DIR (default:
# BUILD_DIR/screenshots). Builds nothing: build first, with BUILD_TESTING=ON
# (the default), as the README says. Needs what tools/setup.sh installs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$build/screenshots}
player=$build/tests/e2e/kubraz_screenshots
if [ ! -x "$player" ]; then
    echo "screenshots.sh: $player is missing: build the game with its tests first" >&2
    exit 1
fi
# The game may take a while to show on a busy machine; never hang for good.
exec timeout 240 "$root/tests/e2e/with-xvfb.sh" "$player" "$out"
