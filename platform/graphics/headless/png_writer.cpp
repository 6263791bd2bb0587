// PNG files through stb_image_write, a single header that every build of the
// headless host (this machine's and the Windows one) compiles the same way.

#include "platform/graphics/headless/png_writer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
// Its stretchy buffers do not check every growth; GCC says so when it inlines them here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgb) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    constexpr int channels = 3;
    return stbi_write_png(path.c_str(), width, height, channels, rgb, width * channels) != 0;
}
