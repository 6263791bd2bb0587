// Composes the demo's music and writes it as "Mirravel.xm" into the folder
// given as the only argument.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "tools/music_module/song.h"
#include "tools/music_module/xm_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-music-module OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path path = std::filesystem::path(argv[1]) / "Mirravel.xm";
    std::vector<std::uint8_t> bytes;
    try {
        bytes = writeXm(composeMirravel());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-music-module: %s\n", error.what());
        return 1;
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "make-music-module: cannot write %s\n", path.string().c_str());
        return 1;
    }
    return 0;
}
