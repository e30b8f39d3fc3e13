#!/usr/bin/env bash
# Builds Tessaro and starts it; an optional file path is handed to the program.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/build.sh"
exec "$here/build/tessaro" "$@"
