#!/usr/bin/env bash
# Builds the libFuzzer programs (clang, in build-fuzz/) and runs each for SECONDS (default 60),
# all four at once, one process each. Seeds are made from scenes/ and tests/scenarios/; what a
# run finds new is kept in build-fuzz/corpus/<target>/ for the next run, and an input that
# breaks a reader lands in build-fuzz/findings/<target>/: keep it in fuzz/regressions/<target>/
# once it is fixed. SECONDS of 0 runs every seed, corpus and kept input once and stops.
# FUZZ_ARGS adds libFuzzer options to every run (FUZZ_ARGS=-max_len=1048576 for inputs up to 1 MB).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=build-fuzz
targets=(scene scenario query store)

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPUPPY_FUZZ=ON -DPUPPY_TESTS=OFF -DPUPPY_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-4}" --target puppy_fuzz_seeds "${targets[@]/#/fuzz_}"

rm -rf "$build/seeds"
ASAN_OPTIONS=detect_leaks=1 "$build/puppy_fuzz_seeds" "$build/seeds" >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus" "$build/findings/$t" "$build/logs" fuzz/regressions/$t
  args=(-timeout=1 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/$t/"
        -dict=fuzz/$t.dict ${FUZZ_ARGS:-})
  if ((seconds == 0)); then
    args+=(-runs=0)
  else
    args+=(-max_total_time="$seconds")
  fi
  # The first folder takes what the run finds new; seeds and kept inputs are only read.
  "$build/fuzz_$t" "${args[@]}" "$corpus" "$build/seeds/$t" fuzz/regressions/$t >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$t.log" | tail -1 | cut -d' ' -f2)
    echo "fuzz $t: ok, ${runs:-?} inputs run, corpus $(ls "$build/corpus/$t" | wc -l) files"
  else
    failed=1
    echo "fuzz $t: FAILED (see $build/logs/$t.log, input in $build/findings/$t/)"
    grep -m1 -E 'ERROR|SUMMARY|broken promise|runtime error' "$build/logs/$t.log" || true
  fi
done
exit $failed
