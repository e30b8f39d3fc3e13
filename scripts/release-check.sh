#!/usr/bin/env bash
# Checks Tessaro as a desktop application, for real, on this machine: validates the desktop entry
# and the AppStream metadata, builds the Debian package in build-release/, installs it with apt,
# starts the installed program on an Xvfb server of its own as root and as an ordinary user
# (nobody), opens an icon with it through `tessaro FILE` and through the desktop (`gio open`,
# `xdg-open`), then removes the package with --purge and checks that none of its files is left.
# The package passes lintian with no error and no warning, and its manual pages render without
# a warning. Installs what it needs through scripts/deps.sh release. Needs root, or sudo.
#
# The package is signed by $TESSARO_MAINTAINER ("Name <address>") when that is set; else by a
# maintainer that is plainly a test's, at the reserved domain .invalid, which never resolves:
# lintian takes it as a well-formed address, and no package made here is meant to leave the
# machine. A package for others is built with its real maintainer (see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
here="$(pwd)"
id=io.github.tessaro.Tessaro
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

scripts/deps.sh release
fail() { echo "release check: $*" >&2; exit 1; }
step() { echo "== $*"; }

scratch="$(mktemp -d)"
chmod 755 "$scratch"
server=""
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

maintainer="${TESSARO_MAINTAINER:-Release Check <release-check@tessaro.invalid>}"

step "desktop entry and AppStream metadata"
desktop-file-validate "desktop/$id.desktop"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DTESSARO_TESTS=OFF -DTESSARO_DEBIAN_FLAGS=ON -DTESSARO_MAINTAINER="$maintainer" \
      -DTESSARO_HOMEPAGE_URL="${TESSARO_HOMEPAGE_URL:-}" \
      -DTESSARO_SCREENSHOT_URL="${TESSARO_SCREENSHOT_URL:-}" >/dev/null
cmake --build build-release --parallel "$(nproc)"
appstreamcli validate --no-net "build-release/desktop/$id.metainfo.xml"

step "Debian package"
rm -f build-release/tessaro_*.deb
(cd build-release && cpack -G DEB >/dev/null)
deb="$(ls build-release/tessaro_*.deb)"
dpkg-deb -c "$deb" >"$scratch/contents"
! grep -q TessaroBuildFolder "$scratch/contents" || fail "the package holds the build-folder marker"
[[ "$(dpkg-deb -f "$deb" Depends)" == *libqt6widgets6* ]] || fail "no Qt in the package's Depends"
[[ "$(dpkg-deb -f "$deb" Recommends)" == *xdg-utils* ]] || fail "xdg-utils not recommended"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "the package's maintainer"

step "lintian"
# Informational tags are shown and allowed (README.md lists them, with the reason for each).
lintian --display-info --fail-on error,warning "$deb" || fail "lintian reports errors or warnings"
echo "lintian: no error, no warning"

step "install with apt"
export DEBIAN_FRONTEND=noninteractive
# An earlier install of the same version would stay in place of the package just built.
if dpkg-query -W -f='${Status}' tessaro 2>/dev/null | grep -q "install ok installed"; then
    $sudo apt-get remove --purge -y -qq tessaro >/dev/null
fi
$sudo apt-get install -y -qq --no-install-recommends "./$deb" >/dev/null
dpkg-query -L tessaro | while read -r path; do [ -d "$path" ] || echo "$path"; done >"$scratch/files"
for file in /usr/bin/tessaro "/usr/share/applications/$id.desktop" \
            "/usr/share/metainfo/$id.metainfo.xml" /usr/share/tessaro/guida/index.html \
            /usr/share/doc/tessaro/copyright /usr/share/doc/tessaro/changelog.gz \
            /usr/share/man/man1/tessaro.1.gz /usr/share/man/it/man1/tessaro.1.gz; do
    grep -qx "$file" "$scratch/files" || fail "$file is not in the package"
done
# The manual pages, English and Italian, render with no warning from man or groff.
for page in /usr/share/man/man1/tessaro.1.gz /usr/share/man/it/man1/tessaro.1.gz; do
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>"$scratch/man-warnings" >/dev/null ||
        fail "man cannot render $page"
    [ ! -s "$scratch/man-warnings" ] || { cat "$scratch/man-warnings" >&2; fail "$page: warnings"; }
done
[ "$(man -w tessaro)" = /usr/share/man/man1/tessaro.1.gz ] || fail "man does not find tessaro(1)"
# The printing module, where the installed program looks for it (src/qt/platform/PrintCommand.h).
grep -qE '^/usr/lib/([^/]+/)?tessaro/libtessaro_print\.so$' "$scratch/files" ||
    fail "the printing module is not in the package"
for size in 16 22 24 32 48 64 128 256; do
    file="/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ "$(identify -format '%m %w %h' "$file")" = "PNG $size $size" ] || fail "$file"
