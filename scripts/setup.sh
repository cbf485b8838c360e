#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when they are already there.
set -euo pipefail

packages=(
  g++-12 cmake ninja-build pkg-config
  nlohmann-json3-dev libsimdjson-dev libsqlite3-dev libgtest-dev libbenchmark-dev
  libbullet-dev libespeak-ng-dev espeak-ng-data
  libsdl2-dev libgl-dev libgl1-mesa-dri libimgui-dev libstb-dev libglm-dev fonts-dejavu-core xvfb xauth
  libx11-dev twm  # the window tests: a window unmapped by another program, and minimised by a window manager
  librecast-dev libtinygltf-dev
  clang libclang-rt-14-dev  # the fuzz programs: libFuzzer and clang's sanitizers
  python3  # the scenes' and models' generators, the include check, the reference's check
  # the browser build (scripts/web.sh): emscripten, the libraries' source packages (apt-get source
  # unpacks with dpkg-source; SQLite's amalgamation is made with tclsh), and its tests in Chromium
  emscripten dpkg-dev tcl chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# The browser tests' puppeteer comes with npm; a node installed from elsewhere brings its own.
command -v npm >/dev/null || missing+=(npm)

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' own packages, from the npm registry at the versions package-lock.json fixes;
# puppeteer drives the system's Chromium, so it downloads no browser of its own.
web_tests=$(dirname "$0")/../tests/web
if [[ ! -e $web_tests/node_modules/.package-lock.json || $web_tests/package-lock.json -nt $web_tests/node_modules/.package-lock.json ]]; then
  echo "setup: installing the browser tests' npm packages"
  (cd "$web_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
