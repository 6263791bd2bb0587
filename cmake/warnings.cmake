# Every target of ours links this for one shared set of warnings.
add_library(mirravel_warnings INTERFACE)
target_compile_options(mirravel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wcast-align -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion
  -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations
  # The driver prints the scroll text as its own format. It is a constexpr
  # array that scroll_text.h proves free of '%'; GCC sees that, clang only
  # sees no string literal. GCC builds keep the check.
  $<$<CXX_COMPILER_ID:Clang>:-Wno-format-security>
  $<$<BOOL:${MIRRAVEL_WERROR}>:-Werror>)
