/*
 * Tests read one pixel or fill a whole surface through these helpers, which lock the surface, copy
 * 32-bit values by byte offset and unlock it again; callers must pass coordinates inside the
 * surface, as nothing checks them.
 */
#pragma once

// Reading and writing the pixels of screen-format surfaces in tests.

#include "gfx/screen.h"
#include "platform/graphics/surface.h"

#include <cstdint>
#include <cstring>

inline std::uint32_t pixelAt(Surface& surface, int x, int y) {
    std::uint32_t value = 0;
    const std::uint8_t* row = surface.lock() + y * surface.pitch();
    std::memcpy(&value, row + x * screenBytesPerPixel, sizeof value);
    surface.unlock();
    return value;
}

// Sets every pixel to colour(x, y).
inline void paint(Surface& surface, std::uint32_t (*colour)(int x, int y)) {
    std::uint8_t* pixels = surface.lock();
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            std::uint32_t value = colour(x, y);
            // pitch() is the byte distance between rows, so it, not the width, steps y.
            std::memcpy(pixels + y * surface.pitch() + x * screenBytesPerPixel, &value,
                        sizeof value);
        }
    }
    surface.unlock();
}
