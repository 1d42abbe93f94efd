#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# bench/run-all.sh
#
# Builds the benchmarks and measures every performance figure listed in
# docs/quality.md, each beside its reference in the same run, and prints
# them with their ratios and goals. Takes about four minutes.
#
#   start-up to first frame and peak memory: the game and two references,
#       a bare Qt window and the game's window written with Qt's stock
#       widgets, started in turn on a virtual X display of our own (Xvfb,
#       no window manager, so a window's client area lands at the screen's
#       top left), medians of RUNS start-ups each;
#   idle CPU: each of the three for IDLE_SECONDS once its window is up;
#   one run tick, the bare reading of its pictures, and one new task:
#       Google Benchmark on Qt's offscreen platform, medians of REPETITIONS.
#
# Environment (all optional):
#   KUBRAZ_BENCH_BUILD  build folder (default: build-bench in the source tree)
#   KUBRAZ_BENCH_GAME   the game program to measure (default: the one built;
#                       another build, say an older version, to compare)
#   RUNS                start-ups of each program (default 9)
#   IDLE_SECONDS        length of each idle CPU measurement (default 30)
#   REPETITIONS         repetitions of each benchmark (default 9)
#
# Needs what tools/setup.sh installs for the tests (Xvfb, Google Benchmark)
# and the Xlib headers (libx11-dev, which the OpenGL headers pull in).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KUBRAZ_BENCH_BUILD:-$root/build-bench}
runs=${RUNS:-9}
idle=${IDLE_SECONDS:-30}
repetitions=${REPETITIONS:-9}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

echo "Building in $build ..."
mkdir -p "$build"
cmake -S "$root" -B "$build" -DKUBRAZ_BENCH=ON -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >"$build/bench-build.log" 2>&1 &&
    cmake --build "$build" --target kubraz bare_window stock_window first_frame_probe kubraz_bench --parallel 2 \
        >>"$build/bench-build.log" 2>&1 ||
    { cat "$build/bench-build.log" >&2; exit 1; }

game=${KUBRAZ_BENCH_GAME:-$build/window/kubraz}
bare=$build/bench/bare_window
stock=$build/bench/stock_window
probe=$build/bench/first_frame_probe
bench=$build/bench/kubraz_bench

# The display is the tests' one (tests/e2e/xvfb.sh), without the window
# manager the tests add.
source "$root/tests/e2e/xvfb.sh"
work=$(mktemp -d)
cleanup() {
    set +e
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_xvfb "$work" || exit 1
# No session bus: both programs give up on it at once instead of waiting.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent

# Two pixels of each window's plain background, one near each corner: the
# game's and the stock window's are RGB 250, 250, 170, the bare window's
# 40, 120, 200. The stock window reads the game's pictures, as the game does.
game_probe=("$probe" --cwd "$root/bitmaps" --pixel 10,10=250,250,170 --pixel 785,600=250,250,170)
stock_probe=("$probe" --cwd "$root/bitmaps" --pixel 10,10=250,250,170 --pixel 785,600=250,250,170)
bare_probe=("$probe" --pixel 10,10=40,120,200 --pixel 785,600=40,120,200)
programs=(game stock bare)

value() { # value KEY < probe output
    sed -n "s/^$1=//p"
}

median() { # median < numbers, one a line
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() { # ratio A B: A / B
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

# probe_start game|stock|bare [PROBE OPTION...]: starts the one named.
probe_start() {
    local which=$1
    shift
    case $which in
    game) "${game_probe[@]}" "$@" -- "$game" ;;
    stock) "${stock_probe[@]}" "$@" -- "$stock" ;;
    bare) "${bare_probe[@]}" "$@" -- "$bare" ;;
    esac 2>>"$work/programs.log"
}

echo "Start-up and peak memory: $runs start-ups of each, in turn ..."
for p in "${programs[@]}"; do : >"$work/$p.frames"; : >"$work/$p.rss"; done
measure_start() { # measure_start game|stock|bare
    local out
    out=$(probe_start "$1" --settle 3)
    value first_frame_ms <<<"$out" >>"$work/$1.frames"
    value vmhwm_kib <<<"$out" >>"$work/$1.rss"
}
# One start of each first, not counted: it fills the disk cache.
for p in "${programs[@]}"; do probe_start "$p" --settle 0 >/dev/null; done
for i in $(seq "$runs"); do
    # Who goes first changes every round, so none always follows another.
    case $((i % 3)) in
    1) order=(game stock bare) ;;
    2) order=(stock bare game) ;;
    0) order=(bare game stock) ;;
    esac
    for p in "${order[@]}"; do measure_start "$p"; done
