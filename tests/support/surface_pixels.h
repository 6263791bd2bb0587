#pragma once

// Reading back every pixel of a 32-bit surface in tests.

#include "platform/graphics/surface.h"

#include <cstdint>
#include <cstring>
#include <vector>

// The surface's pixels as 32-bit values, row by row, left to right.
inline std::vector<std::uint32_t> pixelsOf(Surface& surface) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(surface.width() * surface.height()));
    const std::uint8_t* bytes = surface.lock();
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            std::uint32_t value = 0;
            std::memcpy(&value, bytes + y * surface.pitch() + x * 4, sizeof value);
            pixels.push_back(value);
        }
    }
    surface.unlock();
    return pixels;
}
