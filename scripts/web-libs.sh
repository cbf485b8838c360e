#!/usr/bin/env bash
# Builds the libraries the game links, for WebAssembly, from Debian's own source packages, into
# build-web/libs/prefix. Each is fetched with `apt-get source` through a source list derived from
# this machine's Debian entries (kept in build-web/libs/apt, the system's own apt setup untouched),
# and built again only when its source version changes.
# Usage: scripts/web-libs.sh BUILD_DIR   (BUILD_DIR: build-web)
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m "${1:-build-web}")/libs
prefix=$out/prefix
apt_dir=$out/apt
src_dir=$out/src
jobs=${WEB_JOBS:-$(nproc)}
mkdir -p "$prefix"/{include,lib/pkgconfig} "$apt_dir"/{sources.list.d,lists/partial,cache/archives/partial} "$src_dir"

# The deb entries of this machine's Debian archives, as deb-src entries: the same mirrors,
# suites and keys. Both the deb822 form (*.sources) and the one-line form are read.
derive_sources() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e $f ]] || continue
    awk '
      function flush() {
        if (uris ~ /debian\.org/ && types ~ /(^|[ \t])deb([ \t]|$)/) { print "Types: deb-src"; printf "%s\n", body }
        body = ""; types = ""; uris = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { types = substr($0, 7); next }
      /^URIs:/ { uris = $0 }
      { body = body $0 "\n" }
      END { flush() }' "$f"
  done >"$apt_dir/sources.list.d/debian-src.sources"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -e $f ]] || continue
    awk '$1 == "deb" && /debian\.org/ { $1 = "deb-src"; print }' "$f"
  done >"$apt_dir/sources.list.d/debian-src.list"
  if [[ ! -s $apt_dir/sources.list.d/debian-src.sources && ! -s $apt_dir/sources.list.d/debian-src.list ]]; then
    echo "web-libs: this machine lists no Debian archive to take source packages from" >&2
    exit 1
  fi
}

apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")

# Refreshed once a day at most: the versions it lists decide what is rebuilt.
if [[ -z $(find "$apt_dir/lists" -name '*Sources*' -mmin -1440 2>/dev/null | head -1) ]]; then
  derive_sources
  apt-get "${apt_opts[@]}" -qq update
fi

source_version() { apt-cache "${apt_opts[@]}" showsrc "$1" | awk '/^Version:/ { print $2; exit }'; }

# Unpacks package $1 (at the version the archive serves) and prints its folder.
unpack() {
  local pkg=$1 version
  version=$(source_version "$pkg")
  [[ -n $version ]] || { echo "web-libs: no source package $pkg" >&2; exit 1; }
  local dir=$src_dir/$pkg-$version
  if [[ ! -f $dir/.unpacked ]]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get "${apt_opts[@]}" -qq source "$pkg=$version" >/dev/null 2>&1)
    local tree
    tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1)
    mv "$tree" "$dir/tree"
    touch "$dir/.unpacked"
  fi
  echo "$dir/tree"
}

# Runs "build_$1 SOURCE_TREE" unless the installed build is of the same source version.
library() {
  local pkg=$1 version stamp=$prefix/.built-$1
  version=$(source_version "$pkg")
  if [[ -f $stamp && $(cat "$stamp") == "$version" ]]; then return; fi
  echo "web-libs: building $pkg $version for wasm"
  local tree
  tree=$(unpack "$pkg")
  "build_${pkg//[-.]/_}" "$tree" >"$out/$pkg.log" 2>&1 || { echo "web-libs: $pkg failed, see $out/$pkg.log" >&2; exit 1; }
  echo "$version" >"$stamp"
}

# cmake_lib TREE NAME CMAKE_OPTIONS...; $target, when set, builds that target only.
cmake_lib() {
  local tree=$1 name=$2
  shift 2
  rm -rf "$out/build-$name"
  emcmake cmake -S "$tree" -B "$out/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="-fexceptions" -DCMAKE_CXX_FLAGS="-fexceptions" "$@"
  cmake --build "$out/build-$name" -j "$jobs" ${target:+--target "$target"}
  cmake --install "$out/build-$name"
}

