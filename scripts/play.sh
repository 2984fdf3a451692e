#!/usr/bin/env bash
# Builds the game and runs it: in a window where there is a display, else the headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build -j "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/tinyshores "$@"
fi
out=${TMPDIR:-/tmp}/tinyshores-demo
exec build/app/tinyshores --headless --demo --out "$out" "$@"
