/*
 * Both constructors store their arguments first and throw on an unsupported depth, so no format
 * with a bad depth ever exists.
 */
#include "platform/graphics/pixel_format.h"

#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/internal/operation.h"

#include <string>

PixelFormat::PixelFormat(int bitsPerPixel, std::uint32_t redMask, std::uint32_t greenMask,
                         std::uint32_t blueMask, std::uint32_t alphaMask)
    : bitsPerPixel_(bitsPerPixel),
      indexed_(false),
      redMask_(redMask),
      greenMask_(greenMask),
      blueMask_(blueMask),
      alphaMask_(alphaMask) {
    // Counted before the depth check, so a rejected format still uses up one operation number.
    beginGraphicsOperation("create pixel format");
    if (bitsPerPixel != 15 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) {
        throw DynamicError("no direct-colour pixel format has " + std::to_string(bitsPerPixel) +
                           " bits per pixel");
    }
}

// The four masks keep the zeros of their member initialisers, as palette indices have no channels.
PixelFormat::PixelFormat(int bitsPerPixel) : bitsPerPixel_(bitsPerPixel), indexed_(true) {
    beginGraphicsOperation("create indexed pixel format");
    if (bitsPerPixel != 8) {
        throw DynamicError("no indexed pixel format has " + std::to_string(bitsPerPixel) +
                           " bits per pixel");
    }
}
