// Writes the demo's font picture, "Dividivor.raw", into the folder given as
// the only argument.

#include "tools/data_file/data_file.h"
#include "tools/font_picture/font_picture.h"

#include <filesystem>

int main(int argc, char** argv) {
    const char* program = "make-font-picture";
    std::filesystem::path folder;
    if (!outputFolderFromArguments(program, argc, argv, folder)) {
        return 2;
    }
    return writeDataFile(program, folder / "Dividivor.raw", drawFontPicture()) ? 0 : 1;
}
