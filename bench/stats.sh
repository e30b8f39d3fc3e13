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
