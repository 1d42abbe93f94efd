#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
kubraz_setup test
cd "$KUBRAZ_BUILD"
ctest --output-on-failure --parallel "$(nproc)" "$@"
