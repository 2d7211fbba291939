#!/usr/bin/env bash
# Opens the generated pages of every activity kind in headless Chromium and
# checks what a student meets. Usage: tests/browser/run.sh <build folder>
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:?usage: run.sh <build folder>}" && pwd)"

cmake --build "$build" --target page_samples -j2 >/dev/null
pages="$build/browser-pages"
"$build/tests/page_samples" "$pages"

cd "$here"
if [ ! -d node_modules/playwright-core ]; then
    npm ci --no-audit --no-fund >/dev/null 2>&1 || npm install --no-audit --no-fund >/dev/null
fi
mkdir -p artifacts
node check.mjs "$pages" "$here/artifacts"
