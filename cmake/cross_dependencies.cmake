# A cross build takes SDL2 and libopenmpt from the prefix that
# `deps/build.sh TARGET` made for its target (make windows passes it):
# static libraries, linked into each executable with everything they need.
set(MIRRAVEL_DEPS_PREFIX "" CACHE PATH
  "SDL2 and libopenmpt built for the target: the folder deps/build.sh TARGET prints")
if(NOT IS_ABSOLUTE "${MIRRAVEL_DEPS_PREFIX}"
   OR NOT EXISTS "${MIRRAVEL_DEPS_PREFIX}/lib/pkgconfig/sdl2.pc"
   OR NOT EXISTS "${MIRRAVEL_DEPS_PREFIX}/lib/pkgconfig/libopenmpt.pc")
  message(FATAL_ERROR "MIRRAVEL_DEPS_PREFIX (\"${MIRRAVEL_DEPS_PREFIX}\") holds no libraries. "
    "Build them with deps/build.sh TARGET and pass the folder it prints as "
    "-DMIRRAVEL_DEPS_PREFIX=...; make windows does both.")
endif()
# The prefix's packages only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${MIRRAVEL_DEPS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# PkgConfig::<name> from a package's static flags. Our entry point is WinMain
# and each executable picks its own subsystem, so SDL's renaming of main to
# SDL_main, its SDL2main library and its -mwindows are left out, and SDL is
# told that we start it ourselves (SDL_MAIN_HANDLED).
# pkg_check_modules caches what it found and asks pkg-config again only for
# a result name it has not seen; a new prefix (a changed recipe makes one)
# must be asked afresh, or the build would go on with the old prefix's
# folders, which may be gone. So each prefix gets result names of its own.
function(mirravel_static_package name module)
  string(MD5 prefix_key "${MIRRAVEL_DEPS_PREFIX}")
  string(SUBSTRING ${prefix_key} 0 12 prefix_key)
  set(found ${name}_${prefix_key})
  pkg_check_modules(${found} REQUIRED ${module})
  set(compile_options ${${found}_STATIC_CFLAGS_OTHER})
  set(link_flags ${${found}_STATIC_LDFLAGS})
  list(FILTER compile_options EXCLUDE REGEX "^-Dmain=SDL_main$")
  list(FILTER link_flags EXCLUDE REGEX "^(-lSDL2main|-mwindows)$")
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(PkgConfig::${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${${found}_STATIC_INCLUDE_DIRS}"
    INTERFACE_COMPILE_OPTIONS "${compile_options}"
    INTERFACE_LINK_LIBRARIES "${link_flags}")
  # As a plain pkg_check_modules(${name} ...) would leave them.
  set(${name}_INCLUDE_DIRS "${${found}_INCLUDE_DIRS}" PARENT_SCOPE)
endfunction()

mirravel_static_package(SDL2 sdl2)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS SDL_MAIN_HANDLED)
mirravel_static_package(OPENMPT libopenmpt)
