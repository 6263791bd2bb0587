# shellcheck shell=bash disable=SC2034  # read by deps/lib.sh load_target
# The web: WebAssembly with Debian's Emscripten, whose system libraries come
# ready-built with it (so EM_CACHE stays unset, and nothing is downloaded).
# libopenmpt's config.sub knows wasm32-unknown-none, not -emscripten.
TARGET_HOST=wasm32-unknown-none
TARGET_CC=emcc
TARGET_CXX=em++
TARGET_AR=emar
TARGET_RANLIB=emranlib
# With exceptions: libopenmpt reports a damaged module by throwing inside,
# and a build without them would abort there instead.
TARGET_CFLAGS="-O2 -fexceptions"
TARGET_CMAKE_TOOLCHAIN=cmake/toolchains/emscripten.cmake
# Emscripten's JavaScript tools find their modules (acorn) where Debian puts
# them, also under a Node that is not Debian's.
TARGET_BUILD_WRAPPER="env NODE_PATH=${NODE_PATH:-/usr/share/nodejs}"
# SDL2 is compiled from these of its source folders with its own
# SDL_config_emscripten.h, rather than configured through its CMake, which
# takes ten times as long here for the same library.
TARGET_SDL2_SOURCES="src src/atomic src/audio src/audio/disk src/audio/dummy src/audio/emscripten
    src/cpuinfo src/dynapi src/events src/file src/filesystem/emscripten src/haptic
    src/haptic/dummy src/hidapi src/joystick src/joystick/emscripten src/libm src/loadso/dlopen
    src/locale src/locale/emscripten src/misc src/misc/emscripten src/power src/power/emscripten
    src/render src/render/opengles2 src/render/software src/sensor src/sensor/dummy src/stdlib
    src/thread src/thread/generic src/timer src/timer/unix src/video src/video/emscripten
    src/video/yuv2rgb"
