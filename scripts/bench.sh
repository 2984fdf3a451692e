#!/usr/bin/env bash
# Builds the release preset and runs the benchmarks. Instructions per frame are counted with
# callgrind where valgrind is installed: two runs of different frame counts, the difference
# divided by the extra frames, so that building the scene drops out; the check of the counts
# (`report`) is left out of the count.
#   scripts/bench.sh            everything
#   scripts/bench.sh peer       the peer workload only
#   scripts/bench.sh startup    start-up: its pieces, and the game run to its first frame
#   scripts/bench.sh render     real scenes drawn by the software renderer, per area and size
#   scripts/bench.sh reactions  every scenery reaction of an area at once, updated and drawn
#   scripts/bench.sh living     the beach with every living prop running: a game frame and a drawn one
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-6}"
b=build/bench
only="${1:-}"

# Instructions per frame of `prog --frames=N args...` between `lo` and `hi` frames.
per_frame() {
  local prog=$1 lo=$2 hi=$3
  shift 3
  if ! command -v valgrind >/dev/null; then
    echo "valgrind not installed: no instruction counts"
    return
  fi
  local tmp
  tmp=$(mktemp -d)
  local counts=()
  for n in "$lo" "$hi"; do
    valgrind --tool=callgrind --toggle-collect='*report*' --collect-atstart=yes --callgrind-out-file="$tmp/cg.$n" "$prog" --frames="$n" "$@" >/dev/null 2>"$tmp/log.$n"
    counts+=("$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$tmp/log.$n")")
  done
  rm -rf "$tmp"
  echo "$(basename "$prog") $*: $(((counts[1] - counts[0]) / (hi - lo))) instructions per frame"
}

if [[ -z "$only" || "$only" == peer ]]; then
  "$b/peer_bench" --benchmark_min_time=0.5
  per_frame "$b/peer_bench" 200 1200 --mode=full
  per_frame "$b/peer_bench" 200 1200 --mode=empty
fi
if [[ -z "$only" || "$only" == engine ]]; then
  "$b/engine_bench" --benchmark_min_time=0.5
fi

# Start to the first frame: the game run headless to its first screenshot, three times for the
# wall time and peak memory, then once under callgrind for the instructions of every thread.
first_frame() {
  local game=build/app/tinyshores tmp
  tmp=$(mktemp -d)
  printf 'wait 0.02\nshot first.png\n' >"$tmp/first.txt"
  for _ in 1 2 3; do
    /usr/bin/time -o "$tmp/time" -f "%e s wall, %M KB peak" "$game" --headless --script "$tmp/first.txt" --out "$tmp" >/dev/null
    echo "start to first frame: $(cat "$tmp/time")"
  done
  if command -v valgrind >/dev/null; then
    valgrind --tool=callgrind --callgrind-out-file="$tmp/cg" "$game" --headless --script "$tmp/first.txt" --out "$tmp" \
      >/dev/null 2>"$tmp/log"
    echo "start to first frame: $(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$tmp/log") instructions"
  fi
  rm -rf "$tmp"
}
if [[ -z "$only" || "$only" == startup ]]; then
  "$b/startup_bench" --benchmark_min_time=0.5
  first_frame
fi

# Drawn frames of the real scenes: times, then instructions per frame counted in the frame alone.
render_frames() {
  "$b/render_bench" --benchmark_filter=BM_Scene --benchmark_min_time=0.5
  command -v valgrind >/dev/null || return 0
  local tmp area size
  tmp=$(mktemp -d)
  for area in menu entrance beach underwater; do
    for size in 1200x800 1920x1080; do
      RENDER_BENCH_FRAMES=60 valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measured_frame*' \
        --callgrind-out-file="$tmp/cg" "$b/render_bench" --benchmark_filter="BM_Scene/$area/$size" >/dev/null 2>"$tmp/log"
      echo "$area $size: $(($(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$tmp/log") / 60)) instructions per frame"
    done
  done
  rm -rf "$tmp"
}
if [[ -z "$only" || "$only" == render ]]; then
  render_frames
fi

# Every scenery reaction of an area at once: the update alone and the frame drawn at 1200 x 800,
# then instructions per frame counted in the frame alone.
reaction_frames() {
  "$b/reactions_bench" --benchmark_min_time=0.5
  command -v valgrind >/dev/null || return 0
  local tmp area kind
  tmp=$(mktemp -d)
  for area in entrance wardrobe beach underwater; do
    for kind in Update Drawn; do
      REACTIONS_BENCH_FRAMES=60 valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measured_frame*' \
        --callgrind-out-file="$tmp/cg" "$b/reactions_bench" --benchmark_filter="BM_Reactions$kind/$area/" >/dev/null 2>"$tmp/log"
      echo "reactions $kind $area: $(($(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$tmp/log") / 60)) instructions per frame"
    done
  done
  rm -rf "$tmp"
}
if [[ -z "$only" || "$only" == reactions ]]; then
  reaction_frames
fi

# The beach with every living prop running at once: a game frame, and a frame drawn at 1200x800.
living_frames() {
  "$b/living_bench" --benchmark_min_time=0.5
  command -v valgrind >/dev/null || return 0
  local tmp what frames
  tmp=$(mktemp -d)
  for what in Update:measured_update:300 Render/bay:measured_frame:60 Render/stage:measured_frame:60 \
    Render/shower:measured_frame:60; do
    IFS=: read -r name fn frames <<<"$what"
    LIVING_BENCH_FRAMES=$frames valgrind --tool=callgrind --collect-atstart=no --toggle-collect="*$fn*" \
      --callgrind-out-file="$tmp/cg" "$b/living_bench" --benchmark_filter="BM_LivingBeach$name" >/dev/null 2>"$tmp/log"
    echo "living beach $name: $(($(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$tmp/log") / frames)) instructions per frame"
  done
  rm -rf "$tmp"
}
if [[ -z "$only" || "$only" == living ]]; then
  living_frames
fi
