#!/usr/bin/env bash
# Runs a window test or benchmark on an X server of its own (Xvfb) with Mesa's software
# renderer and no sound device; on the desktop's display when there is no Xvfb. Exits 77
# (skipped) only when no X server can be had at all.
set -uo pipefail
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
if command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "$@"
fi
if [[ -n "${DISPLAY:-}" ]]; then
  exec "$@"
fi
echo "skipped: no X server (install xvfb and xauth, or run on a desktop)"
exit 77
