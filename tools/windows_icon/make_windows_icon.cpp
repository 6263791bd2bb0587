// Writes the application icon "Mirravel.ico" (16, 20, 24, 32, 40, 48, 64 and
// 256 pixels: Windows' sizes at 100%, 125% and 150% display scaling), drawn
// from the logo picture, into the output folder:
//   make-windows-icon LOGO_PICTURE OUTPUT_FOLDER

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "tools/data_file/data_file.h"
#include "tools/windows_icon/emblem.h"
#include "tools/windows_icon/ico_file.h"

int main(int argc, char** argv) {
    const char* program = "make-windows-icon";
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LOGO_PICTURE OUTPUT_FOLDER\n", program);
        return 2;
    }
    std::vector<std::uint8_t> logo;
    if (!readDataFile(program, argv[1], logoPictureWidth * logoPictureHeight * 3, logo)) {
        return 1;
    }
    std::vector<IconImage> images;
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
        images.push_back(drawEmblem(logo, size));
    }
    const std::filesystem::path folder = argv[2];
    return writeDataFile(program, folder / "Mirravel.ico", encodeIco(images)) ? 0 : 1;
}
