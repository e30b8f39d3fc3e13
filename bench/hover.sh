#!/usr/bin/env bash
# The pointer hovering over the editing view of build/tessaro, next to a bare Qt 6 window doing
# the same visible work (bench/bare_hover.cpp: on a move that enters another cell it repaints the
# marker's old and new squares and sets one status label): the CPU time of the program and of
# the X server per pointer move, at the window's design size and maximised to 1920 x 1080, for
# two patterns of moves. "pixel": one pixel at a time along rows 7 pixels apart, so that most
# moves stay inside a cell. "cell": from a cell's centre to the next one's along rows of cells,
# so that every move enters another cell, as a hand moving at an ordinary speed does. The moves
# sweep a square of the view (the same place of the bare window's view, which has Tessaro's
# size), back and forth, one move a millisecond. The CPU time is the on-CPU time of all threads
# (/proc/PID/task/*/schedstat), read before the first move and once the last one is handled.
# ROUNDS rounds, the programs interleaved after one unmeasured warm-up of each; the programs and
# Xvfb on the same two CPUs when the machine has more. Target: for each pattern and size, the
# median CPU per move of the program, and of the X server, each at most 1.2 x the bare window's.
# Usage: bench/hover.sh [ROUNDS] [MOVES]. Runs its own Xvfb (1920x1080x24, no window manager).
# Exits non-zero when setup fails; missing a target is reported, not an error.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/stats.sh
source bench/stats.sh

rounds="${1:-5}"
moves="${2:-2000}"
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "ROUNDS must be a positive number" >&2; exit 1; }
[[ "$moves" =~ ^[1-9][0-9]*$ ]] || { echo "MOVES must be a positive number" >&2; exit 1; }

scripts/deps.sh bench
scripts/build.sh >/dev/null
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTESSARO_TESTS=OFF -DTESSARO_BENCH=ON \
    >/dev/null
cmake --build build-bench --target bare_hover --parallel "$(nproc)" >/dev/null

