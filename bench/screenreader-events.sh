#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# bench/screenreader-events.sh [BUILD] [RUNS]
#
# Counts what the game tells a screen reader while a pupil writes a program
# quickly and runs it: the accessibility events the game sends on the
# accessibility bus, per box chosen and per run tick, by kind. The pupil is
# the test access_orca_fast_lists (each of the 16 boxes chosen through its
# drop-down list with the mouse in about half a second, then a run at
# 600 ms a command), played RUNS times (default 3) with Orca listening.
#
# The run starts with the game's announcement "Nyní jsou postupně
# vybírány ..."; what comes before it is the choosing, what comes after it
# the run, until the window is closed. dbus-monitor only listens: it
# changes nothing the game or Orca sees. Needs what tools/setup.sh installs for the tests (Xvfb, openbox,
# xdotool, Orca) and a build with the tests (default: build in the source
# tree). KEEP=1 keeps the messages for reading.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-3}
orca_test=$build/tests/access/access_orca
if [ ! -x "$orca_test" ]; then
    echo "screenreader-events.sh: $orca_test is missing: build the tests first" >&2
    exit 1
fi

work=$(mktemp -d)
# KEEP=1 keeps what the bus carried, to read the events themselves.
if [ "${KEEP:-}" = 1 ]; then
    echo "The bus's messages are kept in $work"
else
    trap 'rm -rf "$work"' EXIT
fi

# Runs inside with-xvfb.sh and with-orca.sh: listens on the accessibility
# bus while the pupil plays.
cat >"$work/listen.sh" <<'SH'
#!/usr/bin/env bash
set -euo pipefail
out=$1
shift
address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
    tr -d ' ')
dbus-monitor --address "$address" "type='signal'" >"$out" 2>/dev/null &
monitor=$!
sleep 0.5
status=0
"$@" || status=$?
sleep 0.5
kill "$monitor" 2>/dev/null
wait "$monitor" 2>/dev/null || true
exit "$status"
SH
chmod +x "$work/listen.sh"

cd "$build/tests/access"
for run in $(seq "$runs"); do
    echo "Run $run of $runs, load average $(cut -d' ' -f1-3 /proc/loadavg) ..."
    if ! KUBRAZ_ORCA_LOG_COPY="$work/orca-$run.log" "$root/tests/e2e/with-xvfb.sh" "$root/tests/access/with-orca.sh" \
        "$work/listen.sh" "$work/bus-$run.txt" \
        "$orca_test" --gtest_filter=OrcaPlay.ProgramChosenFastThroughTheListsIsHeardSlotBySlot \
        >"$work/test-$run.log" 2>&1; then
        echo "  the pupil's play failed; its events are not counted:" >&2
        grep -m1 -A2 'exception' "$work/test-$run.log" >&2 || tail -n 5 "$work/test-$run.log" >&2
        rm -f "$work/bus-$run.txt"
    fi
done

python3 - "$work" "$runs" <<'PY'
import collections
import glob
import re
import sys

work, runs = sys.argv[1], int(sys.argv[2])
RUN_START = "Nyní jsou postupně vybírány"
BOXES = TICKS = 16


def messages(path):
    """Each signal dbus-monitor printed: its header line and its arguments."""
    block = []
    for line in open(path, encoding="utf-8", errors="replace"):
        if line.startswith(("signal ", "method ", "error ")) and block:
            yield block
            block = []
        block.append(line)
    if block:
        yield block


def kind(header, args):
    member = re.search(r"member=(\w+)", header).group(1)
    detail = re.search(r'string "([^"]*)"', args)
    return member + (":" + detail.group(1) if detail and detail.group(1) else "")


per_box, per_tick = [], []
kinds_box, kinds_tick = collections.Counter(), collections.Counter()
counted = 0
for run in range(1, runs + 1):
    path = f"{work}/bus-{run}.txt"
    try:
        blocks = list(messages(path))
    except FileNotFoundError:  # a failed play
        continue
    # The game is the sender of the run's announcement.
    game = None
    for block in blocks:
        if RUN_START in "".join(block[1:]):
            game = re.search(r"sender=(\S+)", block[0]).group(1)
            break
    if game is None:
        print(f"run {run}: the run's announcement is not on the bus; not counted")
        continue
    choosing, running = collections.Counter(), collections.Counter()
    phase = choosing
    for block in blocks:
        header, args = block[0], "".join(block[1:])
        if f"sender={game} " not in header or "interface=org.a11y.atspi.Event." not in header:
            continue
        if phase is choosing and RUN_START in args:
            phase = running
        # The test closes the window once the run is over; what goes with
        # it is not the run's.
        if phase is running and "member=Deactivate" in header:
            break
        phase[kind(header, args)] += 1
    counted += 1
    per_box.append(sum(choosing.values()) / BOXES)
    per_tick.append(sum(running.values()) / TICKS)
    kinds_box.update(choosing)
    kinds_tick.update(running)
    print(f"run {run}: {per_box[-1]:.1f} events a box chosen, {per_tick[-1]:.2f} a run tick")

if not counted:
    sys.exit("no run could be counted")
print(f"\nmean of {counted} runs: {sum(per_box) / counted:.1f} events a box chosen, "
      f"{sum(per_tick) / counted:.2f} a run tick")
for title, kinds, n in (("a box chosen", kinds_box, BOXES), ("a run tick", kinds_tick, TICKS)):
    print(f"\nby kind, {title}:")
    for k, v in kinds.most_common():
        print(f"  {v / counted / n:6.2f}  {k}")
PY
