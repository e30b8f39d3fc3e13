#!/usr/bin/env bash
# Takes the user guide's and the README's screenshots of the real program, built in build/, on
# an Xvfb server of its own, with ImageMagick's import: docs/guida/finestra.png (an icon open),
# docs/guida/menu-opzioni.png (the Opzioni menu), docs/guida/impostazioni.png (the settings
# dialog), docs/screenshot.png and docs/screenshot-scale2.png (the window at screen scale 1 and
# 2). Needs xvfb, xdotool and imagemagick (scripts/deps.sh test). Safe to rerun.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
out="$here/docs/guida"
scratch="$(mktemp -d)"
trap 'kill "$program" "$server" 2>/dev/null || true; rm -rf "$scratch"' EXIT

# A copy of the program with the build folder's marker: it shows the source tree's guide as its
# address and keeps its options beside itself, in the scratch folder.
mkdir -p "$scratch/bin" "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
cp "$here/build/tessaro" "$here/build/TessaroBuildFolder" "$scratch/bin/"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config"
export XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1100x800x24 -nolisten tcp &
server=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"

# A 32 x 32 drawing by ImageMagick: a yellow sun on blue.
convert -size 32x32 xc:'#0000FF' -fill '#FFFF00' -draw 'circle 16,16 16,6' "$scratch/sole.ico"
"$scratch/bin/tessaro" "$scratch/sole.ico" &
program=$!
window=$(xdotool search --sync --onlyvisible --pid "$program" --name '^Tessaro$' | head -1)
xdotool windowmove "$window" 0 0
sleep 1
import -window "$window" "$out/finestra.png"

xdotool windowfocus --sync "$window"
xdotool key --window "$window" alt+o
sleep 0.5
import -window root -crop 518x369+0+0 +repage "$out/menu-opzioni.png"
xdotool key Escape
sleep 0.3
xdotool key --window "$window" alt+o Up Return
dialog=$(xdotool search --sync --onlyvisible --name '^Form2$' | head -1)
sleep 0.5
import -window "$dialog" "$out/impostazioni.png"
xdotool key Escape
kill "$program"
wait "$program" 2>/dev/null || true

# The README's: the window at scale 1 and at scale 2.
for scale in 1 2; do
    QT_SCALE_FACTOR=$scale "$scratch/bin/tessaro" "$scratch/sole.ico" &
    program=$!
    window=$(xdotool search --sync --onlyvisible --pid "$program" --name '^Tessaro$' | head -1)
    xdotool windowmove "$window" 0 0
    sleep 1
    name=screenshot.png
    [ "$scale" = 1 ] || name=screenshot-scale$scale.png
    import -window "$window" "$here/docs/$name"
    kill "$program"
    wait "$program" 2>/dev/null || true
done
