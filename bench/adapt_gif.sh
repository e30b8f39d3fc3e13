#!/usr/bin/env bash
# Adapting a large GIF: Tessaro's path (bench/adapt_driver.cpp: LoadPictureFile for the icon's
# samples, the nearest-neighbour stretch into 32 x 32, a 32 x 32 BMP) next to ImageMagick's
# `convert PIC -sample 32x32! out.bmp`, ROUNDS rounds each, interleaved after one unmeasured
# warm-up round, on a 4000 x 4000 GIF of 256 colours made by ImageMagick from photo-like noise
# (12 MB), and an 8000 x 8000 interlaced GIF (64 megapixels, about 48 MB) that Pillow makes of
# that one and its mirror images. The icons must be ImageMagick's (4000) and Pillow's nearest
# samples (8000) pixel for pixel.
# Both programs run on the same two CPUs (taskset) when the machine has more; ImageMagick is
# timed on the 4000 x 4000 GIF only. Prints median and minimum wall time, the median peak
# resident memory (/usr/bin/time) and the checks against the targets: Tessaro's time on the
# 4000 x 4000 GIF <= 0.25 x ImageMagick's, its peak memory <= 16 MB at either size.
# Usage: bench/adapt_gif.sh [ROUNDS]. The GIFs are made once and kept in
# ${TMPDIR:-/tmp}/tessaro-bench-adapt-gif. Exits non-zero when setup fails or the icons differ;
# missing a target is reported, not an error.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/stats.sh
source bench/stats.sh

rounds="${1:-10}"
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "ROUNDS must be a positive number" >&2; exit 1; }

scripts/deps.sh bench

# The driver over the library as the editor links it, in a build folder of its own, without the
# tests.
build="build-bench-adapt-gif"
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

big="$pictures/noise-8000.gif"
# The 4000 x 4000 picture and its mirror images side by side, written by Pillow (interlaced).
if [ ! -s "$big" ]; then
    echo "Making $big"
    /usr/bin/python3 - "$gif" "$big.part" <<'PY'
import sys
from PIL import Image
with Image.open(sys.argv[1]) as source:
    source.load()
    w, h = source.size
    big = Image.new("P", (2 * w, 2 * h))
    big.putpalette(source.getpalette())
    big.paste(source, (0, 0))
    big.paste(source.transpose(Image.Transpose.FLIP_LEFT_RIGHT), (w, 0))
    big.paste(source.transpose(Image.Transpose.FLIP_TOP_BOTTOM), (0, h))
    big.paste(source.transpose(Image.Transpose.ROTATE_180), (w, h))
    big.save(sys.argv[2], "GIF", interlace=True, optimize=False)
PY
    mv "$big.part" "$big"
fi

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

# Warm-up, and the icons against ImageMagick's (4000) and Pillow's nearest samples (8000: there
# ImageMagick's -sample takes other pixels than the cells' centres, which its own reading of
# the file holds).
measure magick "$gif" >/dev/null
measure tessaro "$gif" >/dev/null
"$convert" "$tmp/tessaro.bmp" -format '%w x %h' info: | grep -qx '32 x 32' ||
    { echo "Tessaro's output is not 32 x 32" >&2; exit 1; }
[ "$("$convert" "$tmp/tessaro.bmp" rgb:- | md5sum)" = "$("$convert" "$tmp/magick.bmp" rgb:- | md5sum)" ] ||
    { echo "Tessaro's and ImageMagick's icons of $gif differ" >&2; exit 1; }
measure tessaro "$big" >/dev/null
/usr/bin/python3 - "$big" "$tmp/tessaro.bmp" <<'PY' || { echo "Tessaro's and Pillow's icons of $big differ" >&2; exit 1; }
import sys
from PIL import Image
with Image.open(sys.argv[1]) as picture, Image.open(sys.argv[2]) as icon:
    # Pillow's nearest takes the pixel under each cell's centre, as SampleIndex does.
    samples = picture.resize((32, 32), Image.Resampling.NEAREST).convert("RGB")
    sys.exit(samples.tobytes() != icon.convert("RGB").tobytes())
PY

describe() { identify -format '%w x %h, %k colours' "$1"[0]; echo ", $(($(stat -c %s "$1") / 1024)) kB"; }
echo "$rounds rounds, $(date -u +%Y-%m-%d), CPUs: ${pin[*]:-all $(nproc)}"
echo "4000: $(describe "$gif"); 8000: $(describe "$big"), interlaced; icons as the peers'"
for _ in $(seq "$rounds"); do
    measure tessaro "$gif" >>"$tmp/tessaro-4000.txt"
    measure magick "$gif" >>"$tmp/magick-4000.txt"
    measure tessaro "$big" >>"$tmp/tessaro-8000.txt"
done

read -r t_ms t_min t_mb < <(stats "$tmp/tessaro-4000.txt")
read -r m_ms m_min m_mb < <(stats "$tmp/magick-4000.txt")
read -r b_ms b_min b_mb < <(stats "$tmp/tessaro-8000.txt")
echo
printf '%-7s %-12s %12s %10s %12s\n' picture program median min "peak memory"
printf '%-7s %-12s %9.1f ms %7.1f ms %9.1f MB\n' 4000 tessaro "$t_ms" "$t_min" "$t_mb"
printf '%-7s %-12s %9.1f ms %7.1f ms %9.1f MB\n' 4000 imagemagick "$m_ms" "$m_min" "$m_mb"
printf '%-7s %-12s %9.1f ms %7.1f ms %9.1f MB\n' 8000 tessaro "$b_ms" "$b_min" "$b_mb"
echo
awk -v tt="$t_ms" -v mt="$m_ms" -v tm="$t_mb" -v bm="$b_mb" 'BEGIN {
    r = tt / mt
    printf "4000: time tessaro / imagemagick = %.3f (target <= 0.25): %s\n", r, r <= 0.25 ? "met" : "MISSED"
    printf "4000: peak memory %.1f MB (target <= 16 MB): %s\n", tm, tm <= 16 ? "met" : "MISSED"
    printf "8000: peak memory %.1f MB (target <= 16 MB): %s\n", bm, bm <= 16 ? "met" : "MISSED" }'
