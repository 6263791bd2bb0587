// PNG files through stb_image_write, a single header that every build of the
// headless host (this machine's and the Windows one) compiles the same way.

#include "platform/graphics/headless/png_writer.h"

#include <stb_image_write.h>

bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgb) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    constexpr int channels = 3;
    return stbi_write_png(path.c_str(), width, height, channels, rgb, width * channels) != 0;
}
