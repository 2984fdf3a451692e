#!/usr/bin/env bash
# The long soak: the toddler monkey on the sanitizer build, an hour of game time on each play
# area by default (six seeds of ten minutes), four runs at a time.
#   SOAK_SEEDS=1-6 SOAK_MINUTES=10 SOAK_JOBS=4 scripts/soak.sh
# Prints the game minutes spent on each screen and every failure with its seed and the line
# that replays it; failing runs keep their script and dumps under build-asan/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "${SOAK_JOBS:-4}" --target monkey
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec build-asan/tools/monkey/monkey --areas all --seeds "${SOAK_SEEDS:-1-6}" --minutes "${SOAK_MINUTES:-10}" \
  --jobs "${SOAK_JOBS:-4}" --out build-asan/soak
