# mirravel_data_generator(TARGET [DESTINATION folder] [INPUTS file...] FILES file...)
# Registers a generator program that writes the named files into the folder
# given as its last argument (after the INPUTS it reads, if any): a
# `data-<target>` build step rewrites them in DESTINATION (default data/), and
# a test checks that the committed files match a fresh run. Folders and inputs
# are relative to the source tree.
function(mirravel_data_generator target)
  cmake_parse_arguments(ARG "" "DESTINATION" "INPUTS;FILES" ${ARGN})
  if(NOT ARG_DESTINATION)
    set(ARG_DESTINATION data)
  endif()
  list(TRANSFORM ARG_INPUTS PREPEND ${PROJECT_SOURCE_DIR}/)
  add_custom_target(data-${target}
    COMMAND ${target} ${ARG_INPUTS} ${PROJECT_SOURCE_DIR}/${ARG_DESTINATION}
    COMMENT "Regenerating ${ARG_FILES}")
  set_property(GLOBAL APPEND PROPERTY MIRRAVEL_DATA_TARGETS data-${target})
  add_test(NAME data.${target}.matches_committed_files
    COMMAND ${CMAKE_COMMAND}
      -DGENERATOR=$<TARGET_FILE:${target}>
      "-DINPUTS=${ARG_INPUTS}"
      -DOUTPUT_DIR=${CMAKE_CURRENT_BINARY_DIR}/regenerated-${target}
      -DDATA_DIR=${PROJECT_SOURCE_DIR}/${ARG_DESTINATION}
      "-DFILES=${ARG_FILES}"
      -P ${PROJECT_SOURCE_DIR}/cmake/regenerate_and_compare.cmake)
endfunction()
