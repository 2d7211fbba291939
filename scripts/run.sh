#!/usr/bin/env bash
# Sets up, builds and starts Lexiquill from its application folder build/app.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
cd "$ROOT/build/app"
exec ./lexiquill