done

echo "Idle CPU: $idle s each ..."
game_idle=$(probe_start game --settle 3 --idle "$idle" --server-pid "$xvfb_pid")
stock_idle=$(probe_start stock --settle 3 --idle "$idle" --server-pid "$xvfb_pid")
bare_idle=$(probe_start bare --settle 3 --idle "$idle" --server-pid "$xvfb_pid")

echo "Run tick, picture reading and new task: $repetitions repetitions each ..."
"$bench" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv >"$work/bench.csv" 2>"$work/bench.log" ||
    { cat "$work/bench.log" >&2; exit 1; }
bench_median() { # bench_median NAME: median in microseconds
    awk -F, -v name="\"$1/manual_time_median\"" '$1 == name { print $3 }' "$work/bench.csv"
}

game_frame=$(median <"$work/game.frames")
stock_frame=$(median <"$work/stock.frames")
bare_frame=$(median <"$work/bare.frames")
game_rss=$(median <"$work/game.rss")
stock_rss=$(median <"$work/stock.rss")
bare_rss=$(median <"$work/bare.rss")
game_cpu=$(value idle_cpu_percent <<<"$game_idle")
stock_cpu=$(value idle_cpu_percent <<<"$stock_idle")
bare_cpu=$(value idle_cpu_percent <<<"$bare_idle")
game_server=$(value server_cpu_percent <<<"$game_idle")
stock_server=$(value server_cpu_percent <<<"$stock_idle")
bare_server=$(value server_cpu_percent <<<"$bare_idle")
tick=$(bench_median RunTick)
pictures=$(bench_median ReadPictures)
new_task=$(bench_median NewTask)

mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }
ms() { awk -v us="$1" 'BEGIN { printf "%.3f ms", us / 1000 }'; }

echo
echo "Kubraz performance, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores," \
    "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), load before: $load_before"
row() { printf '%-34s %-14s %-14s %-14s %-9s %-9s %s\n' "$@"; }
row figure kubraz stock bare "/stock" "/bare" goal
row "start-up to first frame (median)" "$game_frame ms" "$stock_frame ms" "$bare_frame ms" \
    "$(ratio "$game_frame" "$stock_frame")x" "$(ratio "$game_frame" "$bare_frame")x" "<= 1.0x stock"
row "peak RSS, VmHWM (median)" "$(mib "$game_rss")" "$(mib "$stock_rss")" "$(mib "$bare_rss")" \
    "$(ratio "$game_rss" "$stock_rss")x" "$(ratio "$game_rss" "$bare_rss")x" "<= 1.0x stock"
row "idle CPU over ${idle} s" "$game_cpu %" "$stock_cpu %" "$bare_cpu %" "-" "-" "< 0.5 %"
row "  X server meanwhile" "$game_server %" "$stock_server %" "$bare_server %" "-" "-" "-"
echo
printf '%-34s %-14s %-36s %-8s %s\n' figure kubraz reference ratio goal
printf '%-34s %-14s %-36s %-8s %s\n' "one run tick (median)" "$(ms "$tick")" "$(ms "$pictures") (reading pictures)" \
    "$(ratio "$tick" "$pictures")x" "< 0.3 ms and <= 3x"
printf '%-34s %-14s %-36s %-8s %s\n' "one new task (median)" "$(ms "$new_task")" "-" "-" "< 2 ms"
echo
echo "Start-ups (ms), game: $(paste -sd' ' "$work/game.frames")"
echo "Start-ups (ms), stock: $(paste -sd' ' "$work/stock.frames")"
echo "Start-ups (ms), bare: $(paste -sd' ' "$work/bare.frames")"
echo "Peak RSS (KiB), game: $(paste -sd' ' "$work/game.rss")"
echo "Peak RSS (KiB), stock: $(paste -sd' ' "$work/stock.rss")"
echo "Peak RSS (KiB), bare: $(paste -sd' ' "$work/bare.rss")"
