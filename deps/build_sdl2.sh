#!/usr/bin/env bash
# deps/build_sdl2.sh TARGET PREFIX WORK
# Builds SDL2 from its Debian source tarball as a static library for TARGET
# (deps/targets/TARGET.sh) in the folder WORK, and installs it into PREFIX.
set -euo pipefail
# shellcheck source=deps/lib.sh
. "$(dirname "$0")/lib.sh"
start_dependency_build libsdl2 "$@"

cmake -S "$source_dir" -B "$build_dir" \
    -DCMAKE_TOOLCHAIN_FILE="$REPO_DIR/$TARGET_CMAKE_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF
cmake --build "$build_dir" -j "$(build_jobs)"
cmake --install "$build_dir"
