#!/usr/bin/env bash
# Sets up, builds and runs every test: unit and screen tests, the browser test
# of the generated pages, and a bounded fuzz run of the file readers.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
cd "$ROOT/build"
ctest --output-on-failure -j2
if [ -x "$ROOT/fuzz/run.sh" ] || [ -f "$ROOT/fuzz/run.sh" ]; then
    bash "$ROOT/fuzz/run.sh"
fi
