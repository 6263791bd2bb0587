// Composes the demo's music and writes it as "Mirravel.xm" into the folder
// given as the only argument.

#include "tools/data_file/data_file.h"
#include "tools/music_module/song.h"
#include "tools/xm_writer/xm_writer.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

int main(int argc, char** argv) {
    const char* program = "make-music-module";
    std::filesystem::path folder;
    if (!outputFolderFromArguments(program, argc, argv, folder)) {
        return 2;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = writeXm(composeMirravel());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
        return 1;
    }
    return writeDataFile(program, folder / "Mirravel.xm", bytes) ? 0 : 1;
}
