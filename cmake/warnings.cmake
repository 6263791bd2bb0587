# Every target of ours links this for one shared set of warnings.
add_library(mirravel_warnings INTERFACE)
target_compile_options(mirravel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wcast-align -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion
  -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations
  $<$<BOOL:${MIRRAVEL_WERROR}>:-Werror>)
