#!/usr/bin/env bash
# Soaks the whole game under AddressSanitizer: MINUTES of game time (default 60) of random play
# through every scene, as fast as the frames run. Fails on a fault in the log, a sanitizer
# report, anything an unloaded scene leaves behind, or the heap in use growing after every scene
# was visited (within the first minute). Extra arguments go to `puppy soak` (--seed N, --save PATH). The log is kept in
# build-asan/soak.log.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes="${1:-60}"
shift || true

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPUPPY_SANITIZE=ON -DPUPPY_BENCH=OFF
cmake --build build-asan -j 4 --target puppy

# A small quarantine (freed memory held back to catch a late use): the default 256 MiB one
# fills for hours of game time and keeps the soak's resident memory large. 1 MiB still covers
# the frees of the last few frames.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
log=build-asan/soak.log
status=0
build-asan/puppy soak --minutes "$minutes" "$@" 2>&1 | tee "$log" || status=$?
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$log"; then
    echo "soak: sanitizer report in $log" >&2
    status=1
fi
exit "$status"
