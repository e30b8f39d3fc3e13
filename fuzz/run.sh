#!/usr/bin/env bash
# Builds the fuzz targets in build-fuzz/ with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS seconds (60 unless given), from the
# seeds in fuzz/corpus/, the inputs in fuzz/regressions/ and what earlier runs found
# (build-fuzz/corpus/). An input that makes a target fail is kept in build-fuzz/artifacts/ and
# fails the script; commit it under fuzz/regressions/<target>/. Usage:
#   fuzz/run.sh [SECONDS] [TARGET...]     TARGET: ico, ini, bmp, gif, jpeg, record, loader (all
#                                         unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(ico ini bmp gif jpeg record loader)

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTESSARO_FUZZ=ON -DTESSARO_TESTS=OFF >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
# The INI target writes a file per input; memory is quicker for that than a disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
failed=()
for target in "${targets[@]}"; do
    found="build-fuzz/corpus/$target"
    artifacts="build-fuzz/artifacts/$target"
    mkdir -p "$found" "$artifacts"
    # The loader reads icons too; the readers' own targets start from the loader's seeds too.
    seeds=("$target")
    [ "$target" = loader ] && seeds+=(ico)
    case "$target" in bmp | gif | jpeg) seeds+=(loader) ;; esac
    corpora=("$found")
    for seed in "${seeds[@]}"; do
        for folder in "fuzz/corpus/$seed" "fuzz/regressions/$seed"; do
            if [ -d "$folder" ]; then corpora+=("$folder"); fi
        done
    done
    options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 -print_final_stats=1
             -artifact_prefix="$artifacts/")
    [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
    # The readers' own bounds: a file costs at most seconds, and memory in proportion to the
    # picture it declares within the readers' 128 MB.
    case "$target" in bmp | gif | jpeg) options+=(-timeout=10 -malloc_limit_mb=256) ;; esac
    log="build-fuzz/fuzz_$target.log"
    if "build-fuzz/fuzz/fuzz_$target" "${options[@]}" "${corpora[@]}" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz_$target: ${runs:-?} inputs in ${seconds} s, no failure"
    else
        echo "fuzz_$target FAILED; the end of $log:"
        grep -v '^#[0-9]' "$log" | tail -40
        failed+=("$target")
    fi
done
[ ${#failed[@]} -eq 0 ] || { echo "Fuzz targets that failed: ${failed[*]}"; exit 1; }
