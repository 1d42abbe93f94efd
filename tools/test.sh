#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
kubraz_setup test
cd "$KUBRAZ_BUILD"
ctest --output-on-failure --parallel "$(nproc)" "$@"
