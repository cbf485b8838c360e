#!/usr/bin/env bash
# Runs a window test or benchmark on an X server of its own (Xvfb) with Mesa's software
# renderer and no sound device; on the desktop's display when there is no Xvfb. Exits 77
# (skipped) only when no X server can be had at all.
set -uo pipefail
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
# Under the sanitizers, no leak check here: Mesa, X and D-Bus keep allocations to the end whose
# callers (built without frame pointers, or made at run time) the leak checker cannot name.
# The window's own parts are leak-checked in the unit tests, without a display.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "$@"
fi
if [[ -n "${DISPLAY:-}" ]]; then
  exec "$@"
fi
echo "skipped: no X server (install xvfb and xauth, or run on a desktop)"
exit 77
