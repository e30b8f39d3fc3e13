#!/usr/bin/env bash
# Startup of build/tessaro next to a bare Qt 6 window (bench/bare_window.cpp: menu bar, label,
# status bar), ROUNDS rounds each (40 by default: single rounds spread widely), interleaved after
# one unmeasured warm-up round: time from exec to the first mapped top-level window (X11
# MapNotify), time to its first paint (the first XDamage event on that window after the map:
# what a person sees), and VmRSS 300 ms after that paint. Prints medians and minimums and the
# checks against the targets: map and first paint each <= 1.1 x bare, VmRSS <= bare + 2 MB.
# Usage: bench/startup.sh [ROUNDS] [DISPLAY]; without DISPLAY it runs its own Xvfb, with no
# window manager. Each program, and the map timer, runs on the CPUs of `pin` (bench/stats.sh).
# Exits non-zero when setup fails; missing a target is reported, not an error.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/stats.sh
source bench/stats.sh

rounds="${1:-40}"
display="${2:-}"
settle_ms=300
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "ROUNDS must be a positive number" >&2; exit 1; }

scripts/deps.sh bench

scripts/build.sh
# The bare window and the map timer, in a build folder of their own, without the tests.
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTESSARO_TESTS=OFF -DTESSARO_BENCH=ON \
    >/dev/null
cmake --build build-bench --target bare_window mapwait --parallel "$(nproc)" >/dev/null
bench_bin=build-bench/bench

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

if [ -z "$display" ]; then
    # Xvfb picks a free display and writes its number once it accepts clients.
    start_xvfb 1280x1024x24 "$tmp"
else
    export DISPLAY="$display"
fi

# Tessaro keeps Tessaro.ini next to its binary when that folder is writable: it runs as a
# byte-identical copy in the temporary folder, so build/Tessaro.ini is neither read nor written.
# Its printing module goes beside it, as in the build folder; it is loaded on the first print.
mkdir -p "$tmp/bin"
cp build/tessaro build/libtessaro_print.so "$tmp/bin/"
cp "$bench_bin/bare_window" "$tmp/bin/bare_window"

# One run of bin/NAME with fresh runtime, config and state folders (the state folder holds the
# recovery records, which the start checks, and their lock: another Tessaro of the same user,
# run by another benchmark, takes no lock of this one's); prints "MAP_MS RSS_KB PAINT_MS".
measure() {
    local run="$tmp/run"
    rm -rf "$run" "$tmp/bin/Tessaro.ini"
    mkdir -p "$run/runtime" "$run/config" "$run/state"
    chmod 700 "$run/runtime"
    local out
    out="$(XDG_RUNTIME_DIR="$run/runtime" XDG_CONFIG_HOME="$run/config" \
        XDG_STATE_HOME="$run/state" "${pin[@]}" "$bench_bin/mapwait" "$settle_ms" \
        "$tmp/bin/$1" 2>"$tmp/err")" ||
        { echo "$1 failed:" >&2; cat "$tmp/err" >&2; exit 1; }
    sed -E 's/map_ms=([0-9.]+) paint_ms=([0-9.]+) pid=[0-9]+ rss_kb=([0-9]+)/\1 \3 \2/' <<<"$out"
}

programs=(bare_window tessaro)
for p in "${programs[@]}"; do measure "$p" >/dev/null; done
echo "Display $DISPLAY, $rounds rounds, VmRSS read $settle_ms ms after the first paint"
for i in $(seq "$rounds"); do
    line="$(printf "round %-3s" "$i:")"
    for p in "${programs[@]}"; do
        result="$(measure "$p")"
        echo "$result" >>"$tmp/$p.txt"
        line+="$(awk -v p="$p" '{ printf "  %-11s map %6.1f ms paint %6.1f ms %6.1f MB", p, $1, $3,
            $2 / 1024 }' <<<"$result")"
    done
    echo "$line"
done

read -r bare_ms bare_min bare_mb < <(stats "$tmp/bare_window.txt")
read -r tess_ms tess_min tess_mb < <(stats "$tmp/tessaro.txt")
# The paint times, column 3, in the first column for stats.
for p in "${programs[@]}"; do awk '{ print $3, $2 }' "$tmp/$p.txt" >"$tmp/$p.paint.txt"; done
read -r bare_paint bare_paint_min _ < <(stats "$tmp/bare_window.paint.txt")
read -r tess_paint tess_paint_min _ < <(stats "$tmp/tessaro.paint.txt")

echo
printf '%-12s %12s %10s %14s %12s %14s\n' program "map median" "map min" "paint median" \
    "paint min" "VmRSS median"
printf '%-12s %9.1f ms %7.1f ms %11.1f ms %9.1f ms %11.1f MB\n' "bare window" "$bare_ms" \
    "$bare_min" "$bare_paint" "$bare_paint_min" "$bare_mb"
printf '%-12s %9.1f ms %7.1f ms %11.1f ms %9.1f ms %11.1f MB\n' tessaro "$tess_ms" "$tess_min" \
    "$tess_paint" "$tess_paint_min" "$tess_mb"
awk -v bt="$bare_ms" -v tt="$tess_ms" -v bp="$bare_paint" -v tp="$tess_paint" \
    -v bm="$bare_mb" -v tm="$tess_mb" 'BEGIN {
    r = tt / bt; q = tp / bp; d = tm - bm
    printf "map: tessaro / bare = %.3f (target <= 1.1): %s\n", r, r <= 1.1 ? "met" : "MISSED"
    printf "first paint: tessaro / bare = %.3f (target <= 1.1): %s\n", q, q <= 1.1 ? "met" : "MISSED"
    printf "VmRSS: tessaro - bare = %+.1f MB (target <= 2 MB): %s\n", d, d <= 2 ? "met" : "MISSED" }'
