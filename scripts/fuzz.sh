#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer) and runs each from its seed corpus in the tree.
#   scripts/fuzz.sh                 each target for 60 seconds
#   scripts/fuzz.sh 45              each target for 45 seconds (what CI runs)
#   scripts/fuzz.sh --runs 10000000 each target for that many runs
#   FUZZ_JOBS=4                     processes per target (default 1; at most 4 on a shared machine)
#   FUZZ_TARGETS="icon_list image"  only these targets (default: all four)
# Targets: script (the runner's script parser), store (the settings file reader), icon_list
# (the promotion's icon list), image (a downloaded picture's bytes into pixels).
# New inputs found go to build-fuzz/corpus/<target> (the tree's corpus is only read); a crash
# leaves its input in build-fuzz/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
limit=(-max_total_time="${1:-60}")
if [ "${1:-}" = "--runs" ]; then limit=(-runs="${2:?--runs needs a number}"); fi
jobs="${FUZZ_JOBS:-1}"
targets=(${FUZZ_TARGETS:-script store icon_list image})
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 4 --target "${targets[@]/%/_fuzz}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
cd build-fuzz
for target in "${targets[@]}"; do
  # Longest input: a script or a store is small; a list and a picture need room to be real.
  case "$target" in
    icon_list) max_len=16384 ;;
    image) max_len=65536 ;;
    *) max_len=4096 ;;
  esac
  mkdir -p "corpus/$target"
  echo "fuzz: $target ${limit[*]}, $jobs job(s)"
  args=("${limit[@]}" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="${target}-")
  if [ "$jobs" -gt 1 ]; then args+=(-jobs="$jobs" -workers="$jobs"); fi
  if ! "./fuzz/${target}_fuzz" "${args[@]}" "corpus/$target" "../fuzz/corpus/$target" > "${target}.log" 2>&1; then
    status=1
    echo "fuzz: $target FAILED (build-fuzz/${target}.log):"
  fi
  grep -E '^stat::|^#[0-9]+ *DONE|ERROR|SUMMARY|Done [0-9]+ runs' "${target}.log" | tail -n 8 || true
done
exit $status
