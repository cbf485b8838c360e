#!/usr/bin/env bash
# The installed game runs from wherever its tree is put, on its own installed data, not on the
# source tree it was built from. Arguments: the cmake program and the build folder.
set -euo pipefail
cmake=$1
build=$2

top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$top/usr" >/dev/null
[[ -x $top/usr/bin/puppy ]] || fail "no bin/puppy"
[[ -f $top/usr/share/puppy/scenes/GamePlay.json ]] || fail "no share/puppy/scenes"

# A copy of the whole tree elsewhere still finds its data, from any working folder.
mv "$top/usr" "$top/moved"
mkdir "$top/elsewhere"
cd "$top/elsewhere"
puppy="$top/moved/bin/puppy"

out=$("$puppy" play --headless --seconds 1 --save "$top/progress.db") || fail "headless play failed: $out"
grep -q 'scene "Splash"' <<<"$out" || fail "headless play never showed the splash: $out"
"$puppy" check "$top/moved/share/puppy/scenes/GamePlay.json" >/dev/null || fail "check of an installed scene failed"

# Without its installed splash it has none to start: it reads the installed scenes only.
rm "$top/moved/share/puppy/scenes/Splash.json"
if out=$("$puppy" play --headless --seconds 1 --save "$top/progress.db" 2>&1); then
  fail "played without its installed splash: $out"
fi
grep -q "$top/moved/share/puppy/scenes" <<<"$out" || fail "the refusal does not name the installed scenes: $out"

# Nor with no scenes at all: the source tree it was built from is not its data.
rm -r "$top/moved/share/puppy/scenes"
if out=$("$puppy" play --headless --seconds 1 --save "$top/progress.db" 2>&1); then
  fail "played without any installed scenes: $out"
fi
grep -q "$top/moved/share/puppy/scenes" <<<"$out" || fail "the refusal does not name the installed scenes: $out"
echo "install test: ok"
