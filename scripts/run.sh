#!/usr/bin/env bash
# Builds Tessaro and starts it; an optional file path is handed to the program. Only what the
# program needs to run is built: the program, the printing module it loads beside itself and the
# build folder's marker (written when CMake configures). scripts/build.sh builds the tests too.
# The working folder stays the caller's, so a relative file path still names the same file.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
# The same configuration as scripts/build.sh, so the two share build/.
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build" --parallel "$(nproc)" --target tessaro tessaro_print
exec "$here/build/tessaro" "$@"
