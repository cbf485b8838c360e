#!/usr/bin/env bash
# Sets up, builds and plays the game in a window, from the splash. Extra arguments go to
# `puppy play` (--save PATH, --scene NAME, --seed N, --size WxH, --screenshot FILE --at S;
# --headless --seconds S plays without a window).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target puppy
exec build/puppy play "$@"
