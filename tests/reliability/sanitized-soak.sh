#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# Builds the game's libraries and the soak test with the address, leak and
# undefined-behaviour sanitizers in a build folder of their own, then plays a
# shorter soak. Any report fails.
#   sanitized-soak.sh <source dir> <build dir> [cycles]
set -euo pipefail
src=$1
build=$2
cycles=${3:-500}

cmake -S "$src" -B "$build" -DKUBRAZ_SANITIZE=ON -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target soak_test --parallel "$(nproc)"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# The whole stack of each allocation, through libraries built without
# frame pointers too (fontconfig), so that a report names who allocated
# and the suppressions can tell fontconfig's own memory from ours.
QT_QPA_PLATFORM=offscreen KUBRAZ_SOAK_CYCLES="$cycles" \
    ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:fast_unwind_on_malloc=0:malloc_context_size=64 \
    LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/leak-suppressions.txt:print_suppressions=1" \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/tests/reliability/soak_test" >"$log" 2>&1 || status=$?
cat "$log"
# A report that did not stop the program still counts.
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
    echo "sanitizer report above" >&2
    exit 1
fi
exit "$status"