tmp="$(mktemp -d)"
xvfb_pid=""
started_pid=""
cleanup() {
    for pid in "$started_pid" "$xvfb_pid"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

start_xvfb 1920x1080x24 "$tmp"
if [ ${#pin[@]} -gt 0 ]; then taskset -pc 0,1 "$xvfb_pid" >/dev/null; fi

# Tessaro keeps Tessaro.ini next to its binary when that folder is writable: it runs as a
# byte-identical copy in the temporary folder, so build/Tessaro.ini is neither read nor written.
mkdir -p "$tmp/bin"
cp build/tessaro "$tmp/bin/tessaro"
cp build-bench/bench/bare_hover "$tmp/bin/bare_hover"

# Tessaro's view side at each size, in pixels (its window's body less the margins of 10 and the
# bars), which the bare window's view is given; the side of the square the pointer sweeps in it.
declare -A view_side=([design]=309 [max]=1020)
declare -A sweep=([design]=280 [max]=980)

# xdotool commands for MOVES one-pixel moves from (X, Y) over a square of SIDE pixels, along
# rows 7 pixels apart, back and forth; a millisecond between moves.
pixel_moves() {
    awk -v x0="$1" -v y0="$2" -v side="$3" -v n="$moves" 'BEGIN {
        x = 0; y = 0; dir = 1
        for (i = 0; i < n; i++) {
            printf "mousemove %d %d sleep 0.001\n", x0 + x, y0 + y
            x += dir
            if (x >= side || x < 0) { dir = -dir; x += dir; y = (y + 7) % side }
        } }'
}

# xdotool commands for MOVES moves from cell centre to cell centre in a view of SIDE pixels whose
# top left corner is at (X, Y): along rows of cells 1 to 28, back and forth, the next row of
# those at each turn; a millisecond between moves. Each move enters another cell.
cell_moves() {
    awk -v x0="$1" -v y0="$2" -v side="$3" -v n="$moves" '
        function centre(c) { return int((15 * c + 7.5) * side / 481 + 0.5) }
        BEGIN {
            c = 1; r = 1; dir = 1
            for (i = 0; i < n; i++) {
                printf "mousemove %d %d sleep 0.001\n", x0 + centre(c), y0 + centre(r)
                c += dir
                if (c > 28 || c < 1) { dir = -dir; c += dir; r = r % 28 + 1 }
            } }'
}

design_size=""
# One run of bin/$1 at size $2 ("design" or "max") with pattern $3 ("pixel" or "cell"); prints
# "PROGRAM_NS XVFB_NS" per move.
measure() {
    local run="$tmp/run" args=()
    rm -rf "$run" "$tmp/bin/Tessaro.ini"
    mkdir -p "$run/runtime" "$run/config" "$run/state"
    chmod 700 "$run/runtime"
    [ "$1" = bare_hover ] && args=("${view_side[$2]}")
    # A state folder of its own: the recovery records' lock of a Tessaro running elsewhere
    # (another benchmark, a test) would end this start before its window shows.
    start_window "$1" "$tmp/out" env XDG_RUNTIME_DIR="$run/runtime" \
        XDG_CONFIG_HOME="$run/config" XDG_STATE_HOME="$run/state" "${pin[@]}" "$tmp/bin/$1" \
        "${args[@]}"
    local window="$started_window"
    if [ "$2" = max ]; then
        xdotool windowmove "$window" 0 0 windowsize "$window" 1920 1080
    else
        if [ "$1" = tessaro ] && [ -z "$design_size" ]; then
            design_size="$(xdotool getwindowgeometry "$window" |
                sed -nE 's/.*Geometry: ([0-9]+)x([0-9]+).*/\1 \2/p')"
        fi
        # shellcheck disable=SC2086
        xdotool windowsize "$window" $design_size
    fi
    sleep 1
    local X Y
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^[XY]=')"
    # The view is 10 pixels into the body, below the menu bar of 19 pixels.
    local x=$((X + 20)) y=$((Y + 40))
    if [ "$3" = cell ]; then
        cell_moves "$((X + 10))" "$((Y + 29))" "${view_side[$2]}" >"$tmp/moves"
        x="$(awk 'NR == 1 { print $2 }' "$tmp/moves")"
        y="$(awk 'NR == 1 { print $3 }' "$tmp/moves")"
    else
        pixel_moves "$x" "$y" "${sweep[$2]}" >"$tmp/moves"
    fi
    xdotool mousemove "$x" "$y"
    sleep 0.5
    local p0 x0 p1 x1
    p0="$(cpu_ns "$started_pid")"
    x0="$(cpu_ns "$xvfb_pid")"
    xdotool "$tmp/moves"
    sleep 0.5
    p1="$(cpu_ns "$started_pid")"
    x1="$(cpu_ns "$xvfb_pid")"
    kill "$started_pid"
    wait "$started_pid" 2>/dev/null || true
    started_pid=""
    # Another server could take the display over if ours ended: such a round measures nothing.
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb ended during the round" >&2; exit 1; }
    echo "$(((p1 - p0) / moves)) $(((x1 - x0) / moves))"
}

programs=(tessaro bare_hover)
sizes=(design max)
patterns=(pixel cell)
warm_up
echo "Display $DISPLAY, $rounds rounds of $moves moves, $(nproc) cores, CPUs ${pin[*]:-all};" \
    "design size ${design_size/ /x}, maximised 1920x1080; load $(cut -d' ' -f1-3 /proc/loadavg)"
interleaved_rounds "$rounds" 10

echo
echo "Medians per move; load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-7s %-6s %-11s %14s %14s\n' size moves program "CPU" "X server"
for s in "${sizes[@]}"; do
    for t in "${patterns[@]}"; do
        median_table 11 "$s" "$t"
        awk -v s="$s" -v t="$t" -v tp="$(median "$tmp/tessaro.$s.$t.txt" 1)" \
            -v tx="$(median "$tmp/tessaro.$s.$t.txt" 2)" \
            -v bp="$(median "$tmp/bare_hover.$s.$t.txt" 1)" \
            -v bx="$(median "$tmp/bare_hover.$s.$t.txt" 2)" 'BEGIN {
            rp = tp / (bp > 0 ? bp : 1); rx = tx / (bx > 0 ? bx : 1)
            printf "%s, %s: program %.2f x the bare window, X server %.2f x (target <= 1.2): %s\n",
                s, t, rp, rx, rp <= 1.2 && rx <= 1.2 ? "met" : "MISSED" }'
    done
done
