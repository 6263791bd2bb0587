# Writes a C++ file that holds a file's bytes as windowIconFile and its size
# as windowIconFileSize:
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -P embed_file.cmake
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}" "// Made at build time from ${name}.
#include <cstddef>
#include <cstdint>

extern const std::uint8_t windowIconFile[];
extern const std::size_t windowIconFileSize;
const std::uint8_t windowIconFile[] = {
    ${bytes}
};
const std::size_t windowIconFileSize = ${size};
")
