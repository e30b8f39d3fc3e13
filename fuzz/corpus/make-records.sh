#!/usr/bin/env bash
# Makes the seeds of the record target: recovery records that the real program (build/tessaro,
# built by scripts/build.sh) leaves when it is killed, on an Xvfb server of this script's own,
# driven with xdotool. Needs Xvfb and xdotool.
set -euo pipefail
cd "$(dirname "$0")"
program="$(cd ../.. && pwd)/build/tessaro"
[ -x "$program" ] || { echo "build the program first: scripts/build.sh" >&2; exit 1; }
rm -rf record
mkdir -p record
scratch=$(mktemp -d)
Xvfb :77 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$scratch"' EXIT
export DISPLAY=:77 QT_QPA_PLATFORM=xcb
sleep 1

# NAME [ICON]: starts the program (with ICON), runs the rest of the steps given on standard input
# as xdotool commands against its window, kills it and keeps its record as NAME.
seed() {
    local home="$scratch/$1"
    mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
    HOME="$home" XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/config" \
        XDG_STATE_HOME="$home/state" "$program" ${2:+"$2"} &
    local pid=$!
    local window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^Tessaro$' 2>/dev/null | head -1) && \
            [ -n "$window" ] && break
        sleep 0.1
    done
    sleep 1
    while read -r step; do
        # shellcheck disable=SC2086
        xdotool ${step//WINDOW/$window} </dev/null
        sleep 0.5
    done
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    cp "$(ls "$home"/state/tessaro/record-*.rec* | head -1)" "record/$1"
}

# The view's cells lie 15 view units apart from (10, 10) at the design size.
seed strokes.rec <<'STEPS'
mousemove --window WINDOW 20 20 click 1
mousemove --window WINDOW 60 45 click 1
mousemove --window WINDOW 90 90 mousedown 1 mousemove --window WINDOW 150 120 mouseup 1
STEPS
seed undone.rec <<'STEPS'
mousemove --window WINDOW 20 20 click 1
mousemove --window WINDOW 60 45 click 3
windowfocus --sync WINDOW key ctrl+z
STEPS
seed icon.rec ../../tests/fixtures/keep/no32.ico <<'STEPS'
mousemove --window WINDOW 40 40 click 1
STEPS
ls -l record
