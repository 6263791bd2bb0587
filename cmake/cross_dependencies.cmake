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
# pkg-config's findings are cached with the build; a new prefix (a changed
# recipe makes one) must be asked afresh, or the build would go on with the
# old prefix's folders, which may be gone.
if(NOT MIRRAVEL_DEPS_PREFIX STREQUAL MIRRAVEL_DEPS_PREFIX_ASKED)
  unset(__pkg_config_checked_SDL2 CACHE)
  unset(__pkg_config_checked_OPENMPT CACHE)
  set(MIRRAVEL_DEPS_PREFIX_ASKED "${MIRRAVEL_DEPS_PREFIX}" CACHE INTERNAL
    "The prefix whose packages pkg-config found")
endif()
# The prefix's packages only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${MIRRAVEL_DEPS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# PkgConfig::<name> from a package's static flags. Our entry point is WinMain
# and each executable picks its own subsystem, so SDL's renaming of main to
# SDL_main, its SDL2main library and its -mwindows are left out, and SDL is
# told that we start it ourselves (SDL_MAIN_HANDLED).
function(mirravel_static_package name module)
  pkg_check_modules(${name} REQUIRED ${module})
  set(compile_options ${${name}_STATIC_CFLAGS_OTHER})
  set(link_flags ${${name}_STATIC_LDFLAGS})
  list(FILTER compile_options EXCLUDE REGEX "^-Dmain=SDL_main$")
  list(FILTER link_flags EXCLUDE REGEX "^(-lSDL2main|-mwindows)$")
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(PkgConfig::${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${${name}_STATIC_INCLUDE_DIRS}"
    INTERFACE_COMPILE_OPTIONS "${compile_options}"
    INTERFACE_LINK_LIBRARIES "${link_flags}")
endfunction()

mirravel_static_package(SDL2 sdl2)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS SDL_MAIN_HANDLED)
mirravel_static_package(OPENMPT libopenmpt)
