#!/usr/bin/env bash
# Instructions per build or page of the fixed cases, counted by callgrind
# (Debian package valgrind), against the counts in count_instructions.baseline
# beside this script. Instruction counts, unlike times, do not vary with the
# machine's load.
#   bash scripts/count_instructions.sh [case ...]
#   COUNT_WRITE_BASELINE=1 bash scripts/count_instructions.sh   (rewrites the baseline)
# Uses the build in $LEXIQUILL_BUILD (default build/), building the counting
# program there first.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${LEXIQUILL_BUILD:-$ROOT/build}"
BASELINE="$ROOT/scripts/count_instructions.baseline"
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }
cmake --build "$BUILD" --target lexiquill_count >/dev/null
PROGRAM="$BUILD/bench/lexiquill_count"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT

if (($#)); then
    CASES=()
    for name in "$@"; do CASES+=("$name $("$PROGRAM" | awk -v n="$name" '$1 == n { print $2 }')"); done
else
    mapfile -t CASES < <("$PROGRAM")
fi

baseline_of() {
    [ -f "$BASELINE" ] && awk -v n="$1" '$1 == n { print $2 }' "$BASELINE" || true
}

declare -A COUNTS
printf '%-28s %15s %15s %8s\n' case instructions baseline ratio
for entry in "${CASES[@]}"; do
    read -r name runs <<<"$entry"
    [ -n "${runs:-}" ] || { echo "unknown case: $name" >&2; exit 2; }
    valgrind --tool=callgrind --callgrind-out-file="$OUT/$name.out" \
        --collect-atstart=no --toggle-collect=RunMeasured \
        "$PROGRAM" "$name" "$runs" >/dev/null 2>"$OUT/$name.log" ||
        { cat "$OUT/$name.log" >&2; exit 1; }
    total=$(awk '/^summary:/ { print $2 }' "$OUT/$name.out")
    per=$((total / runs))
    COUNTS[$name]=$per
    base=$(baseline_of "$name")
    if [ -n "$base" ]; then
        ratio=$(awk -v a="$per" -v b="$base" 'BEGIN { printf "%.1f%%", 100 * a / b }')
    else
        base="-"; ratio="-"
    fi
    printf '%-28s %15s %15s %8s\n' "$name" "$per" "$base" "$ratio"
done

if [ -n "${COUNT_WRITE_BASELINE:-}" ]; then
    {
        echo "# case instructions-per-run (scripts/count_instructions.sh, RelWithDebInfo build)"
        for entry in "${CASES[@]}"; do
            read -r name _ <<<"$entry"
            echo "$name ${COUNTS[$name]}"
        done
    } >"$BASELINE"
    echo "baseline written: $BASELINE"
fi
