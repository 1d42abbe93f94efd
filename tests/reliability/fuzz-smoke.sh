#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# Builds the BMP reader's fuzzer with clang in a small build of its own and
# runs it over a copy of the seed files for a fixed time. Any crash, leak,
# sanitizer report, hang or broken invariant fails; the input that caused it
# is kept in the build folder, to be added to fuzz/corpus once fixed.
#   fuzz-smoke.sh <source dir> <build dir> [seconds]
set -euo pipefail
src=$1
build=$2
seconds=${3:-60}

# Without clang the test is skipped, or fails under KUBRAZ_REQUIRE_ALL=1.
source "$(dirname "$0")/../support/require.sh"
kubraz_require fuzz-smoke.sh clang++:clang
cmake -S "$src/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# The fuzzer adds what it finds to the folder it is given; keep the
# committed seeds as they are.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$src"/fuzz/corpus/* "$work/"
"$build/bitmap_fuzzer" -timeout=5 -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/" "$work"
