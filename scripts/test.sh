#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, then runs every test,
# a short soak of the toddler monkey (a minute of game time on each play area) and each fuzz
# target for 45 seconds from its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$jobs"
build-asan/tools/monkey/monkey --areas all --seeds 1-2 --minutes 0.5 --jobs "$jobs" --out build-asan/soak-ci
scripts/fuzz.sh 45