build_libsdl2() {
  cmake_lib "$1" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_bullet() {
  cmake_lib "$1" bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DENABLE_VHACD=OFF -DINSTALL_LIBS=ON -DBUILD_SHARED_LIBS=OFF \
    -DINCLUDE_INSTALL_DIR:STRING=include/bullet -DLIB_DESTINATION:STRING=lib -DPKGCONFIG_INSTALL_PREFIX="lib/pkgconfig/"
}

build_recastnavigation() {
  cmake_lib "$1" recast -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}

build_simdjson() {
  cmake_lib "$1" simdjson -DSIMDJSON_IMPLEMENTATION=fallback -DSIMDJSON_ENABLE_THREADS=OFF -DSIMDJSON_DEVELOPER_MODE=OFF \
    -DBUILD_SHARED_LIBS=OFF
}

build_googletest() {
  cmake_lib "$1" googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON
}

build_nlohmann_json3() {
  cmake_lib "$1" nlohmann -DJSON_BuildTests=OFF
}

build_tinygltf() {
  # Debian's build adds its tests whatever is asked; the library alone is built.
  target=TinyGLTF cmake_lib "$1" tinygltf -DTINYGLTF_BUILD_LOADER_EXAMPLE=OFF -DTINYGLTF_HEADER_ONLY=OFF -DTINYGLTF_INSTALL=ON \
    -DCMAKE_CXX_FLAGS="-fexceptions -I$prefix/include"
}

build_glm() {
  rm -rf "$prefix/include/glm"
  cp -r "$1/glm" "$prefix/include/glm"
  find "$prefix/include/glm" -name '*.txt' -delete
}

# stb and imgui come with Debian's own makefiles: the libraries as Debian builds them.
build_libstb() {
  # Some of its headers leave out an include that glibc's happen to bring: emcc makes that an error.
  local args=(CC=emcc AR=emar CFLAGS="-O2 -Wno-error=implicit-function-declaration" MULTIARCH= PREFIX="$prefix" LIBDIR=lib)
  make -C "$1" -j "$jobs" "${args[@]}" libstb.a stb.pc
  make -C "$1" "${args[@]}" DESTDIR= install-static install-header
}

build_imgui() {
  local srcs="imgui.cpp imgui_demo.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp misc/cpp/imgui_stdlib.cpp backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp"
  # Debian's flags (stb's rect packer and font rasterizer from libstb), SDL2 and OpenGL ES 3.
  local flags="-I. -I$prefix/include -I$prefix/include/SDL2 -DIMGUI_IMPL_OPENGL_ES3"
  flags+=' -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION -DIMGUI_STB_RECT_PACK_FILENAME="<stb/stb_rect_pack.h>"'
  flags+=' -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION -DIMGUI_STB_TRUETYPE_FILENAME="<stb/stb_truetype.h>"'
  local args=(CXX=em++ AR=emar SRCS="$srcs" CPPFLAGS="$flags" CXXFLAGS="-O2 -fexceptions" PKG_CONFIG=true
              MULTIARCH= PREFIX="$prefix" LIBDIR=lib VERSION=1.86)
  make -C "$1" -j "$jobs" "${args[@]}" libimgui.a imgui.pc
  make -C "$1" "${args[@]}" DESTDIR= install
}

# The amalgamation is made from the source tree with the host's compiler and tclsh, as
# SQLite's own build does; it is then compiled for wasm alone, with no threads.
build_sqlite3() {
  local b=$out/build-sqlite3
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$1/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c sqlite3.h)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$b/sqlite3.h" "$prefix/include/"
}

library libstb
library libsdl2
library bullet
library recastnavigation
library simdjson
library googletest
library nlohmann-json3
library glm
library tinygltf
library imgui
library sqlite3
echo "web-libs: libraries ready in $prefix"
