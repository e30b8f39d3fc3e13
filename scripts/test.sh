#!/usr/bin/env bash
# Builds Tessaro and runs every test headless (Qt's offscreen platform): the suite in build/,
# the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/
# (any report fails it), then each fuzz target for TESSARO_FUZZ_SECONDS seconds (60 unless
# set) through fuzz/run.sh in build-fuzz/. The first failure ends the run with an error.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARO_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$(nproc)"
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"

fuzz/run.sh "${TESSARO_FUZZ_SECONDS:-60}"
