#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# Installs what is missing, builds the game and starts it. The game reads its
# pictures from the current directory, so it runs inside bitmaps/.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
kubraz_setup run
cd "$KUBRAZ_ROOT/bitmaps"
exec "$KUBRAZ_BUILD/window/kubraz"
