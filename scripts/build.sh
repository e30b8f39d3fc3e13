#!/usr/bin/env bash
# Configures and builds Tessaro and its tests in build/. Safe to rerun.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)"
