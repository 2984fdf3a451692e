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
#   scripts/bench.sh window     the game in a window on a virtual display (Xvfb, software
#                               renderer): CPU at rest in the menu and the beach, resident memory
#                               through every area and after a long run (TOUR_REST seconds in
#                               each area, TOUR_ROUNDS rounds), and headless after an hour in each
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

# Start to the first frame: the game run headless to its first screenshot, seven times for the
# wall time (best and median; the CPU time beside it) and peak memory, then once under callgrind
# for the instructions of every thread.
first_frame() {
  local game=build/app/tinyshores tmp
  tmp=$(mktemp -d)
  printf 'wait 0.02\nshot first.png\n' >"$tmp/first.txt"
  for _ in 1 2 3 4 5 6 7; do
    /usr/bin/time -a -o "$tmp/times" -f "%e %U %S %M" "$game" --headless --script "$tmp/first.txt" --out "$tmp" >/dev/null
  done
  sort -n "$tmp/times" | awk '{wall[NR] = $1; cpu[NR] = $2 + $3; if ($4 > kb) kb = $4}
    END {printf "start to first frame: best %.2f s, median %.2f s wall (%d runs); CPU at the median %.2f s; peak %d KB\n",
         wall[1], wall[int((NR + 1) / 2)], NR, cpu[int((NR + 1) / 2)], kb}'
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

# The game in a window on a virtual display, with the software renderer: the CPU share of a core
# over 30 s at rest in the menu and in the beach (four characters placed), and the resident
# memory at its peak through every area; then a long run, and an hour in each area headless.
window_tour() {
  local tour=build/bench/window_tour tmp
  if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run not installed: no window figures"
    return
  fi
  tmp=$(mktemp -d)
  local x=(xvfb-run -a -s "-screen 0 1920x1200x24")
  for area in menu beach; do
    HOME=$tmp "${x[@]}" "$tour" --tour "$area" --rest 30 2>/dev/null | grep "at rest"
  done
  HOME=$tmp "${x[@]}" /usr/bin/time -o "$tmp/time" -f "%M" "$tour" --tour every --rest 10 2>/dev/null | grep -v "^peak"
  echo "window, menu and every area: peak RSS $(($(cat "$tmp/time") / 1024)) MB"
  HOME=$tmp "${x[@]}" /usr/bin/time -o "$tmp/time" -f "%M" "$tour" --tour every --rest "${TOUR_REST:-60}" \
    --rounds "${TOUR_ROUNDS:-3}" 2>/dev/null | grep -v "^peak"
  echo "window, long run: peak RSS $(($(cat "$tmp/time") / 1024)) MB"
  # An hour of play in each area, headless (drawn at each screenshot).
  {
    echo "wait 3600"; echo "shot menu.png"; echo "click PlayBtn"; echo "wait 3600"; echo "shot entrance.png"
    echo "click BeachBtn"; echo "wait 3600"; echo "shot beach.png"; echo "click ClothBtn"; echo "wait 3600"
    echo "shot wardrobe.png"; echo "click BeachBtn"; echo "wait 4"; echo "click UnderWaterBtn"; echo "wait 3600"
    echo "shot underwater.png"
  } >"$tmp/hour.txt"
  /usr/bin/time -o "$tmp/time" -f "%M %e" build/app/tinyshores --headless --script "$tmp/hour.txt" --out "$tmp" >/dev/null
  read -r kb secs <"$tmp/time"
  echo "headless, an hour in each area: peak RSS $((kb / 1024)) MB ($secs s)"
  rm -rf "$tmp"
}
if [[ -z "$only" || "$only" == window ]]; then
  window_tour
fi
