# shellcheck shell=bash disable=SC2034  # read by deps/lib.sh load_target
# 64-bit Windows, cross-built with MinGW-w64: the posix-threads flavour of its
# compilers, which C++'s std::thread and std::mutex need.
TARGET_HOST=x86_64-w64-mingw32
TARGET_CC=x86_64-w64-mingw32-gcc-posix
TARGET_CXX=x86_64-w64-mingw32-g++-posix
TARGET_AR=x86_64-w64-mingw32-ar
TARGET_RANLIB=x86_64-w64-mingw32-ranlib
TARGET_CFLAGS=-O2
# The CMake toolchain (relative to the repository), shared with the windows preset.
TARGET_CMAKE_TOOLCHAIN=cmake/toolchains/mingw-w64.cmake
# A command that configure and make run under, for toolchains that need one.
TARGET_BUILD_WRAPPER=
