#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# rooms.sh SOURCE_DIR
#
# Each room of the code includes only the rooms below it:
#   window -> access -> toolkit -> graphics, desktop;  model under them all.
# A header of a room above, included from a room below, fails the check
# with the file and line, so a dependency that points the wrong way is
# seen when it is written, not when the rooms no longer build apart.
set -euo pipefail
root=${1:?source dir}

# The rooms each room may include besides itself.
declare -A allowed=(
    [model]=""
    [graphics]=""
    [desktop]="graphics"
    [toolkit]="graphics desktop"
    [access]="toolkit graphics desktop"
    [window]="access toolkit graphics desktop model"
)

# Which room a header belongs to, by its name.
declare -A room_of=()
for room in "${!allowed[@]}"; do
    while IFS= read -r header; do
        room_of[$(basename "$header")]=$room
    done < <(find "$root/$room" -maxdepth 1 -name '*.h')
done

status=0
for room in "${!allowed[@]}"; do
    while IFS=: read -r file line header; do
        owner=${room_of[$header]:-}
        [ -z "$owner" ] || [ "$owner" = "$room" ] && continue
        case " ${allowed[$room]} " in
        *" $owner "*) ;;
        *)
            echo "${file#"$root"/}:$line: $room includes $header of $owner" >&2
            status=1
            ;;
        esac
    done < <(grep -Hn -o '#include "[^"]*"' "$root/$room"/*.cpp "$root/$room"/*.h 2>/dev/null |
        sed -E 's/#include "([^"]*)"/\1/')
done
[ $status -eq 0 ] && echo "every room includes only the rooms below it"
exit $status
