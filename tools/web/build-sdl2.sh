#!/bin/sh
# Builds SDL2 for the browser from Debian's libsdl2 source package (fetched by
# fetch-source.sh) with emscripten's CMake wrapper, and installs it under DEPS_DIR/sdl2.
# Usage: build-sdl2.sh DEPS_DIR JOBS
set -eu
deps=$(cd "$1" && pwd)
jobs=${2:-4}
[ -f "$deps/sdl2/lib/libSDL2.a" ] && exit 0
emcmake cmake -S "$deps/src/libsdl2" -B "$deps/sdl2-build" -DCMAKE_BUILD_TYPE=Release \
	-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$deps/sdl2" >/dev/null
cmake --build "$deps/sdl2-build" -j"$jobs" >/dev/null
cmake --install "$deps/sdl2-build" >/dev/null
