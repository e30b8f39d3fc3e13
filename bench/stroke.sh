#!/usr/bin/env bash
# A pencil stroke in the real window: Tessaro next to a bare Qt 6 window doing the same visible
# work on a drag (bench/bare_stroke.cpp: on entering another cell it paints the cell's square and
# sets one status label) and to mtPaint (another paint program, the peer), each drawing the same
# pointer path with its brush (Tessaro's pencil, the starting tool; mtPaint's paint tool, its
# first tool button) through XTEST on its own Xvfb (1920x1080x24) with no window manager: a press,
# MOVES moves 10 ms apart, a release. Two patterns of moves: "pixel", one pixel right and one
# down, so that most moves stay inside a cell; "cell", from a cell's centre to the next one's
# along rows of 16 cells, back and forth, so that every move enters a cell not painted yet, as a
# hand moving at an ordinary speed does (mtPaint gets the same pointer offsets). Two sizes: the
# window's design size (the bare window at Tessaro's, mtPaint at its own) and maximised to
# 1920 x 1080. ROUNDS rounds, interleaved after one unmeasured warm-up of each. The CPU time is the
# on-CPU time over all threads (/proc/PID/task/*/schedstat), from just before the press to 300 ms
# after the release, divided by MOVES; the X server's is measured alike. The programs and Xvfb run
# on the same two CPUs (taskset) when the machine has more. Prints the medians and the check
# against the target: for each pattern and size, Tessaro's CPU per move and the X server's with it
# each at most 1.2 x the bare window's; mtPaint's figures and Tessaro's ratio to them beside.
# Usage: bench/stroke.sh [ROUNDS] [MOVES]. Exits non-zero when setup fails; missing the target is
# reported, not an error.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/stats.sh
source bench/stats.sh

rounds="${1:-5}"
moves="${2:-200}"
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "ROUNDS must be a positive number" >&2; exit 1; }
[[ "$moves" =~ ^[1-9][0-9]*$ ]] || { echo "MOVES must be a positive number" >&2; exit 1; }

scripts/deps.sh bench

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTESSARO_TESTS=OFF -DTESSARO_BENCH=ON \
    >/dev/null
cmake --build build-bench --target tessaro bare_stroke release_probe --parallel "$(nproc)" \
    >/dev/null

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

# Tessaro runs as a copy outside its build folder, with its printing module beside it, so it
# keeps its options in the fresh configuration folder of each round.
mkdir -p "$tmp/bin"
cp build-bench/tessaro build-bench/libtessaro_print.so build-bench/bench/bare_stroke "$tmp/bin/"

# Tessaro's view side at each size, in pixels (its window's body less the margins of 10 and the
# bars), which the bare window's view is given.
declare -A view_side=([design]=309 [max]=1020)

# The press point in each window, in window pixels: inside the drawing area, far enough in that
# the whole stroke stays on it. mtPaint's 640 x 480 image is centred in its maximised window.
declare -A start_x=([tessaro.design]=40 [bare_stroke.design]=40 [mtpaint.design]=130
                    [tessaro.max]=40 [bare_stroke.max]=40 [mtpaint.max]=700)
declare -A start_y=([tessaro.design]=60 [bare_stroke.design]=60 [mtpaint.design]=130
                    [tessaro.max]=60 [bare_stroke.max]=60 [mtpaint.max]=340)

