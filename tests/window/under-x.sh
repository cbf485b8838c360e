#!/usr/bin/env bash
# Runs a window test or benchmark on an X server of its own (Xvfb) with Mesa's software
# renderer and no sound device; on the desktop's display when there is no Xvfb. Exits 77
# (skipped) only when no X server can be had at all. Listing a test program's cases
# (--gtest_list_tests) needs no server.
set -uo pipefail
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
# Under the sanitizers, no leak check here: Mesa, X and D-Bus keep allocations to the end whose
# callers (built without frame pointers, or made at run time) the leak checker cannot name.
# The window's own parts are leak-checked in the unit tests, without a display.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for arg in "$@"; do
  [[ $arg == --gtest_list_tests ]] && exec "$@"
done
if command -v Xvfb >/dev/null; then
  # The server picks a free display itself and writes its number (-displayfd): runs side by
  # side, one per test case, never race for one.
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$number" 2>/dev/null &
  server=$!
  for _ in $(seq 200); do
    [[ -s $number ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  display=$(head -n1 "$number")
  rm -f "$number"
  if [[ -z $display ]]; then
    kill "$server" 2>/dev/null
    echo "Xvfb did not start"
    exit 1
  fi
  DISPLAY=:$display "$@"
  status=$?
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  exit $status
fi
if [[ -n "${DISPLAY:-}" ]]; then
  exec "$@"
fi
echo "skipped: no X server (install xvfb, or run on a desktop)"
exit 77
