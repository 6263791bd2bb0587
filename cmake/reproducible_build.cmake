# The Windows programs come out the same, byte for byte, wherever the
# checkout, the build folder and the dependency cache lie and whenever they
# are built, so that anyone can check a release against its sources: no link
# time in the PE header, and every path the compiler writes into the program
# (__FILE__ in assertions and error messages) taken relative to its tree.
# deps/ builds SDL2 and libopenmpt the same way. On the build machine the
# tests and the debugger keep the real paths.
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
  # Where two prefixes match, the one given last counts: the build folder
  # may lie inside the checkout. The resource compiler takes no such option
  # and writes no path.
  add_compile_options(
    "$<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
    "$<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/>"
    "$<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${MIRRAVEL_DEPS_PREFIX}/=deps/>")
endif()
