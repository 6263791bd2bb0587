# The Linux release: 64-bit Linux with the build machine's GCC, built like the
# other targets from the static SDL2 and libopenmpt of deps/ (deps/targets/
# linux-x86_64.sh). Naming the system makes it a cross build for CMake, which
# takes the libraries from MIRRAVEL_DEPS_PREFIX and leaves out the tests,
# tools and recorder that run on the build machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)

# The C++ runtime and libgcc inside the program: a desktop with an older
# libstdc++ than the build machine's (Ubuntu 22.04's) still runs it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libstdc++ -static-libgcc")
