#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (index.html, page.js, puppy.js, puppy.wasm,
# puppy.data), with the libraries built for wasm from Debian's source packages first
# (scripts/web-libs.sh; kept in build-web/libs and built again only when their version changes).
#   scripts/web.sh                 build
#   scripts/web.sh --serve [PORT]  build, then serve it on http://127.0.0.1:PORT/ (8080)
#   scripts/web.sh --serve-lan [PORT]
#                                  the same on this machine's address, for a phone or another
#                                  computer on the same network
set -euo pipefail
cd "$(dirname "$0")/.."

serve=""
port=8080
case "${1:-}" in
  --serve) serve=local ;;
  --serve-lan) serve=lan ;;
  "") ;;
  *) echo "usage: scripts/web.sh [--serve | --serve-lan] [PORT]" >&2; exit 2 ;;
esac
[[ -n ${2:-} ]] && port=$2

bash scripts/setup.sh
# emcc's own tools need Debian's JavaScript modules, which a node from elsewhere does not see.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

out=build-web
bash scripts/web-libs.sh "$out"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset web "${launcher[@]}" >/dev/null
cmake --build "$out/cmake" -j "${WEB_JOBS:-$(nproc)}" --target puppy
for f in puppy.js puppy.wasm puppy.data; do cp "$out/cmake/$f" "$out/$f.new" && mv "$out/$f.new" "$out/$f"; done
cp platform/window/web/index.html platform/window/web/page.js "$out/"
echo "web: the game is in $out/ ($(du -ch "$out"/puppy.* | tail -1 | cut -f1) to download before gzip)"

case "$serve" in
  local) bind=127.0.0.1; shown=127.0.0.1 ;;
  lan) bind=0.0.0.0; shown=$(hostname -I 2>/dev/null | awk '{ print $1 }') ;;
  *) exit 0 ;;
esac
echo "web: serving on http://${shown:-this machine}:$port/ (Ctrl-C stops)"
exec python3 -m http.server --bind "$bind" --directory "$out" "$port"
