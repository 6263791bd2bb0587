# Runs a data generator into a scratch folder and compares each file it wrote
# with the committed one, byte for byte.
#   -DGENERATOR=path [-DINPUTS="in;..."] -DOUTPUT_DIR=dir -DDATA_DIR=dir -DFILES="a;b"
file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
execute_process(COMMAND "${GENERATOR}" ${INPUTS} "${OUTPUT_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${result}")
endif()
foreach(name IN LISTS FILES)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                          "${OUTPUT_DIR}/${name}" "${DATA_DIR}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} differs from its generator's output: run `make data`")
  endif()
endforeach()
