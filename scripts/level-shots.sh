#!/usr/bin/env bash
# Takes a screenshot of each level (scenes/gameplay/levels/levelN.py) in the window, on an X
# server of its own with Mesa's software renderer, into docs/levels/levelN.png. Each is taken a few
# seconds into the level's opening cutscene, where it shows where the level happens and its first line.
# Usage: scripts/level-shots.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
at=${2:-2.5}
puppy="$build/puppy"
[[ -x "$puppy" ]] || { echo "level-shots: no $puppy; build first" >&2; exit 2; }
mkdir -p docs/levels
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for file in scenes/gameplay/levels/level*.py; do
  n=${file##*/level}
  n=${n%.py}
  python3 - "$work/$n.db" "$n" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID")
db.executemany("INSERT INTO prefs VALUES (?, ?)", [("Activity", int(sys.argv[2])), ("UnlockedLevel", int(sys.argv[2]))])
db.commit()
PY
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" \
    "$puppy" play --save "$work/$n.db" --scene GamePlay --seed 1 --screenshot "docs/levels/level$n.png" --at "$at"
done
