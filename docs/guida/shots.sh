#!/usr/bin/env bash
# Takes the user guide's screenshots of the real program, built in build/, on an Xvfb server of
# its own, with ImageMagick's import: docs/guida/finestra.png (an icon open, the Opzioni menu
# beside it) and docs/guida/impostazioni.png (the settings dialog). Needs xvfb, xdotool and
# imagemagick (scripts/deps.sh test). Safe to rerun.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
out="$here/docs/guida"
scratch="$(mktemp -d)"
trap 'kill "$program" "$server" 2>/dev/null || true; rm -rf "$scratch"' EXIT

# A copy of the program outside its build folder keeps its options in the scratch HOME.
mkdir -p "$scratch/bin" "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
cp "$here/build/tessaro" "$scratch/bin/"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config"
export XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp &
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
