#!/usr/bin/env bash
# Installs the Debian packages Tessaro needs to build, when missing. With "test", also the
# independent programs the tests check our files against and clang with libFuzzer for the fuzz
# targets; with "bench", what the benchmarks run and compare against. Safe to rerun.
set -euo pipefail

packages=(cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n libgtest-dev
          libjpeg62-turbo-dev zlib1g-dev libfontconfig-dev)
case "${1:-}" in
    test) packages+=(imagemagick libjpeg-turbo-progs icoutils python3 python3-pil python3-gi
                     gir1.2-gdkpixbuf-2.0 ghostscript xvfb xdotool x11-utils
                     clang libclang-rt-14-dev openbox qt6-wayland) ;;
    bench) packages+=(xvfb libx11-dev libxdamage-dev imagemagick libjpeg-turbo-progs time xdotool mtpaint) ;;
    # What scripts/release-check.sh validates, packages, checks (lintian, the manual pages with
    # man), installs and starts the program with.
    release) packages+=(desktop-file-utils appstream dpkg-dev lintian man-db xdg-utils
                        libglib2.0-bin shared-mime-info hicolor-icon-theme xvfb xdotool x11-utils
                        imagemagick util-linux
                        # scripts/check-wayland.sh and scripts/check-accessibility.sh
                        weston qt6-wayland python3-pil dbus-daemon dbus-bin at-spi2-core
                        python3-pyatspi) ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
