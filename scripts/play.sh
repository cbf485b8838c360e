#!/usr/bin/env bash
# Sets up, builds and runs the game: headless for now, 5 s of play printing scene changes and
# log lines. Extra arguments go to `puppy play` (--save PATH, --scene NAME, --seed N). Until the
# front-end scenes exist, play starts in the gameplay scene unless told otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target puppy
scene=(--scene GamePlay)
[[ -f scenes/Splash.json || " $* " == *" --scene "* ]] && scene=()
exec build/puppy play --headless --seconds 5 "${scene[@]}" "$@"
