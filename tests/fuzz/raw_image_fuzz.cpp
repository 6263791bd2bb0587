// RawImage::load on any file: the first bytes choose the size and the kind
// of picture, the rest is the file. The result and the picture must match
// what the file holds, whatever it holds.

#include "tests/fuzz/fuzz_target.h"

#include "gfx/raw_image.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
const std::string& scratchFile() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder != nullptr ? folder : "/tmp") + "/mirravel-fuzz-raw-" +
               std::to_string(getpid()) + ".raw";
    }();
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    int width = data[0] & 0x3F;   // 0 to 63
    int height = data[1] & 0x3F;  // 0 to 63
    bool trueColour = (data[0] & 0x40) == 0;
    std::FILE* file = std::fopen(scratchFile().c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data + 2, 1, size - 2, file);
    std::fclose(file);

    RawImage image;
    bool loaded = image.load(scratchFile().c_str(), width, height, trueColour);
    std::remove(scratchFile().c_str());

    std::size_t needed =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (trueColour ? 3 : 1);
    bool complete = size - 2 >= needed;
    if (loaded != complete || image.surface == nullptr || image.surface->width() != width ||
        image.surface->height() != height) {
        std::abort();
    }
    return 0;
}
