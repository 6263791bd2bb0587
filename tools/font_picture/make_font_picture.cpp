// Writes the demo's font picture, "Dividivor.raw", into the folder given as
// the only argument.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/font_picture/font_picture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-font-picture OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path path = std::filesystem::path(argv[1]) / "Dividivor.raw";
    const std::vector<std::uint8_t> pixels = drawFontPicture();

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(pixels.data()),
               static_cast<std::streamsize>(pixels.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "make-font-picture: cannot write %s\n", path.string().c_str());
        return 1;
    }
    return 0;
}
