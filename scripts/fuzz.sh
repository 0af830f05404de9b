#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang, ASan and UBSan (in
# build-fuzz/) and runs each for SECONDS over its seed corpus; new inputs are
# kept in build-fuzz/corpus/NAME, crashing ones in build-fuzz/artifacts/.
# Usage: scripts/fuzz.sh [SECONDS [NAME...]]   (default 60 seconds, every harness)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${HC_JOBS:-$(nproc)}
seconds=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))
build=$root/build-fuzz

"$root/scripts/setup.sh" "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DHC_FUZZ=ON -DHC_BENCH=OFF -DHC_WERROR=ON
cmake -B "$build" -DHC_WERROR=ON >/dev/null  # a tree configured before keeps its cache
echo "== build $build" >&2
cmake --build "$build" -j "$jobs" --target fuzzers

names=("$@")
if ((${#names[@]} == 0)); then
  for dir in "$root"/tests/fuzz/corpus/*/; do names+=("$(basename "$dir")"); done
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/artifacts"
for name in "${names[@]}"; do
  mkdir -p "$build/corpus/$name"
  log=$build/fuzz-$name.log
  echo "== fuzz $name for ${seconds}s" >&2
  # Leaks are left to the corpus replays in build-asan: the GL driver keeps
  # blocks across inputs, which would make libFuzzer scan for leaks after each.
  if ! "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -detect_leaks=0 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
      "$build/corpus/$name" "$root/tests/fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz: $name failed; the input is in $build/artifacts/" >&2
    exit 1
  fi
  grep -h "stat::number_of_executed_units" "$log" | sed "s/^/$name: /" >&2
done
