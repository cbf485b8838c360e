#!/usr/bin/env bash
# The browser stage: builds the game for the browser (scripts/web.sh), then plays it in Debian's
# Chromium, headless and offline, driven by puppeteer-core (tests/web/run.js): scenario files in
# the page, a session by real clicks and keys, the save across a reload.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/web.sh
node tests/web/run.js build-web
