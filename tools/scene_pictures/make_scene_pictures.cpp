// Writes the demo's two scene pictures, "Tempel.raw" and "Quorvane.raw", into
// the folder given as the only argument.

#include "tools/data_file/data_file.h"
#include "tools/scene_pictures/canvas.h"
#include "tools/scene_pictures/quorvane_picture.h"
#include "tools/scene_pictures/tempel_picture.h"

#include <filesystem>

int main(int argc, char** argv) {
    const char* program = "make-scene-pictures";
    std::filesystem::path folder;
    if (!outputFolderFromArguments(program, argc, argv, folder)) {
        return 2;
    }
    bool written = writeDataFile(program, folder / "Tempel.raw", drawTempelPicture().toRgb8()) &&
                   writeDataFile(program, folder / "Quorvane.raw", drawQuorvanePicture().toRgb8());
    return written ? 0 : 1;
}
