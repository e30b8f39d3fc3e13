#!/usr/bin/env bash
# Installs Tessaro on this Debian machine as a desktop application: installs the missing build
# packages (scripts/deps.sh), builds the program in build-release/ for the prefix /usr, makes the
# Debian package with CPack and installs it with apt (sudo when not root). Safe to rerun;
# `sudo apt-get remove tessaro` takes it away again.
# The package is signed by $TESSARO_MAINTAINER ("Name <address>"), else by the name and address
# git knows for this clone (user.name, user.email); with neither it stops, rather than make one up.
set -euo pipefail
cd "$(dirname "$0")/.."
maintainer="${TESSARO_MAINTAINER:-}"
if [ -z "$maintainer" ]; then
    name="$(git config user.name 2>/dev/null || true)"
    address="$(git config user.email 2>/dev/null || true)"
    [ -z "$name" ] || [ -z "$address" ] || maintainer="$name <$address>"
fi
if [ -z "$maintainer" ]; then
    echo "install.sh: the package needs a maintainer: TESSARO_MAINTAINER=\"Name <address>\"" \
         "$0, or git config user.name and user.email" >&2
    exit 1
fi
scripts/deps.sh
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# dpkg-shlibdeps works out the package's dependencies from the program; dpkg-buildflags gives
# Debian's flags.
dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q "install ok installed" ||
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends dpkg-dev
# With Debian's compiler and linker flags, as the package wants (dpkg-buildflags, from dpkg-dev).
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DTESSARO_TESTS=OFF -DTESSARO_DEBIAN_FLAGS=ON -DTESSARO_MAINTAINER="$maintainer" \
      -DTESSARO_HOMEPAGE_URL="${TESSARO_HOMEPAGE_URL:-}" \
      -DTESSARO_SCREENSHOT_URL="${TESSARO_SCREENSHOT_URL:-}" >/dev/null
cmake --build build-release --parallel "$(nproc)"
rm -f build-release/tessaro_*.deb
(cd build-release && cpack -G DEB >/dev/null)
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y ./build-release/tessaro_*.deb
