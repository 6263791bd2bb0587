// stb_image's code, compiled once here for the icon tests' PNG reader. It is
// not ours: it builds without our warnings and static analysis
// (CMakeLists.txt).

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
