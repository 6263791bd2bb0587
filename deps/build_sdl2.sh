#!/usr/bin/env bash
# deps/build_sdl2.sh TARGET PREFIX WORK
# Builds SDL2 from its Debian source tarball as a static library for TARGET
# (deps/targets/TARGET.sh) in the folder WORK, and installs it into PREFIX:
# through SDL's CMake, or, where the target lists TARGET_SDL2_SOURCES, by
# compiling those source folders directly against SDL's own configuration
# header for the platform. The target's TARGET_SDL2_CMAKE_OPTIONS go to SDL's
# CMake, and every define that TARGET_SDL2_REQUIRED_CONFIG names must be in
# the configuration header that SDL installs.
set -euo pipefail
# shellcheck source=deps/lib.sh
. "$(dirname "$0")/lib.sh"
start_dependency_build libsdl2 "$@"

# Every .c file of the listed folders, compiled in parallel, archived as
# libSDL2.a; the headers and a pkg-config file as SDL's own install makes them.
build_from_sources() {
    local folder version
    # shellcheck disable=SC2016 # the compile command is sh -c's, expanded there
    for folder in $TARGET_SDL2_SOURCES; do
        printf '%s\n' "$source_dir/$folder"/*.c
    done | sort -u | xargs -P "$(build_jobs)" -I{} sh -c \
        'out=$1/$(echo "${2#"$3"/}" | tr / _).o && exec $4 $5 -I"$3/include" -c "$2" -o "$out"' \
        sh "$build_dir" {} "$source_dir" "$TARGET_CC" "$TARGET_CFLAGS"
    mkdir -p "$prefix/lib/pkgconfig" "$prefix/include/SDL2"
    $TARGET_AR rcs "$prefix/lib/libSDL2.a" "$build_dir"/*.o
    cp "$source_dir"/include/*.h "$prefix/include/SDL2/"
    version=$(upstream_version "$(locked_version libsdl2)")
    cat >"$prefix/lib/pkgconfig/sdl2.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: sdl2
Description: Simple DirectMedia Layer, compiled from its sources for $target
Version: $version
Libs: -L\${libdir} -lSDL2
Cflags: -I\${includedir} -I\${includedir}/SDL2
PC
}

if [ -n "${TARGET_SDL2_SOURCES:-}" ]; then
    build_from_sources
    exit 0
fi

# shellcheck disable=SC2086 # the target's options, one a word
cmake -S "$source_dir" -B "$build_dir" \
    -DCMAKE_TOOLCHAIN_FILE="$REPO_DIR/$TARGET_CMAKE_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$TARGET_CFLAGS" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF ${TARGET_SDL2_CMAKE_OPTIONS:-}
for define in ${TARGET_SDL2_REQUIRED_CONFIG:-}; do
    grep -q "^#define $define " "$build_dir/SDL_config.h.intermediate" ||
        die "SDL's configuration lacks $define: a development package it needs is missing (see the log)"
done
cmake --build "$build_dir" -j "$(build_jobs)"
cmake --install "$build_dir"