design_size=""
# One stroke in program $1 at size $2 ("design" or "max") with pattern $3 ("pixel" or "cell");
# prints "PROGRAM_NS_PER_MOVE XSERVER_NS_PER_MOVE".
measure() {
    local run="$tmp/run" command=()
    rm -rf "$run"
    mkdir -p "$run/runtime" "$run/config" "$run/home"
    chmod 700 "$run/runtime"
    case "$1" in
        tessaro) command=("$tmp/bin/tessaro") ;;
        bare_stroke) command=("$tmp/bin/bare_stroke" "${view_side[$2]}") ;;
        mtpaint) command=(mtpaint) ;;
    esac
    start_window "$1" "$tmp/out" env HOME="$run/home" XDG_RUNTIME_DIR="$run/runtime" \
        XDG_CONFIG_HOME="$run/config" XDG_STATE_HOME="$run/home/state" "${pin[@]}" \
        "${command[@]}"
    local pid="$started_pid" window="$started_window"
    # mtPaint starts with the rectangle selection: its first tool button, at its start size, is
    # the brush.
    if [ "$1" = mtpaint ]; then
        sleep 1
        local X Y
        eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^[XY]=')"
        xdotool mousemove "$((X + 17))" "$((Y + 78))" click 1
        sleep 0.3
    fi
    if [ "$2" = max ]; then
        xdotool windowmove "$window" 0 0 windowsize "$window" 1920 1080
    else
        if [ "$1" = tessaro ] && [ -z "$design_size" ]; then
            design_size="$(xdotool getwindowgeometry "$window" |
                sed -nE 's/.*Geometry: ([0-9]+)x([0-9]+).*/\1 \2/p')"
        fi
        # shellcheck disable=SC2086
        [ "$1" = bare_stroke ] && xdotool windowsize "$window" $design_size
    fi
    sleep 1
    local X Y
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^[XY]=')"
    local x=$((X + start_x[$1.$2])) y=$((Y + start_y[$1.$2]))
    if [ "$3" = cell ] && [ "$1" != mtpaint ]; then
        # The centre of cell (2, 3) of the view, which is 10 pixels into the body, below the
        # menu bar of 19 pixels: units 37.5 and 52.5, rounded to pixels.
        x=$((X + 10 + (75 * view_side[$2] + 481) / 962))
        y=$((Y + 29 + (105 * view_side[$2] + 481) / 962))
    fi
    local path=(mousedown 1) i
    if [ "$3" = cell ]; then
        # From the centre of the press's cell to the next one's (cells of Tessaro's view,
        # offsets in pixels; for mtPaint the same offsets): 16 columns a row, back and forth.
        local offsets
        offsets="$(awk -v side="${view_side[$2]}" -v n="$moves" -v c0=2 -v r0=3 '
            function centre(c) { return int((15 * c + 7.5) * side / 481 + 0.5) }
            BEGIN { for (i = 1; i <= n; i++) {
                r = int(i / 16); c = i % 16; if (r % 2) c = 15 - c
                print centre(c0 + c) - centre(c0), centre(r0 + r) - centre(r0) } }')"
        local dx dy
        while read -r dx dy; do
            path+=(sleep 0.01 mousemove "$((x + dx))" "$((y + dy))")
        done <<<"$offsets"
    else
        for i in $(seq "$moves"); do
            path+=(sleep 0.01 mousemove "$((x + i))" "$((y + i))")
        done
    fi
    path+=(sleep 0.01 mouseup 1 sleep 0.3)
    xdotool mousemove "$x" "$y"
    sleep 0.3
    local before_p before_x after_p after_x
    before_p="$(cpu_ns "$pid")"
    before_x="$(cpu_ns "$xvfb_pid")"
    xdotool "${path[@]}"
    after_p="$(cpu_ns "$pid")"
    after_x="$(cpu_ns "$xvfb_pid")"
    [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/$1.$2.$3.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    started_pid=""
    # Another server could take the display over if ours ended: such a round measures nothing.
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb ended during the round" >&2; exit 1; }
    echo "$(((after_p - before_p) / moves)) $(((after_x - before_x) / moves))"
}

programs=(mtpaint tessaro bare_stroke)
sizes=(design max)
patterns=(pixel cell)
warm_up
echo "Display $DISPLAY, $rounds rounds of $moves moves, $(nproc) cores, CPUs ${pin[*]:-all};" \
    "design size ${design_size/ /x}, maximised 1920x1080; load $(cut -d' ' -f1-3 /proc/loadavg)"
interleaved_rounds "$rounds" 11

echo
echo "Medians per move; load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-7s %-6s %-12s %14s %14s\n' size moves program "CPU" "X server"
for s in "${sizes[@]}"; do
    for t in "${patterns[@]}"; do
        median_table 12 "$s" "$t"
        awk -v s="$s" -v t="$t" \
            -v tp="$(us "$tmp/tessaro.$s.$t.txt" 1)" -v tx="$(us "$tmp/tessaro.$s.$t.txt" 2)" \
            -v bp="$(us "$tmp/bare_stroke.$s.$t.txt" 1)" \
            -v bx="$(us "$tmp/bare_stroke.$s.$t.txt" 2)" \
            -v mp="$(us "$tmp/mtpaint.$s.$t.txt" 1)" -v mx="$(us "$tmp/mtpaint.$s.$t.txt" 2)" \
            'function r(a, b) { return a / (b > 0 ? b : 1) } BEGIN {
            rp = r(tp, bp); rx = r(tx, bx)
            printf "%s, %s: program %.2f x the bare window, X server %.2f x (target <= 1.2): %s;",
                s, t, rp, rx, rp <= 1.2 && rx <= 1.2 ? "met" : "MISSED"
            printf " %.2f x mtPaint'"'"'s CPU, X server %.2f x\n", r(tp, mp), r(tx, mx) }'
    done
done
