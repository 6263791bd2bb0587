#include "gfx/raw_image.h"

#include "gfx/screen.h"
#include "platform/graphics/pixel_format.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// File pixels are red, green, blue bytes: as a little-endian 24-bit value red
// is the low byte, so the rows go into staging surfaces without reordering.
PixelFormat stagingFormat(bool trueColour) {
    return trueColour ? PixelFormat(24, 0x0000FF, 0x00FF00, 0xFF0000, 0) : PixelFormat(8);
}

// True-colour pictures load in the screen's own format, so that they copy onto
// the frame unconverted.
PixelFormat pictureFormat(bool trueColour) {
    return trueColour ? screenFormat() : PixelFormat(8);
}

}  // namespace

bool RawImage::load(const char* path, int width, int height, bool trueColour) {
    release();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (file == nullptr) {
        return false;
    }
    bool complete = true;
    Surface staging(width, height, stagingFormat(trueColour));
    surface = std::make_unique<Surface>(width, height, pictureFormat(trueColour));

    // Surfaces exist only for sizes the graphics layer accepts, so width >= 0 here.
    std::size_t pixelSize = trueColour ? 3 : 1;
    auto pixelsPerRow = static_cast<std::size_t>(width);
    std::uint8_t* row = staging.lock();
    for (int y = 0; y < height; ++y) {
        std::size_t got = std::fread(row, pixelSize, pixelsPerRow, file.get());
        if (got < pixelsPerRow) {
            // fread may leave the bytes of a partial pixel behind; the picture
            // keeps only the whole ones.
            std::memset(row + got * pixelSize, 0, pixelSize);
            complete = false;
            break;
        }
        row += staging.pitch();
    }
    staging.unlock();
    staging.copy(*surface);
    return complete;
}

void RawImage::release() {
    surface.reset();
}
