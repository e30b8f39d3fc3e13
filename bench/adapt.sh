#!/usr/bin/env bash
# Adapting a large photo: Tessaro's path (bench/adapt_driver.cpp: LoadPictureFile for the
# icon's samples, the nearest-neighbour stretch into 32 x 32, a 32 x 32 BMP) next to
# ImageMagick's `convert PHOTO -sample 32x32! out.bmp` and libjpeg's `djpeg -scale 1/8` on the
# same file, ROUNDS rounds each, interleaved after one unmeasured warm-up round, on photo-like
# JPEGs of 24 and 48 megapixels. All run on the same two CPUs (taskset) when the machine has
# more. Prints median and minimum wall time and the median peak resident memory
# (/usr/bin/time), and the checks against the targets: Tessaro's time <= 1.15 x djpeg's,
# Tessaro's peak memory <= 24 MB; and Tessaro's time against ImageMagick's.
# Usage: bench/adapt.sh [ROUNDS]. The photos are made once and kept in
# ${TMPDIR:-/tmp}/tessaro-bench-adapt. Exits non-zero when setup fails; missing a target is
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
build=build-bench-adapt
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSARO_TESTS=OFF -DTESSARO_BENCH=ON >/dev/null
cmake --build "$build" --target adapt_driver --parallel "$(nproc)" >/dev/null
driver="$build/bench/adapt_driver"

convert=/usr/bin/convert  # ImageMagick itself, whatever else PATH puts first
djpeg=/usr/bin/djpeg
photos="${TMPDIR:-/tmp}/tessaro-bench-adapt"
mkdir -p "$photos"
# Smooth plasma with grain on top, like a photo's detail, at JPEG quality 92.
make_photo() {  # WIDTH HEIGHT FILE
    [ -s "$3" ] && return
    echo "Making $3"
    "$convert" -size "$(($1 / 8))x$(($2 / 8))" -seed 7 plasma:fractal -resize "$1x$2!" \
        -seed 7 -attenuate 0.4 +noise Gaussian -quality 92 "JPEG:$3.part"
    mv "$3.part" "$3"
}
make_photo 6000 4000 "$photos/photo-24mp.jpg"
make_photo 8000 6000 "$photos/photo-48mp.jpg"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# One run; prints "MS PEAK_KB". $1 is the tool (tessaro, djpeg or magick), $2 the photo.
measure() {
    local cmd
    case "$1" in
        tessaro) cmd=("$driver" "$2" "$tmp/tessaro.bmp") ;;
        djpeg) cmd=("$djpeg" -scale 1/8 -outfile "$tmp/djpeg.ppm" "$2") ;;
        *) cmd=("$convert" "$2" -sample '32x32!' "$tmp/magick.bmp") ;;
    esac
    timed_run "$1 on $2" "$tmp" "${cmd[@]}"
}


tools=(tessaro djpeg magick)
sizes=(24mp 48mp)
for s in "${sizes[@]}"; do for t in "${tools[@]}"; do measure "$t" "$photos/photo-$s.jpg" >/dev/null; done; done
"$convert" "$tmp/tessaro.bmp" -format '%w x %h' info: | grep -qx '32 x 32' ||
    { echo "Tessaro's output is not 32 x 32" >&2; exit 1; }

echo "$rounds rounds, $(date -u +%Y-%m-%d), CPUs: ${pin[*]:-all $(nproc)}"
for i in $(seq "$rounds"); do
    for s in "${sizes[@]}"; do
        for t in "${tools[@]}"; do measure "$t" "$photos/photo-$s.jpg" >>"$tmp/$t-$s.txt"; done
    done
done

echo
printf '%-6s %-12s %12s %10s %12s\n' photo program "median" "min" "peak memory"
summary=()
for s in "${sizes[@]}"; do
    read -r t_ms t_min t_mb < <(stats "$tmp/tessaro-$s.txt")
    read -r d_ms d_min d_mb < <(stats "$tmp/djpeg-$s.txt")
    read -r m_ms m_min m_mb < <(stats "$tmp/magick-$s.txt")
    printf '%-6s %-12s %9.1f ms %7.1f ms %9.1f MB\n' "$s" tessaro "$t_ms" "$t_min" "$t_mb"
    printf '%-6s %-12s %9.1f ms %7.1f ms %9.1f MB\n' "$s" "djpeg 1/8" "$d_ms" "$d_min" "$d_mb"
    printf '%-6s %-12s %9.1f ms %7.1f ms %9.1f MB\n' "$s" imagemagick "$m_ms" "$m_min" "$m_mb"
    summary+=("$(awk -v s="$s" -v tt="$t_ms" -v dt="$d_ms" -v mt="$m_ms" -v tm="$t_mb" 'BEGIN {
        r = tt / dt
        printf "%s: time tessaro / djpeg 1/8 = %.2f (target <= 1.15): %s; ", s, r, r <= 1.15 ? "met" : "MISSED"
        printf "peak memory %.1f MB (target <= 24 MB): %s; ", tm, tm <= 24 ? "met" : "MISSED"
        printf "time tessaro / imagemagick = %.2f", tt / mt }')")
done
echo
printf '%s\n' "${summary[@]}"
