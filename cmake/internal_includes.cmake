# Fails when a file includes a header under another layer's internal/ folder.
# A layer is a folder of platform/ (platform/graphics, platform/sound); what
# lies under any internal/ folder in it is for the layer's own files, and for
# the tests and benchmarks that open the layer up, which are named here.
#   cmake -DSOURCE_DIR=... -DSTAMP=... -P internal_includes.cmake
set(white_box_platform_graphics tests/graphics bench/minimal_sdl bench/scaling)
set(white_box_platform_sound tests/sound tests/fuzz bench/audio)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/bench/*.h
  ${SOURCE_DIR}/demo/*.cpp ${SOURCE_DIR}/demo/*.h
  ${SOURCE_DIR}/gfx/*.cpp ${SOURCE_DIR}/gfx/*.h
  ${SOURCE_DIR}/music/*.cpp ${SOURCE_DIR}/music/*.h
  ${SOURCE_DIR}/platform/*.cpp ${SOURCE_DIR}/platform/*.h
  ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h
  ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tools/*.h)
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/internal/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
    string(REGEX MATCH "^platform/[^/]+" layer "${header}")
    set(allowed ${layer})
    if(layer)
      string(MAKE_C_IDENTIFIER ${layer} key)
      list(APPEND allowed ${white_box_${key}})
    endif()
    set(inside FALSE)
    foreach(room IN LISTS allowed)
      string(FIND "${source}" "${room}/" at)
      if(at EQUAL 0)
        set(inside TRUE)
      endif()
    endforeach()
    if(NOT inside)
      string(APPEND found "\n  ${source} includes ${header}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Headers under internal/ belong to their layer alone:${found}")
endif()
file(TOUCH ${STAMP})
