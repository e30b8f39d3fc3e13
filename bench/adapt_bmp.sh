#!/usr/bin/env bash
# Adapting a large BMP: Tessaro's path (bench/adapt_driver.cpp: LoadPictureFile for the icon's
# samples, the nearest-neighbour stretch into 32 x 32, a 32 x 32 BMP) next to ImageMagick's
# `convert PICTURE -sample 32x32! out.bmp`, ROUNDS rounds each, interleaved after one unmeasured
# warm-up round, on 24-bit BMPs of 5000 x 5000, 11000 x 11000 and 12000 x 12000 pixels (72, 346
# and 412 MiB). ImageMagick refuses the last under Debian's resource policy (its pixel cache
# would pass the 1 GiB disk limit): there Tessaro runs alone. Both run on the same two CPUs
# (taskset) when the machine has more. Prints median and minimum wall time and the median peak
# resident memory (/usr/bin/time), and the checks against the targets: Tessaro's time <= 0.2 x
# ImageMagick's, Tessaro's peak memory <= 16 MB at any size.
# Usage: bench/adapt_bmp.sh [ROUNDS]. The pictures are made once and kept in
# ${TMPDIR:-/tmp}/tessaro-bench-adapt-bmp. Exits non-zero when setup fails; missing a target is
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
build=build-bench-adapt-bmp
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSARO_TESTS=OFF -DTESSARO_BENCH=ON >/dev/null
cmake --build "$build" --target adapt_driver --parallel "$(nproc)" >/dev/null
driver="$build/bench/adapt_driver"

convert=/usr/bin/convert  # ImageMagick itself, whatever else PATH puts first
pictures="${TMPDIR:-/tmp}/tessaro-bench-adapt-bmp"
mkdir -p "$pictures"
# Bottom-up 24-bit rows of diagonal colour bands, written a row at a time.
make_bmp() {  # WIDTH HEIGHT FILE
    [ -s "$3" ] && return
    echo "Making $3"
    /usr/bin/python3 - "$1" "$2" "$3.part" <<'PY'
import struct, sys
width, height, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
stride = (width * 3 + 3) // 4 * 4
band = bytearray()
for i in range(width + height):
    band += bytes(((i * 7) % 256, (i * 3 + 80) % 256, (i // 5 * 11) % 256))
with open(path, "wb") as out:
    out.write(b"BM" + struct.pack("<IHHI", 54 + stride * height, 0, 0, 54))
    out.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, stride * height, 0, 0, 0, 0))
    pad = bytes(stride - width * 3)
    for y in range(height):
        out.write(band[3 * y:3 * (y + width)] + pad)
PY
    mv "$3.part" "$3"
}
sizes=(5000 11000 12000)
for s in "${sizes[@]}"; do make_bmp "$s" "$s" "$pictures/bmp-$s.bmp"; done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# One run; prints "MS PEAK_KB". $1 is the tool (tessaro or magick), $2 the picture.
measure() {
    local cmd
    if [ "$1" = tessaro ]; then
        cmd=("$driver" "$2" "$tmp/tessaro.bmp")
    else
        cmd=("$convert" "$2" -sample '32x32!' "$tmp/magick.bmp")
    fi
    timed_run "$1 on $2" "$tmp" "${cmd[@]}"
}

# The sizes ImageMagick decodes; there the two icons must agree pixel for pixel.
declare -A magick_reads
for s in "${sizes[@]}"; do
    measure tessaro "$pictures/bmp-$s.bmp" >/dev/null
    if "$convert" "$pictures/bmp-$s.bmp" -sample '32x32!' "$tmp/magick.bmp" 2>/dev/null; then
        magick_reads[$s]=1
        [ "$("$convert" "$tmp/tessaro.bmp" rgb:- | md5sum)" = \
          "$("$convert" "$tmp/magick.bmp" rgb:- | md5sum)" ] ||
            { echo "Tessaro's and ImageMagick's icons of bmp-$s differ" >&2; exit 1; }
    else
        echo "ImageMagick refuses bmp-$s: Tessaro runs alone there"
    fi
done
"$convert" "$tmp/tessaro.bmp" -format '%w x %h' info: | grep -qx '32 x 32' ||
    { echo "Tessaro's output is not 32 x 32" >&2; exit 1; }

echo "$rounds rounds, $(date -u +%Y-%m-%d), CPUs: ${pin[*]:-all $(nproc)}"
for i in $(seq "$rounds"); do
    for s in "${sizes[@]}"; do
        measure tessaro "$pictures/bmp-$s.bmp" >>"$tmp/tessaro-$s.txt"
        [ -z "${magick_reads[$s]:-}" ] || measure magick "$pictures/bmp-$s.bmp" >>"$tmp/magick-$s.txt"
    done
done

echo
printf '%-7s %-12s %12s %10s %12s\n' picture program "median" "min" "peak memory"
summary=()
for s in "${sizes[@]}"; do
    read -r t_ms t_min t_mb < <(stats "$tmp/tessaro-$s.txt")
    printf '%-7s %-12s %9.1f ms %7.1f ms %9.1f MB\n' "$s" tessaro "$t_ms" "$t_min" "$t_mb"
    if [ -z "${magick_reads[$s]:-}" ]; then
        summary+=("$(awk -v s="$s" -v tm="$t_mb" 'BEGIN {
            printf "%s: ImageMagick refuses it; peak memory %.1f MB (target <= 16 MB): %s", s, tm, tm <= 16 ? "met" : "MISSED" }')")
        continue
    fi
    read -r m_ms m_min m_mb < <(stats "$tmp/magick-$s.txt")
    printf '%-7s %-12s %9.1f ms %7.1f ms %9.1f MB\n' "$s" imagemagick "$m_ms" "$m_min" "$m_mb"
    summary+=("$(awk -v s="$s" -v tt="$t_ms" -v mt="$m_ms" -v tm="$t_mb" 'BEGIN {
        r = tt / mt
        printf "%s: time tessaro / imagemagick = %.3f (target <= 0.20): %s; ", s, r, r <= 0.2 ? "met" : "MISSED"
        printf "peak memory %.1f MB (target <= 16 MB): %s", tm, tm <= 16 ? "met" : "MISSED" }')")
done
echo
printf '%s\n' "${summary[@]}"
