#!/usr/bin/env bash
# Adapting a large GIF: Tessaro's path (bench/adapt_driver.cpp: LoadPictureFile for the icon's
# samples, the nearest-neighbour stretch into 32 x 32, a 32 x 32 BMP) next to ImageMagick's
# `convert PIC -sample 32x32! out.bmp`, ROUNDS rounds each, interleaved after one unmeasured
# warm-up round, on a 4000 x 4000 GIF of 256 colours made by ImageMagick from photo-like noise.
# Both run on the same two CPUs (taskset) when the machine has more. Prints median and minimum
# wall time, the median peak resident memory (/usr/bin/time) and the ratios, with the checks
# against the targets: Tessaro's time <= 1 x ImageMagick's, its peak <= 0.5 x ImageMagick's.
# Usage: bench/adapt_gif.sh [ROUNDS]. The GIF is made once and kept in
# ${TMPDIR:-/tmp}/tessaro-bench-adapt-gif. Exits non-zero when setup fails; missing a target is
# reported, not an error.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/stats.sh
source bench/stats.sh

rounds="${1:-10}"
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "ROUNDS must be a positive number" >&2; exit 1; }

scripts/deps.sh bench

# The driver over the library as the editor links it, in a build folder of its own, without the
# tests.
build=build-bench-adapt-gif
jobs="$(nproc)"
[ "$jobs" -le 6 ] || jobs=6
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSARO_TESTS=OFF -DTESSARO_BENCH=ON >/dev/null
cmake --build "$build" --target adapt_driver --parallel "$jobs" >/dev/null
driver="$build/bench/adapt_driver"

convert=/usr/bin/convert  # ImageMagick itself, whatever else PATH puts first
pictures="${TMPDIR:-/tmp}/tessaro-bench-adapt-gif"
mkdir -p "$pictures"
gif="$pictures/noise-4000.gif"
# Smooth plasma with grain on top, like a photo's detail, reduced to 256 colours.
if [ ! -s "$gif" ]; then
    echo "Making $gif"
    "$convert" -size 500x500 -seed 7 plasma:fractal -resize '4000x4000!' \
        -seed 7 -attenuate 0.4 +noise Gaussian -colors 256 "GIF:$gif.part"
    mv "$gif.part" "$gif"
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# One run; prints "MS PEAK_KB". $1 is the tool (tessaro or magick).
measure() {
    local cmd
    if [ "$1" = tessaro ]; then
        cmd=("$driver" "$gif" "$tmp/tessaro.bmp")
    else
        cmd=("$convert" "$gif" -sample '32x32!' "$tmp/magick.bmp")
    fi
    timed_run "$1 on $gif" "$tmp" "${cmd[@]}"
}

tools=(tessaro magick)
for t in "${tools[@]}"; do measure "$t" >/dev/null; done
"$convert" "$tmp/tessaro.bmp" -format '%w x %h' info: | grep -qx '32 x 32' ||
    { echo "Tessaro's output is not 32 x 32" >&2; exit 1; }

echo "$rounds rounds, $(date -u +%Y-%m-%d), $(identify -format '%w x %h, %k colours' "$gif"[0])," \
    "$(($(stat -c %s "$gif") / 1024)) kB, CPUs: ${pin[*]:-all $(nproc)}"
for i in $(seq "$rounds"); do
    for t in "${tools[@]}"; do measure "$t" >>"$tmp/$t.txt"; done
done

read -r t_ms t_min t_mb < <(stats "$tmp/tessaro.txt")
read -r m_ms m_min m_mb < <(stats "$tmp/magick.txt")
echo
printf '%-12s %12s %10s %12s\n' program median min "peak memory"
printf '%-12s %9.1f ms %7.1f ms %9.1f MB\n' tessaro "$t_ms" "$t_min" "$t_mb"
printf '%-12s %9.1f ms %7.1f ms %9.1f MB\n' imagemagick "$m_ms" "$m_min" "$m_mb"
echo
awk -v tt="$t_ms" -v mt="$m_ms" -v tm="$t_mb" -v mm="$m_mb" 'BEGIN {
    r = tt / mt; p = tm / mm
    printf "time tessaro / imagemagick = %.2f (target <= 1.00): %s\n", r, r <= 1 ? "met" : "MISSED"
    printf "peak tessaro / imagemagick = %.2f (target <= 0.50): %s\n", p, p <= 0.5 ? "met" : "MISSED" }'
