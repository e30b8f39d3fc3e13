#!/usr/bin/env bash
# Remakes the seed corpora of the fuzz targets from files that other programs made: icons and
# pictures that Debian packages ship, and files written by icotool (icoutils), ImageMagick 6,
# Pillow, Python's configparser and git. Needs those programs and the packages named beside
# each copied file. Each seed of the INI target starts with three lines (section, key, value)
# that the target writes into the file that follows.
set -euo pipefail
cd "$(dirname "$0")"
rm -rf ico ini loader bmp gif jpeg
mkdir -p ico ini loader bmp gif jpeg
src=$(mktemp -d)
trap 'rm -rf "$src"' EXIT

# Icons. Shipped: clang-tools-14 (16 x 16, 4 bpp) and fp-compiler-3.2.2 (32 and 16, 4 bpp).
cp /usr/share/clang/scan-view-14/share/bugcatcher.ico ico/bugcatcher.ico
cp /usr/share/doc/fp-compiler/3.2.2/wince/SysInfo/sysinfo.ico ico/sysinfo.ico
# vim-common's pictures at every depth icotool writes, and as a PNG entry.
gvim16=/usr/share/icons/locolor/16x16/apps/gvim.png
gvim32=/usr/share/icons/locolor/32x32/apps/gvim.png
icotool -c -b 4 -o ico/gvim-d4.ico "$gvim16" "$gvim32"
icotool -c -b 8 -o ico/gvim-d8.ico "$gvim32"
icotool -c -b 24 -o ico/gvim-d24.ico "$gvim32"
icotool -c -b 32 -o ico/gvim-d32.ico "$gvim16"
icotool -c -o ico/gvim-png.ico -b 32 "$gvim16" -r "$gvim32"
# psmisc's pictures through ImageMagick, two sizes in one file.
convert /usr/share/pixmaps/pstree16.xpm /usr/share/pixmaps/pstree32.xpm ico/pstree.ico
# debian-logo.png (48 x 48, alpha) through Pillow as 1 bpp and as 32 bpp bitmap entries.
/usr/bin/python3 - <<'PY'
from PIL import Image
logo = Image.open("/usr/share/pixmaps/debian-logo.png")
logo.convert("1").save("ico/debian-d1.ico", sizes=[(32, 32)], bitmap_format="bmp")
logo.save("ico/debian-d32.ico", sizes=[(16, 16), (32, 32)], bitmap_format="bmp")
PY

# INI files: the three lines, then the file.
seed() {  # NAME SECTION KEY VALUE FILE
    { printf '%s\n%s\n%s\n' "$2" "$3" "$4"; cat "$5"; } > "ini/$1"
}
/usr/bin/python3 - "$src" <<'PY'
import configparser, sys
out = sys.argv[1]
ini = configparser.ConfigParser()
ini.optionxform = str
ini["Option"] = {"Trasparente": "9333333", "SfondoBMP": "12632256", "Griglia": "-1",
                 "LivelliUndo": "20"}
with open(f"{out}/tessaro.ini", "w") as f:
    ini.write(f)
ini["Altro"] = {"Nome": "valore con spazi", "Vuoto": ""}
with open(f"{out}/crlf.ini", "w", newline="\r\n") as f:
    ini.write(f, space_around_delimiters=False)
PY
seed tessaro-new-key Option Ultimo 7 "$src/tessaro.ini"
seed tessaro-replace option trasparente 255 "$src/tessaro.ini"
seed tessaro-long-value Option Percorso "$(printf '/cartella%.0s' {1..40})" "$src/tessaro.ini"
seed crlf-other-section Altro Nome nuovo "$src/crlf.ini"
seed crlf-new-section Nuova Chiave "a=b;c" "$src/crlf.ini"
seed desktop-entry "Desktop Entry" Name Tessaro /usr/share/applications/python3.11.desktop
seed systemd-unit Install WantedBy multi-user.target /lib/systemd/system/dpkg-db-backup.service
git config -f "$src/gitconfig" core.bare false
git config -f "$src/gitconfig" user.name "Nome Cognome"
git config -f "$src/gitconfig" 'remote.origin.url' /srv/repo
seed gitconfig '' Trasparente 0 "$src/gitconfig"
# The same without its last line end, as editors that add none leave a file.
head -c -1 "$src/gitconfig" > "$src/gitconfig-open"
seed gitconfig-open-end 'remote "origin"' fetch '+refs/heads/*:refs/remotes/origin/*' \
    "$src/gitconfig-open"

