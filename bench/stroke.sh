#!/usr/bin/env bash
# A pencil stroke in the real window: Tessaro next to mtPaint (another paint program, a
# yardstick only), each drawing the same pointer path with its brush (Tessaro's pencil, the
# starting tool; mtPaint's paint tool, its first tool button) through XTEST on its own Xvfb with no window manager: a press, MOVES moves
# of one pixel right and one down 10 ms apart, a release. ROUNDS rounds each, interleaved after
# one unmeasured warm-up round. The CPU time is the programs' on-CPU time over all their
# threads (/proc/PID/task/*/schedstat), from just before the press to 300 ms after the release,
# divided by MOVES; the X server's is measured alike. Prints the medians and the check against
# the target: Tessaro's CPU per move <= 0.5 x mtPaint's. Both programs run on the same two CPUs
# (taskset) when the machine has more.
# Usage: bench/stroke.sh [ROUNDS] [MOVES]. Exits non-zero when setup fails; missing the target
# is reported, not an error.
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
cmake --build build-bench --target tessaro release_probe --parallel "$(nproc)" >/dev/null

tmp="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

start_xvfb 1280x1024x24 "$tmp"

# Tessaro runs as a copy outside its build folder, with its printing module beside it, so it
# keeps its options in the fresh configuration folder of each round.
mkdir -p "$tmp/bin"
cp build-bench/tessaro build-bench/libtessaro_print.so "$tmp/bin/"

# On-CPU nanoseconds of all threads of process $1.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'
}

# The press point in each window, in window pixels: inside the drawing area at its default
# place, far enough in that the whole stroke stays on it.
declare -A start_x=([tessaro]=40 [mtpaint]=130)
declare -A start_y=([tessaro]=60 [mtpaint]=130)

# One stroke in program $1; prints "PROGRAM_NS_PER_MOVE XSERVER_NS_PER_MOVE".
measure() {
    local run="$tmp/run"
    rm -rf "$run"
    mkdir -p "$run/runtime" "$run/config" "$run/home"
    chmod 700 "$run/runtime"
    local pid
    case "$1" in
        tessaro) HOME="$run/home" XDG_RUNTIME_DIR="$run/runtime" XDG_CONFIG_HOME="$run/config" \
            "${pin[@]}" "$tmp/bin/tessaro" >/dev/null 2>&1 &
            pid=$! ;;
        mtpaint) HOME="$run/home" XDG_RUNTIME_DIR="$run/runtime" XDG_CONFIG_HOME="$run/config" \
            "${pin[@]}" mtpaint >/dev/null 2>&1 &
            pid=$! ;;
    esac
    local window=""
    for _ in $(seq 100); do
        # The main window: the largest mapped one of the process.
        window="$({ xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; } |
            while read -r w; do
                eval "$(xdotool getwindowgeometry --shell "$w")"
                echo "$((WIDTH * HEIGHT)) $w"
            done | sort -n | tail -n1 | cut -d' ' -f2)"
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "$1 showed no window" >&2; kill "$pid"; exit 1; }
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # mtPaint starts with the rectangle selection: its first tool button is the brush.
    if [ "$1" = mtpaint ]; then
        xdotool mousemove "$((X + 17))" "$((Y + 78))" click 1
        sleep 0.3
    fi
    local x=$((X + start_x[$1])) y=$((Y + start_y[$1]))
    local before_p before_x
    local path=(mousedown 1)
    for i in $(seq "$moves"); do
        path+=(sleep 0.01 mousemove "$((x + i))" "$((y + i))")
    done
    path+=(sleep 0.01 mouseup 1 sleep 0.3)
    xdotool mousemove "$x" "$y"
    sleep 0.3
    before_p="$(cpu_ns "$pid")"
    before_x="$(cpu_ns "$xvfb_pid")"
    xdotool "${path[@]}"
    local after_p after_x
    after_p="$(cpu_ns "$pid")"
    after_x="$(cpu_ns "$xvfb_pid")"
    [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/$1.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(((after_p - before_p) / moves)) $(((after_x - before_x) / moves))"
}

median() {  # FILE COLUMN
    sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c }
        END { printf "%.1f\n", (NR % 2 ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2) / 1000 }'
}

programs=(mtpaint tessaro)
for p in "${programs[@]}"; do measure "$p" >/dev/null; done
echo "Display $DISPLAY, $rounds rounds of $moves moves, $(nproc) cores"
for i in $(seq "$rounds"); do
    line="$(printf "round %-3s" "$i:")"
    for p in "${programs[@]}"; do
        result="$(measure "$p")"
        echo "$result" >>"$tmp/$p.txt"
        line+="$(awk -v p="$p" '{ printf "  %-8s %7.1f us/move  X %7.1f us/move", p, $1 / 1000, $2 / 1000 }' <<<"$result")"
    done
    echo "$line"
done

mt_p="$(median "$tmp/mtpaint.txt" 1)"
mt_x="$(median "$tmp/mtpaint.txt" 2)"
te_p="$(median "$tmp/tessaro.txt" 1)"
te_x="$(median "$tmp/tessaro.txt" 2)"
echo
printf '%-9s %16s %16s %16s\n' program "CPU us/move" "X server us/move" "both us/move"
printf '%-9s %16.1f %16.1f %16.1f\n' mtpaint "$mt_p" "$mt_x" "$(awk -v a="$mt_p" -v b="$mt_x" 'BEGIN { print a + b }')"
printf '%-9s %16.1f %16.1f %16.1f\n' tessaro "$te_p" "$te_x" "$(awk -v a="$te_p" -v b="$te_x" 'BEGIN { print a + b }')"
awk -v t="$te_p" -v m="$mt_p" -v tx="$te_x" -v mx="$mt_x" 'BEGIN {
    r = t / m
    printf "CPU per move: tessaro / mtpaint = %.2f (target <= 0.5): %s\n", r, r <= 0.5 ? "met" : "MISSED"
    printf "with the X server: tessaro / mtpaint = %.2f\n", (t + tx) / (m + mx) }'
