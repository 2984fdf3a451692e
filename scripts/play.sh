#!/usr/bin/env bash
# Builds the game and runs it: in a window where there is a display, else the headless demo.
# The promotion server serves the sample promotion (content/promo) and the house ads
# (content/ads) on a free local port for as long as the game runs, and the game is pointed at it.
# Without the server the game plays on without promotion and ads.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build -j "$(nproc)"

promo=()
server_out=$(mktemp)
build/tools/promo-server/promo-server --folder content/promo --ads-folder content/ads --port 0 >"$server_out" 2>&1 &
server_pid=$!
stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  rm -f "$server_out"
}
trap stop_server EXIT
for _ in $(seq 50); do
  grep -q '^listening on ' "$server_out" && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if address=$(sed -n 's/^listening on //p' "$server_out") && [ -n "$address" ]; then
  promo=(--promo-url "$address/icon-ads.json" --image-ad-url "$address" --ad-server "$address")
else
  echo "play: the promotion server did not start; playing without promotion and ads" >&2
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  build/app/tinyshores "${promo[@]}" "$@"
  exit
fi
out=${TMPDIR:-/tmp}/tinyshores-demo
build/app/tinyshores --headless --demo --out "$out" "${promo[@]}" "$@"
