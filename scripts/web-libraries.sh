#!/usr/bin/env bash
# Builds the libraries of the browser build with Emscripten, from Debian's own sources (apt-get
# source, which needs the deb-src entries that install-deps.sh adds), into a cache:
#   build/web-libs/prefix/lib       libSDL2.a (video, touch, Web Audio), libimgui.a (with the
#                                   OpenGL ES 3 back end), libRecast.a, libDetour.a, libDetourCrowd.a
#   build/web-libs/prefix/include   their headers, and links to the header-only libraries
#                                   (GLM, nlohmann/json, stb, CLI11) of the system.
# A library already in the cache is not built again; delete build/web-libs to start afresh.
#   bash scripts/web-libraries.sh [-j N]
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
[ "${1:-}" = "-j" ] && jobs=$2
# Emscripten's JS optimiser finds Debian's acorn there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

cache=$(pwd)/build/web-libs
prefix=$cache/prefix
mkdir -p "$cache/src" "$prefix/lib" "$prefix/include"

# The unpacked source of a Debian source package, fetched once.
source_of() {
  local package=$1 dir
  dir=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$cache/src" && apt-get source -qq "$package" >/dev/null 2>&1) ||
      { echo "web-libraries: apt-get source $package failed (are the deb-src entries there? run scripts/install-deps.sh)" >&2; exit 1; }
    dir=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -n 1)
  fi
  echo "$dir"
}

if [ ! -f "$prefix/lib/libSDL2.a" ]; then
  echo "web-libraries: SDL2"
  src=$(source_of libsdl2)
  rm -rf "$cache/sdl2"
  # Only what the game uses: video with WebGL, events and touch, audio, timers.
  emcmake cmake -S "$src" -B "$cache/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_THREADS=OFF -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF \
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOADSO=OFF >"$cache/sdl2.log" 2>&1 ||
    { tail -n 30 "$cache/sdl2.log" >&2; exit 1; }
  cmake --build "$cache/sdl2" -j "$jobs" >>"$cache/sdl2.log" 2>&1 || { tail -n 30 "$cache/sdl2.log" >&2; exit 1; }
  cmake --install "$cache/sdl2" >>"$cache/sdl2.log" 2>&1
fi

if [ ! -f "$prefix/lib/libDetourCrowd.a" ]; then
  echo "web-libraries: Recast/Detour"
  src=$(source_of recastnavigation)
  rm -rf "$cache/recast"
  emcmake cmake -S "$src" -B "$cache/recast" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF \
    >"$cache/recast.log" 2>&1 || { tail -n 30 "$cache/recast.log" >&2; exit 1; }
  cmake --build "$cache/recast" -j "$jobs" --target Recast Detour DetourCrowd >>"$cache/recast.log" 2>&1 ||
    { tail -n 30 "$cache/recast.log" >&2; exit 1; }
  mkdir -p "$prefix/include/recastnavigation"
  for part in Recast Detour DetourCrowd; do
    cp "$src/$part"/Include/*.h "$prefix/include/recastnavigation/"
    find "$cache/recast" -name "lib$part.a" -exec cp {} "$prefix/lib/" \;
  done
fi

if [ ! -f "$prefix/lib/libimgui.a" ]; then
  echo "web-libraries: Dear ImGui"
  src=$(source_of imgui)
  build=$cache/imgui
  rm -rf "$build"
  mkdir -p "$build" "$prefix/include/imgui/backends"
  # The back end picks OpenGL ES 2 under Emscripten by default; WebGL 2 is ES 3.
  for file in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_opengl3; do
    echo "$file"
  done | xargs -P "$jobs" -I{} sh -c \
    'em++ -O2 -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -I"$1" -c "$1/{}.cpp" -o "$2/$(basename {}).o"' \
    _ "$src" "$build"
  emar rcs "$prefix/lib/libimgui.a" "$build"/*.o
  cp "$src"/imgui.h "$src"/imconfig.h "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_opengl3.h "$prefix/include/imgui/backends/"
fi

# Header-only libraries: the system's own headers, seen without the rest of /usr/include.
for dir in glm nlohmann stb CLI; do
  [ -e "$prefix/include/$dir" ] || ln -s "/usr/include/$dir" "$prefix/include/$dir"
done
echo "web-libraries: ready in $prefix"