done
for picture in $(grep -o 'src="[^"]*"' /usr/share/tessaro/guida/index.html | cut -d'"' -f2); do
    [ -f "/usr/share/tessaro/guida/$picture" ] || fail "the guide's $picture is not installed"
done
desktop-file-validate "/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml"
[ ! -e /usr/bin/TessaroBuildFolder ] || fail "the build-folder marker is installed"

step "an Xvfb server of our own"
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp &
server=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$scratch/display")"
exec 3>&-

# A 32 x 32 icon in pure red, by ImageMagick, under a name with a blank and an accent.
icon="$scratch/icona rossa è.ico"
convert -size 32x32 xc:'#FF0000' "ICO:$icon"
chmod 644 "$icon"

# Runs the rest of the line as `who` (root or nobody) with a HOME and XDG folders of its own.
as() {
    local who=$1
    shift
    local home="$scratch/home-$who"
    if [ "$who" = root ]; then
        env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
            XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" "$@"
    else
        setpriv --reuid=65534 --regid=65534 --clear-groups \
            env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
            XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" "$@"
    fi
}

# Waits for Tessaro's window, checks that it shows the red icon and that the program keeps its
# options in the user's file, then ends the program as a session end does.
check_window() {
    local who=$1 how=$2 window="" pid=""
    for _ in $(seq 300); do
        window="$(xdotool search --onlyvisible --name '^Tessaro$' 2>/dev/null | head -1 || true)"
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "$who, $how: no Tessaro window"
    pid="$(xdotool getwindowpid "$window")"
    [ "$(readlink "/proc/$pid/exe")" = /usr/bin/tessaro ] || fail "$who, $how: not /usr/bin/tessaro"
    [ "$(stat -c %u "/proc/$pid")" = "$(id -u "$who")" ] || fail "$who, $how: another user's program"
    [[ "$(xprop -id "$window" _NET_WM_ICON)" == *=* ]] || fail "$who, $how: no window icon"
    sleep 0.5
    local red
    red="$(import -window "$window" png:- | convert png:- -depth 8 txt:- | grep -c '#FF0000 ' || true)"
    [ "$red" -gt 20000 ] || fail "$who, $how: the icon is not shown ($red red pixels)"
    kill -TERM "$pid"
    for _ in $(seq 100); do [ -e "/proc/$pid" ] || break; sleep 0.1; done
    [ ! -e "/proc/$pid" ] || fail "$who, $how: the program did not end"
    [ -f "$scratch/home-$who/.config/tessaro/Tessaro.ini" ] || fail "$who, $how: no options file"
    [ ! -e /usr/bin/Tessaro.ini ] || fail "$who, $how: options written beside the program"
    echo "$who, $how: the window shows the icon"
}

for who in root nobody; do
    step "the installed program as $who"
    home="$scratch/home-$who"
    mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/runtime"
    chmod 700 "$home/runtime"
    [ "$who" = root ] || chown -R 65534:65534 "$home"

    default="$(as "$who" xdg-mime query default image/vnd.microsoft.icon)"
    [ "$default" = "$id.desktop" ] || fail "$who: the default for icons is '$default'"

    as "$who" /usr/bin/tessaro "$icon" &
    launcher=$!
    check_window "$who" "tessaro FILE"
    wait "$launcher" || true
    as "$who" gio open "$icon" &
    launcher=$!
    check_window "$who" "gio open FILE"
    wait "$launcher" || true
    as "$who" xdg-open "$icon" &
    launcher=$!
    check_window "$who" "xdg-open FILE"
    wait "$launcher" || true
done

# Under Weston's headless compositor, and as a screen reader reads it: the checks and a test
# pattern (left half red, right half blue over green) where nobody can read them.
mkdir "$scratch/checks"
cp scripts/check-wayland.sh scripts/check-accessibility.sh scripts/screenshot.py \
   scripts/accessibility_tree.py "$scratch/checks/"
pattern="$scratch/checks/a tre colori.ico"
convert -size 32x32 xc:'#FF0000' -fill '#0000FF' -draw 'rectangle 16,0 31,15' \
        -fill '#00FF00' -draw 'rectangle 16,16 31,31' "ICO:$pattern"
chmod -R a+rX "$scratch/checks"
for who in root nobody; do
    step "the installed program under Wayland and through the accessibility bus as $who"
    as "$who" "$scratch/checks/check-wayland.sh" /usr/bin/tessaro "$pattern"
    as "$who" "$scratch/checks/check-accessibility.sh" /usr/bin/tessaro "$pattern"
done

step "remove with apt --purge"
$sudo apt-get remove --purge -y -qq tessaro >/dev/null
left=0
while read -r file; do
    if [ -e "$file" ]; then echo "left: $file" >&2; left=1; fi
done <"$scratch/files"
for folder in /usr/share/doc/tessaro /usr/share/tessaro; do
    [ -e "$folder" ] && { echo "left: $folder" >&2; left=1; }
done
[ "$left" -eq 0 ] || fail "files of the package are left"
echo "release check passed"
