# mirravel_data_generator(TARGET FILES file...)
# Registers a generator program that writes the named data files into the
# folder given as its one argument: a `data-<target>` build step rewrites
# data/, and a test checks that the committed files match a fresh run.
function(mirravel_data_generator target)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  add_custom_target(data-${target}
    COMMAND ${target} ${PROJECT_SOURCE_DIR}/data
    COMMENT "Regenerating ${ARG_FILES}")
  set_property(GLOBAL APPEND PROPERTY MIRRAVEL_DATA_TARGETS data-${target})
  add_test(NAME data.${target}.matches_committed_files
    COMMAND ${CMAKE_COMMAND}
      -DGENERATOR=$<TARGET_FILE:${target}>
      -DOUTPUT_DIR=${CMAKE_CURRENT_BINARY_DIR}/regenerated-${target}
      -DDATA_DIR=${PROJECT_SOURCE_DIR}/data
      "-DFILES=${ARG_FILES}"
      -P ${PROJECT_SOURCE_DIR}/cmake/regenerate_and_compare.cmake)
endfunction()
