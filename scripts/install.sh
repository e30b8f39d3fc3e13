#!/usr/bin/env bash
# Installs Tessaro on this Debian machine as a desktop application: installs the missing build
# packages (scripts/deps.sh), builds the program in build-release/ for the prefix /usr, makes the
# Debian package with CPack and installs it with apt (sudo when not root). Safe to rerun;
# `sudo apt-get remove tessaro` takes it away again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# dpkg-shlibdeps works out the package's dependencies from the program.
dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q "install ok installed" ||
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends dpkg-dev
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DTESSARO_TESTS=OFF >/dev/null
cmake --build build-release --parallel "$(nproc)"
rm -f build-release/tessaro_*.deb
(cd build-release && cpack -G DEB >/dev/null)
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y ./build-release/tessaro_*.deb
