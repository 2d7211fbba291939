#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each for a bounded
# time. Any crash, hang, leak or sanitizer report fails the run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build-fuzz"
SECONDS_EACH="${LEXIQUILL_FUZZ_SECONDS:-30}"

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLEXIQUILL_UI=OFF -DLEXIQUILL_BENCH=OFF -DLEXIQUILL_FUZZ=ON >/dev/null
cmake --build "$BUILD" --target fuzz_targets -j2

# The targets rewrite their scratch files on every input; memory is faster.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

for target in fuzz_list_file fuzz_settings fuzz_import; do
    corpus="$BUILD/fuzz/corpus-$target"
    mkdir -p "$corpus"
    echo "Fuzzing $target for ${SECONDS_EACH}s"
    # -timeout: one input taking over 10 s is a hang.
    timeout $((SECONDS_EACH + 120)) "$BUILD/fuzz/$target" "$corpus" "$ROOT/fuzz/seeds" \
        -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -dict="$ROOT/fuzz/files.dict" \
        -artifact_prefix="$BUILD/fuzz/$target-" -print_final_stats=1 2>"$BUILD/fuzz/$target.log" || {
        tail -n 60 "$BUILD/fuzz/$target.log" >&2
        echo "Fuzzing $target failed; see $BUILD/fuzz/$target.log" >&2
        exit 1
    }
    grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units)" "$BUILD/fuzz/$target.log" || true
done
echo "Fuzzing found nothing."
