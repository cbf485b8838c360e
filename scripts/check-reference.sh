#!/usr/bin/env bash
# Fails when docs/reference.md is not what the program's own tables print.
# Usage: scripts/check-reference.sh PUPPY
set -euo pipefail
cd "$(dirname "$0")/.."
if ! "$1" describe | diff -u docs/reference.md -; then
  echo "docs/reference.md is stale: write it again with $1 describe > docs/reference.md, and commit it" >&2
  exit 1
fi
