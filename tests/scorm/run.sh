#!/usr/bin/env bash
# Makes a SCORM package of each activity with the program's --make and plays
# it under a SCORM 1.2 runtime in headless Chromium (scorm.mjs).
# Usage: tests/scorm/run.sh <build folder>
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:?usage: run.sh <build folder>}" && pwd)"

cmake --build "$build" --target lexiquill -j2 >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A program folder of its own with the starter lists: a copy of the program
# open on the build folder is left alone.
mkdir -p "$work/program" "$work/packages"
cp "$build/app/lexiquill" "$work/program/"
cp -r "$root/resources/." "$work/program/"

# kind, pass mark ("" for the default, 80): a pass mark of 100 fails one
# wrong answer, a low one passes it.
plan=(wordsearch:100 crossword:100 scramble:50 studyguide:100 fillin: multiplechoice:100)
json="["
for entry in "${plan[@]}"; do
    kind="${entry%%:*}" mark="${entry#*:}"
    args=(--make Weather --activity "$kind" --seed 7 --scorm "$work/$kind.zip")
    [ -n "$mark" ] && args+=(--pass-mark "$mark")
    QT_QPA_PLATFORM=offscreen "$work/program/lexiquill" "${args[@]}" >/dev/null
    mkdir "$work/packages/$kind"
    (cd "$work/packages/$kind" && cmake -E tar xf "$work/$kind.zip")
    json+="{\"name\":\"$kind\",\"kind\":\"$kind\",\"passMark\":${mark:-80}},"
done
echo "${json%,}]" >"$work/plan.json"

cd "$here"
if [ ! -d node_modules/scorm-again ] || [ ! -d node_modules/playwright-core ]; then
    npm ci --no-audit --no-fund >/dev/null 2>&1 || npm install --no-audit --no-fund >/dev/null
fi
node scorm.mjs "$work/packages" "$work/plan.json"
