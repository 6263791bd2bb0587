# shellcheck shell=bash disable=SC2034  # read by deps/lib.sh load_target
# 64-bit Linux with the build machine's own GCC, for the Linux release: static
# SDL2 and libopenmpt, so that the program needs no SDL2 or libopenmpt
# package. glibc stays shared, and so do the window system and sound client
# libraries, which SDL loads itself at run time from whatever the desktop has.
TARGET_HOST=x86_64-linux-gnu
TARGET_CC=gcc
TARGET_CXX=g++
TARGET_AR="ar"
TARGET_RANLIB="ranlib"
# The build folder's path left out of the file names that assertions and
# logs carry, so that the program does not tell where it was built.
TARGET_CFLAGS="-O2 -ffile-prefix-map=$(cache_root)/work/="
TARGET_CMAKE_TOOLCHAIN=cmake/toolchains/linux-x86_64.cmake
TARGET_BUILD_WRAPPER=
# Each driver on or off by name, never by what this machine happens to have:
# X11 and Wayland, ALSA, PulseAudio and PipeWire, each loaded with dlopen
# (the _SHARED options); the rarer sound servers, the console video drivers
# and libsamplerate left out, no rpath into the cache, and the build folder's
# path out of SDL's file names as well.
TARGET_SDL2_CMAKE_OPTIONS="-DSDL_X11=ON -DSDL_X11_SHARED=ON -DSDL_WAYLAND=ON -DSDL_WAYLAND_SHARED=ON
    -DSDL_WAYLAND_LIBDECOR=ON -DSDL_WAYLAND_LIBDECOR_SHARED=ON -DSDL_ALSA=ON -DSDL_ALSA_SHARED=ON
    -DSDL_PULSEAUDIO=ON -DSDL_PULSEAUDIO_SHARED=ON -DSDL_PIPEWIRE=ON -DSDL_PIPEWIRE_SHARED=ON
    -DSDL_JACK=OFF -DSDL_ESD=OFF -DSDL_ARTS=OFF -DSDL_NAS=OFF -DSDL_SNDIO=OFF -DSDL_OSS=OFF
    -DSDL_LIBSAMPLERATE=OFF -DSDL_KMSDRM=OFF -DSDL_RPI=OFF -DSDL_VIVANTE=OFF -DSDL_DIRECTFB=OFF
    -DSDL_HIDAPI_LIBUSB=OFF -DSDL_RPATH=OFF -DCMAKE_C_FLAGS=-ffile-prefix-map=$(cache_root)/work/="
# SDL's CMake drops a driver whose headers it does not find, without an
# error: the configuration it wrote must name every driver as loaded at run
# time, or the build fails here rather than ship a program without sound.
TARGET_SDL2_REQUIRED_CONFIG="SDL_VIDEO_DRIVER_X11_DYNAMIC SDL_VIDEO_DRIVER_X11_DYNAMIC_XEXT
    SDL_VIDEO_DRIVER_WAYLAND_DYNAMIC SDL_VIDEO_DRIVER_WAYLAND_DYNAMIC_LIBDECOR
    SDL_AUDIO_DRIVER_ALSA_DYNAMIC SDL_AUDIO_DRIVER_PULSEAUDIO_DYNAMIC
    SDL_AUDIO_DRIVER_PIPEWIRE_DYNAMIC"
