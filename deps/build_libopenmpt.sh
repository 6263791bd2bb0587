#!/usr/bin/env bash
# deps/build_libopenmpt.sh TARGET PREFIX WORK
# Builds libopenmpt from its Debian source tarball (upstream's autotools
# release) as a static library for TARGET (deps/targets/TARGET.sh) in the
# folder WORK, and installs it into PREFIX: the module decoder alone, without
# any optional codec, output, player, example, test or documentation.
set -euo pipefail
# shellcheck source=deps/lib.sh
. "$(dirname "$0")/lib.sh"
start_dependency_build libopenmpt "$@"
cd "$build_dir"

# Only the prefix's own packages are visible, never the build machine's.
$TARGET_BUILD_WRAPPER "$source_dir/configure" \
    --host="$TARGET_HOST" --prefix="$prefix" \
    --enable-static --disable-shared \
    --without-zlib --without-mpg123 --without-ogg --without-vorbis --without-vorbisfile \
    --without-portaudio --without-portaudiocpp --without-pulseaudio --without-sdl2 \
    --without-sndfile --without-flac \
    --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc \
    CC="$TARGET_CC" CXX="$TARGET_CXX" AR="$TARGET_AR" RANLIB="$TARGET_RANLIB" \
    CFLAGS="$TARGET_CFLAGS" CXXFLAGS="$TARGET_CFLAGS" \
    PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=
$TARGET_BUILD_WRAPPER make -j "$(build_jobs)"
$TARGET_BUILD_WRAPPER make install
