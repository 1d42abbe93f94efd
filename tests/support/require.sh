# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# tests/support/require.sh: what a test script does when a program it needs
# is not installed. Source it; it defines kubraz_require.
#
# kubraz_require WHO NEED:PACKAGE...
#   Returns when every NEED is there: a command on PATH, or, starting with
#   a slash, a file (a pattern such as /usr/lib/*/x.so matches any
#   architecture's folder). Otherwise it names what is missing and the
#   Debian packages that bring it, and ends the script:
#   - with exit code 77, which CTest reports as a skipped test (the tests
#     set SKIP_RETURN_CODE 77): a contributor who installed only what the
#     build needs sees which package a test wants instead of a failure;
#   - with exit code 1, a failure, when KUBRAZ_REQUIRE_ALL=1 (CI sets it):
#     there everything is installed on purpose, and a test that quietly
#     stopped running would hide a broken set-up.

kubraz_require() {
    local who=$1
    shift
    local wanted need package missing=() packages=()
    for wanted in "$@"; do
        need=${wanted%%:*}
        package=${wanted#*:}
        if [ "${need:0:1}" = / ]; then
            compgen -G "$need" >/dev/null && continue
        else
            command -v "$need" >/dev/null 2>&1 && continue
        fi
        missing+=("$need")
        case " ${packages[*]} " in
        *" $package "*) ;;
        *) packages+=("$package") ;;
        esac
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "${KUBRAZ_REQUIRE_ALL:-}" = 1 ]; then
        echo "$who: missing ${missing[*]} (package ${packages[*]}); KUBRAZ_REQUIRE_ALL=1, so the test fails" >&2
        exit 1
    fi
    echo "$who: test skipped: missing ${missing[*]}; install package ${packages[*]} (tools/test.sh installs everything)" >&2
    exit 77
}
