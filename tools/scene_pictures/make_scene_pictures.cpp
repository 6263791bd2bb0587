// Writes the demo's two scene pictures, "Tempel.raw" and "Quorvane.raw", into
// the folder given as the only argument.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/scene_pictures/quorvane_picture.h"
#include "tools/scene_pictures/tempel_picture.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "make-scene-pictures: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-scene-pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    if (!writeFile(folder / "Tempel.raw", drawTempelPicture().toRgb8())) {
        return 1;
    }
    if (!writeFile(folder / "Quorvane.raw", drawQuorvanePicture().toRgb8())) {
        return 1;
    }
    return 0;
}
