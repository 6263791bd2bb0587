// stb_image_write's code, compiled once here for the PNG writer. It is not
// ours: it builds without our warnings and static analysis (CMakeLists.txt).

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
