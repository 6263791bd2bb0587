#pragma once

// The demo's screen, in one place: the size of the display window, of the
// frame composed for it and of the scene pictures; the pixel format they all
// share; and the cell of the scroll text's font. Everything that draws for the
// screen or checks what it shows takes these from here.

#include "gfx/character_set.h"
#include "platform/graphics/pixel_format.h"

#include <cstdint>

inline constexpr int screenWidth = 320;
inline constexpr int screenHeight = 200;

// 32-bit direct colour, red in bits 16 to 23, no alpha. The display window,
// the frame and every loaded true-colour picture use it, so a picture copies
// onto the frame, and the frame onto the window, without a conversion.
inline constexpr int screenBitsPerPixel = 32;
inline constexpr std::uint32_t screenRedMask = 0x00FF0000;
inline constexpr std::uint32_t screenGreenMask = 0x0000FF00;
inline constexpr std::uint32_t screenBlueMask = 0x000000FF;
inline constexpr int screenBytesPerPixel = screenBitsPerPixel / 8;

// A pixel format object is made for the one call that needs it.
inline PixelFormat screenFormat() {
    return PixelFormat(screenBitsPerPixel, screenRedMask, screenGreenMask, screenBlueMask, 0);
}

// The scroll text's font: one glyph per cell of glyphWidth x glyphHeight
// pixels, one cell for each character of the set, side by side in the one row
// of the font picture.
inline constexpr int glyphWidth = 8;
inline constexpr int glyphHeight = 10;
inline constexpr int fontPictureWidth = characterCount * glyphWidth;
inline constexpr int fontPictureHeight = glyphHeight;
