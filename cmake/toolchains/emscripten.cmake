# Builds for the web with Debian's Emscripten: its own CMake platform file,
# found through em-config, with exceptions on in every file (libopenmpt and
# the graphics layer report failures by throwing). Used by the web preset and
# by the dependency recipe in deps/ (deps/targets/web.sh).
execute_process(COMMAND em-config EMSCRIPTEN_ROOT
  OUTPUT_VARIABLE MIRRAVEL_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE em_config_result)
if(NOT em_config_result EQUAL 0 OR NOT EXISTS
   "${MIRRAVEL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "Emscripten is not installed (make web installs it)")
endif()
include("${MIRRAVEL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

set(CMAKE_C_FLAGS_INIT -fexceptions)
set(CMAKE_CXX_FLAGS_INIT -fexceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT -fexceptions)

# The link runs Emscripten's JavaScript optimizer, which takes its modules
# (acorn) from Debian's folder for Node modules; a Node that is not Debian's
# does not look there by itself.
set(MIRRAVEL_NODE_PATH "/usr/share/nodejs")
if(DEFINED ENV{NODE_PATH} AND NOT "$ENV{NODE_PATH}" STREQUAL "")
  string(PREPEND MIRRAVEL_NODE_PATH "$ENV{NODE_PATH}:")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${MIRRAVEL_NODE_PATH})
