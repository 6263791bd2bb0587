#pragma once

// The scroll text's band across the top of the temple picture: the colour of
// each of its rows where no glyph is inked. The font's cells and the picture's
// top rows share these, so the band looks the same with text and without, and
// the text simply runs out inside it.

#include <array>
#include <cstdint>

#include "gfx/screen.h"

namespace text_band {

struct Colour {
    std::uint8_t red, green, blue;
};

// A strip of night sky a shade lighter than the sky above the temple, deepest
// at the bottom; then a line of dull gold, the colour of the temple's
// torchlit stone, that closes the band off. Glyphs never touch that line.
inline constexpr int edgeRow = glyphHeight - 1;
inline constexpr std::array<Colour, glyphHeight> background = {{
    {0x2A, 0x20, 0x5E},
    {0x27, 0x1E, 0x58},
    {0x24, 0x1C, 0x52},
    {0x21, 0x1A, 0x4C},
    {0x1F, 0x18, 0x47},
    {0x1C, 0x16, 0x42},
    {0x1A, 0x14, 0x3D},
    {0x17, 0x12, 0x38},
    {0x15, 0x10, 0x33},
    {0x9A, 0x74, 0x40},
}};

}  // namespace text_band
