// RawImage::load on any file: the first bytes choose the size and the kind
// of picture, the rest is the file. The result and the picture must match
// what the file holds, whatever it holds.

#include "platform/graphics/surface.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_file.h"

#include "gfx/raw_image.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    int width = data[0] & 0x3F;   // 0 to 63
    int height = data[1] & 0x3F;  // 0 to 63
    bool trueColour = (data[0] & 0x40) == 0;
    const std::string& path = writeScratchFile(data + 2, size - 2);

    RawImage image;
    bool loaded = image.load(path.c_str(), width, height, trueColour);
    removeScratchFile();

    std::size_t needed =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * (trueColour ? 3 : 1);
    bool complete = size - 2 >= needed;
    if (loaded != complete || image.surface == nullptr || image.surface->width() != width ||
        image.surface->height() != height) {
        std::abort();
    }
    return 0;
}
