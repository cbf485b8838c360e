#!/usr/bin/env bash
# Sets up, builds and runs the game: headless for now, 5 s of play printing scene changes and
# log lines. Extra arguments go to `puppy play` (--save PATH, --scene NAME, --seed N); play starts
# at the splash unless told otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target puppy
exec build/puppy play --headless --seconds 5 "$@"
