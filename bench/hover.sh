#!/usr/bin/env bash
# The pointer hovering over the editing view of build/tessaro, next to a bare Qt 6 widget that
# updates a 16 x 16 rectangle per move (bench/bare_hover.cpp): the CPU time of the program and
# of the X server per pointer move, at the window's design size and maximised to 1920 x 1080.
# xdotool moves the pointer one pixel at a time along rows 7 pixels apart over the view (the
# same place of the bare widget), one move a millisecond; the CPU times are utime + stime of
# /proc/PID/stat, read before the first move and once the last one is handled. ROUNDS rounds,
# the programs interleaved after one unmeasured warm-up of each. Target: the program's CPU and
# the X server's each at most 1.5 x the bare widget's, at both sizes.
# Usage: bench/hover.sh [ROUNDS] [MOVES]. Runs its own Xvfb (1920x1080x24, no window manager).
# Exits non-zero when setup fails; missing a target is reported, not an error.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/stats.sh
source bench/stats.sh

rounds="${1:-3}"
moves="${2:-10000}"
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "ROUNDS must be a positive number" >&2; exit 1; }
[[ "$moves" =~ ^[1-9][0-9]*$ ]] || { echo "MOVES must be a positive number" >&2; exit 1; }

scripts/deps.sh bench
scripts/build.sh >/dev/null
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTESSARO_TESTS=OFF -DTESSARO_BENCH=ON \
    >/dev/null
cmake --build build-bench --target bare_hover --parallel "$(nproc)" >/dev/null

tmp="$(mktemp -d)"
xvfb_pid=""
program_pid=""
cleanup() {
    for pid in "$program_pid" "$xvfb_pid"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

start_xvfb 1920x1080x24 "$tmp"

# Tessaro keeps Tessaro.ini next to its binary when that folder is writable: it runs as a
# byte-identical copy in the temporary folder, so build/Tessaro.ini is neither read nor written.
mkdir -p "$tmp/bin"
cp build/tessaro "$tmp/bin/tessaro"
cp build-bench/bench/bare_hover "$tmp/bin/bare_hover"

# utime + stime of process $1, in clock ticks.
ticks() {
    awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

# xdotool commands for MOVES one-pixel moves from (X, Y) over a square of SIDE pixels, along
# rows 7 pixels apart, back and forth; a millisecond between moves.
write_moves() {
    awk -v x0="$1" -v y0="$2" -v side="$3" -v n="$moves" 'BEGIN {
        x = 0; y = 0; dir = 1
        for (i = 0; i < n; i++) {
            printf "mousemove %d %d sleep 0.001\n", x0 + x, y0 + y
            x += dir
            if (x >= side || x < 0) { dir = -dir; x += dir; y = (y + 7) % side }
        } }'
}

design_size=""
# One run of bin/$1 at size $2 ("design" or "max"); prints "PROGRAM_TICKS XVFB_TICKS".
measure() {
    local run="$tmp/run"
    rm -rf "$run" "$tmp/bin/Tessaro.ini"
    mkdir -p "$run/runtime" "$run/config"
    chmod 700 "$run/runtime"
    XDG_RUNTIME_DIR="$run/runtime" XDG_CONFIG_HOME="$run/config" "$tmp/bin/$1" \
        >"$tmp/out" 2>&1 &
    program_pid=$!
    local window
    window="$(timeout 30 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n1)"
    [ -n "$window" ] || { echo "$1 shows no window:" >&2; cat "$tmp/out" >&2; exit 1; }
    # The view's place in the window (below the menu bar, inside its margin of 10) and the
    # side of the square the pointer sweeps within it.
    local side
    if [ "$2" = max ]; then
        xdotool windowmove "$window" 0 0 windowsize "$window" 1920 1080
        side=980
    else
        if [ "$1" = tessaro ] && [ -z "$design_size" ]; then
            design_size="$(xdotool getwindowgeometry "$window" |
                sed -nE 's/.*Geometry: ([0-9]+)x([0-9]+).*/\1 \2/p')"
        fi
        # shellcheck disable=SC2086
        xdotool windowsize "$window" $design_size
        side=280
    fi
    sleep 1
    local x y
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^[XY]=')"
    x=$((X + 20))
    y=$((Y + 40))
    write_moves "$x" "$y" "$side" >"$tmp/moves"
    xdotool mousemove "$x" "$y"
    sleep 0.5
    local p0 x0 p1 x1
    p0="$(ticks "$program_pid")"
    x0="$(ticks "$xvfb_pid")"
    xdotool "$tmp/moves"
    sleep 0.5
    p1="$(ticks "$program_pid")"
    x1="$(ticks "$xvfb_pid")"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
    echo "$((p1 - p0)) $((x1 - x0))"
}

hz="$(getconf CLK_TCK)"
programs=(tessaro bare_hover)
sizes=(design max)
for s in "${sizes[@]}"; do for p in "${programs[@]}"; do measure "$p" "$s" >/dev/null; done; done
echo "Display $DISPLAY, $rounds rounds of $moves moves, $(nproc) cores;" \
    "design size ${design_size/ /x}, maximised 1920x1080"
for s in "${sizes[@]}"; do
    for i in $(seq "$rounds"); do
        line="$(printf "%-6s round %-3s" "$s" "$i:")"
        for p in "${programs[@]}"; do
            result="$(measure "$p" "$s")"
            echo "$result" >>"$tmp/$p.$s.txt"
            line+="$(awk -v p="$p" -v hz="$hz" -v n="$moves" \
                '{ printf "  %-10s %6.1f us %6.1f us X", p, $1 * 1e6 / hz / n, $2 * 1e6 / hz / n }' \
                <<<"$result")"
        done
        echo "$line"
    done
done

echo
printf '%-7s %-11s %16s %16s\n' size program "CPU/move" "X server/move"
for s in "${sizes[@]}"; do
    for p in "${programs[@]}"; do
        awk -v s="$s" -v p="$p" -v hz="$hz" -v n="$moves" -v r="$rounds" \
            '{ a += $1; b += $2 } END { printf "%-7s %-11s %13.1f us %13.1f us\n", s, p,
                a * 1e6 / hz / n / r, b * 1e6 / hz / n / r }' "$tmp/$p.$s.txt"
    done
    awk -v s="$s" 'NR == FNR { ta += $1; tx += $2; next } { ba += $1; bx += $2 } END {
        ra = ta / (ba > 0 ? ba : 1); rx = tx / (bx > 0 ? bx : 1)
        printf "%s: program %.2f x the bare widget, X server %.2f x (target <= 1.5): %s\n", s,
            ra, rx, ra <= 1.5 && rx <= 1.5 ? "met" : "MISSED" }' \
        "$tmp/tessaro.$s.txt" "$tmp/bare_hover.$s.txt"
done
