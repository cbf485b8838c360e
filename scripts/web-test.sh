#!/usr/bin/env bash
# The browser stage: builds the game for the browser (scripts/web.sh) and its unit tests, runs
# those under Node, then plays the page in Debian's Chromium, headless and offline, driven by
# puppeteer-core (tests/web/run.js): scenario files in the page, a session by real clicks, keys
# and fingers, the save across a reload.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/web.sh
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --build build-web/cmake -j "${WEB_JOBS:-$(nproc)}"
ctest --test-dir build-web/cmake --output-on-failure
node tests/web/run.js build-web
