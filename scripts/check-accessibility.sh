#!/usr/bin/env bash
# Checks a Tessaro program the way a screen reader meets it: on an Xvfb server of its own
# (Qt's offscreen platform has no accessibility bridge), inside a private session bus
# (dbus-run-session) with the accessibility bus started in it by at-spi-bus-launcher, the
# program runs with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and scripts/accessibility_tree.py reads
# its tree through pyatspi. It checks that
#   - every control without text has its Italian name and a description, and the menus show
#     their Italian captions and items;
#   - "pressing" the tool "Linea" through its accessible action selects it: it is the one
#     tool checked in the tree;
#   - "pressing" the item "Flip orizzontale" of the menu "Immagine" through its accessible
#     action flips the icon named on the command line: screenshots before and after show it.
#
#   scripts/check-accessibility.sh PROGRAM ICON
#
# PROGRAM is the program to start (the installed /usr/bin/tessaro); ICON the 32 x 32 test
# pattern scripts/check-wayland.sh describes (left half red, right half blue over green).
# Runs as any user, root or not, with a HOME and XDG folders of its own for the program. With
# TESSARO_SHOTS naming a folder, the screenshots are copied there.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
who="$(id -un)"
fail() { echo "accessibility check ($who): $*" >&2; exit 1; }

if [ "${1:-}" != --in-session ]; then
    program="${1:?usage: check-accessibility.sh PROGRAM ICON}"
    icon="${2:?usage: check-accessibility.sh PROGRAM ICON}"
    [ -x "$program" ] || fail "$program is not a program"
    [ -r "$icon" ] || fail "cannot read $icon"
    work="$(mktemp -d "${TMPDIR:-/tmp}/tessaro-accessibility.XXXXXX")"
    server=""
    cleanup() {
        [ -z "$server" ] || kill "$server" 2>/dev/null || true
        wait 2>/dev/null || true
        rm -rf "$work"
    }
    trap cleanup EXIT
    trap 'exit 1' INT TERM
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 2>"$work/xvfb.log" &
    server=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    exec 3>&-
    unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
    DISPLAY=":$(cat "$work/display")" dbus-run-session -- "$0" --in-session "$program" "$icon" \
        "$work"
    exit 0
fi

# Inside the private session bus.
program=$2 icon=$3 work=$4
tree() { /usr/bin/python3 "$here/accessibility_tree.py" "$@"; }
picture() { /usr/bin/python3 "$here/screenshot.py" "$@"; }
launcher="" started=""
cleanup() {
    [ -z "$started" ] || kill "$started" 2>/dev/null || true
    [ -z "$launcher" ] || kill "$launcher" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The accessibility bus of this session: the launcher starts its own bus daemon, on which
# at-spi2-registryd is started when the program first asks for the registry.
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/launcher.log" &
launcher=$!
# Asking the bus's address before the launcher holds its name would start a second launcher.
owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 100); do owned && break; sleep 0.1; done
owned || { cat "$work/launcher.log" >&2; fail "no accessibility bus launcher"; }
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >"$work/bus" 2>&1 || true
grep -q 'unix:' "$work/bus" || { cat "$work/bus" "$work/launcher.log" >&2; fail "no accessibility bus"; }

home="$work/home"
mkdir -p "$home/.config" "$home/.local/share" "$home/.local/state" "$home/.cache"
mkdir -m 700 "$work/runtime"
env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" "$icon" >"$work/program.log" 2>&1 &
started=$!

tree names "$started" >"$work/names" || { cat "$work/program.log" >&2; fail "names"; }
sed 's/^/  /' "$work/names"
echo "accessibility ($who): every control without text has its Italian name, the menus theirs"

tree act "$started" Linea Toggle >/dev/null
tree checked "$started" Linea >/dev/null || fail "the tool pressed is not checked"
echo "accessibility ($who): the tool pressed through its action is the one checked"

# Takes a picture of the screen as $work/NAME.png.
shoot() {
    import -window root "png:$work/$1.png"
    [ -z "${TESSARO_SHOTS:-}" ] || cp "$work/$1.png" "$TESSARO_SHOTS/accessibility-$who-$1.png"
}
shoot before
picture pattern "$work/before.png" normal >/dev/null || fail "the icon is not shown"
tree act "$started" "Flip orizzontale" Press >/dev/null
flipped=""
for _ in $(seq 50); do
    shoot after
    picture pattern "$work/after.png" flipped >/dev/null 2>&1 && { flipped=yes; break; }
    sleep 0.1
done
[ -n "$flipped" ] || fail "the icon is not flipped after the menu item's action"
echo "accessibility ($who): the menu item pressed through its action flips the icon"

kill -TERM "$started"
for _ in $(seq 100); do [ -e "/proc/$started" ] || break; sleep 0.1; done
[ ! -e "/proc/$started" ] || fail "the program did not end"
started=""
echo "accessibility ($who): passed"