# Pictures for the loader (it also takes the icons above). Shipped: fp-compiler-3.2.2's 1 bpp
# BMP, cscope's GIF, nodejs's progressive JPEG, base-files's debian-logo.png.
cp /usr/share/doc/fp-compiler/3.2.2/palmos/pilrcic.bmp loader/pilrcic-d1.bmp
cp /usr/share/doc/cscope/contrib/webcscope/icons/c.gif loader/cscope.gif
cp /usr/share/doc/nodejs/thin-white-stripe.jpg loader/progressive.jpg
cp /usr/share/pixmaps/debian-logo.png loader/debian-logo.png
ramp=(-size 12x8 xc: -channel R -fx 'i/11' -channel G -fx 'j/7' -channel B -fx '(i+j)%2' +channel)
convert "${ramp[@]}" -type TrueColor BMP3:loader/ramp-d24.bmp
convert "${ramp[@]}" -colors 16 -compress RLE BMP3:loader/ramp-rle8.bmp
convert -size 6x4 xc:none -fill '#2040c080' -draw 'rectangle 1,1 4,2' BMP:loader/alpha-v5.bmp
convert "${ramp[@]}" -define bmp:subtype=RGB565 loader/ramp-d16-565.bmp
convert "${ramp[@]}" -colors 16 -type Palette BMP2:loader/ramp-os2-d4.bmp
# RLE4, which no program here writes: the BMP fixtures' encoder (tests/fixtures/bmp/make.sh).
cp ../../tests/fixtures/bmp/rle4.bmp loader/pattern-rle4.bmp
convert "${ramp[@]}" -quality 85 loader/ramp.jpg
convert "${ramp[@]}" -colorspace Gray -quality 85 loader/ramp-grey.jpg
convert "${ramp[@]}" -colorspace CMYK -quality 85 loader/ramp-cmyk.jpg
# GIFs: the ramp interlaced at 256 colours, and on a screen larger than its image.
convert "${ramp[@]}" -colors 256 -interlace GIF loader/ramp-interlaced.gif
convert "${ramp[@]}" -colors 8 -repage 20x11+5+2 loader/ramp-page.gif
/usr/bin/python3 - <<'PY'
from PIL import Image
palette = [255, 0, 0, 0, 0, 255, 10, 200, 30, 255, 255, 255]
first = Image.new("P", (6, 4), 0)
first.putpalette(palette)
for x, y in [(1, 0), (2, 1), (3, 1), (5, 3)]:
    first.putpixel((x, y), 2)
second = Image.new("P", (6, 4), 1)
second.putpalette(palette)
first.save("loader/animated.gif", save_all=True, append_images=[second], transparency=2,
           duration=100, loop=0, disposal=2)
PY
# The BMP and GIF readers' own targets: ImageMagick's and the fixtures' encoders' files of
# tests/fixtures (see their make.sh), and the loader's seeds of their kinds.
cp ../../tests/fixtures/bmp/{rle4,rle8,d24,d32-alpha}.bmp bmp/
cp ../../tests/fixtures/pictures/{gif-interlaced,gif-code11,gif-page,transparent}.gif gif/

cp ../../tests/fixtures/pictures/{photo,jpeg-restart-junk}.jpg jpeg/
cp loader/{progressive,ramp-cmyk}.jpg ../regressions/loader/narrow-420-4x93.jpg jpeg/

ls -l ico ini loader bmp gif jpeg
