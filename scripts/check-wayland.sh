#!/usr/bin/env bash
# Checks a Tessaro program under a real Wayland compositor: Weston's headless backend, drawing
# with Pixman so that weston-screenshooter (allowed by --debug) can take pictures of its screen.
# The program runs with QT_QPA_PLATFORM=wayland and no X display, and each start has a HOME and
# XDG folders of its own; the compositor and its clients share a private runtime folder (0700,
# the user's). From the compositor's screenshots it checks that
#   - a start with no file shows a blank icon with its grid;
#   - a start with ICON shows the icon's pixels, the right way round;
#   - the window has Qt's own decorations (Weston draws none): it is a title bar taller than
#     the same window started without them, and the bar has a title and buttons on it;
#   - a second start with the same runtime and state folders ends at once, asks the compositor
#     for no window, and leaves the screen as it was.
# Weston's headless backend takes no input: drawing is checked on X.
#
#   scripts/check-wayland.sh PROGRAM ICON
#
# PROGRAM is the program to start (the installed /usr/bin/tessaro); ICON a 32 x 32 .ico whose
# left half is red (#FF0000), its top right quarter blue (#0000FF) and its bottom right quarter
# green (#00FF00). Runs as any user, root or not. With TESSARO_SHOTS naming a folder, the
# screenshots are copied there.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="${1:?usage: check-wayland.sh PROGRAM ICON}"
icon="${2:?usage: check-wayland.sh PROGRAM ICON}"
[ -x "$program" ] || { echo "wayland check: $program is not a program" >&2; exit 1; }
[ -r "$icon" ] || { echo "wayland check: cannot read $icon" >&2; exit 1; }

who="$(id -un)"
fail() { echo "wayland check ($who): $*" >&2; exit 1; }
picture() { /usr/bin/python3 "$here/screenshot.py" "$@"; }
background="#204060"

work="$(mktemp -d "${TMPDIR:-/tmp}/tessaro-wayland.XXXXXX")"
compositor=""
programs=()
cleanup() {
    for pid in "${programs[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -z "$compositor" ] || kill "$compositor" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A plain background and no panel: the window is every pixel unlike the background. No
# animations: a window fading in would show blends of its colours and the background's.
cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
background-color=0xff${background#\#}
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
EOF
mkdir -m 700 "$work/runtime"
mkdir "$work/shots"
unset DISPLAY WAYLAND_SOCKET
export XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=tessaro-check QT_QPA_PLATFORM=wayland
weston --backend=headless-backend.so --use-pixman --debug --config="$work/weston.ini" \
       --socket="$WAYLAND_DISPLAY" --width=800 --height=600 --log="$work/weston.log" 2>/dev/null &
compositor=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || { cat "$work/weston.log" >&2; fail "no Weston"; }

# Takes a picture of the compositor's screen as $work/shots/NAME.png. weston-screenshooter
# writes wayland-screenshot-DATE_TIME.png in the folder it runs in.
shoot() {
    local name=$1 taken
    rm -rf "$work/camera"
    mkdir "$work/camera"
    (cd "$work/camera" && weston-screenshooter) >/dev/null 2>&1 || fail "no screenshot"
    taken=("$work/camera"/wayland-screenshot-*.png)
    [ -f "${taken[0]}" ] || fail "weston-screenshooter wrote no picture"
    mv "${taken[0]}" "$work/shots/$name.png"
    [ -z "${TESSARO_SHOTS:-}" ] || cp "$work/shots/$name.png" "$TESSARO_SHOTS/wayland-$who-$name.png"
}

# Folders of its own for one start of the program, under $work/NAME.
folders() {
    local home="$work/$1"
    mkdir -p "$home/.config" "$home/.local/share" "$home/.local/state" "$home/.cache"
    echo "HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share"
    echo "XDG_STATE_HOME=$home/.local/state XDG_CACHE_HOME=$home/.cache"
}

# Starts the program with the folders of $1 and the rest of the line as its arguments and
# environment (VAR=value first), waits for its window to be drawn, and leaves its pid in
# $started and the screen in $work/shots/$1.png.
started=""
start() {
    local name=$1
    shift
    # shellcheck disable=SC2046
    env $(folders "$name") "$@" >"$work/$name.log" 2>&1 &
    started=$!
    programs+=("$started")
    for _ in $(seq 150); do
        [ -e "/proc/$started" ] || { cat "$work/$name.log" >&2; fail "$name: the program ended"; }
        shoot "$name"
        if picture window "$work/shots/$name.png" "$background" >/dev/null 2>&1; then
            # Drawn when two pictures in a row agree.
            [ -f "$work/shots/$name-before.png" ] &&
                picture same "$work/shots/$name-before.png" "$work/shots/$name.png" \
                    >/dev/null 2>&1 && return 0
            mv "$work/shots/$name.png" "$work/shots/$name-before.png"
        fi
        sleep 0.2
    done
    cat "$work/$name.log" >&2
    fail "$name: no window on the compositor's screen"
}

# Ends the program as a session end does and waits for its window to leave the screen.
finish() {
    local pid=$1 name=$2
    kill -TERM "$pid"
    for _ in $(seq 100); do [ -e "/proc/$pid" ] || break; sleep 0.1; done
    [ ! -e "/proc/$pid" ] || fail "$name: the program did not end"
    for _ in $(seq 50); do
        shoot gone
        picture window "$work/shots/gone.png" "$background" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "$name: the window stayed on the screen after the program ended"
}

start blank "$program"
first=$started
[ "$(readlink "/proc/$first/exe")" = "$(readlink -f "$program")" ] || fail "not $program"
picture blank "$work/shots/blank.png" >/dev/null || fail "no blank icon with its grid"
echo "wayland ($who): a blank icon with its grid"

# The second start, with the first's folders: it must end at once, before asking for a window.
# WAYLAND_DEBUG lists the requests it sends the compositor.
SECONDS=0
# shellcheck disable=SC2046
env $(folders blank) WAYLAND_DEBUG=client timeout 20 "$program" >"$work/second.log" 2>&1 ||
    fail "the second start failed ($?)"
[ "$SECONDS" -le 10 ] || fail "the second start took ${SECONDS}s to end"
grep -q 'wl_registry' "$work/second.log" || fail "the second start did not reach the compositor"
! grep -q 'get_toplevel' "$work/second.log" || fail "the second start asked for a window"
shoot second
picture same "$work/shots/blank.png" "$work/shots/second.png" >/dev/null ||
    fail "the screen changed at the second start"
echo "wayland ($who): a second start ends at once and shows no window"

finish "$first" blank

# The same window without Qt's decorations: the first one is a title bar taller.
start bare QT_WAYLAND_DISABLE_WINDOWDECORATION=1 "$program"
picture decorated "$work/shots/blank.png" "$work/shots/bare.png" "$background" >/dev/null ||
    fail "no title bar drawn by Qt's decorations"
echo "wayland ($who): Qt's decorations draw the title bar"
finish "$started" bare

start icon "$program" "$icon"
picture pattern "$work/shots/icon.png" normal >/dev/null || fail "the icon's pixels are not shown"
echo "wayland ($who): the icon named on the command line shows its pixels"
finish "$started" icon
echo "wayland ($who): passed"
