# Shared by the benchmark scripts; sourced, not run.

# stats FILE: median and minimum of column 1 (ms), median of column 2 (kB) in MB (1024 kB).
stats() {
    awk '{ ms[NR] = $1; kb[NR] = $2 }
        function median(a, n,   i, j, t) {  # sorts a in place
            for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j-1] > a[j]; j--) {
                t = a[j]; a[j] = a[j-1]; a[j-1] = t }
            return n % 2 ? a[(n+1)/2] : (a[n/2] + a[n/2+1]) / 2 }
        END { m = median(ms, NR); printf "%.1f %.1f %.1f\n", m, ms[1], median(kb, NR) / 1024 }' "$1"
}

# The two CPUs a timed run is held to when the machine has more, so that programs compared in one
# run share the same ones; empty otherwise.
pin=()
if [ "$(nproc)" -gt 2 ] && command -v taskset >/dev/null; then pin=(taskset -c 0,1); fi

# timed_run WHAT SCRATCH COMMAND...: runs COMMAND on the CPUs in `pin` and prints "MS PEAK_KB",
# its wall time and peak resident memory; exits naming WHAT when it fails.
timed_run() {
    local what="$1" scratch="$2"
    shift 2
    local start end
    start=$EPOCHREALTIME
    "${pin[@]}" /usr/bin/time -f '%M' -o "$scratch/rss" "$@" 2>"$scratch/err" ||
        { echo "$what failed:" >&2; cat "$scratch/err" >&2; exit 1; }
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" -v kb="$(tail -n1 "$scratch/rss")" \
        'BEGIN { printf "%.1f %d\n", (e - s) * 1000, kb }'
}

# start_xvfb SCREEN SCRATCH: starts an Xvfb of screen SCREEN (WIDTHxHEIGHTxDEPTH) on a free
# display, which it reports once it accepts clients, and exports DISPLAY; its process is
# `xvfb_pid`, for the caller to end. Exits when the server does not start.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$2/display" 2>"$2/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$2/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$2/display" ] || { echo "Xvfb did not start:" >&2; cat "$2/xvfb.log" >&2; exit 1; }
    DISPLAY=":$(head -n1 "$2/display")"
    export DISPLAY
}

# median FILE COLUMN: the median of column COLUMN of FILE.
median() {
    sort -g -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c }
        END { printf "%.6g\n", NR % 2 ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2 }'
}

# cpu_ns PID: on-CPU nanoseconds of all threads of process PID.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'
}

# start_window NAME OUT COMMAND...: starts COMMAND (program NAME) in the background, its output
# to OUT, and waits for its main window, the largest one it maps. Under load a program may take
# long to show it: each try waits up to 30 s, and after a try without a window the program is
# ended and started again, three tries in all. Sets `started_pid` and `started_window`; exits
# when no try showed a window.
start_window() {
    local name="$1" out="$2"
    shift 2
    local try
    for try in 1 2 3; do
        "$@" >"$out" 2>&1 &
        started_pid=$!
        started_window=""
        for _ in $(seq 300); do
            started_window="$({ xdotool search --onlyvisible --pid "$started_pid" 2>/dev/null ||
                true; } | while read -r w; do
                    eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
                    echo "$((WIDTH * HEIGHT)) $w"
                done | sort -n | tail -n1 | cut -d' ' -f2)"
            [ -n "$started_window" ] && return 0
            kill -0 "$started_pid" 2>/dev/null || break
            sleep 0.1
        done
        echo "$name showed no window within 30 s (try $try of 3):" >&2
        cat "$out" >&2
        kill "$started_pid" 2>/dev/null || true
        wait "$started_pid" 2>/dev/null || true
    done
    started_pid=""
    exit 1
}

# warm_up: one unmeasured call of the caller's `measure PROGRAM SIZE cell` for each program of
# its `programs` at each of its `sizes`, in this shell, so what `measure` learns stays.
# shellcheck disable=SC2154  # programs, sizes, patterns, measure and tmp are the caller's
warm_up() {
    local s p
    for s in "${sizes[@]}"; do
        for p in "${programs[@]}"; do measure "$p" "$s" cell >/dev/null; done
    done
}

# interleaved_rounds ROUNDS WIDTH: ROUNDS rounds over the caller's `sizes`, `patterns` and
# `programs` in turn, each a call of its `measure PROGRAM SIZE PATTERN`, which prints
# "PROGRAM_NS X_NS" per move. Each result is appended to $tmp/PROGRAM.SIZE.PATTERN.txt and each
# round printed, the programs' names WIDTH wide.
# shellcheck disable=SC2154
interleaved_rounds() {
    local rounds="$1" width="$2" i s t p result line
    for i in $(seq "$rounds"); do
        for s in "${sizes[@]}"; do
            for t in "${patterns[@]}"; do
                line="$(printf "round %-3s %-6s %-5s" "$i:" "$s" "$t")"
                for p in "${programs[@]}"; do
                    result="$(measure "$p" "$s" "$t")"
                    echo "$result" >>"$tmp/$p.$s.$t.txt"
                    line+="$(awk -v p="$p" -v w="$width" \
                        '{ printf "  %-*s %7.1f us  X %7.1f us", w, p, $1 / 1000, $2 / 1000 }' \
                        <<<"$result")"
                done
                echo "$line"
            done
        done
    done
}

# us FILE COLUMN: the column's median, nanoseconds, in microseconds.
us() {
    median "$1" "$2" | awk '{ printf "%.1f\n", $1 / 1000 }'
}

# median_table WIDTH SIZE PATTERN: the medians per move of each program at SIZE and PATTERN,
# their CPU and the X server's, the programs' names WIDTH wide.
# shellcheck disable=SC2154
median_table() {
    local width="$1" s="$2" t="$3" p
    for p in "${programs[@]}"; do
        printf "%-7s %-6s %-${width}s %11.1f us %11.1f us\n" "$s" "$t" "$p" \
            "$(us "$tmp/$p.$s.$t.txt" 1)" "$(us "$tmp/$p.$s.$t.txt" 2)"
    done
}
