#!/usr/bin/env bash
# Plays the interactive page (play.htm) of every sample activity in headless
# Chromium. Usage: tests/browser/play.sh <build folder>
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:?usage: play.sh <build folder>}" && pwd)"

cmake --build "$build" --target page_samples -j2 >/dev/null
pages="$build/browser-play"
rm -rf "$pages"
"$build/tests/page_samples" "$pages"

cd "$here"
if [ ! -d node_modules/playwright-core ] || [ ! -d node_modules/axe-core ]; then
    npm ci --no-audit --no-fund >/dev/null 2>&1 || npm install --no-audit --no-fund >/dev/null
fi
mkdir -p artifacts
node play.mjs "$pages" "$here/artifacts"
# One screenshot of each activity in play stays with the build's other screenshots.
mkdir -p "$build/screenshots/play"
cp artifacts/play-*.png "$build/screenshots/play/" 2>/dev/null || true
# The study guide and both quizzes from lists in six other alphabets.
mkdir -p "$build/screenshots/scripts"
node scripts.mjs "$build/app/lexiquill" "$here/../../resources" "$here/../data/scripts" \
    "$build/screenshots/scripts"
