#!/usr/bin/env bash
# Exports lists as GIFT quiz questions and reads them back with the GIFT
# parser of npm's gift-pegjs. Usage: tests/moodle/run.sh <program file>
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$(realpath "${1:?usage: run.sh <program file>}")"

cd "$here"
if [ ! -d node_modules/gift-pegjs ]; then
    npm ci --no-audit --no-fund >/dev/null 2>&1 || npm install --no-audit --no-fund >/dev/null
fi
node check.mjs "$program" "$here/../../resources"
