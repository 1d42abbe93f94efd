#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# tools/test.sh [--quick] [CTEST_ARG...]
#
# Installs what is missing, builds everything and runs every test.
# --quick installs only what building needs, with GoogleTest and Qt's
# translations, and runs only the tests labelled quick (no display, no
# screen reader, no desktop). CTEST_ARG... go to ctest (-R NAME, -L LABEL).
#
# A test whose programs are not installed is skipped; the reasons are
# listed at the end. KUBRAZ_REQUIRE_ALL=1 (CI sets it) makes such a test
# fail instead, and refuses --quick: there every test must run.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
mode=test
if [ "${1:-}" = --quick ]; then
    if [ "${KUBRAZ_REQUIRE_ALL:-}" = 1 ]; then
        echo "test.sh: --quick leaves tests out, and KUBRAZ_REQUIRE_ALL=1 wants every one" >&2
        exit 2
    fi
    mode=quick
    shift
fi
kubraz_setup "$mode"
cd "$KUBRAZ_BUILD"
labels=()
[ "$mode" = quick ] && labels=(-L quick)
status=0
ctest --output-on-failure --parallel "$(nproc)" "${labels[@]}" "$@" || status=$?
# CTest names a skipped test but not why; the test said why in its output.
if [ -f Testing/Temporary/LastTest.log ]; then
    reasons=$(grep -h 'test skipped:' Testing/Temporary/LastTest.log | sort -u || true)
    if [ -n "$reasons" ]; then
        echo "Skipped, and why:"
        printf '%s\n' "$reasons"
    fi
fi
exit "$status"
